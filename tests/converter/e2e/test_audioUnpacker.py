"""End-to-end tests of audioUnpacker.

usage: test_audioUnpacker.py BIN_DIR [unittest arguments, e.g. RoundTrip]

BIN_DIR holds audioUnpacker and audioUnpacker_san. Fixtures are made at run
time with sox (and lame for the standard-input case)."""

import os
import random
import resource
import shutil
import signal
import struct
import subprocess
import sys

sys.dont_write_bytecode = True   # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavtools import (DONE, NO_CODEC, TempFolderCase, build_wav, expected_header, exists, fmt_body,  # noqa: E402
                      main, program, read, read_chunks, sox_samples, sox_wav, streamed_header, write)

USAGE = b'USAGE: "mp3 filename" "wav filename" ["status filename"]\n'
SAN_ENV = {"ASAN_OPTIONS": "detect_leaks=1:exitcode=86:abort_on_error=0",
           "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1:exitcode=87"}


def run(args, sanitized=False, stdin=None, stdout=subprocess.PIPE, preexec_fn=None):
    env = dict(os.environ)
    if sanitized:
        env.update(SAN_ENV)
    return subprocess.run([program(sanitized)] + args, input=stdin, stdout=stdout,
                          stderr=subprocess.PIPE, env=env, preexec_fn=preexec_fn, timeout=120)


class Workdir(TempFolderCase):
    def noise(self, rate, channels, seconds):
        """Data chunk body and format chunk body of a sox noise file."""
        p = self.path("sox-%d-%d.wav" % (rate, channels))
        sox_wav(p, rate, channels, seconds)
        chunks = dict(read_chunks(read(p)))
        return chunks[b"fmt "], chunks[b"data"]


class RoundTrip(Workdir):
    """16-bit PCM WAV input converts to the same samples under a 44-byte header."""

    def convert_and_check(self, data, channels, rate, expected_samples):
        src, dst, status = self.path("in.wav"), self.path("out.wav"), self.path("status.txt")
        write(src, data)
        r = run([src, dst, status])
        self.assertEqual((r.returncode, r.stdout, read(status)), (0, DONE, DONE), r.stderr)
        out = read(dst)
        self.assertEqual(out[:44], expected_header(channels, rate, len(expected_samples)))
        self.assertEqual(len(out), 44 + len(expected_samples))
        self.assertTrue(out[44:] == expected_samples, "sample data differ")

    def test_layouts(self):
        # (rate, channels, seconds, layout, why)
        cases = [
            (8000, 1, 0.37, "plain", "mono, last block shorter than 4096 bytes"),
            (44100, 2, 1.03, "plain", "stereo CD rate"),
            (48000, 2, 0.5, "chunks", "LIST and odd chunks before and after the data"),
            (22050, 1, 0.61, "chunks", "mono with surrounding chunks"),
            (16000, 3, 0.4, "plain", "3 channels: 4096 is not a multiple of the frame"),
            (32000, 6, 0.3, "plain", "6 channels in the extensible format"),
            (11025, 2, 0.2, "chunks", "odd rate with chunks"),
        ]
        for rate, channels, seconds, layout, why in cases:
            with self.subTest(why=why):
                src = self.path("sox.wav")
                sox_wav(src, rate, channels, seconds)
                data = read(src)
                if layout == "chunks":
                    chunks = dict(read_chunks(data))
                    data = build_wav([(b"LIST", b"INFOICMT\x07\x00\x00\x00comment\x00"),
                                      (b"odd ", b"abc"),
                                      (b"fmt ", chunks[b"fmt "]),
                                      (b"junk", b"12345"),
                                      (b"data", chunks[b"data"]),
                                      (b"LIST", b"INFOISFT\x03\x00\x00\x00xy\x00\x00"),
                                      (b"tail", b"not audio at all")])
                write(self.path("in.wav"), data)
                expected = sox_samples(self.path("in.wav"))
                self.assertEqual(expected, dict(read_chunks(data))[b"data"])
                self.convert_and_check(data, channels, rate, expected)

    def test_declared_data_length(self):
        fmt, samples = self.noise(8000, 2, 0.3)
        tail = b"\x01\x02\x03\x04" * 3
        # (declared length, body after the header, expected samples, why)
        cases = [
            (0, samples, samples, "length 0: up to the end of the file"),
            (len(samples) + 100000, samples, samples, "length beyond the file: up to its end"),
            (len(samples) - 1000, samples + tail, samples[:-1000], "only the declared length, tail ignored"),
            (1002, samples[:1002] + tail, samples[:1000], "a trailing half frame is dropped"),
        ]
        for declared, body, expected, why in cases:
            with self.subTest(why=why):
                data = build_wav([(b"fmt ", fmt)]) + struct.pack("<4sI", b"data", declared) + body
                self.convert_and_check(data, 2, 8000, expected)

    def test_empty_data_gives_the_input_format(self):
        # No sample to write: the header still holds the input's rate and channels,
        # in a file and on a pipe.
        for channels, rate in ((1, 8000), (2, 22050), (3, 11025)):
            with self.subTest(channels=channels, rate=rate):
                data = build_wav([(b"fmt ", fmt_body(channels=channels, rate=rate)), (b"data", b"")])
                self.convert_and_check(data, channels, rate, b"")
                r = run([self.path("in.wav"), "-"])
                self.assertEqual((r.returncode, r.stderr), (0, DONE))
                self.assertEqual(r.stdout, expected_header(channels, rate, 0))


class Failures(Workdir):
    """Every failing situation gives its line, status file and exit code."""

    def setUp(self):
        super().setUp()
        fmt, samples = self.noise(8000, 1, 0.2)
        self.good = build_wav([(b"fmt ", fmt), (b"data", samples)])

    def check(self, args, line, code, stdout=True):
        r = run(args)
        self.assertEqual(r.returncode, code, r.stderr)
        self.assertEqual(r.stdout if stdout else r.stderr, line)
        return r

    def test_usage(self):
        for args in ([], ["only-one.wav"]):
            with self.subTest(args=args):
                self.check(args, USAGE, 1)

    def test_refused_inputs(self):
        fmt = dict(read_chunks(self.good))[b"fmt "]
        samples = dict(read_chunks(self.good))[b"data"]
        ext16 = fmt_body(tag=0xfffe, channels=1, rate=8000) + struct.pack("<HHI", 22, 16, 4) + \
            struct.pack("<H", 1) + b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71"
        ext24 = fmt_body(tag=0xfffe, channels=1, rate=8000, bits=24) + struct.pack("<HHI", 22, 24, 4) + \
            struct.pack("<H", 1) + b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71"
        ext_float = fmt_body(tag=0xfffe, channels=1, rate=8000) + struct.pack("<HHI", 22, 16, 4) + \
            struct.pack("<H", 3) + b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71"
        unsupported = "ERROR: Cannot open mp3 file (unsupported format)\n"
        end = "ERROR: Cannot open mp3 file (end of input stream)\n"
        # (input bytes, expected line, why)
        cases = [
            (b"", end, "empty file"),
            (b"RIFF\x10\x00", end, "shorter than the RIFF header"),
            (b"RIFX" + self.good[4:], unsupported, "not RIFF"),
            (self.good[:12] + b"fmt ", end, "cut inside a chunk header"),
            (b"ID3\x03" + b"\x00" * 200, unsupported, "an MPEG file named .wav"),
            (build_wav([(b"fmt ", fmt_body(channels=1, bits=8)), (b"data", samples)]), unsupported, "8-bit"),
            (build_wav([(b"fmt ", fmt_body(channels=1, bits=24)), (b"data", samples)]), unsupported, "24-bit"),
            (build_wav([(b"fmt ", fmt_body(tag=3, channels=1, bits=32)), (b"data", samples)]), unsupported,
             "32-bit float"),
            (build_wav([(b"fmt ", fmt_body(tag=7, channels=1, bits=8)), (b"data", samples)]), unsupported,
             "mu-law"),
            (build_wav([(b"fmt ", fmt_body(channels=0)), (b"data", samples)]), unsupported, "0 channels"),
            (build_wav([(b"fmt ", fmt_body(byte_rate=0)), (b"data", samples)]), unsupported, "byte rate 0"),
            (build_wav([(b"fmt ", ext24), (b"data", samples)]), unsupported, "extensible 24-bit"),
            (build_wav([(b"fmt ", ext_float), (b"data", samples)]), unsupported, "extensible float"),
            (build_wav([(b"data", samples)]), unsupported, "no format chunk"),
            (build_wav([(b"fmt ", fmt), (b"LIST", b"x" * 9000), (b"data", samples)]), unsupported,
             "data beyond 8192 bytes"),
            (build_wav([(b"fmt ", fmt), (b"LIST", b"x" * 10)]), end, "no data chunk"),
            (build_wav([(b"fmt ", fmt[:14])]), unsupported, "format chunk too short"),
        ]
        for data, line, why in cases:
            with self.subTest(why=why):
                src, dst, status = self.path("in.wav"), self.path("out.wav"), self.path("status.txt")
                write(src, data)
                write(dst, b"previous contents")
                self.check([src, dst, status], line.encode(), 1)
                self.assertEqual(read(status), line.encode())
                self.assertEqual(read(dst), b"previous contents")
        # the extensible form of 16-bit PCM is accepted
        write(self.path("ext.wav"), build_wav([(b"fmt ", ext16), (b"data", samples)]))
        self.check([self.path("ext.wav"), self.path("out.wav")], DONE, 0)
        self.assertEqual(read(self.path("out.wav"))[44:], samples)

    def test_missing_input_keeps_output(self):
        line = b"ERROR: Cannot open mp3 file (no such file)\n"
        existing, fresh, status = self.path("existing.wav"), self.path("fresh.wav"), self.path("status.txt")
        write(existing, b"keep me")
        self.check([self.path("missing.mp3"), existing, status], line, 1)
        self.assertEqual((read(existing), read(status)), (b"keep me", line))
        self.check([self.path("missing.wav"), fresh], line, 1)
        self.assertFalse(exists(fresh))

    def test_unwritable_output(self):
        # An output that cannot be opened names the cause.
        write(self.path("in.wav"), self.good)
        write(self.path("plain"), b"a file")
        os.mkdir(self.path("folder"))
        status = self.path("status.txt")
        # (output, cause)
        cases = [
            (self.path("folder"), "is a directory"),
            (self.path("folder") + "/", "is a directory"),
            (self.path("new.wav/"), "is a directory"),
            (self.path("no-such-dir/out.wav"), "no such file or directory"),
            (self.path("plain/out.wav"), "not a directory"),
        ]
        for output, cause in cases:
            with self.subTest(output=output):
                line = ("ERROR: Cannot write to wav file (%s)\n" % cause).encode()
                self.check([self.path("in.wav"), output, status], line, 1)
                self.assertEqual(read(status), line)
        self.assertFalse(exists(self.path("new.wav")))
        self.assertEqual((os.listdir(self.path("folder")), read(self.path("plain"))), ([], b"a file"))

    def test_output_permission_denied(self):
        locked = self.path("locked")
        os.mkdir(locked)
        os.chmod(locked, 0o555)
        os.chmod(self.dir, 0o755)
        write(self.path("in.wav"), self.good)
        os.chmod(self.path("in.wav"), 0o644)
        args = [self.path("in.wav"), os.path.join(locked, "out.wav")]
        cmd = [program()] + args
        if os.geteuid() == 0:
            if not shutil.which("setpriv"):
                self.skipTest("root without setpriv")
            cmd = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"] + cmd
        r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if r.returncode == 126 or b"Permission denied" in r.stderr:
            self.skipTest("program not executable by an unprivileged user here")
        self.assertEqual((r.returncode, r.stdout), (1, b"ERROR: Cannot write to wav file (permission denied)\n"))

    def test_status_file_edge_cases(self):
        write(self.path("in.wav"), self.good)
        # an unopenable status file is ignored; arguments after the third are ignored
        self.check([self.path("in.wav"), self.path("a.wav"), self.path("no-dir/status")], DONE, 0)
        self.check([self.path("in.wav"), self.path("b.wav"), self.path("s.txt"), "extra", "args"], DONE, 0)
        self.assertEqual(read(self.path("s.txt")), DONE)
        self.assertEqual(read(self.path("a.wav")), read(self.path("b.wav")))

    def test_write_failure(self):
        write(self.path("in.wav"), self.good)
        status = self.path("status.txt")
        line = b"ERROR: Conversion failed (write failed)\n"
        self.check([self.path("in.wav"), "/dev/full", status], line, 1)
        self.assertEqual(read(status), line)

    def test_full_disk_keeps_header_consistent(self):
        fmt, samples = self.noise(44100, 2, 1.0)
        write(self.path("in.wav"), build_wav([(b"fmt ", fmt), (b"data", samples)]))
        limit = 20000

        def limit_file_size():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

        status, dst = self.path("status.txt"), self.path("out.wav")
        r = run([self.path("in.wav"), dst, status], preexec_fn=limit_file_size)
        line = b"ERROR: Conversion failed (write failed)\n"
        self.assertEqual((r.returncode, r.stdout, read(status)), (1, line, line))
        out = read(dst)
        self.assertEqual(len(out), limit)
        self.assertEqual(out[:44], expected_header(2, 44100, limit - 44))
        self.assertEqual(out[44:], samples[:limit - 44])


class StandardStreams(Workdir):
    """"-" as output writes the WAV data to standard output, "-" as input reads standard input."""

    def setUp(self):
        super().setUp()
        self.fmt, self.samples = self.noise(22050, 2, 0.45)
        write(self.path("in.wav"), build_wav([(b"fmt ", self.fmt), (b"data", self.samples)]))

    def test_output_to_pipe(self):
        status = self.path("status.txt")
        r = run([self.path("in.wav"), "-", status])
        self.assertEqual((r.returncode, r.stderr, read(status)), (0, DONE, DONE))
        # a pipe cannot be rewound: the header holds the "up to the end" lengths
        self.assertTrue(r.stdout == streamed_header(2, 22050) + self.samples, "standard output differs")

    def test_output_to_redirected_file(self):
        dst = self.path("out.wav")
        with open(dst, "wb") as f:
            r = run([self.path("in.wav"), "-"], stdout=f)
        self.assertEqual((r.returncode, r.stderr), (0, DONE))
        self.assertTrue(read(dst) == expected_header(2, 22050, len(self.samples)) + self.samples)

    def test_output_after_earlier_contents(self):
        # The header is rewritten where the output began; earlier bytes stay.
        final = expected_header(2, 22050, len(self.samples))
        streamed = streamed_header(2, 22050)
        # (open mode, why, bytes after the earlier contents)
        cases = [("wb", "redirected file already written to", final),
                 ("ab", "appending: cannot be rewritten", streamed)]
        for mode, why, header in cases:
            with self.subTest(why=why):
                dst = self.path("out.wav")
                write(dst, b"")
                with open(dst, mode) as f:
                    f.write(b"abc")
                    f.flush()
                    r = run([self.path("in.wav"), "-"], stdout=f)
                self.assertEqual((r.returncode, r.stderr), (0, DONE))
                self.assertTrue(read(dst) == b"abc" + header + self.samples, "output differs")

    def test_error_with_output_to_pipe(self):
        r = run([self.path("missing.wav"), "-"])
        self.assertEqual((r.returncode, r.stdout, r.stderr),
                         (1, b"", b"ERROR: Cannot open mp3 file (no such file)\n"))

    def test_input_from_pipe(self):
        if not shutil.which("lame"):
            self.skipTest("lame not installed")
        mp3 = self.path("in.mp3")
        subprocess.run(["lame", "--quiet", "-b", "128", self.path("in.wav"), mp3], check=True)
        by_name = run([mp3, self.path("by-name.wav")])
        piped = run(["-", self.path("piped.wav")], stdin=read(mp3))
        self.assertEqual((by_name.returncode, piped.returncode, piped.stdout), (0, 0, DONE))
        a, b = read(self.path("by-name.wav")), read(self.path("piped.wav"))
        self.assertGreater(len(b), 44)
        self.assertTrue(a[44:] == b[44:], "samples from standard input differ")


class FormatChanges(Workdir):
    """Free-format streams and streams whose channel count changes, by name,
    from standard input and to standard output alike."""

    def encode(self, tool, name, args, src):
        out = self.path(name)
        subprocess.run([tool, "--quiet"] + args + [src, out], check=True)
        return read(out)

    def by_name(self, data):
        src, dst = self.path("in.mp3"), self.path("out.wav")
        write(src, data)
        r = run([src, dst])
        self.assertEqual((r.returncode, r.stdout), (0, DONE), r.stderr)
        return read(dst)

    def test_every_transport(self):
        if not (shutil.which("lame") and shutil.which("twolame")):
            self.skipTest("lame or twolame not installed")
        stereo, mono = self.path("stereo.wav"), self.path("mono.wav")
        sox_wav(stereo, 44100, 2, 0.4, signal="sine")
        sox_wav(mono, 44100, 1, 0.4, signal="sine")
        lame = lambda name, *args: self.encode("lame", name, list(args), stereo)   # noqa: E731
        free_l3 = lame("free.mp3", "--freeformat", "-b", "128")
        fixed_l3 = lame("fixed.mp3", "-b", "128")
        tagged = lame("tagged.mp3", "--freeformat", "-b", "128", "--add-id3v2", "--tt", "free")
        free_l2 = self.encode("twolame", "free.mp2", ["--freeformat", "-b", "192"], stereo)
        fixed_l2 = self.encode("twolame", "fixed.mp2", ["-b", "192"], stereo)
        m = self.encode("lame", "m.mp3", ["-t", "-m", "m", "-b", "64"], mono)
        s = lame("s.mp3", "-t", "-m", "j", "-b", "128")
        n_m, n_s = len(self.by_name(m)) // 2 - 22, len(self.by_name(s)) // 4 - 11   # sample frames alone
        # (why, stream, channels, sample frames, the data when known from another stream)
        cases = [
            ("free-format Layer III as its fixed-bitrate twin", free_l3, 2, None, self.by_name(fixed_l3)[44:]),
            ("the same behind an ID3v2 tag", tagged, 2, None, self.by_name(fixed_l3)[44:]),
            ("free-format Layer II as its fixed-bitrate twin", free_l2, 2, None, self.by_name(fixed_l2)[44:]),
            ("mono, stereo, mono: a mono file", m + s + m, 1, 2 * n_m + n_s, None),
            ("stereo, then mono: a stereo file", s + m, 2, n_s + n_m, None),
        ]
        for why, data, channels, count, samples in cases:
            with self.subTest(why=why):
                out = self.by_name(data)
                if samples is None:
                    samples = out[44:]
                    self.assertEqual(len(samples), count * 2 * channels)
                self.assertTrue(out == expected_header(channels, 44100, len(samples)) + samples, "file differs")
                piped = run(["-", self.path("piped.wav")], stdin=data)
                self.assertEqual((piped.returncode, piped.stdout), (0, DONE))
                self.assertTrue(read(self.path("piped.wav")) == out, "from standard input: differs")
                to_pipe = run([self.path("in.mp3"), "-"])
                self.assertEqual((to_pipe.returncode, to_pipe.stderr), (0, DONE))
                self.assertTrue(to_pipe.stdout == streamed_header(channels, 44100) + samples,
                                "to a pipe: differs")
                with open(self.path("redirected.wav"), "wb") as f:
                    both = run(["-", "-"], stdin=data, stdout=f)
                self.assertEqual((both.returncode, both.stderr), (0, DONE))
                self.assertTrue(read(self.path("redirected.wav")) == out, "standard input to a file: differs")


    def test_stereo_after_mono_goes_on_from_the_mono_history(self):
        """Frames heard on both channels leave both channels the same history:
        stereo frames of equal channels after mono ones decode to equal
        channels from their first sample on (filterbank overlap and synthesis)."""
        if not (shutil.which("lame") and shutil.which("sox")):
            self.skipTest("lame or sox not installed")
        stereo, mono = self.path("stereo.wav"), self.path("mono.wav")
        sox_wav(mono, 44100, 1, 0.3, signal="sine")
        subprocess.run(["sox", "-V1", "-D", mono, stereo, "remix", "1", "1"], check=True)
        s = self.encode("lame", "s.mp3", ["-t", "-m", "s", "-b", "128"], stereo)
        m = self.encode("lame", "m.mp3", ["-t", "-m", "m", "-b", "64"], mono)
        out = self.by_name(s + m + s + m + s)[44:]
        frames = [out[i:i + 4] for i in range(0, len(out), 4)]
        differ = [i for i, f in enumerate(frames) if f[:2] != f[2:]]
        self.assertEqual(differ[:1], [], "left and right differ from sample frame %s on" % differ[:1])

class InputProbe(Workdir):
    """The input's first bytes are read before the output is touched: the content
    chooses the codec where the name does not (a RIFF/WAVE header goes to the WAVE
    codec), an input that no codec reads ends with the "no codec" line, and an
    unreadable input leaves an existing output as it was."""

    FOLDER = b"ERROR: Cannot open mp3 file (is a directory)\n"
    DIRECTORY = "directory"   # the input is a folder of that name, not bytes
    KEPT = b"previous contents"

    def convert(self, data, name):
        """Runs the program on data, as the file `name` or on standard input for
        "-": (exit code, final line, status file, output file)."""
        dst, status = self.path("out.wav"), self.path("status.txt")
        write(dst, self.KEPT)
        src = self.path(name)
        if data == self.DIRECTORY and name != "-":
            os.makedirs(src, exist_ok=True)
        elif name != "-":
            write(src, data)
        args = [program(), "-" if name == "-" else src, dst, status]
        if name != "-":
            r = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        elif data == self.DIRECTORY:
            fd = os.open(self.dir, os.O_RDONLY)   # opens, but reading it fails
            try:
                r = subprocess.run(args, stdin=fd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
            finally:
                os.close(fd)
        else:
            r = subprocess.run(args, input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        return r.returncode, r.stdout, read(status), read(dst)

    def test_inputs(self):
        # a tone, so that every run encodes the same MPEG stream
        sox_wav(self.path("tone.wav"), 22050, 2, 0.45, signal="sine")
        wav = read(self.path("tone.wav"))
        chunks = dict(read_chunks(wav))
        fmt, samples = chunks[b"fmt "], chunks[b"data"]
        no_samples = build_wav([(b"fmt ", fmt), (b"data", b"")])
        rng = random.Random(21)
        noise = bytes(rng.randrange(256) for _ in range(5000))
        junk = bytes(rng.randrange(255) for _ in range(3000))   # no 0xff: no sync word
        # an ID3v1 tag whose artist field holds the header of a 72-byte frame
        # (MPEG-2.5 Layer III, 8 kbps, 8 kHz) that ends with the tag
        id3v1 = bytearray(128)
        id3v1[0:8], id3v1[33:39], id3v1[93:97], id3v1[127] = b"TAGtitle", b"artist", b"2024", 12
        id3v1[56:60] = b"\xff\xe3\x18\xc0"
        id3v1 = bytes(id3v1)
        # a Layer II header whose 480-byte frame ends three bytes before the input
        lone = random.Random(1)
        lone_frame = b"\xff\xfd\x95\xa6" + bytes(lone.randrange(256) for _ in range(479))
        by_name = lambda data: self.convert(data, "by-name.wav")[3]   # noqa: E731
        wav_out = by_name(wav)
        self.assertEqual(wav_out, expected_header(2, 22050, len(samples)) + samples)
        # (why, input, name or "-" for standard input, final line, expected output)
        cases = [
            ("WAV on standard input, as by name", wav, "-", DONE, wav_out),
            ("WAV named .mp3, as by name", wav, "in.mp3", DONE, wav_out),
            ("WAV holding no samples on standard input", no_samples, "-", DONE, by_name(no_samples)),
            ("empty file", b"", "in.mp3", NO_CODEC, None),
            ("empty standard input", b"", "-", NO_CODEC, None),
            ("5000 random bytes named .mp3", noise, "in.mp3", NO_CODEC, None),
            ("one unconfirmed frame in random bytes", lone_frame, "in.mp3", NO_CODEC, None),
            ("folder by name", self.DIRECTORY, "folder", self.FOLDER, self.KEPT),
            ("folder named .mp3 (its tag is looked for)", self.DIRECTORY, "folder.mp3", self.FOLDER, self.KEPT),
            ("folder named .wav (the WAV reader's name)", self.DIRECTORY, "folder.wav", self.FOLDER, self.KEPT),
            ("folder on standard input", self.DIRECTORY, "-", self.FOLDER, self.KEPT),
        ]
        if shutil.which("lame"):
            src, mp3, free = self.path("lame.wav"), self.path("lame.mp3"), self.path("free.mp3")
            write(src, wav)
            subprocess.run(["lame", "--quiet", "-b", "128", src, mp3], check=True)
            subprocess.run(["lame", "--quiet", "--freeformat", "-b", "128", src, free], check=True)
            mp3_out = self.convert(read(mp3), "clean.mp3")[3]
            self.assertGreater(len(mp3_out), 44 + len(samples))   # the encoder's delay and padding
            cases += [
                # lame's free-format frames at a table bitrate carry the fixed stream's audio
                ("free-format stream, as the fixed stream of its bitrate", read(free), "in.mp3", DONE, mp3_out),
                ("MPEG frames, then junk", read(mp3) + junk, "in.mp3", DONE, mp3_out),
                ("MPEG frames, then three junk bytes", read(mp3) + b"\x12\xff\xfb", "in.mp3", DONE, mp3_out),
                ("MPEG frames, then an ID3v1 tag", read(mp3) + id3v1, "in.mp3", DONE, mp3_out),
            ]
        for why, data, name, line, output in cases:
            with self.subTest(why=why):
                code, stdout, status, out = self.convert(data, name)
                self.assertEqual((code, stdout, status), (0 if line == DONE else 1, line, line))
                if output is not None:
                    self.assertTrue(out == output, "output differs")


class BadInputSweep(Workdir):
    """Truncated, empty, random and mangled inputs never crash the sanitized program."""

    def assert_survives(self, data, name):
        src = self.path(name)
        write(src, data)
        r = run([src, self.path("out.wav")], sanitized=True)
        detail = "%s (%d bytes): rc %d\n%s" % (name, len(data), r.returncode, r.stderr.decode(errors="replace"))
        self.assertIn(r.returncode, (0, 1), detail)
        self.assertTrue(r.stdout == DONE or r.stdout.startswith(b"ERROR: "), detail)
        self.assertNotIn(b"Sanitizer", r.stderr, detail)
        self.assertNotIn(b"runtime error", r.stderr, detail)

    def sweep(self, extension, bases):
        rng = random.Random(8)
        for good in bases:
            cuts = sorted(set(list(range(0, 80)) + [rng.randrange(len(good)) for _ in range(20)]))
            for n in cuts:
                self.assert_survives(good[:n], "cut" + extension)
            for i in range(40):
                mangled = bytearray(good)
                for _ in range(rng.randrange(1, 8)):
                    mangled[rng.randrange(min(len(good), 64) if i % 2 else len(good))] = rng.randrange(256)
                self.assert_survives(bytes(mangled), "mangled" + extension)
        for i in range(30):
            size = rng.choice([1, 3, 12, 44, 100, 417, 4096, 10000])
            head = b"RIFF\xff\xff\xff\xffWAVE" if i % 2 else b""
            self.assert_survives(head + bytes(rng.randrange(256) for _ in range(size)), "random" + extension)

    def wav_base(self):
        fmt, samples = self.noise(8000, 2, 0.6)
        return build_wav([(b"LIST", b"abc"), (b"fmt ", fmt), (b"data", samples), (b"odd ", b"zzz")])

    def test_wav_names(self):
        self.sweep(".wav", [self.wav_base()])

    def test_other_names(self):
        # left to the MPEG codec when it is built in
        bases = [self.wav_base()]
        if shutil.which("lame"):
            src, mp3 = self.path("base.wav"), self.path("base.mp3")
            sox_wav(src, 22050, 2, 0.5)
            subprocess.run(["lame", "--quiet", "-b", "64", src, mp3], check=True)
            bases.append(read(mp3))
        self.sweep(".mp3", bases)


if __name__ == "__main__":
    main()
