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

Two options write what no encoder here writes:
- intensity (joint stereo): mode extension 1 and 3 by turns; the right
  channel's spectrum stops early (in short blocks at a band of each window's
  own) and its scalefactors above that serve as intensity positions: MPEG-1
  values 0..7 (7 the illegal one), MPEG-2/2.5 the intensity layout with a
  random scalefac_compress (every slen combination, intensity_scale 0 and 1;
  --agreed-positions keeps to the positions mpg123 decodes as the standard
  says).
- mixed start/stop: block types 1 and 3 with mixed_block_flag set.

    layer3_writer.py out.mp3 --rate 48000 --mode stereo --kbps 320 --frames 60
    layer3_writer.py out.mp3 --rate 44100 --mode joint --intensity --mixed-start-stop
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
# with mixed start and stop blocks: the first start and stop of the cycle mixed
MIXED_START_STOP_CYCLE = [(0, 0), (1, 1), (2, 1), (2, 1), (3, 1), (0, 0), (1, 0), (2, 0), (3, 0)]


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


def load_short_bands(rate):
    with open(os.path.join(TABLE_DIR, "scalefactor-bands.txt")) as f:
        for line in f:
            w = line.split()
            if len(w) > 2 and w[0] == "short" and int(w[1]) == rate:
                return [int(v) for v in w[2:]]
    raise ValueError("no short bands for %d Hz" % rate)


def load_intensity_partitions():
    """Scalefactor counts of the intensity right channel: {(row, kind): [n0..n3]}, row 0..2."""
    out = {}
    with open(os.path.join(TABLE_DIR, "layer3-scalefactor-lengths.txt")) as f:
        for line in f:
            w = line.split()
            if len(w) == 7 and w[0] == "nsfb" and int(w[1]) >= 3:
                out[(int(w[1]) - 3, w[2])] = [int(v) for v in w[3:]]
    return out


def intensity_slen(compress):
    """slen of the four partitions and the row of the right channel's intensity layout."""
    v = compress >> 1
    if v < 180:
        return [v // 36, (v % 36) // 6, v % 6, 0], 0
    if v < 244:
        u = v - 180
        return [(u % 64) >> 4, (u % 16) >> 2, u % 4, 0], 1
    u = v - 244
    return [u // 3, u % 3, 0, 0], 2


def put_code(bits, code):
    bits.extend(int(c) for c in code)


def put(bits, value, n):
    for k in range(n - 1, -1, -1):
        bits.append((value >> k) & 1)


class Layer3Writer:
    def __init__(self, rate, mode, kbps, crc=False, seed=3, mixed=True, intensity=False,
                 mixed_start_stop=False, agreed_positions=False):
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
        cycle = MIXED_START_STOP_CYCLE if mixed_start_stop else BLOCK_CYCLE
        self.cycle = cycle if mixed else [b for b in cycle if b[0] != 2 or not b[1]]
        self.intensity = intensity and mode == "joint"
        self.agreed_positions = agreed_positions
        self.short_bands = load_short_bands(rate)
        self.intensity_partitions = load_intensity_partitions()
        self.frame_no = 0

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

    def intensity_scalefactors(self, gi, bt, mixed):
        """The right channel's scalefactors in the MPEG-2 intensity layout.

        With self.agreed_positions only what mpg123 decodes as the standard
        says: partition row 0 with every slen at least 1, and no position 7
        except where it is the illegal one (slen 3); mpg123 takes 7 as the
        illegal position at any slen and the standard takes 2^slen - 1.
        """
        rng = self.rng
        while True:
            compress = 2 * rng.randrange(256) + rng.randrange(2)
            slen, row = intensity_slen(compress)
            if not self.agreed_positions or (row == 0 and min(slen[:3]) >= 1):
                break
        kind = "long" if bt != 2 else ("mixed" if mixed else "short")
        bits = []
        for n, sl in zip(self.intensity_partitions[(row, kind)], slen):
            for _ in range(n):
                v = rng.randrange(1 << sl)
                if self.agreed_positions and sl != 3 and v in (7, (1 << sl) - 1):
                    v = 0
                put(bits, v, sl)
        gi["scalefac_compress"] = compress
        return bits

    def silence_windows(self, ix, quads, mixed):
        """Zero the right channel's short-block values from a band of each window on."""
        sb = self.short_bands
        cut = [self.rng.randrange(0, 13) for _ in range(3)]
        order = [None] * (36 if mixed else 0)   # the long part of a mixed block
        for b in range(3 if mixed else 0, 13):
            for w in range(3):
                order += [(b, w)] * (sb[b + 1] - sb[b])
        values = ix + [v for q in quads for v in q]
        for k, v in enumerate(values):
            if k < len(order) and order[k] is not None and order[k][0] >= cut[order[k][1]]:
                values[k] = 0
        ix[:] = values[:len(ix)]
        rest = values[len(ix):]
        quads[:] = [rest[4 * i:4 * i + 4] for i in range(len(quads))]

    def make_granule(self, gr, ch, budget, gr0_info):
        rng = self.rng
        intensity_right = self.intensity and ch == 1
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
                    put(sf_bits, self.scalefactor(slen[0], intensity_right), slen[0])
                for i in range(18):
                    put(sf_bits, self.scalefactor(slen[1], intensity_right), slen[1])
                gi["scfsi"] = [0, 0, 0, 0]
            else:
                groups = [(0, 6, slen[0]), (6, 11, slen[0]), (11, 16, slen[1]), (16, 21, slen[1])]
                use = gr == 1 and gr0_info is not None and gr0_info["block_type"] != 2
                gi["scfsi"] = [rng.randrange(2) if use else 0 for _ in range(4)]
                for k, (a, b, s) in enumerate(groups):
                    if gr == 1 and gi["scfsi"][k]:
                        continue
                    for _ in range(a, b):
                        put(sf_bits, self.scalefactor(s, intensity_right), s)
        elif intensity_right:
            sf_bits = self.intensity_scalefactors(gi, bt, mixed)
            gi["scfsi"] = [0, 0, 0, 0]
        else:
            gi["scalefac_compress"] = 0
            gi["scfsi"] = [0, 0, 0, 0]
        # spectrum, shrunk until it fits
        # the right channel of intensity stereo stops early
        pairs = rng.randrange(0, 60) if intensity_right else rng.randrange(60, 200)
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
            for _ in range(min(room, rng.randrange(0, 12 if intensity_right else 40))):
                quads.append([rng.choice((0, 0, 1, -1)) for _ in range(4)])
            if intensity_right and bt == 2:
                self.silence_windows(ix, quads, mixed)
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

    def scalefactor(self, slen, intensity_right):
        """A random scalefactor; MPEG-1 intensity positions are 0..7."""
        top = 1 << slen
        return self.rng.randrange(min(top, 8) if intensity_right else top)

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
        if self.intensity:
            mode_ext = 1 | (self.frame_no & 1) << 1   # intensity, with mid/side every other frame
        self.frame_no += 1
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
    p.add_argument("--intensity", action="store_true", help="intensity stereo (joint stereo only)")
    p.add_argument("--mixed-start-stop", action="store_true", help="mixed start and stop blocks")
    p.add_argument("--agreed-positions", action="store_true",
                   help="MPEG-2/2.5 intensity positions only where mpg123 follows the standard")
    a = p.parse_args(argv)
    w = Layer3Writer(a.rate, a.mode, a.kbps, a.crc, a.seed, not a.no_mixed, a.intensity,
                     a.mixed_start_stop, a.agreed_positions)
    with open(a.out, "wb") as f:
        f.write(w.stream(a.frames))
    return 0


if __name__ == "__main__":
    sys.exit(main())
