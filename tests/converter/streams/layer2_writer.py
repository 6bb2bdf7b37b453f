#!/usr/bin/env python3
"""Test-only Layer II frame writer for what twolame never writes.

twolame picks joint-stereo bounds itself and never uses the bound of 16
subbands, nor every quantisation class.  This writer uses the Layer I
writer's analysis filter bank, three scalefactors per subband with every
scfsi pattern, a greedy allocation over the standard's allocation tables
(A, B, C, D for MPEG-1, the low-sampling-frequency table for MPEG-2) with
grouped (3, 5, 9 levels) and plain codes, and in joint stereo walks the
bound through 4, 8, 12 and 16 subbands (those within sblimit).

    layer2_writer.py in.wav out.mp2 --mode joint --kbps 192 [--crc]
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import layer1_writer  # noqa: E402
from layer1_writer import (MODES, SCALEFACTORS, BitWriter, crc16,  # noqa: E402
                           scalefactor_index)

MPEG1_KBPS = [0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384]
LSF_KBPS = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]
RATE_INDEX = {44100: (1, 0), 48000: (1, 1), 32000: (1, 2),
              22050: (0, 0), 24000: (0, 1), 16000: (0, 2)}

# Quantisation classes: (nbal, levels of allocation 1 .. 2^nbal - 1).
_POW = [(1 << b) - 1 for b in range(3, 17)]          # 7, 15, ..., 65535
CLASS = {
    1: (4, [3] + _POW),
    2: (4, [3, 5, 7, 9] + _POW[1:11] + [65535]),
    3: (3, [3, 5, 7, 9, 15, 31, 65535]),
    4: (2, [3, 5, 65535]),
    5: (4, [3, 5, 9] + _POW[1:13]),
    6: (3, [3, 5, 9, 15, 31, 63, 127]),
    "m1": (4, [3, 5, 7, 9] + _POW[1:12]),
    "m2": (3, [3, 5, 9, 15, 31, 63, 127]),
    "m3": (2, [3, 5, 9]),
}
TABLES = {
    "A": [1] * 3 + [2] * 8 + [3] * 12 + [4] * 4,
    "B": [1] * 3 + [2] * 8 + [3] * 12 + [4] * 7,
    "C": [5] * 2 + [6] * 6,
    "D": [5] * 2 + [6] * 10,
    "LSF": ["m1"] * 4 + ["m2"] * 7 + ["m3"] * 19,
}
# MPEG-1 table by rate index and per-channel bitrate index 0..10.
CHOICE = {0: "BCCAAABBBBB", 1: "ACCAAAAAAAA", 2: "BDDAAABBBBB"}
GROUP_BITS = {3: 5, 5: 7, 9: 10}


def code_bits(levels):
    return GROUP_BITS.get(levels) or int(math.log2(levels + 1))


def quantise(x, levels):
    q = int(math.floor(x * levels / 2.0 + (levels - 1) / 2.0 + 0.5))
    return max(0, min(levels - 1, q))


def choose_table(mpeg1, rindex, bindex, mode):
    if not mpeg1:
        return TABLES["LSF"]
    if mode == "mono":
        k = bindex
    else:
        k = 1 if bindex == 4 else bindex - 4
    return TABLES[CHOICE[rindex][k]]


def scfsi_for(idx):
    """Pattern and the three indices sent for three part indices (near equals merged)."""
    a, b, c = idx
    if max(idx) - min(idx) <= 2:
        m = min(idx)
        return 2, [m, m, m]
    if abs(a - b) <= 2:
        m = min(a, b)
        return 1, [m, m, c]
    if abs(b - c) <= 2:
        m = min(b, c)
        return 3, [a, m, m]
    return 0, [a, b, c]


def encode(channels, rate, mode, kbps, crc):
    mpeg1, rindex = RATE_INDEX[rate]
    table_kbps = MPEG1_KBPS if mpeg1 else LSF_KBPS
    bindex = table_kbps.index(kbps)
    if mode == "mono":
        channels = [[0.5 * (a + b) for a, b in zip(*channels)]] if len(channels) == 2 else channels
    nch = len(channels)
    classes = choose_table(mpeg1, rindex, bindex, mode)
    sblimit = len(classes)
    bounds = [b for b in (4, 8, 12, 16) if b <= sblimit]
    subbands = layer1_writer.analyse(channels)
    out = bytearray()
    slots = 144000 * kbps // rate
    pads = layer1_writer.padding(144000 * kbps, rate)
    for f in range(len(subbands[0]) // 36):
        pad = next(pads)
        nbytes = slots + pad
        if mode == "joint":
            bound = bounds[f % len(bounds)]
            ext = bound // 4 - 1
        else:
            bound, ext = sblimit, 0
        blk = [[subbands[c][36 * f + j] for j in range(36)] for c in range(nch)]
        # per channel and subband: three scalefactor indices and the samples
        scf, pattern, norm = {}, {}, {}
        for c in range(nch):
            for sb in range(sblimit):
                parts = [max(abs(blk[c][12 * p + j][sb]) for j in range(12)) for p in range(3)]
                pattern[c, sb], scf[c, sb] = scfsi_for([scalefactor_index(v) for v in parts])
        for sb in range(sblimit):
            if sb >= bound and nch == 2:
                m = [0.5 * (blk[0][j][sb] + blk[1][j][sb]) for j in range(36)]
                peaks = [max(abs(v) for v in m[12 * p:12 * p + 12]) or 1.0 for p in range(3)]
                norm[0, sb] = [m[j] / peaks[j // 12] for j in range(36)]
            else:
                for c in range(nch):
                    norm[c, sb] = [max(-1.0, min(1.0, blk[c][j][sb] / SCALEFACTORS[scf[c, sb][j // 12]]))
                                   for j in range(36)]
        # greedy allocation: the unit with the most noise gets the next step
        units = []
        for sb in range(sblimit):
            if sb < bound or nch == 1:
                units += [((c,), sb) for c in range(nch)]
            else:
                units.append(((0, 1), sb))
        alloc_bits = sum(CLASS[classes[sb]][0] for chans, sb in units)
        budget = nbytes * 8 - 32 - (16 if crc else 0) - alloc_bits
        alloc = {u: 0 for u in units}

        def side_cost(chans, sb):
            return sum(2 + 6 * (3 - {0: 0, 1: 1, 2: 2, 3: 1}[pattern[c, sb]]) for c in chans)

        def sample_cost(sb, a):
            levels = CLASS[classes[sb]][1][a - 1]
            b = code_bits(levels)
            return 12 * (b if levels in GROUP_BITS else 3 * b)

        def level(chans, sb):
            return max(20.0 * math.log10(max(SCALEFACTORS[min(scf[c, sb])], 1e-9)) for c in chans)

        while True:
            best, best_noise, best_cost = None, -1e9, 0
            for u in units:
                chans, sb = u
                a = alloc[u]
                nlev = len(CLASS[classes[sb]][1])
                if a >= nlev or min(min(scf[c, sb]) for c in chans) >= 62:
                    continue
                cost = sample_cost(sb, a + 1) - (sample_cost(sb, a) if a else -side_cost(chans, sb))
                if cost > budget:
                    continue
                levels = CLASS[classes[sb]][1][a - 1] if a else 1
                noise = level(chans, sb) - 20.0 * math.log10(levels)
                if noise > best_noise:
                    best, best_noise, best_cost = u, noise, cost
            if best is None:
                break
            budget -= best_cost
            alloc[best] += 1
        bw = BitWriter()
        header = (0xFFF << 20) | (mpeg1 << 19) | (2 << 17) | ((0 if crc else 1) << 16) \
            | (bindex << 12) | (rindex << 10) | (pad << 9) | (MODES[mode] << 6) | (ext << 4) | (1 << 2)
        bw.put(header, 32)
        if crc:
            bw.put(0, 16)
        start = len(bw.bits)
        ch_alloc = {}
        for chans, sb in units:
            bw.put(alloc[chans, sb], CLASS[classes[sb]][0])
            for c in chans:
                ch_alloc[c, sb] = alloc[chans, sb]
        for sb in range(sblimit):
            for c in range(nch):
                if ch_alloc[c, sb]:
                    bw.put(pattern[c, sb], 2)
        if crc:
            word = crc16(bw.bits[16:32] + bw.bits[start:])
            bw.bits[32:48] = [(word >> (15 - k)) & 1 for k in range(16)]
        for sb in range(sblimit):
            for c in range(nch):
                if ch_alloc[c, sb]:
                    s = scf[c, sb]
                    sent = {0: s, 1: [s[0], s[2]], 2: [s[0]], 3: [s[0], s[1]]}[pattern[c, sb]]
                    for i in sent:
                        bw.put(i, 6)
        for g in range(12):
            for sb in range(sblimit):
                for c in range(nch):
                    a = ch_alloc[c, sb]
                    if not a or (sb >= bound and c == 1):
                        continue
                    levels = CLASS[classes[sb]][1][a - 1]
                    vals = norm[0 if sb >= bound else c, sb][3 * g:3 * g + 3]
                    q = [quantise(v, levels) for v in vals]
                    if levels in GROUP_BITS:
                        bw.put(q[0] + levels * (q[1] + levels * q[2]), GROUP_BITS[levels])
                    else:
                        for v in q:
                            bw.put(v, code_bits(levels))
        out += bw.tobytes(nbytes)
    return bytes(out)


def main(argv=None):
    return layer1_writer.writer_main(encode, __doc__.splitlines()[0], 192, argv)


if __name__ == "__main__":
    sys.exit(main())
