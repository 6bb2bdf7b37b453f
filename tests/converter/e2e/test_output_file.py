"""End-to-end tests of audioUnpacker's output file: an output that is the
input file is refused, a conversion that fails before its first samples
leaves an existing output as it was, and a WAV written where it cannot be
rewritten (a pipe) is read whole by other programs.

usage: test_output_file.py BIN_DIR [unittest arguments, e.g. OutputFile]

Fixtures are made at run time with sox and lame; the readers are Octave's
audioread, Python's wave module and sox."""

import os
import random
import resource
import shutil
import signal
import subprocess
import sys
import threading
import unittest
import wave

sys.dont_write_bytecode = True   # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavtools import (TempFolderCase, build_wav, expected_header, fmt_body, read, read_chunks,  # noqa: E402
                      sox_wav, streamed_header, write)

BIN_DIR = None
DONE = b"DONE\n"
REFUSED = b"ERROR: Cannot write to wav file (output is the input file)\n"
NO_CODEC = b"ERROR: Conversion failed (no codec found for this stream)\n"
WRITE_FAILED = b"ERROR: Conversion failed (write failed)\n"


def octave_samples(paths):
    """The samples of WAV files as Octave's audioread gives them, as 16-bit
    little-endian bytes in file order."""
    script = "".join("x = audioread('%s', 'native'); f = fopen('%s.raw', 'w'); fwrite(f, x.', 'int16'); fclose(f);"
                     % (p, p) for p in paths)
    subprocess.run(["octave-cli", "-q", "--no-init-file", "--eval", script], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    return [read(p + ".raw") for p in paths]


def python_wave_samples(path):
    """(channels, rate, samples) as Python's wave module reads them, block by
    block up to the end of the file."""
    with wave.open(path, "rb") as w:
        blocks = []
        while True:
            block = w.readframes(4096)
            if not block:
                break
            blocks.append(block)
        return w.getnchannels(), w.getframerate(), b"".join(blocks)


def sox_pipe_samples(data):
    """The samples that sox reads from WAV bytes on its standard input."""
    return subprocess.run(["sox", "-t", "wav", "-", "-t", "raw", "-"], input=data, check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout


class OutputFile(TempFolderCase):
    prefix = "audioUnpacker-output-"

    def setUp(self):
        if not shutil.which("lame"):
            self.skipTest("lame not installed")
        super().setUp()
        sox_wav(self.path("in.wav"), 22050, 2, 0.45, signal="sine")
        subprocess.run(["lame", "--quiet", "-b", "64", self.path("in.wav"), self.path("in.mp3")], check=True)

    def convert(self, args, stdin=None, stdout=None, preexec_fn=None):
        """Runs the program in the work folder with a status file. stdin: None
        (nothing), bytes (through a pipe) or a file name; stdout: None (a
        pipe) or (file name, open mode). (exit code, final line, status
        file, standard output bytes)."""
        status = self.path("status.txt")
        files = []

        def stream(spec, mode):
            name, mode = spec if isinstance(spec, tuple) else (spec, mode)
            files.append(open(name if name.startswith("/") else self.path(name), mode))
            return files[-1]

        pipes = {"input": stdin} if isinstance(stdin, bytes) else \
            {"stdin": subprocess.DEVNULL if stdin is None else stream(stdin, "rb")}
        try:
            r = subprocess.run([os.path.join(BIN_DIR, "audioUnpacker")] + args + [status], cwd=self.dir,
                               stdout=subprocess.PIPE if stdout is None else stream(stdout, "wb"),
                               stderr=subprocess.PIPE, preexec_fn=preexec_fn, timeout=120, **pipes)
        finally:
            for f in files:
                f.close()
        line = r.stderr if args[1] == "-" else r.stdout
        return r.returncode, line, read(status), r.stdout

    def snapshot(self, name):
        st = os.stat(self.path(name))
        return read(self.path(name)), st.st_ino, st.st_mtime_ns, st.st_mode

    def reference(self, name):
        """The conversion of a fixture into a regular file."""
        code, line, _, _ = self.convert([name, "ref.wav"])
        self.assertEqual((code, line), (0, DONE))
        return read(self.path("ref.wav"))

    def test_output_that_is_the_input_is_refused(self):
        os.link(self.path("in.mp3"), self.path("link.mp3"))
        os.symlink("in.mp3", self.path("sym.wav"))
        # (why, input, output, standard input, standard output)
        cases = [
            ("the same name", "in.mp3", "in.mp3", None, None),
            ("spelled with ./", "in.mp3", "./in.mp3", None, None),
            ("an absolute path", "in.mp3", self.path("in.mp3"), None, None),
            ("a hard link", "in.mp3", "link.mp3", None, None),
            ("a symbolic link", "in.mp3", "sym.wav", None, None),
            ("a WAV input", "in.wav", "in.wav", None, None),
            ("standard input read from the output", "-", "in.mp3", "in.mp3", None),
            ("standard output appending to the input", "in.mp3", "-", None, ("in.mp3", "ab")),
            ("standard input and output on one file", "-", "-", "in.wav", ("in.wav", "ab")),
        ]
        for why, source, target, stdin, stdout in cases:
            with self.subTest(why=why):
                victim = "in.wav" if "in.wav" in (source, stdin) else "in.mp3"
                before = self.snapshot(victim)
                code, line, status, _ = self.convert([source, target], stdin=stdin, stdout=stdout)
                self.assertEqual((code, line, status), (1, REFUSED, REFUSED))
                self.assertTrue(self.snapshot(victim) == before, "the input changed")

        # other files, and standard streams that are not one regular file, stay valid
        mp3 = read(self.path("in.mp3"))
        converted = self.reference("in.mp3")
        shutil.copy(self.path("in.mp3"), self.path("copy.mp3"))
        # (why, input, output, standard input, standard output, final line)
        cases = [
            ("a copy of the input", "in.mp3", "copy.mp3", None, None, DONE),
            ("standard input from the input file", "-", "out.wav", "in.mp3", None, DONE),
            ("standard input to standard output through pipes", "-", "-", mp3, None, DONE),
            ("standard input and output on one device", "-", "-", "/dev/null", ("/dev/null", "wb"), NO_CODEC),
        ]
        for why, source, target, stdin, stdout, expected in cases:
            with self.subTest(why=why):
                code, line, status, out = self.convert([source, target], stdin=stdin, stdout=stdout)
                self.assertEqual((code, line, status), (0 if expected == DONE else 1, expected, expected))
                if expected == DONE:
                    out = out if target == "-" else read(self.path(target))
                    self.assertTrue(out[44:] == converted[44:], "samples differ")

    def test_status_file_that_is_a_converted_file_is_not_written(self):
        converted = self.reference("in.mp3")
        mp3 = read(self.path("in.mp3"))
        # (why, input, output, status file); the output is in.wav before the run
        cases = [
            ("the status file is the input", "in.mp3", "out.wav", "in.mp3"),
            ("the status file is the output", "in.mp3", "out.wav", "./out.wav"),
            ("the status file is the new output", "in.mp3", "new.wav", "new.wav"),
        ]
        for why, source, target, status in cases:
            with self.subTest(why=why):
                shutil.copy(self.path("in.wav"), self.path("out.wav"))
                if os.path.exists(self.path("new.wav")):
                    os.remove(self.path("new.wav"))
                r = subprocess.run([os.path.join(BIN_DIR, "audioUnpacker"), source, target, status], cwd=self.dir,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   timeout=120)
                self.assertEqual((r.returncode, r.stdout), (0, DONE))
                self.assertTrue(read(self.path("in.mp3")) == mp3, "the input changed")
                self.assertTrue(read(self.path(target)) == converted, "the output differs")

    def test_failure_before_samples_keeps_the_output(self):
        write(self.path("junk.mp3"), bytes(random.Random(5).randrange(256) for _ in range(5000)))
        write(self.path("empty.mp3"), b"")
        previous = read(self.path("in.wav"))
        # (why, input, standard input, whether the output exists before)
        cases = [
            ("random bytes", "junk.mp3", None, True),
            ("an empty input", "empty.mp3", None, True),
            ("random bytes on standard input", "-", "junk.mp3", True),
            ("random bytes, no output before", "junk.mp3", None, False),
        ]
        for why, source, stdin, existing in cases:
            with self.subTest(why=why):
                if existing:
                    write(self.path("out.wav"), previous)
                    os.utime(self.path("out.wav"), ns=(10 ** 18, 10 ** 18))
                    before = self.snapshot("out.wav")
                elif os.path.exists(self.path("out.wav")):
                    os.remove(self.path("out.wav"))
                code, line, status, _ = self.convert([source, "out.wav"], stdin=stdin)
                self.assertEqual((code, line, status), (1, NO_CODEC, NO_CODEC))
                if existing:
                    self.assertTrue(self.snapshot("out.wav") == before, "the existing output changed")
                else:
                    self.assertFalse(os.path.exists(self.path("out.wav")))

        # A conversion without samples that succeeds writes the header alone;
        # one that wrote samples before a failure keeps them, lengths fixed.
        write(self.path("no-samples.wav"), build_wav([(b"fmt ", fmt_body(channels=1, rate=8000)), (b"data", b"")]))
        samples = dict(read_chunks(previous))[b"data"]
        limit = 20000

        def limit_file_size():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

        # (why, input, limit of the file size, final line, output)
        cases = [
            ("a WAV input without samples", "no-samples.wav", None, DONE, expected_header(1, 8000, 0)),
            ("a write failure after samples", "in.wav", limit_file_size, WRITE_FAILED,
             expected_header(2, 22050, limit - 44) + samples[:limit - 44]),
        ]
        for why, source, preexec_fn, expected, output in cases:
            with self.subTest(why=why):
                write(self.path("out.wav"), b"x" * (2 * limit))
                code, line, status, _ = self.convert([source, "out.wav"], preexec_fn=preexec_fn)
                self.assertEqual((code, line, status), (0 if expected == DONE else 1, expected, expected))
                self.assertTrue(read(self.path("out.wav")) == output, "output differs")

    def test_output_that_cannot_be_rewound_reads_whole(self):
        if not shutil.which("octave-cli"):
            self.skipTest("octave-cli not installed")
        os.mkfifo(self.path("fifo.wav"))
        saved = []
        # (why, input, channels, rate)
        for why, source, channels, rate in [("MPEG input", "in.mp3", 2, 22050), ("WAV input", "in.wav", 2, 22050)]:
            samples = self.reference(source)[44:]
            code, line, _, piped = self.convert([source, "-"])
            self.assertEqual((code, line), (0, DONE))
            # a named FIFO as the output, read as the program writes
            received = []
            reader = threading.Thread(target=lambda: received.append(read(self.path("fifo.wav"))), daemon=True)
            reader.start()
            code, line, _, _ = self.convert([source, "fifo.wav"])
            reader.join(timeout=120)
            self.assertEqual((code, line), (0, DONE))
            for output, data in (("pipe", piped), ("FIFO", received[0])):
                with self.subTest(why=why, output=output):
                    self.assertEqual(data[:44], streamed_header(channels, rate))
                    self.assertTrue(data[44:] == samples, "samples differ")
                    self.assertTrue(sox_pipe_samples(data) == samples, "sox reads other samples from a pipe")
                    name = self.path("%s-%s.wav" % (source, output))
                    write(name, data)
                    self.assertTrue(python_wave_samples(name) == (channels, rate, samples),
                                    "Python's wave module reads other samples")
                    saved.append((why, output, name, samples))
        for (why, output, _, samples), read_by_octave in zip(saved, octave_samples([s[2] for s in saved])):
            with self.subTest(why=why, output=output, reader="audioread"):
                self.assertTrue(read_by_octave == samples, "audioread reads other samples")


if __name__ == "__main__":
    BIN_DIR = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
