"""Helpers for the converter's end-to-end tests: the program under test and
its last lines, WAV files made with sox and re-assembled chunk by chunk, and
a reader of the converter's output."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

DONE = b"DONE\n"
NO_CODEC = b"ERROR: Conversion failed (no codec found for this stream)\n"
_bin_dir = None


def program(sanitized=False):
    """The converter (its sanitized build when asked) in the folder given to main."""
    return os.path.join(_bin_dir, "audioUnpacker_san" if sanitized else "audioUnpacker")


def main():
    """Runs the calling script's tests: script BIN_DIR [unittest arguments]."""
    global _bin_dir
    _bin_dir = os.path.abspath(sys.argv[1])
    unittest.main(module="__main__", argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)


class TempFolderCase(unittest.TestCase):
    """A test case with a fresh folder of its own for each test."""
    prefix = "audioUnpacker-"

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix=self.prefix)

    def tearDown(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.dir, name)


def sox_wav(path, rate, channels, seconds, signal="whitenoise", bits=16, encoding="signed-integer"):
    """A WAV file made by sox from a synthetic signal."""
    subprocess.run(["sox", "-V1", "-n", "-r", str(rate), "-c", str(channels), "-b", str(bits), "-e", encoding,
                    path, "synth", str(seconds), signal], check=True)


def sox_samples(path="-", data=None):
    """The sample bytes of a WAV file, or of WAV bytes (data) on sox's standard
    input, as sox reads them (the independent oracle)."""
    return subprocess.run(["sox", "-t", "wav", path, "-t", "raw", "-"], input=data, check=True,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout


def read_chunks(data):
    """(id, body) pairs of a RIFF/WAVE byte string, pad bytes dropped."""
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE"
    chunks = []
    pos = 12
    while pos + 8 <= len(data):
        cid, length = struct.unpack_from("<4sI", data, pos)
        body = data[pos + 8:pos + 8 + length]
        chunks.append((cid, body))
        pos += 8 + length + (length & 1)
    return chunks


def build_wav(chunks, riff_length=None):
    """A RIFF/WAVE byte string of the given (id, body) chunks; odd bodies get
    their pad byte. A chunk given as (id, body, declared_length) declares a
    length other than its body's."""
    out = b""
    for chunk in chunks:
        cid, body = chunk[0], chunk[1]
        declared = chunk[2] if len(chunk) > 2 else len(body)
        out += struct.pack("<4sI", cid, declared) + body
        if len(body) & 1:
            out += b"\0"
    length = len(out) + 4 if riff_length is None else riff_length
    return b"RIFF" + struct.pack("<I", length) + b"WAVE" + out


def fmt_body(tag=1, channels=2, rate=44100, bits=16, byte_rate=None, block=None):
    block = channels * bits // 8 if block is None else block
    byte_rate = rate * block if byte_rate is None else byte_rate
    return struct.pack("<HHIIHH", tag, channels, rate, byte_rate, block, bits)


def expected_header(channels, rate, data_length):
    """The 44-byte header that the converter writes."""
    return (b"RIFF" + struct.pack("<I", data_length + 36) + b"WAVE" + b"fmt " +
            struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * channels * 2, channels * 2, 16) +
            b"data" + struct.pack("<I", data_length))


def streamed_header(channels, rate):
    """The header that the converter writes where it cannot rewrite it (a pipe):
    both lengths 0xFFFFFFFF, which readers take as "up to the end"."""
    h = expected_header(channels, rate, 0)
    return h[:4] + b"\xff" * 4 + h[8:40] + b"\xff" * 4


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def exists(path):
    return os.path.exists(path)
