#!/usr/bin/env python3
"""Decode the test streams with audioUnpacker and hold them against mpg123.

    run_streams.py --program BIN --work DIR --group layer3.mpeg1.joint [--group ...]
    run_streams.py --program BIN --work DIR --summary [--madplay] [--jobs 4]
    run_streams.py --program BIN_SAN --work DIR --first-only   (one stream per group)

For each stream of the chosen groups (see streamlib.stream_matrix): make it
(make_streams.py), decode it with the program and with
`mpg123 --no-gapless -e f32`, align and compare (compare.py).  A stream
passes when, against the reference scaled to 16 bits,
    max |ours - ref| <= 1 LSB and RMS <= 0.30 LSB,
our output is one frame longer at the start exactly when the stream begins
with an Info/Xing frame (we decode it as an ordinary, silent frame; the
reference skips it), and the lengths agree after that.  A stream whose
table entry names madplay as its reference is judged against madplay's
decode instead; one with a twin (the same encoding at a fixed bitrate, or
with its intensity top bands re-coded as plain left/right) must also give
the twin's output exactly, and one whose reference is "twin" is judged
against mpg123's decode of its twin, without the frames the stream maker
lists as beyond mpg123 (see streamlib.LAYER3_TOP_BAND); a joined stream is
judged part by part (run_joined).

--madplay adds madplay's decode (24-bit, no dither) as a second opinion;
it is reported, never judged.  --summary runs every group and prints the
table of all streams.  Exit: 0 all pass, 1 a stream fails, 77 when the
program has not been built (ctest counts that as skipped).
"""

import argparse
import concurrent.futures
import math
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import compare  # noqa: E402
import make_streams  # noqa: E402
import streamlib  # noqa: E402

SKIP = 77
MAX_LSB = 1.0
RMS_LSB = 0.30
DECODE_TIMEOUT = 120


def decode_ours(program, stream, out):
    if os.path.exists(out):
        os.remove(out)
    r = subprocess.run([program, stream, out], stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, timeout=DECODE_TIMEOUT)
    if r.returncode != 0:
        text = r.stdout.decode(errors="replace")
        lines = [ln.strip() for ln in text.splitlines()]
        # a sanitizer report: its first line and the frame where it struck
        hits = [ln for ln in lines if "ERROR: " in ln or "runtime error" in ln]
        frames = [ln for ln in lines if ln.startswith("#0 ") or ln.startswith("#1 ")]
        what = " | ".join(hits[:1] + frames[:2]) if hits else text.strip()[-200:]
        raise RuntimeError("audioUnpacker exit %d: %s" % (r.returncode, what))
    if not os.path.exists(out):
        raise RuntimeError("audioUnpacker wrote no output")


def decode_mpg123(stream, out):
    subprocess.run(["mpg123", "-q", "--no-gapless", "-e", "f32", "-w", out, stream],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                   timeout=DECODE_TIMEOUT)


def decode_madplay(stream, out, channels):
    # -S: madplay would give only the first channel of a dual-channel stream
    stereo = ["-S"] if channels == 2 else []
    subprocess.run(["madplay", "-Q", "-d", "-b", "24"] + stereo + ["-o", "wave:" + out, stream],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                   timeout=DECODE_TIMEOUT)


def to_channels(samples, nch, target, rounded):
    """Interleaved samples as `target` channels, as the converter writes a
    frame of the other count: stereo into mono as (left + right) / 2 (when
    rounded, to even at halves, as Python's round), mono on both channels."""
    if nch == target:
        return list(samples)
    if nch == 1:
        return [v for v in samples for _ in range(target)]
    mixed = [(samples[i] + samples[i + 1]) / 2 for i in range(0, len(samples), 2)]
    return [float(round(v)) for v in mixed] if rounded else mixed


def run_joined(program, work, s):
    """A stream of mono and stereo parts: the WAV keeps the first part's
    channel count, and every part decodes as it does alone (exactly as our
    own decode of the part, within the criterion of mpg123's), except the
    first frame of each later part, where the previous part's synthesis
    history sounds on."""
    d = streamlib.ensure_dir(os.path.join(work, s["group"]))
    res = {"name": s["name"], "group": s["group"], "ok": False, "why": ""}
    try:
        path = make_streams.make_stream(d, s)
        parts = make_streams.joined_parts(d, s)
        ours = os.path.join(d, s["name"] + ".ours.wav")
        decode_ours(program, path, ours)
        _, nch, joined = streamlib.read_wav(ours)
        expected, reference, skip = [], [], []
        for i, part in enumerate(parts):
            info = streamlib.scan_stream(part)
            alone, ref = part + ".ours.wav", part + ".mpg123.wav"
            decode_ours(program, part, alone)
            decode_mpg123(part, ref)
            _, c, a = streamlib.read_wav(alone)
            _, cr, f = streamlib.read_wav(ref)
            if len(a) != len(f) or c != cr:
                raise RuntimeError("part %d: %d samples x %d, mpg123 %d x %d" % (i, len(a), c, len(f), cr))
            start = len(expected) // nch
            if i > 0:
                skip.append((start, start + info["spf"]))
            expected += to_channels(a, c, nch, True)
            f = [compare.clip16(v) for v in f]
            if c > nch:   # the mix is defined on 16-bit samples: the reference's, rounded
                f = [float(round(v)) for v in f]
            reference += to_channels(f, c, nch, c > nch)
        res.update(frames=len(joined) // nch, kbps=0, short=0, info="-", offset=0, expect=0,
                   lendiff=(len(joined) - len(expected)) // nch)
        kept = [k for k in range(min(len(joined), len(expected)))
                if not any(a <= k // nch < b for a, b in skip)]
        exact = sum(1 for k in kept if joined[k] != expected[k])
        errors = [abs(joined[k] - reference[k]) for k in kept]
        res["max"] = max(errors, default=0.0)
        res["rms"] = math.sqrt(sum(e * e for e in errors) / max(1, len(errors)))
        why = []
        if res["lendiff"]:
            why.append("length differs by %d" % res["lendiff"])
        if exact:
            why.append("%d samples differ from the parts decoded alone" % exact)
        if res["max"] > MAX_LSB:
            why.append("max %.3f > %g" % (res["max"], MAX_LSB))
        if res["rms"] > RMS_LSB:
            why.append("rms %.4f > %g" % (res["rms"], RMS_LSB))
        res["why"] = "; ".join(why)
        res["ok"] = not why
    except Exception as e:
        res["why"] = ("%s: %s" % (type(e).__name__, e)).strip().replace("\n", " ")
    return res


def run_stream(program, work, s, madplay=False):
    """Make, decode and compare one stream; returns a result dict."""
    if s["tool"] == "join":
        return run_joined(program, work, s)
    d = streamlib.ensure_dir(os.path.join(work, s["group"]))
    res = {"name": s["name"], "group": s["group"], "ok": False, "why": ""}
    try:
        path = make_streams.make_stream(d, s)
        info = streamlib.scan_stream(path)
        first = info["first"]
        if first is None:
            raise RuntimeError("encoder wrote no frame")
        res["frames"] = info["frames"]
        res["kbps"] = first["kbps"]
        res["short"] = info["short"]
        res["info"] = info["info_frame"] or "-"
        spf = info["spf"]
        expect = spf if first["layer"] == 3 and info["info_frame"] in ("Xing", "Info") else 0
        ours = os.path.join(d, s["name"] + ".ours.wav")
        ref = os.path.join(d, s["name"] + ".mpg123.wav")
        decode_ours(program, path, ours)
        skip = ()
        if s.get("ref") == "madplay":
            ref = os.path.join(d, s["name"] + ".madplay.wav")
            decode_madplay(path, ref, 1 if first["mode"] == 3 else 2)
        elif s.get("ref") == "twin":
            decode_mpg123(make_streams.make_stream(d, s["twin"]), ref)
            with open(path + ".short-zero") as f:
                skip = [(int(n) * spf, (int(n) + 2) * spf) for n in f.read().split()]
        else:
            decode_mpg123(path, ref)
        c = compare.compare_files(ours, ref, spf, (expect,), skip)
        res.update(c)
        res["expect"] = expect
        why = []
        if c["n"] == 0:
            why.append("no common samples")
        if c["max"] > MAX_LSB:
            why.append("max %.3f > %g" % (c["max"], MAX_LSB))
        if c["rms"] > RMS_LSB:
            why.append("rms %.4f > %g" % (c["rms"], RMS_LSB))
        if c["offset"] != expect:
            why.append("offset %d, expected %d" % (c["offset"], expect))
        if c["lendiff"] != 0:
            why.append("length differs by %d" % c["lendiff"])
        if "twin" in s:
            # the twin (the same encoding at a fixed bitrate, or with its top
            # bands at position 0 as plain left/right) gives the same file
            twin = os.path.join(d, s["twin"]["name"] + ".ours.wav")
            decode_ours(program, make_streams.make_stream(d, s["twin"]), twin)
            with open(ours, "rb") as a, open(twin, "rb") as b:
                if a.read() != b.read():
                    why.append("differs from its twin stream")
        res["why"] = "; ".join(why)
        res["ok"] = not why
    except Exception as e:  # any fault of one stream fails that stream only
        res["why"] = ("%s: %s" % (type(e).__name__, e)).strip().replace("\n", " ")
        return res
    if madplay:
        try:
            mad = os.path.join(d, s["name"] + ".madplay.wav")
            decode_madplay(path, mad, 1 if first["mode"] == 3 else 2)
            res["mad"] = compare.compare_files(ours, mad, spf, (expect,))
        except Exception as e:
            res["mad_error"] = str(e).strip().replace("\n", " ")
    return res


HEADER = "%-47s %4s %5s %4s %6s %7s %5s %7s" % (
    "stream", "kbps", "info", "shrt", "offset", "max", "rms", "lendiff")


def format_result(r, madplay):
    if "max" not in r:
        return "%-47s FAIL %s" % (r["name"], r["why"])
    line = "%-47s %4d %5s %4d %6d %7.3f %5.3f %7d" % (
        r["name"], r["kbps"], r["info"], r["short"], r["offset"], r["max"], r["rms"],
        r["lendiff"])
    if madplay and "mad" in r:
        m = r["mad"]
        line += "   madplay %6.3f %5.3f %3d" % (m["max"], m["rms"], m["lendiff"])
    elif madplay:
        line += "   madplay failed: %s" % r.get("mad_error", "")[:60]
    line += "  ok" if r["ok"] else "  FAIL " + r["why"]
    return line


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--program", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--group", action="append", default=[])
    p.add_argument("--summary", action="store_true")
    p.add_argument("--madplay", action="store_true")
    p.add_argument("--jobs", type=int, default=1)
    p.add_argument("--first-only", action="store_true", help="only the first stream of each group")
    p.add_argument("--skip", metavar="REASON", help="skip every stream, giving the reason")
    a = p.parse_args(argv)

    if a.skip:
        print("SKIP: %s" % a.skip)
        return SKIP

    if not (os.path.isfile(a.program) and os.access(a.program, os.X_OK)):
        print("SKIP: %s has not been built" % a.program)
        return SKIP
    needed = ["lame", "twolame", "mpg123"] + (["madplay"] if a.madplay or any(
        s.get("ref") == "madplay" for s in streamlib.stream_matrix()
        if a.summary or not a.group or s["group"] in a.group) else [])
    missing = [t for t in needed if shutil.which(t) is None]
    if missing:
        print("FAIL: missing tools: %s (Debian packages of the same names)" % " ".join(missing))
        return 1
    known = streamlib.groups()
    chosen = known if a.summary or not a.group else a.group
    unknown = [g for g in chosen if g not in known]
    if unknown:
        print("FAIL: unknown groups %s; known: %s" % (unknown, " ".join(known)))
        return 1
    streams = [s for s in streamlib.stream_matrix() if s["group"] in chosen]
    if a.first_only:
        streams = [s for i, s in enumerate(streams)
                   if i == 0 or streams[i - 1]["group"] != s["group"]]
    work = os.path.abspath(a.work)
    program = os.path.abspath(a.program)

    if a.jobs > 1:
        with concurrent.futures.ProcessPoolExecutor(a.jobs) as ex:
            results = list(ex.map(run_stream, [program] * len(streams), [work] * len(streams),
                                  streams, [a.madplay] * len(streams)))
    else:
        results = [run_stream(program, work, s, a.madplay) for s in streams]

    print("criterion: max <= %g LSB, rms <= %.2f LSB against mpg123 --no-gapless -e f32"
          % (MAX_LSB, RMS_LSB))
    print(HEADER + ("   madplay    max   rms len" if a.madplay else ""))
    for r in results:
        print(format_result(r, a.madplay))
    failed = [r for r in results if not r["ok"]]
    if a.summary or len(chosen) > 1:
        print()
        print("%-22s %7s %7s %7s %6s" % ("group", "streams", "max", "rms", "failed"))
        for g in chosen:
            rs = [r for r in results if r["group"] == g]
            mx = max((r.get("max", float("nan")) for r in rs), default=float("nan"))
            rm = max((r.get("rms", float("nan")) for r in rs), default=float("nan"))
            print("%-22s %7d %7.3f %7.4f %6d" % (g, len(rs), mx, rm,
                                                 sum(1 for r in rs if not r["ok"])))
    print("%d of %d streams pass" % (len(results) - len(failed), len(results)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
