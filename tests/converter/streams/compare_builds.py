#!/usr/bin/env python3
"""Convert the same inputs with two builds of audioUnpacker and compare bytes.

    compare_builds.py --before OLD --after NEW --work DIR [--jobs 4]

Inputs: every stream of the stream tests (streamlib.stream_matrix, with
their twins and the parts of joined streams), and lame and twolame
encodings of a sox-made signal at every rate and mode they write (Layer III
MPEG-1/2/2.5 by lame's --resample, stereo, joint, forced mid/side, dual and
mono, CBR and VBR; Layer II MPEG-1/2 stereo, joint, dual and mono).  Each is
converted three ways by both builds: file to file, standard input to a file
(`- out.wav < in`) and standard input to standard output (`- - < in`).
Prints the number of conversions, how many gave the same bytes and status,
and each that differs.  Exit 0 when all are the same, 1 otherwise.
"""

import argparse
import concurrent.futures
import glob
import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_streams  # noqa: E402

LAME_RATES = [8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000]
LAME_MODES = {"stereo": "s", "joint": "j", "midside": "f", "dual": "d", "mono": "m"}
TWOLAME_RATES = [16000, 22050, 24000, 32000, 44100, 48000]
TWOLAME_MODES = {"stereo": "s", "joint": "j", "dual": "d", "mono": "m"}


def signal(work, rate):
    path = os.path.join(work, "signal-%d.wav" % rate)
    if not os.path.exists(path):
        subprocess.run(["sox", "-q", "-n", "-r", str(rate), "-c", "2", "-b", "16", path,
                        "synth", "2", "sine", "80-%d" % (rate * 2 // 5), "pinknoise",
                        "tremolo", "3", "40", "vol", "0.5"], check=True)
    return path


def encoder_inputs(work):
    out = []
    for rate in LAME_RATES:
        for mode, flag in LAME_MODES.items():
            for kind, args in (("cbr", ["-b", "64" if rate < 32000 else "128"]), ("vbr", ["-V", "4"])):
                path = os.path.join(work, "lame-%d-%s-%s.mp3" % (rate, mode, kind))
                if not os.path.exists(path):
                    subprocess.run(["lame", "--quiet", "--resample", "%g" % (rate / 1000.0), "-m", flag]
                                   + args + [signal(work, 44100), path], check=True)
                out.append(path)
    for rate in TWOLAME_RATES:
        for mode, flag in TWOLAME_MODES.items():
            path = os.path.join(work, "twolame-%d-%s.mp2" % (rate, mode))
            if not os.path.exists(path):
                kbps = "96" if mode == "mono" else ("160" if rate < 32000 else "192")
                subprocess.run(["twolame", "--quiet", "-m", flag, "-b", kbps, signal(work, rate), path],
                               check=True)
            out.append(path)
    return out


def convert(program, src, way, out):
    """Bytes of the WAV, and the exit status with the last line printed."""
    if os.path.exists(out):
        os.remove(out)
    with open(src, "rb") as f:
        if way == "file":
            r = subprocess.run([program, src, out], capture_output=True)
        elif way == "stdin":
            r = subprocess.run([program, "-", out], stdin=f, capture_output=True)
        else:
            r = subprocess.run([program, "-", "-"], stdin=f, capture_output=True)
    status = (r.returncode, (r.stdout if way != "stdout" else r.stderr).strip().splitlines()[-1:])
    if way == "stdout":
        return r.stdout, status
    data = b""
    if os.path.exists(out):
        with open(out, "rb") as f:
            data = f.read()
        os.remove(out)
    return data, status


def compare_one(before, after, src, way, work):
    tag = "%s.%s" % (os.path.basename(src), way)
    a = convert(before, src, way, os.path.join(work, tag + ".before.wav"))
    b = convert(after, src, way, os.path.join(work, tag + ".after.wav"))
    return src, way, a == b, len(a[0]), a[1][0]


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--before", required=True)
    p.add_argument("--after", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--jobs", type=int, default=4)
    a = p.parse_args(argv)
    work = os.path.abspath(a.work)
    streams = os.path.join(work, "streams")
    os.makedirs(streams, exist_ok=True)
    for s in make_streams.streamlib.stream_matrix():
        make_streams.make_stream(streams, s)
        if "twin" in s:
            make_streams.make_stream(streams, s["twin"])
    inputs = sorted(p for ext in ("mp1", "mp2", "mp3") for p in glob.glob(os.path.join(streams, "*." + ext)))
    extra = os.path.join(work, "encoded")
    os.makedirs(extra, exist_ok=True)
    inputs += encoder_inputs(extra)
    scratch = os.path.join(work, "out")
    os.makedirs(scratch, exist_ok=True)
    jobs = [(src, way) for src in inputs for way in ("file", "stdin", "stdout")]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
        results = list(ex.map(lambda j: compare_one(a.before, a.after, j[0], j[1], scratch), jobs))
    differ = [r for r in results if not r[2]]
    print("%d inputs, %d conversions, %d the same, %d differ"
          % (len(inputs), len(results), len(results) - len(differ), len(differ)))
    for src, way, _, size, rc in differ:
        print("differs: %s (%s, %d bytes before, exit %d)" % (os.path.relpath(src, work), way, size, rc))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
