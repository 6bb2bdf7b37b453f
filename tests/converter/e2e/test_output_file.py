"""End-to-end tests of audioUnpacker's output file: an output that is the
input file is refused, a conversion that fails before its first samples
leaves an existing output as it was, a WAV written where it cannot be
rewritten (a pipe) is read whole by other programs, and standard output
under any name (open for writing, for reading only, or closed) gets the data
as "-" does, with the final line on standard error.

usage: test_output_file.py BIN_DIR [unittest arguments, e.g. OutputFile]

Fixtures are made at run time with sox and lame; the readers are Octave's
audioread, Python's wave module and sox."""

import os
import pty
import random
import resource
import shutil
import signal
import struct
import subprocess
import sys
import threading
import time
import tty
import wave

sys.dont_write_bytecode = True   # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wavtools import (DONE, NO_CODEC, TempFolderCase, build_wav, expected_header, fmt_body, main,  # noqa: E402
                      program, read, read_chunks, sox_samples, sox_wav, streamed_header, write)

REFUSED = b"ERROR: Cannot write to wav file (output is the input file)\n"
WRITE_FAILED = b"ERROR: Conversion failed (write failed)\n"


def octave_samples(paths):
    """The samples of WAV files as Octave's audioread gives them, as 16-bit
    little-endian bytes in file order."""
    script = "".join("x = audioread('%s', 'native'); f = fopen('%s.raw', 'w'); fwrite(f, x.', 'int16'); fclose(f);"
                     % (p, p) for p in paths)
    subprocess.run(["octave-cli", "-q", "--no-init-file", "--no-history", "--eval", script], check=True,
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


class OutputFile(TempFolderCase):
    prefix = "audioUnpacker-output-"

    def setUp(self):
        if not shutil.which("lame"):
            self.skipTest("lame not installed")
        super().setUp()
        sox_wav(self.path("in.wav"), 22050, 2, 0.45, signal="sine")
        subprocess.run(["lame", "--quiet", "-b", "64", self.path("in.wav"), self.path("in.mp3")], check=True)

    def run_program(self, args, stdout, stdin=subprocess.DEVNULL, preexec_fn=None):
        """Runs the program in the work folder with standard output open on
        `stdout` (an open file or subprocess.PIPE) and standard input on
        `stdin` (an open file, or bytes through a pipe): (exit code, standard
        output bytes or None, standard error bytes)."""
        pipes = {"input": stdin} if isinstance(stdin, bytes) else {"stdin": stdin}
        r = subprocess.run([program()] + args, cwd=self.dir, stdout=stdout,
                           stderr=subprocess.PIPE, preexec_fn=preexec_fn, timeout=120, **pipes)
        return r.returncode, r.stdout, r.stderr

    def convert(self, args, stdin=None, stdout=None, preexec_fn=None):
        """Runs the program in the work folder with a status file. stdin: None
        (nothing), bytes (through a pipe) or a file name; stdout: None (a
        pipe) or (file name, open mode). (exit code, final line, status
        file, standard output bytes); the final line is standard error's
        when the output is "-" or standard output is a file."""
        status = self.path("status.txt")
        files = []

        def stream(spec, mode):
            name, mode = spec if isinstance(spec, tuple) else (spec, mode)
            files.append(open(name if name.startswith("/") else self.path(name), mode))
            return files[-1]

        source = stdin if isinstance(stdin, bytes) else \
            subprocess.DEVNULL if stdin is None else stream(stdin, "rb")
        try:
            code, out, err = self.run_program(args + [status], subprocess.PIPE if stdout is None else
                                              stream(stdout, "wb"), source, preexec_fn)
        finally:
            for f in files:
                f.close()
        return code, err if args[1] == "-" or stdout is not None else out, read(status), out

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
                code, out, _ = self.run_program([source, target, status], subprocess.PIPE)
                self.assertEqual((code, out), (0, DONE))
                self.assertTrue(read(self.path("in.mp3")) == mp3, "the input changed")
                self.assertTrue(read(self.path(target)) == converted, "the output differs")
        # an input named pipe as the status file: opening it again would wait
        # for a reader that never comes
        os.mkfifo(self.path("fifo.mp3"))
        feeder = threading.Thread(target=lambda: write(self.path("fifo.mp3"), mp3), daemon=True)
        feeder.start()
        code, out, _ = self.run_program(["fifo.mp3", "out.wav", "fifo.mp3"], subprocess.PIPE)
        feeder.join(timeout=60)
        self.assertEqual((code, out), (0, DONE))
        self.assertTrue(read(self.path("out.wav")) == converted, "the output differs")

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

    def test_standard_output_under_another_name(self):
        # Written as "-" writes it; the final line goes to standard error,
        # never into the data.
        converted = self.reference("in.mp3")
        _, piped, _ = self.run_program(["in.mp3", "-"], subprocess.PIPE)
        self.assertEqual(piped[:44], streamed_header(2, 22050))
        # (why, output name, standard output: a pipe or (file, open mode), what the file or pipe holds)
        cases = [
            ("/dev/stdout to a file", "/dev/stdout", ("out.wav", "wb"), converted),
            ("/proc/self/fd/1 to a file", "/proc/self/fd/1", ("out.wav", "wb"), converted),
            ("the file standard output goes to", "out.wav", ("out.wav", "wb"), converted),
            ("/dev/stdout appending", "/dev/stdout", ("out.wav", "ab"), b"abc" + piped),
            ("/dev/stdout to a pipe", "/dev/stdout", None, piped),
        ]
        for why, target, stdout, expected in cases:
            with self.subTest(why=why):
                write(self.path("out.wav"), b"abc")
                if stdout is None:
                    code, out, err = self.run_program(["in.mp3", target, "status.txt"], subprocess.PIPE)
                else:
                    with open(self.path(stdout[0]), stdout[1]) as f:
                        code, _, err = self.run_program(["in.mp3", target, "status.txt"], f)
                    out = read(self.path("out.wav"))
                self.assertEqual((code, err, read(self.path("status.txt"))), (0, DONE, DONE))
                self.assertTrue(out == expected, "output differs")

        # refused, the line on standard error: standard output is the input
        mp3 = read(self.path("in.mp3"))
        with open(self.path("in.mp3"), "r+b") as f:
            code, _, err = self.run_program(["in.mp3", "/dev/stdout"], f)
        self.assertEqual((code, err), (1, REFUSED))
        self.assertTrue(read(self.path("in.mp3")) == mp3, "the input changed")
        # a status file that is the pipe the data goes through is not written
        code, out, err = self.run_program(["in.mp3", "-", "/dev/stdout"], subprocess.PIPE)
        self.assertEqual((code, err), (0, DONE))
        self.assertTrue(out == piped, "standard output differs")

    def run_on_terminal(self, args):
        """Runs the program in the work folder with standard output on a
        terminal in raw mode (bytes pass unchanged): (exit code, standard
        error bytes, what the terminal received)."""
        master, terminal = pty.openpty()
        tty.setraw(terminal)
        received = []

        def drain():
            chunks = []
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:   # EIO: the terminal's last writer has closed it
                    break
                if not chunk:
                    break
                chunks.append(chunk)
            received.append(b"".join(chunks))
        reader = threading.Thread(target=drain, daemon=True)
        reader.start()
        try:
            code, _, err = self.run_program(args, terminal)
        finally:
            os.close(terminal)
        reader.join(timeout=60)
        os.close(master)
        return code, err, received[0]

    def test_final_line_when_the_data_goes_to_standard_output(self):
        # Under any name, and whatever kind of file standard output is, the
        # final line goes to standard error, never among or after the data.
        _, piped, _ = self.run_program(["in.mp3", "-"], subprocess.PIPE)
        # (why, standard output's device, final line)
        devices = [("/dev/null", "/dev/null", DONE), ("/dev/full: writing fails", "/dev/full", WRITE_FAILED)]
        for target in ("-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"):
            for why, device, line in devices:
                with self.subTest(output=target, stdout=why):
                    code, err, status, _ = self.convert(["in.mp3", target], stdout=(device, "wb"))
                    self.assertEqual((code, err, status), (0 if line == DONE else 1, line, line))
            with self.subTest(output=target, stdout="a terminal"):
                code, err, shown = self.run_on_terminal(["in.mp3", target])
                self.assertEqual((code, err), (0, DONE))
                self.assertTrue(shown == piped, "the terminal received other bytes than the data")

    def test_standard_output_open_for_reading_only(self):
        # A name of standard output's file is then opened as any other name,
        # and the conversion succeeds; the line goes to standard error.
        converted = self.reference("in.mp3")
        # (why, output name, standard output's file, what x.wav holds after)
        cases = [
            ("the output file", "x.wav", self.path("x.wav"), converted),
            ("/dev/null", "/dev/null", "/dev/null", b"old\n"),
        ]
        for why, target, source, expected in cases:
            with self.subTest(why=why):
                write(self.path("x.wav"), b"old\n")
                code, err, status, _ = self.convert(["in.mp3", target], stdout=(source, "rb"))
                self.assertEqual((code, err, status), (0, DONE, DONE))
                self.assertTrue(read(self.path("x.wav")) == expected, "x.wav differs")
        # a folder as standard output: its name fails as the folder's own does
        os.mkdir(self.path("folder"))
        fd = os.open(self.path("folder"), os.O_RDONLY)
        try:
            code, _, err = self.run_program(["in.mp3", "/dev/stdout", "status.txt"], fd)
        finally:
            os.close(fd)
        line = b"ERROR: Cannot write to wav file (is a directory)\n"
        self.assertEqual((code, err, read(self.path("status.txt"))), (1, line, line))
        self.assertEqual(os.listdir(self.path("folder")), [])

    def test_standard_output_closed(self):
        # The data files never take its number: "-" and /dev/stdout fail as
        # they do for any input, and the input is left as it was. Standard
        # input is on in.mp3 throughout; a named input leaves it unread.
        converted = self.reference("in.mp3")
        no_stdout = b"ERROR: Cannot write to wav file (no such file or directory)\n"
        # (why, input, output, exit code, line)
        cases = [
            ("a named output", "in.mp3", "out.wav", 0, DONE),
            ("a named output from standard input", "-", "out.wav", 0, DONE),
            ("-", "in.mp3", "-", 1, WRITE_FAILED),
            ("- from standard input", "-", "-", 1, WRITE_FAILED),
            ("/dev/stdout", "in.mp3", "/dev/stdout", 1, no_stdout),
            ("/dev/stdout from standard input", "-", "/dev/stdout", 1, no_stdout),
        ]
        for why, source, target, expected_code, line in cases:
            with self.subTest(why=why):
                before = self.snapshot("in.mp3")
                with open(self.path("in.mp3"), "rb") as f:
                    code, _, err = self.run_program([source, target, "status.txt"], subprocess.DEVNULL, f,
                                                    preexec_fn=lambda: os.close(1))
                self.assertEqual((code, err, read(self.path("status.txt"))), (expected_code, line, line))
                self.assertEqual(self.snapshot("in.mp3"), before)
                if target == "out.wav":
                    self.assertTrue(read(self.path("out.wav")) == converted, "out.wav differs")
                    os.remove(self.path("out.wav"))

    def test_failure_writes_nothing_to_standard_output(self):
        write(self.path("junk.mp3"), bytes(random.Random(5).randrange(256) for _ in range(5000)))
        code, out, err = self.run_program(["junk.mp3", "-"], subprocess.PIPE)
        self.assertEqual((code, out, err), (1, b"", NO_CODEC))
        # (why, output name, open mode of standard output's file)
        cases = [
            ("redirected to a new file", "-", "wb"),
            ("open for reading and writing on a file", "-", "r+b"),
            ("appending", "-", "ab"),
            ("named /dev/stdout", "/dev/stdout", "r+b"),
        ]
        for why, target, mode in cases:
            with self.subTest(why=why):
                before = b"" if mode == "wb" else b"existing contents, longer than a WAV header: " * 2
                write(self.path("existing.bin"), before)
                with open(self.path("existing.bin"), mode) as f:
                    code, _, err = self.run_program(["junk.mp3", target], f)
                self.assertEqual((code, err), (1, NO_CODEC))
                self.assertTrue(read(self.path("existing.bin")) == before, "standard output's file changed")

    def test_write_failure_without_a_sample_frame_leaves_no_file(self):
        # A file-size limit makes the first writes fail as a full file
        # system does; the created output is removed.
        for limit in (0, 30, 46):
            def limit_file_size():
                signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
                resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
            with self.subTest(limit=limit):
                code, line, _ = self.run_program(["in.wav", "new.wav"], subprocess.PIPE, preexec_fn=limit_file_size)
                self.assertEqual((code, line), (1, WRITE_FAILED))
                self.assertFalse(os.path.exists(self.path("new.wav")))

    def test_interrupted_conversion_reads_back(self):
        # Killed before the close, the output's header says "up to the end":
        # readers read the samples written so far.
        samples = self.reference("in.wav")[44:]
        limit = 20000

        def limit_file_size():
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
        code, _, _ = self.run_program(["in.wav", "limited.wav"], subprocess.PIPE, preexec_fn=limit_file_size)
        self.assertEqual(code, -signal.SIGXFSZ)

        # a signal while the input pipe waits for more bytes
        fmt = dict(read_chunks(read(self.path("in.wav"))))[b"fmt "]
        first = build_wav([(b"fmt ", fmt)]) + struct.pack("<4sI", b"data", len(samples)) + samples[:8192]
        proc = subprocess.Popen([program(), "-", "stopped.wav"], cwd=self.dir,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        proc.stdin.write(first)
        proc.stdin.flush()
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and (not os.path.exists(self.path("stopped.wav")) or
                                               os.path.getsize(self.path("stopped.wav")) < 44 + 8192):
            time.sleep(0.01)
        proc.terminate()
        self.assertEqual(proc.wait(timeout=60), -signal.SIGTERM)
        proc.stdin.close()

        # (output, sample bytes written)
        for name, count in (("limited.wav", limit - 44), ("stopped.wav", 8192)):
            with self.subTest(output=name):
                data = read(self.path(name))
                self.assertEqual((data[:44], len(data)), (streamed_header(2, 22050), 44 + count))
                self.assertTrue(python_wave_samples(self.path(name)) == (2, 22050, samples[:count]),
                                "Python's wave module reads other samples")
                self.assertTrue(sox_samples(data=data) == samples[:count], "sox reads other samples")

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
                    self.assertTrue(sox_samples(data=data) == samples, "sox reads other samples from a pipe")
                    name = self.path("%s-%s.wav" % (source, output))
                    write(name, data)
                    self.assertTrue(python_wave_samples(name) == (channels, rate, samples),
                                    "Python's wave module reads other samples")
                    saved.append((why, output, name, samples))
        for (why, output, _, samples), read_by_octave in zip(saved, octave_samples([s[2] for s in saved])):
            with self.subTest(why=why, output=output, reader="audioread"):
                self.assertTrue(read_by_octave == samples, "audioread reads other samples")


if __name__ == "__main__":
    main()
