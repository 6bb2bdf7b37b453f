#!/usr/bin/env python3
"""Compare our 16-bit decode with a reference decode.

    compare.py ours.wav ref.wav [--frame N] [--expect-offset N] [--max 1] [--rms 0.30]

The reference (float WAV from `mpg123 -e f32`, or 24-bit PCM from madplay)
is scaled to 16-bit units and clipped to the 16-bit range.  Our output is
aligned to it by searching the offset within +-2 frames (an Info/Xing
frame that we decode as an ordinary frame and the reference skips makes
ours one frame longer at the start).  Prints

    offset <samples> max <LSB> rms <LSB> lendiff <samples> n <samples>

and exits 1 when max or rms exceed the limits, when the channel counts or
rates differ, or when --expect-offset is given and not met.
"""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import streamlib  # noqa: E402


def clip16(v):
    return -32768.0 if v < -32768.0 else (32767.0 if v > 32767.0 else v)


def find_offset(ours, ref, nch, max_shift, hint=()):
    """Offset d (sample frames) that makes ours[n + d] best match ref[n].

    Sum of absolute differences over the loudest window of the reference,
    abandoned as soon as it exceeds the best so far; the hinted offsets are
    tried first so that the abandoning starts early.
    """
    nref, nours = len(ref) // nch, len(ours) // nch
    w = min(1024, nref)
    if w == 0:
        return 0
    step = max(1, w // 2)
    anchor, loud = 0, -1.0
    for a in range(0, max(1, nref - w + 1), step):
        e = sum(abs(v) for v in ref[a * nch:(a + w) * nch:max(1, nch)])
        if e > loud:
            anchor, loud = a, e
    seg = ref[anchor * nch:(anchor + w) * nch]
    order = list(hint) + [0] + [d for k in range(1, max_shift + 1) for d in (k, -k)]
    best_d, best = 0, float("inf")
    tried = set()
    for d in order:
        if d in tried or d < -max_shift or d > max_shift:
            continue
        tried.add(d)
        o = (anchor + d) * nch
        if o < 0 or o + len(seg) > nours * nch:
            continue
        s = 0.0
        for i, r in enumerate(seg):
            s += abs(ours[o + i] - r)
            if s >= best:
                break
        if s < best:
            best_d, best = d, s
    return best_d


def compare(ours, ref, nch, spf, hint=(), skip=()):
    """skip: (start, end) ranges of the reference's sample frames left out."""
    ref = [clip16(v) for v in ref]
    d = find_offset(ours, ref, nch, 2 * spf, hint)
    nref, nours = len(ref) // nch, len(ours) // nch
    start_ref = max(0, -d)
    start_ours = start_ref + d
    n = min(nref - start_ref, nours - start_ours)
    peak, sq, count = 0.0, 0.0, 0
    for i in range(max(0, n) * nch):
        if skip and any(a <= start_ref + i // nch < b for a, b in skip):
            continue
        count += 1
        e = abs(ours[start_ours * nch + i] - ref[start_ref * nch + i])
        sq += e * e
        if e > peak:
            peak = e
    count = max(1, count)
    return {"offset": d, "max": peak, "rms": math.sqrt(sq / count),
            "lendiff": nours - d - nref, "n": max(0, n)}


def compare_files(ours_path, ref_path, spf=1152, hint=(), skip=()):
    r1, c1, ours = streamlib.read_wav(ours_path)
    r2, c2, ref = streamlib.read_wav(ref_path)
    if (r1, c1) != (r2, c2):
        raise ValueError("format differs: ours %d Hz x %d, reference %d Hz x %d"
                         % (r1, c1, r2, c2))
    return compare(ours, ref, c1, spf, hint, skip)


def main(argv=None):
    p = argparse.ArgumentParser(description="compare a decode with a reference decode")
    p.add_argument("ours")
    p.add_argument("ref")
    p.add_argument("--frame", type=int, default=1152, help="samples per frame")
    p.add_argument("--expect-offset", type=int)
    p.add_argument("--max", type=float, default=1.0)
    p.add_argument("--rms", type=float, default=0.30)
    a = p.parse_args(argv)
    try:
        hint = () if a.expect_offset is None else (a.expect_offset,)
        r = compare_files(a.ours, a.ref, a.frame, hint)
    except ValueError as e:
        print("FAIL %s" % e)
        return 1
    print("offset %d max %.3f rms %.4f lendiff %d n %d"
          % (r["offset"], r["max"], r["rms"], r["lendiff"], r["n"]))
    ok = r["max"] <= a.max and r["rms"] <= a.rms and r["n"] > 0
    if a.expect_offset is not None and r["offset"] != a.expect_offset:
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
