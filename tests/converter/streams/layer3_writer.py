#!/usr/bin/env python3
"""Test-only Layer III frame writer for what lame never writes.

lame uses neither mixed blocks nor every Huffman table.  This writer makes
syntactically valid Layer III frames whose content is synthetic: quantised
spectral values drawn at random under a decaying envelope (no analysis, no
psychoacoustics; the point is to hold two decoders against each other on
every syntax element).  Per granule and channel it cycles the block types
long, start, mixed short, short, stop, and walks through the big-value
tables 1-31 (without 4 and 14, which are unused) with their linbits
escapes, both count1 tables, random scalefactors (MPEG-1: every
scalefac_compress, scfsi, preflag, scalefac_scale, subblock gains).
MPEG-2 and MPEG-2.5 frames use scalefac_compress 0 (no scalefactor bits).
No bit reservoir: each frame carries its own main data (main_data_begin 0).

    layer3_writer.py out.mp3 --rate 48000 --mode stereo --kbps 320 --frames 60
"""

import argparse
import math
import os
import random
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from layer1_writer import TABLE_DIR, BitWriter, crc16, padding  # noqa: E402

MPEG1_KBPS = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
LSF_KBPS = [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160]
RATE_INDEX = {44100: (3, 0), 48000: (3, 1), 32000: (3, 2),
              22050: (2, 0), 24000: (2, 1), 16000: (2, 2),
              11025: (0, 0), 12000: (0, 1), 8000: (0, 2)}
MODES = {"stereo": 0, "joint": 1, "dual": 2, "mono": 3}
TABLES = [t for t in range(1, 32) if t not in (4, 14)]
BLOCK_CYCLE = [(0, 0), (1, 0), (2, 1), (2, 1), (3, 0), (0, 0), (1, 0), (2, 0), (3, 0)]


def load_huffman():
    """Big-value tables {t: (linbits, size, {(x, y): code})} and count1 {0|1: {v: code}}."""
    path = os.path.join(TABLE_DIR, "huffman-big-values.txt")
    big, cur = {}, None
    with open(path) as f:
        for line in f:
            w = line.split()
            if not w or w[0].startswith("#"):
                continue
            if w[0] == "table":
                t, lin = int(w[1]), int(w[3])
                if "codes-of" in w:
                    big[t] = (lin, big[int(w[5])][1], big[int(w[5])][2])
                    cur = None
                else:
                    big[t] = (lin, 0, {})
                    cur = t
                continue
            if cur is not None:
                x, y, _, code = int(w[0]), int(w[1]), int(w[2]), w[3]
                lin, size, codes = big[cur]
                codes[(x, y)] = code
                big[cur] = (lin, max(size, x + 1), codes)
    count1, cur = {}, None
    with open(os.path.join(TABLE_DIR, "huffman-count1.txt")) as f:
        for line in f:
            w = line.split()
            if not w or w[0].startswith("#"):
                continue
            if w[0] == "table":
                cur = {"A": 0, "B": 1}[w[1]]
                count1[cur] = {}
                continue
            count1[cur][int(w[0])] = w[6]
    return big, count1


def load_long_bands(rate):
    with open(os.path.join(TABLE_DIR, "scalefactor-bands.txt")) as f:
        for line in f:
            w = line.split()
            if len(w) > 2 and w[0] == "long" and int(w[1]) == rate:
                return [int(v) for v in w[2:]]
    raise ValueError("no long bands for %d Hz" % rate)


def put_code(bits, code):
    bits.extend(int(c) for c in code)


def put(bits, value, n):
    for k in range(n - 1, -1, -1):
        bits.append((value >> k) & 1)


class Layer3Writer:
    def __init__(self, rate, mode, kbps, crc=False, seed=3, mixed=True):
        self.rate, self.mode, self.kbps, self.crc = rate, mode, kbps, crc
        self.vcode, self.rindex = RATE_INDEX[rate]
        self.mpeg1 = self.vcode == 3
        table = MPEG1_KBPS if self.mpeg1 else LSF_KBPS
        self.bindex = table.index(kbps)
        self.nch = 1 if mode == "mono" else 2
        self.big, self.count1 = load_huffman()
        self.bands = load_long_bands(rate)
        self.rng = random.Random(seed)
        self.granule_no = 0
        self.table_no = 0
        self.cycle = BLOCK_CYCLE if mixed else [b for b in BLOCK_CYCLE if not b[1]]

    # ---------------------------------------------------------- one granule
    def values_for(self, table, n):
        lin, size, _ = self.big[table]
        top = size - 1 + ((1 << lin) - 1 if lin else 0)
        out = []
        for i in range(n):
            env = math.exp(-3.0 * i / max(1, n))
            r = self.rng.random()
            if r < 0.03:
                v = top                       # the largest code of the table
            elif r < 0.25:
                v = 0
            else:
                v = int(self.rng.random() * env * min(top, 40) + 0.5)
            out.append(min(v, top))
        return out

    def huffman(self, gi, ix, count1_quads):
        """Huffman bits for big values ix (pairs) and count1 quadruples."""
        bits = []
        starts = [0, gi["region1_start"], gi["region2_start"], 576]
        for k in range(0, len(ix), 2):
            region = 0 if k < starts[1] else (1 if k < starts[2] else 2)
            t = gi["table_select"][region]
            lin, _, codes = self.big[t]
            x, y = abs(ix[k]), abs(ix[k + 1])
            cx, cy = (min(x, 15), min(y, 15)) if lin else (x, y)
            put_code(bits, codes[(cx, cy)])
            for v, c, s in ((x, cx, ix[k]), (y, cy, ix[k + 1])):
                if lin and c == 15:
                    put(bits, v - 15, lin)
                if v:
                    bits.append(1 if s < 0 else 0)
        table = self.count1[gi["count1table_select"]]
        for q in count1_quads:
            value = sum((1 << (3 - j)) for j in range(4) if q[j])
            put_code(bits, table[value])
            for v in q:
                if v:
                    bits.append(1 if v < 0 else 0)
        return bits

    def make_granule(self, gr, ch, budget, gr0_info):
        rng = self.rng
        # joint stereo needs the same block type in both channels
        shift = 0 if self.mode == "joint" else 3 * ch
        bt, mixed = self.cycle[(self.granule_no + shift) % len(self.cycle)]
        gi = {"block_type": bt, "mixed": mixed, "window_switching": 1 if bt else 0}
        tables = []
        for _ in range(3):
            tables.append(TABLES[self.table_no % len(TABLES)])
            self.table_no += 1
        gi["table_select"] = tables if not bt else tables[:2] + [0]
        if bt:
            gi["subblock_gain"] = [rng.randrange(8) for _ in range(3)] if bt == 2 else [0, 0, 0]
            gi["region1_start"] = 36 if (self.mpeg1 or bt == 2) else 54
            gi["region2_start"] = 576
        else:
            r0 = rng.randrange(0, 12)
            r1 = rng.randrange(0, min(8, 21 - r0 - 2 + 1))
            gi["region0_count"], gi["region1_count"] = r0, r1
            gi["region1_start"] = self.bands[r0 + 1]
            gi["region2_start"] = self.bands[r0 + r1 + 2] if r0 + r1 + 2 < 22 else 576
        gi["scalefac_scale"] = rng.randrange(2)
        gi["count1table_select"] = (self.granule_no + ch) & 1
        gi["preflag"] = rng.randrange(2) if self.mpeg1 else 0
        # scalefactors
        sf_bits = []
        if self.mpeg1:
            sc = rng.randrange(16)
            slen = [(0, 0), (0, 1), (0, 2), (0, 3), (3, 0), (1, 1), (1, 2), (1, 3),
                    (2, 1), (2, 2), (2, 3), (3, 1), (3, 2), (3, 3), (4, 2), (4, 3)][sc]
            gi["scalefac_compress"] = sc
            if bt == 2:
                n1 = 8 + 9 if mixed else 18
                for i in range(n1):
                    put(sf_bits, rng.randrange(1 << slen[0]), slen[0])
                for i in range(18):
                    put(sf_bits, rng.randrange(1 << slen[1]), slen[1])
                gi["scfsi"] = [0, 0, 0, 0]
            else:
                groups = [(0, 6, slen[0]), (6, 11, slen[0]), (11, 16, slen[1]), (16, 21, slen[1])]
                use = gr == 1 and gr0_info is not None and gr0_info["block_type"] != 2
                gi["scfsi"] = [rng.randrange(2) if use else 0 for _ in range(4)]
                for k, (a, b, s) in enumerate(groups):
                    if gr == 1 and gi["scfsi"][k]:
                        continue
                    for _ in range(a, b):
                        put(sf_bits, rng.randrange(1 << s), s)
        else:
            gi["scalefac_compress"] = 0
            gi["scfsi"] = [0, 0, 0, 0]
        # spectrum, shrunk until it fits
        pairs = rng.randrange(60, 200)
        while True:
            ix = []
            for region, (a, b) in enumerate(((0, gi["region1_start"]),
                                             (gi["region1_start"], gi["region2_start"]),
                                             (gi["region2_start"], 576))):
                lo, hi = a, min(b, 2 * pairs)
                if hi > lo:
                    vals = self.values_for(gi["table_select"][region], hi - lo)
                    ix += [v if rng.random() < 0.5 else -v for v in vals]
            quads = []
            room = (576 - len(ix)) // 4
            for _ in range(min(room, rng.randrange(0, 40))):
                quads.append([rng.choice((0, 0, 1, -1)) for _ in range(4)])
            gi["big_values"] = len(ix) // 2
            hb = self.huffman(gi, ix, quads)
            if len(sf_bits) + len(hb) <= budget or pairs < 4:
                break
            pairs //= 2
        if len(sf_bits) + len(hb) > budget:
            hb, gi["big_values"], ix = [], 0, []
        peak = max([abs(v) for v in ix] + [1])
        gi["global_gain"] = max(0, min(255, int(210 + 4 * math.log2(0.01 / peak ** (4.0 / 3.0)))))
        gi["part2_3_length"] = len(sf_bits) + len(hb)
        return gi, sf_bits + hb

    # --------------------------------------------------------------- frames
    def side_info(self, infos, scfsi):
        b = []
        if self.mpeg1:
            put(b, 0, 9)
            put(b, 0, 5 if self.nch == 1 else 3)
            for ch in range(self.nch):
                for k in range(4):
                    put(b, scfsi[ch][k], 1)
        else:
            put(b, 0, 8)
            put(b, 0, 1 if self.nch == 1 else 2)
        for gr_infos in infos:
            for gi in gr_infos:
                put(b, gi["part2_3_length"], 12)
                put(b, gi["big_values"], 9)
                put(b, gi["global_gain"], 8)
                put(b, gi["scalefac_compress"], 4 if self.mpeg1 else 9)
                put(b, gi["window_switching"], 1)
                if gi["window_switching"]:
                    put(b, gi["block_type"], 2)
                    put(b, gi["mixed"], 1)
                    put(b, gi["table_select"][0], 5)
                    put(b, gi["table_select"][1], 5)
                    for g in gi["subblock_gain"]:
                        put(b, g, 3)
                else:
                    for t in gi["table_select"]:
                        put(b, t, 5)
                    put(b, gi["region0_count"], 4)
                    put(b, gi["region1_count"], 3)
                if self.mpeg1:
                    put(b, gi["preflag"], 1)
                put(b, gi["scalefac_scale"], 1)
                put(b, gi["count1table_select"], 1)
        return b

    def frame(self, pad):
        spf_factor = 144000 if self.mpeg1 else 72000
        nbytes = spf_factor * self.kbps // self.rate + pad
        side_len = (17 if self.nch == 1 else 32) if self.mpeg1 else (9 if self.nch == 1 else 17)
        main_bits = (nbytes - 4 - side_len - (2 if self.crc else 0)) * 8
        ngr = 2 if self.mpeg1 else 1
        budget = main_bits // (ngr * self.nch)
        infos, data = [], []
        for gr in range(ngr):
            gr_infos = []
            for ch in range(self.nch):
                gr0 = infos[0][ch] if gr == 1 else None
                gi, bits = self.make_granule(gr, ch, budget, gr0)
                gr_infos.append(gi)
                data += bits
            infos.append(gr_infos)
            self.granule_no += 1
        if self.mpeg1:  # scfsi is per channel: keep it only where granule 1 uses it
            scfsi = [infos[1][ch]["scfsi"] for ch in range(self.nch)]
        else:
            scfsi = [[0] * 4 for _ in range(self.nch)]
        mode_ext = 2 if self.mode == "joint" else 0
        header = (0x7FF << 21) | (self.vcode << 19) | (1 << 17) | ((0 if self.crc else 1) << 16) \
            | (self.bindex << 12) | (self.rindex << 10) | (pad << 9) \
            | (MODES[self.mode] << 6) | (mode_ext << 4) | (1 << 2)
        bw = BitWriter()
        bw.put(header, 32)
        side = self.side_info(infos, scfsi)
        if self.crc:
            hb = [(header >> (31 - k)) & 1 for k in range(32)]
            bw.put(crc16(hb[16:32] + side), 16)
        bw.bits += side + data
        return bw.tobytes(nbytes)

    def stream(self, frames):
        out = bytearray()
        spf_factor = 144000 if self.mpeg1 else 72000
        pads = padding(spf_factor * self.kbps, self.rate)
        for _ in range(frames):
            out += self.frame(next(pads))
        return bytes(out)


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("out")
    p.add_argument("--rate", type=int, default=48000)
    p.add_argument("--mode", choices=sorted(MODES), default="stereo")
    p.add_argument("--kbps", type=int, default=320)
    p.add_argument("--frames", type=int, default=60)
    p.add_argument("--crc", action="store_true")
    p.add_argument("--seed", type=int, default=3)
    p.add_argument("--no-mixed", action="store_true")
    a = p.parse_args(argv)
    w = Layer3Writer(a.rate, a.mode, a.kbps, a.crc, a.seed, not a.no_mixed)
    with open(a.out, "wb") as f:
        f.write(w.stream(a.frames))
    return 0


if __name__ == "__main__":
    sys.exit(main())
