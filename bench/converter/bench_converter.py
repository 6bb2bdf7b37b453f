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

and 1000 one-second files, 16 kHz mono 32 kbit/s (lame; a tone sweep with
tremolo, its pitch different in each file), the shape of a speech corpus,

and times each decoder writing a WAV file of the same stream: our
program, mpg123 with its generic (non-SIMD) decoder (`--cpu generic`),
mpg123 with the decoder it picks for this machine, and madplay; the 4-minute
Layer III stream also at half and quarter rate (mpg123 --2to1, --4to1).
Every run is pinned to one core (taskset); the decoders of a case take
turns, run after run.  --earlier times an earlier build of the program
beside it on the full-rate cases and the short files.  Prints per decoder the
best and the median CPU time (user + system) and the best wall time, and for
the others the ratio of their median CPU time to ours (above 1: we are
faster).  The short files are converted one process per file, as a corpus job
would, in ten rounds of 100 files taking turns between the decoders; their row
gives per file the mean and the best round's CPU time and the mean wall time.
Never fails on a number.
"""

import argparse
import math
import os
import resource
import shutil
import statistics
import subprocess
import sys
import time
import wave

MINUTE = 60
SHORT_FILES = 1000
SHORT_ROUNDS = 10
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


def short_inputs(work):
    """SHORT_FILES one-second 16 kHz mono MP3 files; made once per work folder."""
    folder = os.path.join(work, "short-16k-mono")
    paths = [os.path.join(folder, "s%04d.mp3" % i) for i in range(SHORT_FILES)]
    if all(os.path.exists(p) for p in paths):
        return paths
    os.makedirs(folder, exist_ok=True)
    rate = 16000
    for i, path in enumerate(paths):
        if os.path.exists(path):
            continue
        low = 120.0 + 2.0 * i           # a sweep from low to 3 * low, tremolo at 4 Hz
        phase, samples = 0.0, bytearray()
        for n in range(rate):
            phase += 2 * math.pi * low * (1 + 2 * n / rate) / rate
            v = 0.4 * math.sin(phase) * (0.6 + 0.4 * math.sin(2 * math.pi * 4 * n / rate))
            samples += int(32767 * v).to_bytes(2, "little", signed=True)
        wav = path + ".wav"
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(bytes(samples))
        subprocess.run(["lame", "--quiet", "-b", "32", wav, path + ".tmp"], check=True)
        os.remove(wav)
        os.replace(path + ".tmp", path)
    return paths


def short_row(program, earlier, files, out, cpu):
    """The short files one process each, pinned to one core: per decoder the
    CPU seconds per file of each round and the wall seconds of all."""
    decoders = [("audioUnpacker", lambda f: [program, f, out("ours")])]
    if earlier:
        decoders.append(("earlier build", lambda f: [earlier, f, out("earlier")]))
    decoders += [
        ("mpg123 default", lambda f: ["mpg123", "-q", "-w", out("mpg123"), f]),
        ("madplay", lambda f: ["madplay", "-Q", "-o", "wave:" + out("madplay"), f]),
    ]
    decoders = [(n, c) for n, c in decoders if shutil.which(c("x")[0]) or os.path.exists(c("x")[0])]
    rounds = {name: [] for name, _ in decoders}
    wall = {name: 0.0 for name, _ in decoders}
    failed = {}
    per_round = len(files) // SHORT_ROUNDS
    allowed = os.sched_getaffinity(0)
    os.sched_setaffinity(0, {cpu})   # children inherit it: no taskset process per file
    try:
        for r in range(SHORT_ROUNDS):
            chunk = files[r * per_round:(r + 1) * per_round]
            for name, command in decoders:
                before = resource.getrusage(resource.RUSAGE_CHILDREN)
                t0 = time.perf_counter()
                for f in chunk:
                    if subprocess.run(command(f), stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL).returncode != 0:
                        failed[name] = "failed on " + f
                wall[name] += time.perf_counter() - t0
                after = resource.getrusage(resource.RUSAGE_CHILDREN)
                used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
                rounds[name].append(used / len(chunk))
    finally:
        os.sched_setaffinity(0, allowed)
    return decoders, rounds, wall, failed


def print_short_row(decoders, rounds, wall, failed, files):
    print("%d one-second files, 16 kHz mono 32 kbit/s Layer III, one process each "
          "(milliseconds per file: mean CPU, best round's CPU, mean wall)" % files)
    ours = statistics.mean(rounds["audioUnpacker"]) if rounds.get("audioUnpacker") else None
    for name, _ in decoders:
        if name in failed:
            print("  %-14s %s" % (name, failed[name]))
            continue
        mean = statistics.mean(rounds[name])
        ratio = "" if name == "audioUnpacker" or not ours else "%7.2f" % (mean / ours)
        print("  %-14s %9.2f %9.2f %9.2f %7s" % (name, 1e3 * mean, 1e3 * min(rounds[name]),
                                                 1e3 * wall[name] / files, ratio))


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
    shorts = short_inputs(a.work)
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
    print_short_row(*short_row(program, earlier, shorts, out, a.cpu), len(shorts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
