#!/usr/bin/env python3
"""Make the converter's test streams in a folder.

    make_streams.py OUTDIR [GROUP ...]

Synthesises the input signal (see streamlib.test_signal), then encodes the
stream table of streamlib.stream_matrix(): Layer III with lame (input at
44.1 kHz, output rate by --resample), Layer II with twolame (input at the
stream's rate), and with the test-only writers of this folder: Layer I,
Layer II (every joint-stereo bound and quantisation class) and synthetic
Layer III frames (mixed blocks, every Huffman table, intensity stereo and
its top band's corners, mixed start and stop blocks).  Only
the named groups are made (all without names).  Nothing is kept in the
repository; the streams take a few seconds to make, and every run makes
them anew.
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import layer1_writer  # noqa: E402
import layer2_writer  # noqa: E402
import layer3_writer  # noqa: E402
import streamlib  # noqa: E402

LAME_INPUT_RATE = 44100


SIGNALS = {"mix": 0.25, "clicks": 0.06}  # click period of each input signal


_made = set()  # files made by this process; older ones are made anew


def input_wav(outdir, rate, signal="mix", seconds=1.5):
    """The test signal at this rate, made once per folder and run."""
    path = os.path.join(outdir, "input-%s-%d-%g.wav" % (signal, rate, seconds))
    if path not in _made:
        tmp = path + ".tmp%d" % os.getpid()
        streamlib.write_wav16(tmp, rate, streamlib.test_signal(
            rate, seconds, click_period=SIGNALS[signal]))
        os.replace(tmp, path)
        _made.add(path)
    return path


def stream_path(outdir, s):
    tool = s["encoder"] if s["tool"] == "join" else s["tool"]
    ext = {"lame": ".mp3", "twolame": ".mp2", "layer1": ".mp1", "layer2": ".mp2",
           "layer3": ".mp3"}[tool]
    return os.path.join(outdir, s["name"] + ext)


def make_stream(outdir, s, seconds=1.5):
    out = stream_path(outdir, s)
    if out in _made:
        return out
    tmp = out + ".tmp%d" % os.getpid()
    if s["tool"] == "join":
        # the parts, each encoded alone from the same signal, one after the other
        with open(tmp, "wb") as f:
            for path in joined_parts(outdir, s, seconds):
                with open(path, "rb") as part:
                    f.write(part.read())
    elif s["tool"] == "lame":
        src = input_wav(outdir, LAME_INPUT_RATE, s.get("signal", "mix"), seconds)
        khz = "%g" % (s["rate"] / 1000.0)
        cmd = ["lame", "--quiet", "--resample", khz] + s["args"] + [src, tmp]
        subprocess.run(cmd, check=True)
    elif s["tool"] == "twolame":
        src = input_wav(outdir, s["rate"], "mix", seconds)
        cmd = ["twolame", "--quiet"] + s["args"] + [src, tmp]
        subprocess.run(cmd, check=True)
    elif s["tool"] == "layer3":
        a = s["args"]
        w = layer3_writer.Layer3Writer(s["rate"], a["mode"], a["kbps"], a["crc"], mixed=a["mixed"],
                                       intensity=a.get("intensity", False),
                                       mixed_start_stop=a.get("mixed_start_stop", False),
                                       agreed_positions=a.get("intensity", False),
                                       top_band=a.get("top_band", False), twin=a.get("twin", False))
        frames = max(2, int(seconds * s["rate"] / (1152 if s["rate"] >= 32000 else 576)))
        with open(tmp, "wb") as f:
            f.write(w.stream(frames))
        if w.top_band:   # the frames whose short top band falls to position 0
            with open(out + ".short-zero", "w") as f:
                f.write(" ".join(str(n) for n in w.short_zero_frames) + "\n")
    else:
        src = input_wav(outdir, s["rate"], "mix", seconds)
        rate, channels = layer1_writer.read_wav16(src)
        a = s["args"]
        writer = layer1_writer if s["tool"] == "layer1" else layer2_writer
        extra = {"free": True} if a.get("free") else {}
        with open(tmp, "wb") as f:
            f.write(writer.encode(channels, rate, a["mode"], a["kbps"], a["crc"], **extra))
    os.replace(tmp, out)
    _made.add(out)
    return out


def joined_parts(outdir, s, seconds=1.5):
    """The part files of a joined stream, made alone (a third of the time each)."""
    paths = []
    for i, args in enumerate(s["parts"]):
        part = dict(name="%s.part%d" % (s["name"], i), tool=s["encoder"], rate=s["rate"], args=args)
        paths.append(make_stream(outdir, part, seconds / len(s["parts"])))
    return paths


def make(outdir, groups=None, seconds=1.5, first_only=False):
    """Make the streams of the named groups (all without names).

    first_only keeps one stream per group, e.g. for a fuzzing seed corpus.
    """
    streamlib.ensure_dir(outdir)
    made, seen = [], set()
    for s in streamlib.stream_matrix():
        if groups and s["group"] not in groups:
            continue
        if first_only and s["group"] in seen:
            continue
        seen.add(s["group"])
        made.append((s, make_stream(outdir, s, seconds)))
    return made


def main(argv):
    if not argv:
        print(__doc__)
        return 2
    for s, path in make(argv[0], argv[1:]):
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
