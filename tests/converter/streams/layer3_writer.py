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
- top band (with MPEG-2/2.5 intensity, not at 8 kHz): the top band, which
  has no position of its own (long band 21, short band 12), meets its
  corners.  In frames of intensity alone it falls to position 0: in long
  blocks the right channel's last non-zero line lies in band 20, in short
  blocks one window ends in band 11 and another lower.  In frames with
  mid/side the band below it lies above the bound, with a legal position
  or the illegal one (7 of 3 bits) by turns.  The left channel runs up to
  line 575, so that the top band carries something.  --twin writes the
  same frames with every top band at position 0 re-coded as plain
  left/right: the right channel carries the left channel's lines there
  (both channels have the same gains), which decodes to the same samples.
- mixed start/stop: block types 1 and 3 with mixed_block_flag set.

    layer3_writer.py out.mp3 --rate 48000 --mode stereo --kbps 320 --frames 60
    layer3_writer.py out.mp3 --rate 44100 --mode joint --intensity --mixed-start-stop
    layer3_writer.py out.mp3 --rate 22050 --mode joint --kbps 160 --intensity --top-band --no-mixed --agreed-positions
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
                 mixed_start_stop=False, agreed_positions=False, top_band=False, twin=False):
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
        self.top_band = top_band and self.intensity and not self.mpeg1
        if self.top_band and rate == 8000:
            raise ValueError("8 kHz: band 20 (2 lines) holds no count1 quadruple")
        self.corner = None        # the top band's corner of the granule being written
        self.twin = twin          # write the top bands at position 0 as plain left/right
        self.short_zero_frames = []   # frames with a short block's top band at position 0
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
        A top-band corner sets the positions of the band below the top
        (long band 20, short band 11 of each window: the last slots of
        partition 2 of row 0, whose slen is then 3).
        """
        rng = self.rng
        while True:
            compress = 2 * rng.randrange(256) + rng.randrange(2)
            slen, row = intensity_slen(compress)
            if self.corner and (row != 0 or slen[2] != 3):
                continue
            if not self.agreed_positions or (row == 0 and min(slen[:3]) >= 1):
                break
        kind = "long" if bt != 2 else ("mixed" if mixed else "short")
        values = []
        for n, sl in zip(self.intensity_partitions[(row, kind)], slen):
            for _ in range(n):
                v = rng.randrange(1 << sl)
                if self.agreed_positions and sl != 3 and v in (7, (1 << sl) - 1):
                    v = 0
                values.append((v, sl))
        if self.corner:
            below = self.corner["below"]
            for k, v in enumerate(below):
                values[len(values) - len(below) + k] = (v, 3)
        bits = []
        for v, sl in values:
            put(bits, v, sl)
        gi["scalefac_compress"] = compress
        return bits

    def choose_corner(self, bt, mixed):
        """The top band's corner of the next granule, or None.

        In frames of intensity alone (mode extension 1) the top band falls
        to position 0 ("zero"): in long blocks the right channel's last
        non-zero line lies in band 20 (whose position, 0..7, is then none);
        in short blocks window a ends in band 11, window b in a lower band
        and window c anywhere below band 11.  In frames with mid/side the
        band below the top lies above the bound, with a legal position or
        the illegal 7 by turns (long band 20; short band 11 of window b).
        "below" holds the positions of band 20 or of band 11's windows.
        """
        if not self.top_band or (bt == 2 and mixed):
            return None
        rng = self.rng
        zero = not self.frame_no & 1
        illegal = self.frame_no // 2 % 2 == 1
        if bt != 2:
            below = [rng.randrange(8) if zero else (7 if illegal else rng.randrange(7))]
            return {"zero": zero, "below": below}
        if zero:
            self.short_zero_frames.append(self.frame_no)
        a, b, c = rng.sample(range(3), 3)
        below = [rng.randrange(8) for _ in range(3)]
        below[b] = 7 if illegal else rng.randrange(7)
        cut = [0, 0, 0]
        cut[a], cut[b], cut[c] = (12 if zero else rng.randrange(0, 12)), rng.randrange(1, 11), rng.randrange(0, 12)
        return {"zero": zero, "below": below, "cut": cut, "window": a, "lower": b}

    def short_segments(self):
        """Start of each (band, window) run of a short block in the Huffman order."""
        sb = self.short_bands
        start = [0]
        for b in range(13):
            for w in range(3):
                start.append(start[-1] + sb[b + 1] - sb[b])
        return start

    def top_band_lines(self):
        """The top band's run in the Huffman order: long band 21, or band 12 of window a."""
        if "cut" not in self.corner:
            return self.bands[21], 576
        start = self.short_segments()
        return start[36 + self.corner["window"]], start[37 + self.corner["window"]]

    def corner_spectrum(self, ix, quads):
        """The right channel's values stretched to the corner's last
        non-zero line, by count1 quadruples of zeros; the quadruple that
        holds it lies wholly in its band (long band 20, band 11 of window
        a), and window b keeps a non-zero line in the band below its cut."""
        corner = self.corner
        if not corner["zero"]:
            return
        rng = self.rng
        values = ix + [v for q in quads for v in q]
        base = len(ix)
        must = []
        if "cut" in corner:
            start = self.short_segments()
            wb = corner["lower"]
            band = 3 * (corner["cut"][wb] - 1) + wb
            must = [rng.randrange(start[band], start[band + 1])]
            lo, hi = start[33 + corner["window"]], start[34 + corner["window"]]
        else:
            lo, hi = self.bands[20], self.bands[21]
        first = base + 4 * ((lo - base + 3) // 4)
        last_quad = rng.randrange(first, hi - 3, 4)
        values += [0] * (last_quad + 4 - len(values))
        del values[last_quad + 4:]
        for k in range(base, last_quad):
            if values[k] == 0 and rng.random() < 0.05:
                values[k] = rng.choice((1, -1))
        last = last_quad + rng.randrange(4)
        for k in must + [last]:
            values[k] = values[k] or rng.choice((1, -1))
        for k in range(last + 1, last_quad + 4):
            values[k] = 0
        if "cut" in corner:   # the stretch stays out of the windows cut short
            sb = self.short_bands
            order = [(b, w) for b in range(13) for w in range(3) for _ in range(sb[b + 1] - sb[b])]
            for k in range(base, len(values)):
                b, w = order[k]
                if b >= corner["cut"][w] and k not in must:
                    values[k] = 0
        ix[:] = values[:base]
        quads[:] = [values[k:k + 4] for k in range(base, len(values), 4)]

    def twin_top_band(self, ix, quads):
        """The right channel of a "zero" corner with the top band re-coded:
        the left channel's values there (count1 values), so that plain
        left/right gives what position 0 gives."""
        lo, hi = self.top_band_lines()
        values = ix + [v for q in quads for v in q]
        base = len(ix)
        end = base + 4 * ((hi - base + 3) // 4)
        values += [0] * (end - len(values))
        for k in range(lo, hi):
            assert abs(self.left_values[k]) <= 1, "the left channel's top band is not in count1"
            values[k] = self.left_values[k]
        return ix, [values[k:k + 4] for k in range(base, end, 4)]

    def silence_windows(self, ix, quads, mixed, cut=None):
        """Zero the right channel's short-block values from a band of each window on."""
        sb = self.short_bands
        cut = cut or [self.rng.randrange(0, 13) for _ in range(3)]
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
        if ch == 0:
            self.corner = self.choose_corner(bt, mixed)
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
        if self.corner and intensity_right and bt == 2:
            gi["subblock_gain"] = list(self.left_gi["subblock_gain"])
        # spectrum, shrunk until it fits
        # the right channel of intensity stereo stops early
        pairs = rng.randrange(0, 60) if intensity_right else rng.randrange(60, 200)
        twin = self.corner and intensity_right and self.corner["zero"]
        while True:
            ix = []
            for region, (a, b) in enumerate(((0, gi["region1_start"]),
                                             (gi["region1_start"], gi["region2_start"]),
                                             (gi["region2_start"], 576))):
                lo, hi = a, min(b, 2 * pairs)
                if hi > lo:
                    vals = self.values_for(gi["table_select"][region], hi - lo)
                    ix += [v if rng.random() < 0.5 else -v for v in vals]
            if self.corner and len(ix) % 4:
                ix += [0, 0]   # quadruples from here reach line 576
            quads = []
            room = (576 - len(ix)) // 4
            count = rng.randrange(0, 12 if intensity_right else 40)
            if self.corner and not intensity_right:
                count = room   # the left channel reaches the top band
            for _ in range(min(room, count)):
                quads.append([rng.choice((0, 0, 1, -1)) for _ in range(4)])
            if intensity_right and bt == 2:
                self.silence_windows(ix, quads, mixed, self.corner and self.corner["cut"])
            if intensity_right and self.corner:
                self.corner_spectrum(ix, quads)
            gi["big_values"] = len(ix) // 2
            hb = self.huffman(gi, ix, quads)
            need = len(hb)
            if twin:   # the twin's granule must fit as well
                twin_hb = self.huffman(gi, *self.twin_top_band(ix, quads))
                need = max(need, len(twin_hb))
                if self.twin:
                    hb = twin_hb
            if len(sf_bits) + need <= budget or pairs < 4:
                break
            pairs //= 2
        if len(sf_bits) + need > budget:
            hb, gi["big_values"], ix, quads = [], 0, [], []
        peak = max([abs(v) for v in ix] + [1])
        gi["global_gain"] = max(0, min(255, int(210 + 4 * math.log2(0.01 / peak ** (4.0 / 3.0)))))
        if twin:   # the top band's lines of both channels alike
            gi["global_gain"] = self.left_gi["global_gain"]
        gi["part2_3_length"] = len(sf_bits) + len(hb)
        if self.corner and ch == 0:
            self.left_gi = gi
            self.left_values = ix + [v for q in quads for v in q]
            self.left_values += [0] * (576 - len(self.left_values))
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
    p.add_argument("--top-band", action="store_true",
                   help="MPEG-2/2.5 intensity: the top band's corners by turns")
    p.add_argument("--twin", action="store_true",
                   help="with --top-band: top bands at position 0 re-coded as plain left/right")
    a = p.parse_args(argv)
    w = Layer3Writer(a.rate, a.mode, a.kbps, a.crc, a.seed, not a.no_mixed, a.intensity,
                     a.mixed_start_stop, a.agreed_positions, a.top_band, a.twin)
    with open(a.out, "wb") as f:
        f.write(w.stream(a.frames))
    return 0


if __name__ == "__main__":
    sys.exit(main())
