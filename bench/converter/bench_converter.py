#!/usr/bin/env python3
"""Decoding speed of audioUnpacker beside mpg123 and madplay.

    bench_converter.py PROGRAM DOWNSAMPLED WORKDIR [--runs 5] [--cpu N] [--earlier PROGRAM]

PROGRAM is audioUnpacker; DOWNSAMPLED (unpack_downsampled) is the same
conversion with the codec's down-sampling set, for the half- and
quarter-rate rows.  Makes the inputs once per WORKDIR from one test signal
(sox: a slow sine sweep with tremolo left, pink noise right):

    Layer III  44.1 kHz stereo 128 kbit/s CBR (lame), 4 and 12 minutes
    Layer II   44.1 kHz stereo 192 kbit/s (twolame), 4 minutes
    MPEG-2.5   Layer III 11.025 kHz stereo 32 kbit/s (lame), 4 minutes
    Layer III  44.1 kHz joint stereo 192 kbit/s with intensity stereo, 4
               minutes (no encoder writes it: one minute of the test Layer
               III writer's frames, tests/converter/streams, four times)
    Layer III  44.1 kHz stereo free format, 200 kbit/s (lame), 4 minutes

and times each decoder writing a WAV file of the same stream: our
program, mpg123 with its generic (non-SIMD) decoder (`--cpu generic`),
mpg123 with the decoder it picks for this machine, and madplay; the 4-minute
Layer III stream also at half and quarter rate (mpg123 --2to1, --4to1).
Every run is pinned to one core (taskset); the decoders of a case take
turns, run after run.  --earlier times an earlier build of the program
beside it on the full-rate cases.  Prints per decoder the best and the median CPU time
(user + system) and the best wall time, and for the others the ratio of
their median CPU time to ours (above 1: we are faster).  Never fails on a
number.
"""

import argparse
import os
import resource
import shutil
import statistics
import subprocess
import sys
import time

MINUTE = 60
HERE = os.path.dirname(os.path.abspath(__file__))
STREAMS = os.path.join(HERE, "..", "..", "tests", "converter", "streams")


def sox_signal(path, seconds):
    subprocess.run(["sox", "-q", "-n", "-r", "44100", "-c", "2", "-b", "16", path,
                    "synth", str(seconds), "sine", "80-9000", "pinknoise",
                    "tremolo", "3", "40", "vol", "0.5"], check=True)


def intensity_input(work):
    """Four minutes of intensity-stereo frames (mid/side every other frame)."""
    path = os.path.join(work, "bench-240s-44k-192k-intensity.mp3")
    if not os.path.exists(path):
        sys.path.insert(0, STREAMS)
        sys.dont_write_bytecode = True
        import layer3_writer
        w = layer3_writer.Layer3Writer(44100, "joint", 192, intensity=True, mixed_start_stop=True)
        minute = w.stream(MINUTE * 44100 // 1152 + 1)
        with open(path + ".tmp", "wb") as f:
            for _ in range(4):
                f.write(minute)
        os.replace(path + ".tmp", path)
    return path


def make_inputs(work):
    """name -> (path, description); made once per work folder."""
    wanted = [
        ("l3-4min", "bench-240s-44k-128k.mp3", 4, ["lame", "--quiet", "-b", "128", "--cbr"],
         "Layer III 44.1 kHz stereo 128 kbit/s, 4 min"),
        ("l3-12min", "bench-720s-44k-128k.mp3", 12, ["lame", "--quiet", "-b", "128", "--cbr"],
         "Layer III 44.1 kHz stereo 128 kbit/s, 12 min"),
        ("l2-4min", "bench-240s-44k-192k.mp2", 4, ["twolame", "--quiet", "-b", "192"],
         "Layer II 44.1 kHz stereo 192 kbit/s, 4 min"),
        ("l25-4min", "bench-240s-11k-32k.mp3", 4,
         ["lame", "--quiet", "--resample", "11.025", "-b", "32", "--cbr"],
         "MPEG-2.5 Layer III 11.025 kHz stereo 32 kbit/s, 4 min"),
        ("l3-free-4min", "bench-240s-44k-free200k.mp3", 4, ["lame", "--quiet", "--freeformat", "-b", "200"],
         "Layer III 44.1 kHz stereo free format 200 kbit/s, 4 min"),
    ]
    inputs = {"l3is-4min": (intensity_input(work), "Layer III 44.1 kHz joint stereo 192 kbit/s, "
                                                    "intensity stereo, 4 min")}
    for name, file_name, minutes, encoder, text in wanted:
        path = os.path.join(work, file_name)
        if not os.path.exists(path):
            wav = os.path.join(work, "signal-%dmin.wav" % minutes)
            if not os.path.exists(wav):
                sox_signal(wav + ".tmp.wav", minutes * MINUTE)
                os.replace(wav + ".tmp.wav", wav)
            subprocess.run(encoder + [wav, path + ".tmp"], check=True)
            os.replace(path + ".tmp", path)
        inputs[name] = (path, text)
    for minutes in (4, 12):
        wav = os.path.join(work, "signal-%dmin.wav" % minutes)
        if os.path.exists(wav):
            os.remove(wav)
    return inputs


def timed_run(cmd, cpu):
    """(wall, user + system) seconds of one pinned run, or None and the reason."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t0 = time.perf_counter()
    r = subprocess.run(["taskset", "-c", str(cpu)] + cmd,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - t0
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if r.returncode != 0:
        return None, "exit %d" % r.returncode
    cpu_time = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return (wall, cpu_time), ""


def cases(program, downsampled, inputs, out, earlier=None):
    """(title, [(decoder, command)]) with our program first."""
    result = []
    for name in ("l3-4min", "l3-12min", "l2-4min", "l25-4min", "l3is-4min", "l3-free-4min"):
        path, text = inputs[name]
        result.append((text, [
            ("audioUnpacker", [program, path, out("ours")])] + ([
            ("earlier build", [earlier, path, out("earlier")])] if earlier else []) + [
            ("mpg123 generic", ["mpg123", "-q", "--cpu", "generic", "-w", out("mpg123g"), path]),
            ("mpg123 default", ["mpg123", "-q", "-w", out("mpg123"), path]),
            ("madplay", ["madplay", "-Q", "-o", "wave:" + out("madplay"), path]),
        ]))
    path, text = inputs["l3-4min"]
    for setting, option, label in (("1", "--2to1", "half"), ("2", "--4to1", "quarter")):
        result.append(("%s, %s rate" % (text, label), [
            ("audioUnpacker", [downsampled, path, out("ours"), setting]),
            ("mpg123 generic", ["mpg123", "-q", "--cpu", "generic", option, "-w", out("mpg123g"), path]),
            ("mpg123 default", ["mpg123", "-q", option, "-w", out("mpg123"), path]),
        ]))
    return result


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("program")
    p.add_argument("downsampled")
    p.add_argument("work")
    p.add_argument("--runs", type=int, default=5)
    p.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)),
                   help="core to pin every run to (default: the last one allowed)")
    p.add_argument("--earlier", help="an earlier build of audioUnpacker, timed beside this one")
    a = p.parse_args(argv)
    os.makedirs(a.work, exist_ok=True)
    for tool in ("sox", "lame", "twolame", "taskset"):
        if shutil.which(tool) is None:
            print("bench_converter: %s is missing" % tool)
            return 1
    inputs = make_inputs(a.work)
    out = lambda name: os.path.join(a.work, "out-%s.wav" % name)  # noqa: E731
    program = os.path.abspath(a.program)
    downsampled = os.path.abspath(a.downsampled)

    print("every run pinned to core %d; CPU = user + system seconds over %d alternating runs"
          % (a.cpu, a.runs))
    print("ratio = median CPU of the decoder / median CPU of audioUnpacker (above 1: ours is faster)")
    print()
    print("%-16s %9s %9s %9s %7s" % ("decoder", "best CPU", "med CPU", "best wall", "ratio"))
    earlier = os.path.abspath(a.earlier) if a.earlier else None
    for title, decoders in cases(program, downsampled, inputs, out, earlier):
        print(title)
        times = {name: [] for name, _ in decoders}
        failed = {}
        for _ in range(a.runs):
            for name, cmd in decoders:
                if name in failed:
                    continue
                if not os.path.exists(cmd[0]) and shutil.which(cmd[0]) is None:
                    failed[name] = "missing"
                    continue
                t, err = timed_run(cmd, a.cpu)
                if t is None:
                    failed[name] = "failed " + err
                    continue
                times[name].append(t)
        ours = times["audioUnpacker"]
        ours_median = statistics.median(c for _, c in ours) if ours else None
        for name, _ in decoders:
            if name in failed:
                print("  %-14s %s" % (name, failed[name]))
                continue
            cpu = [c for _, c in times[name]]
            median = statistics.median(cpu)
            ratio = "" if name == "audioUnpacker" or not ours_median else "%7.2f" % (median / ours_median)
            print("  %-14s %9.3f %9.3f %9.3f %7s" % (name, min(cpu), median, min(w for w, _ in times[name]), ratio))
    return 0


if __name__ == "__main__":
    sys.exit(main())
