#!/usr/bin/env python3
"""Decoding speed of audioUnpacker beside mpg123 and madplay.

    bench_converter.py PROGRAM WORKDIR [--runs 3]

Makes (once per WORKDIR) a 4-minute 44.1 kHz stereo signal with sox and
encodes it with lame at 128 kbit/s CBR, then times each decoder writing a
WAV file of the same stream: our program, `mpg123 -w` and
`madplay -o wave:`.  Prints the best wall-clock time of the runs and the
real-time factor (decode time / audio duration; lower is faster) and the
speed as a multiple of real time.  Never fails on a number.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

DURATION = 240.0


def make_input(work):
    mp3 = os.path.join(work, "bench-240s-44k-128k.mp3")
    if os.path.exists(mp3):
        return mp3
    wav = os.path.join(work, "bench-240s-44k.wav")
    # Left: a slow sine sweep with tremolo; right: pink noise with a tone.
    subprocess.run(["sox", "-q", "-n", "-r", "44100", "-c", "2", "-b", "16", wav,
                    "synth", str(DURATION), "sine", "80-9000", "pinknoise",
                    "tremolo", "3", "40", "vol", "0.5"], check=True)
    subprocess.run(["lame", "--quiet", "-b", "128", "--cbr", wav, mp3 + ".tmp"], check=True)
    os.replace(mp3 + ".tmp", mp3)
    os.remove(wav)
    return mp3


def best_time(cmd, runs):
    best = None
    for _ in range(runs):
        t0 = time.perf_counter()
        r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        dt = time.perf_counter() - t0
        if r.returncode != 0:
            return None, "exit %d" % r.returncode
        best = dt if best is None else min(best, dt)
    return best, ""


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("program")
    p.add_argument("work")
    p.add_argument("--runs", type=int, default=3)
    a = p.parse_args(argv)
    os.makedirs(a.work, exist_ok=True)
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            print("bench_converter: %s is missing" % tool)
            return 1
    mp3 = make_input(a.work)
    out = lambda name: os.path.join(a.work, "out-%s.wav" % name)  # noqa: E731
    decoders = [("audioUnpacker", [os.path.abspath(a.program), mp3, out("ours")])]
    if shutil.which("mpg123"):
        decoders.append(("mpg123 -w", ["mpg123", "-q", "-w", out("mpg123"), mp3]))
    if shutil.which("madplay"):
        decoders.append(("madplay -o wave:", ["madplay", "-Q", "-o", "wave:" + out("madplay"), mp3]))

    print("input: %s (%.0f s, 44.1 kHz stereo, 128 kbit/s CBR), best of %d runs"
          % (os.path.basename(mp3), DURATION, a.runs))
    print("%-18s %9s %9s %10s" % ("decoder", "seconds", "RTF", "x realtime"))
    for name, cmd in decoders:
        if not os.path.exists(cmd[0]) and shutil.which(cmd[0]) is None:
            print("%-18s %9s" % (name, "missing"))
            continue
        t, err = best_time(cmd, a.runs)
        if t is None:
            print("%-18s %9s %s" % (name, "failed", err))
            continue
        print("%-18s %9.3f %9.5f %10.1f" % (name, t, t / DURATION, DURATION / t))
    return 0


if __name__ == "__main__":
    sys.exit(main())
