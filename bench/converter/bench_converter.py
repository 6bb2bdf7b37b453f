#!/usr/bin/env python3
"""Decoding speed of audioUnpacker beside mpg123 and madplay.

    bench_converter.py PROGRAM WORKDIR [--runs 5]

Makes (once per WORKDIR) a 4-minute 44.1 kHz stereo signal with sox and
encodes it with lame at 128 kbit/s CBR, then times each decoder writing a
WAV file of the same stream: our program, mpg123 with its generic
(non-SIMD) decoder (`--cpu generic`), mpg123 with the decoder it picks
for this machine, and madplay.  The decoders take turns, run after run.
Prints for each the best wall-clock time and the best CPU time (user +
system) of the runs, the real-time factor (wall time / audio duration;
lower is faster) and the speed as a multiple of real time.  Never fails
on a number.
"""

import argparse
import os
import resource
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


def timed_run(cmd):
    """Wall-clock and CPU seconds of one run, or None and the reason."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.perf_counter()
    r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - t0
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if r.returncode != 0:
        return None, "exit %d" % r.returncode
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return (wall, cpu), ""


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("program")
    p.add_argument("work")
    p.add_argument("--runs", type=int, default=5)
    a = p.parse_args(argv)
    os.makedirs(a.work, exist_ok=True)
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            print("bench_converter: %s is missing" % tool)
            return 1
    mp3 = make_input(a.work)
    out = lambda name: os.path.join(a.work, "out-%s.wav" % name)  # noqa: E731
    decoders = [("audioUnpacker", [os.path.abspath(a.program), mp3, out("ours")]),
                ("mpg123 generic", ["mpg123", "-q", "--cpu", "generic", "-w", out("mpg123g"), mp3]),
                ("mpg123 default", ["mpg123", "-q", "-w", out("mpg123"), mp3]),
                ("madplay", ["madplay", "-Q", "-o", "wave:" + out("madplay"), mp3])]

    print("input: %s (%.0f s, 44.1 kHz stereo, 128 kbit/s CBR), best of %d runs"
          % (os.path.basename(mp3), DURATION, a.runs))
    best = {}
    failed = {}
    for _ in range(a.runs):
        for name, cmd in decoders:
            if name in failed:
                continue
            if not os.path.exists(cmd[0]) and shutil.which(cmd[0]) is None:
                failed[name] = "missing"
                continue
            t, err = timed_run(cmd)
            if t is None:
                failed[name] = "failed " + err
                continue
            wall, cpu = best.get(name, t)
            best[name] = (min(wall, t[0]), min(cpu, t[1]))
    print("%-16s %9s %9s %9s %10s" % ("decoder", "wall s", "CPU s", "RTF", "x realtime"))
    for name, _ in decoders:
        if name in failed:
            print("%-16s %s" % (name, failed[name]))
            continue
        wall, cpu = best[name]
        print("%-16s %9.3f %9.3f %9.5f %10.1f" % (name, wall, cpu, wall / DURATION, DURATION / wall))
    return 0


if __name__ == "__main__":
    sys.exit(main())
