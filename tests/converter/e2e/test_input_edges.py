"""End-to-end tests of audioUnpacker's input side: standard input against the
same bytes given as a file, WAV data that runs past the end of the input or
is announced with length 0, ID3v2 tags, and sample rates that the output
header cannot hold.

usage: test_input_edges.py BIN_DIR [unittest arguments, e.g. InputEdges]

Fixtures are made at run time with sox, lame and twolame, or built byte by
byte."""

import array
import os
import random
import shutil
import struct
import subprocess
import sys
import threading

sys.dont_write_bytecode = True   # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavtools import (DONE, NO_CODEC, TempFolderCase, build_wav, expected_header, fmt_body, main,  # noqa: E402
                      program, read, read_chunks, sox_samples, sox_wav, write)

UNSUPPORTED = b"ERROR: Cannot open mp3 file (unsupported format)\n"
PIPE_LENGTH = 0x7ffff000          # the data length sox writes when it cannot seek
TRAILING_CHUNKS = 1 << 20         # how far chunks after an empty data chunk are looked for
WAYS = ("file", "pipe", "redirected", "fifo")   # by name, standard input from a pipe, from a file;
                                                # a named pipe by name


def syncsafe(n):
    return bytes([(n >> 21) & 0x7f, (n >> 14) & 0x7f, (n >> 7) & 0x7f, n & 0x7f])


def id3v2(body, footer=False):
    """An ID3v2.4 tag around body, with the footer copy of its header when asked."""
    flags = 0x10 if footer else 0
    tag = b"ID3\x04\x00" + bytes([flags]) + syncsafe(len(body)) + body
    return tag + (b"3DI\x04\x00" + bytes([flags]) + syncsafe(len(body)) if footer else b"")


def priv_frame(data):
    return b"PRIV" + struct.pack(">I", len(data) + 4) + b"\x00\x00" + b"own\x00" + data


def data_header(length):
    return struct.pack("<4sI", b"data", length)


class InputEdges(TempFolderCase):
    """Standard input converts exactly as the same bytes given as a file."""
    prefix = "audioUnpacker-input-"

    def convert(self, data, name, way):
        """(exit code, final line, output file or None) of converting data
        given in one of WAYS; name is the input file's name."""
        src, dst = self.path(name), self.path("out.wav")
        write(src, data)
        if os.path.exists(dst):
            os.remove(dst)
        if way == "file":
            r = subprocess.run([program(), src, dst], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        elif way == "pipe":
            r = subprocess.run([program(), "-", dst], input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               timeout=120)
        elif way == "redirected":
            with open(src, "rb") as f:
                r = subprocess.run([program(), "-", dst], stdin=f, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   timeout=120)
        else:
            # a named pipe under the input's name, fed while the program reads
            fifo = os.path.join(self.path("fifo"), name)
            os.makedirs(self.path("fifo"), exist_ok=True)
            if not os.path.exists(fifo):
                os.mkfifo(fifo)

            def feed():
                try:
                    with open(fifo, "wb") as f:
                        f.write(data)
                except BrokenPipeError:
                    pass
            writer = threading.Thread(target=feed, daemon=True)
            writer.start()
            r = subprocess.run([program(), fifo, dst], stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
            writer.join(timeout=120)
        return r.returncode, r.stdout, read(dst) if os.path.exists(dst) else None

    def check_every_way(self, data, name, line, output=None):
        """Every way of giving data ends with line and, when output is given,
        writes exactly that."""
        for way in WAYS:
            code, got_line, got = self.convert(data, name, way)
            self.assertEqual((code, got_line), (0 if line == DONE else 1, line), way)
            if output is not None:
                self.assertTrue(got == output, "%s: output differs (%s bytes, %d expected)"
                                % (way, None if got is None else len(got), len(output)))

    def test_wav_data_running_past_the_input(self):
        # A data chunk whose length runs past the end of the input (a WAV
        # written to a pipe): every whole frame that arrives is kept, on
        # standard input as from the file.
        rng = random.Random(3)
        # (channels, bytes of data that arrive, declared data length)
        cases = [(channels, size, PIPE_LENGTH)
                 for channels in (1, 2, 3, 6)
                 for size in (0, 1, 2, 100, 4095, 4096, 4097, 8192, 8193, 9600, 12288, 12289, 529200)]
        cases += [(2, 9600, 0xffffffff), (2, 9600, 9600 + 4096), (1, 9601, 9600 + 1)]
        for channels, size, declared in cases:
            with self.subTest(channels=channels, size=size, declared=hex(declared)):
                body = bytes(rng.randrange(256) for _ in range(size))
                data = build_wav([(b"fmt ", fmt_body(channels=channels, rate=8000))]) + data_header(declared) + body
                write(self.path("oracle.wav"), data)
                samples = sox_samples(self.path("oracle.wav"))
                self.assertEqual(len(samples), size - size % (2 * channels))
                self.check_every_way(data, "in.wav", DONE, expected_header(channels, 8000, len(samples)) + samples)

    def test_wav_from_a_sox_pipe(self):
        # sox writing straight into the converter: all 2400 samples arrive.
        sox = ["sox", "-D", "-V1", "-n", "-r", "8000", "-b", "16", "-c", "1"]   # no dither: the same samples twice
        tail = ["synth", "0.3", "sine", "440"]
        samples = subprocess.run(sox + ["-t", "raw", "-"] + tail, check=True, stdout=subprocess.PIPE).stdout
        self.assertEqual(len(samples), 4800)
        dst = self.path("out.wav")
        writer = subprocess.Popen(sox + ["-t", "wav", "-"] + tail, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        r = subprocess.run([program(), "-", dst], stdin=writer.stdout, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=120)
        writer.stdout.close()
        self.assertEqual(writer.wait(), 0)
        self.assertEqual((r.returncode, r.stdout), (0, DONE))
        self.assertTrue(read(dst) == expected_header(1, 8000, 4800) + samples, "output differs")

    def test_empty_data_chunk(self):
        # A data chunk of length 0 is empty when chunks follow it up to the
        # exact end of the input (pad bytes after odd bodies, the last one may
        # be missing; at most TRAILING_CHUNKS bytes of them); otherwise its
        # samples were written to a pipe and run to the end of the input.
        fmt = fmt_body(channels=2, rate=11025)
        head = build_wav([(b"fmt ", fmt)]) + data_header(0)
        noise_fmt, noise = self.noise()
        big = TRAILING_CHUNKS - 8
        # (after the data header, whether it is chunks, why)
        cases = [
            (b"", True, "nothing follows"),
            (b"LIST\x04\x00\x00\x00INFO", True, "a LIST chunk"),
            (b"LIST\x07\x00\x00\x00INFOabc\x00", True, "an odd chunk with its pad byte"),
            (b"LIST\x07\x00\x00\x00INFOabc", True, "the last pad byte missing"),
            (b"LIST\x04\x00\x00\x00INFOid3 \x03\x00\x00\x00ID3\x00junk\x00\x00\x00\x00", True, "three chunks"),
            (b"junk" + struct.pack("<I", big) + bytes(big), True, "chunks of exactly the bound"),
            (b"LIST\x04\x00\x00\x00INFOx", False, "one byte beyond the chunk"),
            (b"LIST\x04\x00\x00\x00INFOab", False, "a piece of a header after the chunk"),
            (b"LIST\x08\x00\x00\x00INFO", False, "a chunk cut short"),
            (b"LIST\x07\x00\x00\x00INFOabc\x00\x00", False, "a byte after the pad byte"),
            (b"LI\x01T\x04\x00\x00\x00INFO", False, "an id that is not text"),
            (b"junk" + struct.pack("<I", big + 2) + bytes(big + 2), False, "chunks beyond the bound"),
            (noise, False, "samples written to a pipe"),
        ]
        for after, chunks, why in cases:
            with self.subTest(why=why):
                whole = b"" if chunks else after[:len(after) - len(after) % 4]
                self.check_every_way(head + after, "in.wav", DONE, expected_header(2, 11025, len(whole)) + whole)
        # the samples of a pipe-written file are those sox reads from the file
        # that gives the data its length
        data = build_wav([(b"fmt ", noise_fmt)]) + data_header(0) + noise
        write(self.path("sized.wav"), build_wav([(b"fmt ", noise_fmt), (b"data", noise)]))
        expected = expected_header(1, 8000, len(noise)) + sox_samples(self.path("sized.wav"))
        self.check_every_way(data, "in.wav", DONE, expected)

    def noise(self):
        p = self.path("noise.wav")
        sox_wav(p, 8000, 1, 0.3)
        chunks = dict(read_chunks(read(p)))
        return chunks[b"fmt "], chunks[b"data"]

    def test_rates_the_header_cannot_hold(self):
        # Refused when the rate or the byte rate (rate x channels x 2) do not
        # fit the output header's 32-bit fields, the rate also not a signed
        # int; accepted up to those limits.
        # (rate, channels, accepted)
        cases = [
            (3000000000, 1, False), (2 ** 31, 1, False), (2 ** 32 - 1, 2, False), (2 ** 30, 2, False),
            (715827883, 3, False), (2 ** 31 - 1, 1, True), (2 ** 30 - 1, 2, True), (715827882, 3, True),
            (44100, 2, True),
        ]
        samples = bytes(range(256)) * 3
        for rate, channels, accepted in cases:
            with self.subTest(rate=rate, channels=channels):
                data = build_wav([(b"fmt ", fmt_body(channels=channels, rate=rate, byte_rate=1)),
                                  (b"data", samples)])
                if not accepted:
                    self.check_every_way(data, "in.wav", UNSUPPORTED)
                    continue
                whole = samples[:len(samples) - len(samples) % (2 * channels)]
                header = (b"RIFF" + struct.pack("<I", len(whole) + 36) + b"WAVEfmt " +
                          struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * channels * 2, channels * 2, 16) +
                          b"data" + struct.pack("<I", len(whole)))
                self.check_every_way(data, "in.wav", DONE, header + whole)

    def test_id3v2_tag(self):
        # The tag is skipped on standard input as in a file: frames and
        # frame-like words inside it are not decoded; the output equals that
        # of the stream without the tag.
        cases = []
        if shutil.which("lame"):
            sox_wav(self.path("tone44.wav"), 44100, 2, 0.5, signal="sine")
            subprocess.run(["lame", "--quiet", "-b", "128", self.path("tone44.wav"), self.path("tone.mp3")],
                           check=True)
            mp3 = read(self.path("tone.mp3"))
            cases += [
                ("a PRIV frame holding 3000 bytes of the stream", id3v2(priv_frame(mp3[:3000])) + mp3, mp3),
                ("a tag with a footer", id3v2(priv_frame(mp3[:700]), footer=True) + mp3, mp3),
                ("padding after the frames", id3v2(priv_frame(b"x") + bytes(2000)) + mp3, mp3),
                ("no tag", mp3, mp3),
            ]
        if shutil.which("twolame"):
            sox_wav(self.path("tone48.wav"), 48000, 2, 0.5, signal="sine")
            subprocess.run(["twolame", "--quiet", "-b", "192", self.path("tone48.wav"), self.path("tone.mp2")],
                           check=True)
            mp2 = read(self.path("tone.mp2"))
            self.assertEqual(mp2[:3], b"\xff\xfd\xa4")   # MPEG-1 Layer II, 192 kbps, 48 kHz: 576-byte frames
            # the word's frame would end exactly where the real stream begins
            word = priv_frame(bytes(100) + b"\xff\xfd\xa4\x00" + bytes(572))
            cases.append(("a header-like word inside the tag", id3v2(word) + mp2, mp2))
        if not cases:
            self.skipTest("neither lame nor twolame installed")
        for why, data, stream in cases:
            with self.subTest(why=why):
                code, line, untagged = self.convert(stream, "plain.mp3", "file")
                self.assertEqual((code, line), (0, DONE))
                self.check_every_way(data, "in.mp3", DONE, untagged)
        stream = cases[0][2]
        # (input, why): no audio behind the tag
        ends = [
            (b"ID3\x04\x00\x00" + syncsafe(3 * len(stream)) + stream, "a tag announcing more than the input holds"),
            (b"ID3\x04\x00\x00\x7f\x7f\x7f\x7f" + stream, "a tag of the largest size on a short input"),
            (id3v2(priv_frame(stream[:500])), "nothing but a tag"),
            (b"ID3\x04\x00\x00\x00", "a piece of a tag header"),
        ]
        for data, why in ends:
            with self.subTest(why=why):
                self.check_every_way(data, "in.mp3", NO_CODEC)

    def test_short_mpeg_stream(self):
        # Less than 152 bytes of audio, behind a tag or not: a file converts
        # as standard input does, to the samples madplay decodes.
        for tool in ("lame", "twolame", "madplay"):
            if not shutil.which(tool):
                self.skipTest(tool + " not installed")
        sox_wav(self.path("tone32.wav"), 32000, 1, 0.03, signal="sine")
        subprocess.run(["twolame", "--quiet", "-b", "32", "-m", "m", self.path("tone32.wav"), self.path("one.mp2")],
                       check=True)
        sox_wav(self.path("tone8.wav"), 8000, 1, 0.5, signal="sine")
        subprocess.run(["lame", "--quiet", "-t", "-b", "8", self.path("tone8.wav"), self.path("lsf.mp3")], check=True)
        layer2, layer3 = read(self.path("one.mp2")), read(self.path("lsf.mp3"))
        self.assertEqual((len(layer2), layer3[:3]), (144, b"\xff\xe3\x18"))   # MPEG-2.5, 8 kbps: 72-byte frames
        tag23 = b"ID3\x03\x00\x00" + syncsafe(16) + bytes(16)
        # (why, input, the stream without its tag)
        cases = [
            ("one Layer II frame of 144 bytes", layer2, layer2),
            ("the same behind a 26-byte ID3v2.3 tag", tag23 + layer2, layer2),
            ("two MPEG-2.5 Layer III frames", layer3[:144], layer3[:144]),
            ("one MPEG-2.5 frame behind an empty tag: 82 bytes in all", id3v2(b"") + layer3[:72], layer3[:72]),
        ]
        for why, data, stream in cases:
            with self.subTest(why=why):
                write(self.path("stream.mp3"), stream)
                reference = subprocess.run(["madplay", "-Q", "-d", "-o", "raw:-", self.path("stream.mp3")],
                                           check=True, stdout=subprocess.PIPE).stdout
                code, line, out = self.convert(data, "in.mp3", "pipe")
                self.assertEqual((code, line), (0, DONE))
                ours, theirs = array.array("h", out[44:]), array.array("h", reference)
                self.assertEqual(len(ours), len(theirs))
                self.assertLessEqual(max(abs(a - b) for a, b in zip(ours, theirs)), 1)
                self.check_every_way(data, "in.mp3", DONE, out)


if __name__ == "__main__":
    main()
