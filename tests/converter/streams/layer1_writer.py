#!/usr/bin/env python3
"""Test-only Layer I frame writer (no Debian package encodes Layer I).

Analysis with the subband filter bank of ISO/IEC 11172-3 (the analysis
window C[i] = D[i] / 32 from the synthesis window of the test data, matrixing
M[i][k] = cos((2i + 1)(k - 16) pi / 64)), one scalefactor per subband and
frame, a greedy bit allocation and uniform quantisation.  Writes MPEG-1
(32, 44.1, 48 kHz) and MPEG-2 low-sampling-frequency (16, 22.05, 24 kHz)
frames in single channel, stereo, dual channel or joint stereo (the bound
cycles through 4, 8, 12 and 16 from frame to frame), with or without CRC,
with padding at 44.1 and 22.05 kHz; in free format (bitrate index 0) at any
whole kbps, padded wherever the frame size needs it.

    layer1_writer.py in.wav out.mp1 --mode joint --kbps 384 [--crc] [--free]
"""

import argparse
import math
import os
import sys
import wave
from array import array
from operator import mul

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE_DIR = os.path.join(HERE, "..", "data", "mpeg-audio-tables")

MPEG1_KBPS = [0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448]
LSF_KBPS = [0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256]
RATE_INDEX = {44100: (1, 0), 48000: (1, 1), 32000: (1, 2),
              22050: (0, 0), 24000: (0, 1), 16000: (0, 2)}
MODES = {"stereo": 0, "joint": 1, "dual": 2, "mono": 3}
SCALEFACTORS = [2.0 ** (1.0 - i / 3.0) for i in range(63)]


def window_numerators():
    """D[i] * 65536 from the table data."""
    num = [0] * 512
    with open(os.path.join(TABLE_DIR, "synthesis-window.txt")) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            i, value = line.split()
            num[int(i)] = int(value)
    return num


def analysis_window():
    return [n / 65536.0 / 32.0 for n in window_numerators()]


class Analysis:
    """Polyphase analysis filter bank: 32 input samples -> 32 subband samples."""

    def __init__(self):
        self.c = analysis_window()
        self.x = [0.0] * 512
        self.m = [[math.cos((2 * i + 1) * (k - 16) * math.pi / 64.0) for k in range(64)]
                  for i in range(32)]

    def block(self, samples32):
        self.x = list(reversed(samples32)) + self.x[:480]
        z = list(map(mul, self.c, self.x))
        y = [z[i] + z[i + 64] + z[i + 128] + z[i + 192] + z[i + 256] + z[i + 320]
             + z[i + 384] + z[i + 448] for i in range(64)]
        return [sum(map(mul, row, y)) for row in self.m]


class BitWriter:
    def __init__(self):
        self.bits = []

    def put(self, value, n):
        for k in range(n - 1, -1, -1):
            self.bits.append((value >> k) & 1)

    def tobytes(self, nbytes):
        bits = self.bits + [0] * (nbytes * 8 - len(self.bits))
        if len(bits) != nbytes * 8:
            raise ValueError("frame overflow: %d bits for %d bytes" % (len(self.bits), nbytes))
        out = bytearray(nbytes)
        for i, b in enumerate(bits):
            out[i >> 3] |= b << (7 - (i & 7))
        return bytes(out)


def crc16(bits):
    crc = 0xFFFF
    for b in bits:
        top = (crc >> 15) & 1
        crc = (crc << 1) & 0xFFFF
        if top ^ b:
            crc ^= 0x8005
    return crc


def scalefactor_index(peak):
    """Largest index whose scalefactor still covers the peak."""
    best = 0
    for i, s in enumerate(SCALEFACTORS):
        if s >= peak:
            best = i
    return best


def quantise(x, a):
    """Code of a + 1 bits for a normalised sample x in [-1, 1]."""
    top = (1 << (a + 1)) - 2
    q = int(math.floor(x * ((1 << (a + 1)) - 1) / 2.0 + 0.5)) + (1 << a) - 1
    return max(0, min(top, q))


def allocate(peaks, units, budget):
    """Greedy allocation: raise the subband with the most noise until the budget ends.

    peaks[u]: peak level of unit u; units[u]: (cost of the first step, cost of
    each further step) in bits.  Returns the allocation per unit (0..14).
    """
    alloc = [0] * len(units)
    active = [p > 1e-6 for p in peaks]
    level = [20.0 * math.log10(p) if p > 1e-6 else -200.0 for p in peaks]
    while True:
        best, best_noise = -1, -1e9
        for u in range(len(units)):
            if not active[u] or alloc[u] >= 14:
                continue
            cost = units[u][0] if alloc[u] == 0 else units[u][1]
            if cost > budget:
                continue
            noise = level[u] - 6.02 * (alloc[u] + 1 if alloc[u] else 0)
            if noise > best_noise:
                best, best_noise = u, noise
        if best < 0 or best_noise < -110.0:
            return alloc
        budget -= units[best][0] if alloc[best] == 0 else units[best][1]
        alloc[best] += 1


def analyse(channels):
    """Subband samples of each channel: a list of 32-value blocks per channel."""
    nblocks = len(channels[0]) // 32
    subbands = []
    for ch in channels:
        bank = Analysis()
        subbands.append([bank.block(ch[32 * b:32 * b + 32]) for b in range(nblocks)])
    return subbands


def padding(numerator, rate):
    """Padding flag of each frame, for frames of numerator / rate slots."""
    frac, acc = numerator % rate, 0
    while True:
        pad = 0
        if frac:
            acc += frac
            if acc >= rate:
                acc -= rate
                pad = 1
        yield pad


def encode(channels, rate, mode, kbps, crc, free=False):
    if rate not in RATE_INDEX:
        raise ValueError("Layer I writer: rate %d not supported" % rate)
    mpeg1, rindex = RATE_INDEX[rate]
    table = MPEG1_KBPS if mpeg1 else LSF_KBPS
    if kbps not in table and not free:
        raise ValueError("Layer I writer: %d kbps not in the table" % kbps)
    bindex = 0 if free else table.index(kbps)
    mcode = MODES[mode]
    if mode == "mono":
        channels = [[0.5 * (a + b) for a, b in zip(*channels)]] if len(channels) == 2 else channels
    nch = len(channels)
    subbands = analyse(channels)
    out = bytearray()
    slots = 12000 * kbps // rate
    pads = padding(12000 * kbps, rate)
    for f in range(len(subbands[0]) // 12):
        pad = next(pads)
        nbytes = 4 * (slots + pad)
        ext = f % 4 if mode == "joint" else 0
        bound = 4 * (ext + 1) if mode == "joint" else 32
        block = [[subbands[c][12 * f + j] for j in range(12)] for c in range(nch)]
        peak = [[max(abs(block[c][j][sb]) for j in range(12)) for sb in range(32)]
                for c in range(nch)]
        # units: (channel or -1 for shared, subband)
        units, upeaks, costs = [], [], []
        for sb in range(32):
            if sb < bound or nch == 1:
                for c in range(nch):
                    units.append((c, sb))
                    upeaks.append(peak[c][sb])
                    costs.append((6 + 24, 12))
            else:
                units.append((-1, sb))
                upeaks.append(max(peak[0][sb], peak[1][sb]))
                costs.append((12 + 24, 12))
        budget = nbytes * 8 - 32 - (16 if crc else 0) - 4 * len(units)
        alloc_u = allocate(upeaks, costs, budget)
        alloc = [[0] * 32 for _ in range(nch)]
        shared = [False] * 32
        for (c, sb), a in zip(units, alloc_u):
            if c < 0:
                shared[sb] = True
                alloc[0][sb] = alloc[1][sb] = a
            else:
                alloc[c][sb] = a
        # samples to send: per channel, or the normalised sum above the bound
        scf = [[0] * 32 for _ in range(nch)]
        norm = [[None] * 32 for _ in range(nch)]
        for sb in range(32):
            for c in range(nch):
                scf[c][sb] = scalefactor_index(peak[c][sb])
            if shared[sb]:
                m = [0.5 * (block[0][j][sb] + block[1][j][sb]) for j in range(12)]
                pm = max(abs(v) for v in m) or 1.0
                norm[0][sb] = [v / pm for v in m]
            else:
                for c in range(nch):
                    s = SCALEFACTORS[scf[c][sb]]
                    norm[c][sb] = [max(-1.0, min(1.0, block[c][j][sb] / s)) for j in range(12)]
        bw = BitWriter()
        header = (0xFFF << 20) | (mpeg1 << 19) | (3 << 17) | ((0 if crc else 1) << 16) \
            | (bindex << 12) | (rindex << 10) | (pad << 9) | (mcode << 6) | (ext << 4) | (1 << 2)
        bw.put(header, 32)
        if crc:
            bw.put(0, 16)
        start = len(bw.bits)
        for sb in range(32):
            if shared[sb]:
                bw.put(alloc[0][sb], 4)
            else:
                for c in range(nch):
                    bw.put(alloc[c][sb], 4)
        if crc:
            word = crc16(bw.bits[16:32] + bw.bits[start:])
            bw.bits[32:48] = [(word >> (15 - k)) & 1 for k in range(16)]
        for sb in range(32):
            for c in range(nch):
                if alloc[c][sb]:
                    bw.put(scf[c][sb], 6)
        for j in range(12):
            for sb in range(32):
                if shared[sb]:
                    if alloc[0][sb]:
                        bw.put(quantise(norm[0][sb][j], alloc[0][sb]), alloc[0][sb] + 1)
                    continue
                for c in range(nch):
                    a = alloc[c][sb]
                    if a:
                        bw.put(quantise(norm[c][sb][j], a), a + 1)
        out += bw.tobytes(nbytes)
    return bytes(out)


def read_wav16(path):
    with wave.open(path, "rb") as w:
        nch, rate, n = w.getnchannels(), w.getframerate(), w.getnframes()
        if w.getsampwidth() != 2:
            raise ValueError("16-bit WAV input expected")
        a = array("h")
        a.frombytes(w.readframes(n))
    if sys.byteorder != "little":
        a.byteswap()
    return rate, [[a[i] / 32768.0 for i in range(c, len(a), nch)] for c in range(nch)]


def writer_main(encode_fn, description, default_kbps, argv=None):
    """Command line of a frame writer: WAV in, stream out."""
    p = argparse.ArgumentParser(description=description)
    p.add_argument("wav")
    p.add_argument("out")
    p.add_argument("--mode", choices=sorted(MODES), default="stereo")
    p.add_argument("--kbps", type=int, default=default_kbps)
    p.add_argument("--crc", action="store_true")
    p.add_argument("--free", action="store_true", help="free format (Layer I writer only)")
    a = p.parse_args(argv)
    rate, channels = read_wav16(a.wav)
    if a.mode != "mono" and len(channels) == 1:
        channels = channels * 2
    extra = {"free": True} if a.free else {}
    with open(a.out, "wb") as f:
        f.write(encode_fn(channels, rate, a.mode, a.kbps, a.crc, **extra))
    return 0


def main(argv=None):
    return writer_main(encode, __doc__.splitlines()[0], 384, argv)


if __name__ == "__main__":
    sys.exit(main())
