"""Shared code of the converter's stream harness: WAV files, test signals,
a frame scanner for MPEG audio streams and the table of test streams.

Standard library only, so the harness runs with any python3.
"""

import math
import os
import random
import struct
import wave
from array import array

# ---------------------------------------------------------------- WAV files


def write_wav16(path, rate, channels):
    """Write float channels (lists in [-1, 1]) as a 16-bit PCM WAV file."""
    n = len(channels[0])
    nch = len(channels)
    data = array("h", bytes(2 * n * nch))
    for c, samples in enumerate(channels):
        for i, v in enumerate(samples):
            s = int(round(v * 32767.0))
            data[i * nch + c] = max(-32768, min(32767, s))
    if data.itemsize != 2:
        raise RuntimeError("array('h') is not 16-bit here")
    if struct.pack("=h", 1) != struct.pack("<h", 1):
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(nch)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def read_wav(path):
    """Read a PCM (8/16/24/32-bit) or IEEE-float WAV file.

    Returns (rate, channels, samples) with the samples interleaved as floats
    in 16-bit units (a float file is scaled by 32768, a 24-bit file divided
    by 256).  A data chunk whose size runs past the end of the file is read
    up to the end, so that an unfinished header does not hide the samples.
    """
    with open(path, "rb") as f:
        blob = f.read()
    if len(blob) < 12 or blob[0:4] != b"RIFF" or blob[8:12] != b"WAVE":
        raise ValueError("%s: not a RIFF/WAVE file" % path)
    pos = 12
    fmt = None
    fmt_ext = None
    data = None
    while pos + 8 <= len(blob):
        cid = blob[pos:pos + 4]
        size = struct.unpack("<I", blob[pos + 4:pos + 8])[0]
        body = pos + 8
        if cid == b"fmt ":
            fmt = struct.unpack("<HHIIHH", blob[body:body + 16])
            if size >= 26:
                fmt_ext = struct.unpack("<H", blob[body + 24:body + 26])[0]
        elif cid == b"data":
            end = min(len(blob), body + size)
            data = blob[body:end]
            break
        pos = body + size + (size & 1)
    if fmt is None or data is None:
        raise ValueError("%s: no fmt or data chunk" % path)
    tag, nch, rate, _, align, bits = fmt
    if tag == 0xFFFE:  # extensible: the format tag opens the sub-format GUID
        tag = fmt_ext
    width = bits // 8
    if nch < 1 or width < 1:
        raise ValueError("%s: %d channels of %d bits" % (path, nch, bits))
    usable = len(data) - len(data) % (width * nch)
    data = data[:usable]
    if tag == 3 and bits == 32:
        a = array("f")
        a.frombytes(data)
        if struct.pack("=f", 1.0) != struct.pack("<f", 1.0):
            a.byteswap()
        samples = [v * 32768.0 for v in a]
    elif bits == 16:
        a = array("h")
        a.frombytes(data)
        if struct.pack("=h", 1) != struct.pack("<h", 1):
            a.byteswap()
        samples = [float(v) for v in a]
    elif bits == 24:
        samples = []
        for i in range(0, len(data), 3):
            v = data[i] | (data[i + 1] << 8) | (data[i + 2] << 16)
            if v & 0x800000:
                v -= 1 << 24
            samples.append(v / 256.0)
    elif bits == 32:
        a = array("i")
        a.frombytes(data)
        samples = [v / 65536.0 for v in a]
    elif bits == 8:
        samples = [(b - 128) * 256.0 for b in data]
    else:
        raise ValueError("%s: %d-bit samples not handled" % (path, bits))
    return rate, nch, samples


# ------------------------------------------------------------- test signal


def test_signal(rate, seconds=1.5, seed=1, click_period=0.25):
    """A two-channel signal that exercises a perceptual coder.

    Left: logarithmic sine sweep from 60 Hz to 0.45 x rate, with clicks
    (short noise bursts with a sharp onset) every click_period s, which make the
    encoders switch to short blocks.  Right: low-passed noise plus a 440 Hz
    tone, with its own clicks half a period later and a silent stretch in
    the middle.  The two channels differ, so stereo coding has work to do.
    Peaks stay below about -1 dBFS so that no reference clips.
    """
    rng = random.Random(seed)
    n = int(rate * seconds)
    f0, f1 = 60.0, 0.45 * rate
    k = math.log(f1 / f0) / seconds
    left = [0.0] * n
    right = [0.0] * n
    lp = 0.0
    for i in range(n):
        t = i / rate
        phase = 2 * math.pi * f0 * (math.exp(k * t) - 1.0) / k
        left[i] = 0.3 * math.sin(phase)
        lp = 0.7 * lp + 0.3 * rng.uniform(-1.0, 1.0)
        right[i] = 0.25 * lp + 0.2 * math.sin(2 * math.pi * 440.0 * t)
    quiet0, quiet1 = int(0.6 * n), int(0.7 * n)
    for i in range(quiet0, quiet1):
        right[i] = 0.0
    burst = max(8, int(0.004 * rate))
    period = int(click_period * rate)
    for start, chan in ((period // 2, left), (period, right)):
        for s in range(start, n - burst, period):
            for j in range(burst):
                env = math.exp(-6.0 * j / burst)
                chan[s + j] = 0.5 * chan[s + j] + 0.45 * env * rng.uniform(-1.0, 1.0)
    return [left, right]


# ------------------------------------------------------------ frame scanner

BITRATES = {  # (lsf, layer) -> kbps by bitrate_index
    (0, 1): [0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448],
    (0, 2): [0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384],
    (0, 3): [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320],
    (1, 1): [0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256],
    (1, 2): [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160],
}
BITRATES[(1, 3)] = BITRATES[(1, 2)]
RATES = {1: [44100, 48000, 32000], 2: [22050, 24000, 16000], 25: [11025, 12000, 8000]}
MODE_NAMES = ["stereo", "joint", "dual", "mono"]


def parse_header(h):
    """Unpack a 32-bit frame header; None when it is not a usable header."""
    if (h >> 21) & 0x7FF != 0x7FF:
        return None
    vbits = (h >> 19) & 3
    layer = 4 - ((h >> 17) & 3)
    bri = (h >> 12) & 15
    sri = (h >> 10) & 3
    if vbits == 1 or layer == 4 or bri == 15 or sri == 3:
        return None
    version = {3: 1, 2: 2, 0: 25}[vbits]
    lsf = 0 if version == 1 else 1
    kbps = BITRATES[(lsf, layer)][bri]
    rate = RATES[version][sri]
    pad = (h >> 9) & 1
    if bri == 0:  # free format: the stream tells the size (scan_stream)
        length = None
    elif layer == 1:
        length = (12000 * kbps // rate + pad) * 4
    elif layer == 2 or version == 1:
        length = 144000 * kbps // rate + pad
    else:
        length = 72000 * kbps // rate + pad
    if layer == 1:
        spf = 384
    elif layer == 3 and version != 1:
        spf = 576
    else:
        spf = 1152
    return {
        "version": version, "layer": layer, "crc": ((h >> 16) & 1) == 0,
        "kbps": kbps, "rate": rate, "padding": pad, "mode": (h >> 6) & 3,
        "mode_ext": (h >> 4) & 3, "length": length, "spf": spf,
    }


class _Bits:
    def __init__(self, data, pos):
        self.data = data
        self.bit = pos * 8

    def get(self, n):
        v = 0
        for _ in range(n):
            byte = self.data[self.bit >> 3] if (self.bit >> 3) < len(self.data) else 0
            v = (v << 1) | ((byte >> (7 - (self.bit & 7))) & 1)
            self.bit += 1
        return v


def _layer3_block_types(data, pos, hd):
    """Block types of every granule and channel of a Layer III frame."""
    b = _Bits(data, pos + 4 + (2 if hd["crc"] else 0))
    nch = 1 if hd["mode"] == 3 else 2
    mpeg1 = hd["version"] == 1
    if mpeg1:
        b.get(9)
        b.get(5 if nch == 1 else 3)
        b.get(4 * nch)
    else:
        b.get(8)
        b.get(1 if nch == 1 else 2)
    out = []
    for _ in range(2 if mpeg1 else 1):
        for _ in range(nch):
            b.get(12 + 9 + 8 + (4 if mpeg1 else 9))
            if b.get(1):
                bt = b.get(2)
                mixed = b.get(1)
                b.get(10 + 9)
                out.append((bt, mixed))
            else:
                b.get(15 + 7)
                out.append((0, 0))
            b.get(3 if mpeg1 else 2)
    return out


def scan_stream(path):
    """Walk the frames of an MPEG audio file and describe what it holds."""
    with open(path, "rb") as f:
        data = f.read()
    pos = 0
    if data[:3] == b"ID3" and len(data) >= 10:
        size = 0
        for c in data[6:10]:
            size = (size << 7) | (c & 0x7F)
        pos = 10 + size
    info = {"frames": 0, "modes": set(), "info_frame": None, "short": 0,
            "mixed": 0, "start": 0, "ms": 0, "first": None, "crc": False,
            "id3v2": pos > 0, "id3v1": data[-128:-125] == b"TAG"}
    first = True
    free_size = None
    while pos + 4 <= len(data):
        hd = parse_header(struct.unpack(">I", data[pos:pos + 4])[0])
        if hd is not None and hd["length"] is None:
            if free_size is None:
                free_size = _free_format_size(data, pos, hd)
            if free_size is None:
                hd = None
            else:
                slot = 4 if hd["layer"] == 1 else 1
                hd["length"] = free_size + slot * hd["padding"]
                per_kbps = {1: 48000, 2: 144000, 3: 144000 if hd["version"] == 1 else 72000}[hd["layer"]]
                hd["kbps"] = round(free_size * hd["rate"] / per_kbps)
        if hd is None or pos + hd["length"] > len(data):
            pos += 1
            continue
        if first:
            info["first"] = hd
            info["crc"] = hd["crc"]
            info["spf"] = hd["spf"]
            if hd["layer"] == 3:
                nch = 1 if hd["mode"] == 3 else 2
                if hd["version"] == 1:
                    off = 21 if nch == 1 else 36
                else:
                    off = 13 if nch == 1 else 21
                tag = data[pos + off:pos + off + 4]
                if tag in (b"Xing", b"Info"):
                    info["info_frame"] = tag.decode()
                if data[pos + 36:pos + 40] == b"VBRI":
                    info["info_frame"] = "VBRI"
            first = False
        info["frames"] += 1
        info["modes"].add(MODE_NAMES[hd["mode"]])
        if hd["layer"] == 3:
            if hd["mode"] == 1 and hd["mode_ext"] & 2:
                info["ms"] += 1
            for bt, mixed in _layer3_block_types(data, pos, hd):
                if bt == 2:
                    info["short"] += 1
                    info["mixed"] += mixed
                elif bt in (1, 3):
                    info["start"] += 1
        pos += hd["length"]
    return info


def _free_format_size(data, pos, hd):
    """A free-format stream's frame size without padding: the distance to
    the next header of the same version, layer, rate and mode, less the
    padding slot; None when there is none."""
    h0 = struct.unpack(">I", data[pos:pos + 4])[0]
    same = 0xFFFEFCC0  # sync, version, layer, bitrate index, rate, mode
    for q in range(pos + 5, len(data) - 3):
        if data[q] == 0xFF and struct.unpack(">I", data[q:q + 4])[0] & same == h0 & same:
            return q - pos - (4 if hd["layer"] == 1 else 1) * hd["padding"]
    return None


# --------------------------------------------------------- stream matrix

LAYER3_RATES = {"mpeg1": [32000, 44100, 48000], "mpeg2": [16000, 22050, 24000],
                "mpeg25": [8000, 11025, 12000]}
LAYER3_KBPS = {"mpeg1": (128, 64), "mpeg2": (64, 32), "mpeg25": (32, 16)}
LAME_MODES = {"mono": "m", "stereo": "s", "joint": "j", "msforced": "f", "dual": "d"}
# lame 3.100 ignores its developer switch --allshort; the "transients"
# streams get their short blocks from clicks every 60 ms instead.
LAYER3_VARIANTS = [
    ("vbr", ["-V", "2"]),
    ("crc", ["-p"]),
    ("nores", ["--nores"]),
    ("transients", []),
]

TWOLAME_MODES = {"stereo": "s", "joint": "j", "dual": "d", "mono": "m"}
# Layer II bitrates chosen so that MPEG-1 meets every allocation table:
# A (27 subbands), B (30), C (8) and D (12), keyed by kbps per channel.
LAYER2_CASES = {
    "mpeg1": [(44100, 192, 128), (48000, 256, 64), (32000, 128, 48),
              (44100, 64, 32), (32000, 64, 32), (48000, 384, 192)],
    "mpeg2": [(16000, 64, 32), (22050, 96, 48), (24000, 160, 80), (24000, 32, 16)],
}

# Streams of the test-only Layer III writer: (rate, mode, kbps, mixed blocks, CRC).
# Mixed blocks are left out at the MPEG-2.5 rates and 8 kHz is not used:
# there mpg123 and madplay already disagree with each other.
LAYER3_SYNTHETIC = {
    "mpeg1": [(48000, "stereo", 320, True, False), (44100, "joint", 320, True, False),
              (32000, "mono", 160, True, True), (44100, "dual", 256, True, False)],
    "mpeg2": [(24000, "stereo", 160, True, False), (22050, "joint", 160, True, True),
              (16000, "mono", 64, True, False)],
    "mpeg25": [(12000, "stereo", 64, False, False), (11025, "joint", 64, False, True)],
}

# Streams of the test-only Layer III writer with intensity stereo (joint
# stereo, mode extension 1 and 3 by turns) or mixed start and stop blocks:
# group -> (rate, mode, kbps, intensity, mixed start/stop, mixed short blocks, CRC).
# MPEG-2/2.5 intensity keeps to the positions that mpg123 decodes as the
# standard says and leaves mixed short blocks out (mpg123 takes 7 as the
# illegal position at every slen and places the positions of mixed blocks
# elsewhere); the decoder's unit tests hold those cases to hand-computed lines.
LAYER3_STEREO_BLOCKS = {
    "layer3.mpeg1.intensity": [(44100, "joint", 320, True, False, True, False),
                               (48000, "joint", 256, True, True, True, True),
                               (32000, "joint", 192, True, True, True, False)],
    "layer3.mpeg2.intensity": [(22050, "joint", 160, True, False, False, False),
                               (24000, "joint", 128, True, True, False, True),
                               (16000, "joint", 96, True, True, False, False),
                               (11025, "joint", 64, True, True, False, False),
                               (12000, "joint", 64, True, False, False, True)],
    "layer3.mixedstartstop": [(44100, "stereo", 320, False, True, True, False),
                              (32000, "mono", 160, False, True, True, True),
                              (48000, "joint", 256, False, True, True, False),
                              (22050, "stereo", 160, False, True, True, False),
                              (24000, "joint", 128, False, True, True, True),
                              (11025, "mono", 32, False, True, False, False)],
}

# MPEG-2/2.5 intensity streams of the Layer III writer whose top band (long
# band 21, short band 12: no position of its own) meets its corners (see the
# writer's --top-band): (rate, kbps, CRC); joint stereo, no mixed blocks,
# positions that mpg123 decodes as the standard says.  mpg123 gives the top
# band the position of the band below in every case, also where that band
# lies below the bound and the top band falls to position 0, so it cannot
# judge these streams.  Each has a twin (--twin) in which every top band at
# position 0 is re-coded as plain left/right, with the right channel
# carrying the left channel's lines: our decode of a stream must equal that
# of its twin sample for sample, and mpg123's decode of the twin is the
# reference.  In short blocks mpg123 also gives band 12 of a window the
# position of band 11 when the right channel has lines in band 12 itself,
# so the twin's short blocks with a top band re-coded (and the frame after
# each, which takes their overlap) are left out of that comparison; they
# are held by the equality with the twin and the decoder's unit tests.
# 8 kHz is left out: its band 20 has two lines.
LAYER3_TOP_BAND = [(22050, 160, False), (24000, 128, True), (16000, 96, False),
                   (11025, 64, False), (12000, 64, True)]

# Streams of the test-only Layer II writer: (rate, mode, kbps, CRC); the
# joint-stereo ones use every bound up to sblimit, 16 included.
LAYER2_SYNTHETIC = {
    "mpeg1": [(48000, "joint", 384, True), (44100, "joint", 192, False),
              (48000, "joint", 64, False), (32000, "joint", 64, True),
              (44100, "dual", 256, False), (32000, "mono", 192, True)],
    "mpeg2": [(24000, "joint", 160, True), (16000, "joint", 64, False),
              (22050, "mono", 48, False)],
}

LAYER1_CASES = {
    "mpeg1": [(32000, 256, 128), (44100, 384, 192), (48000, 448, 224)],
    "mpeg2": [(16000, 128, 64), (22050, 192, 96), (24000, 256, 128)],
}


def stream_matrix():
    """Every test stream as a dict: name, group, encoder, rate, arguments."""
    out = []
    for ver, rates in LAYER3_RATES.items():
        for mi, (mode, flag) in enumerate(LAME_MODES.items()):
            group = "layer3.%s.%s" % (ver, mode)
            kbps = LAYER3_KBPS[ver][1 if mode == "mono" else 0]
            base = ["-m", flag]
            for rate in rates:
                out.append(dict(name="%s.%d.cbr%d" % (group, rate, kbps), group=group,
                                tool="lame", rate=rate,
                                args=base + ["-b", str(kbps), "--cbr"]))
            for vi, (var, extra) in enumerate(LAYER3_VARIANTS):
                rate = rates[(vi + mi) % 3]
                args = base + (extra if var == "vbr" else ["-b", str(kbps)] + extra)
                out.append(dict(name="%s.%d.%s" % (group, rate, var), group=group,
                                tool="lame", rate=rate, args=args,
                                signal="clicks" if var == "transients" else "mix"))
            if ver == "mpeg1" and mode == "joint":
                out.append(dict(name="%s.44100.id3tags" % group, group=group, tool="lame",
                                rate=44100, args=base + ["-b", "160", "--add-id3v2",
                                                         "--tt", "harness", "--ta", "voxkit"]))
                out.append(dict(name="%s.44100.noinfo" % group, group=group, tool="lame",
                                rate=44100, args=base + ["-b", "96", "-t"]))
    for ver, cases in LAYER3_SYNTHETIC.items():
        group = "layer3.%s.synthetic" % ver
        for rate, mode, kbps, mixed, crc in cases:
            out.append(dict(name="%s.%d.%s%s%s" % (group, rate, mode, "" if mixed else ".nomixed",
                                                   ".crc" if crc else ""),
                            group=group, tool="layer3", rate=rate,
                            args=dict(mode=mode, kbps=kbps, mixed=mixed, crc=crc)))
    for group, cases in LAYER3_STEREO_BLOCKS.items():
        for rate, mode, kbps, intensity, mixed_start_stop, mixed, crc in cases:
            out.append(dict(name="%s.%d.%s%s%s" % (group, rate, mode, "" if mixed else ".nomixed",
                                                   ".crc" if crc else ""),
                            group=group, tool="layer3", rate=rate,
                            args=dict(mode=mode, kbps=kbps, mixed=mixed, crc=crc, intensity=intensity,
                                      mixed_start_stop=mixed_start_stop)))
    for rate, kbps, crc in LAYER3_TOP_BAND:
        group = "layer3.lsf.topband"
        args = dict(mode="joint", kbps=kbps, mixed=False, crc=crc, intensity=True, top_band=True)
        s = dict(name="%s.%d.joint%s" % (group, rate, ".crc" if crc else ""), group=group,
                 tool="layer3", rate=rate, args=args, ref="twin")
        s["twin"] = dict(s, name=s["name"] + ".twin", args=dict(args, twin=True))
        out.append(s)
    for ver, cases in LAYER2_CASES.items():
        for mode, flag in TWOLAME_MODES.items():
            group = "layer2.%s.%s" % (ver, mode)
            for i, (rate, stereo_kbps, mono_kbps) in enumerate(cases):
                kbps = mono_kbps if mode == "mono" else stereo_kbps
                crc = i % 2 == 1
                args = ["-m", flag, "-b", str(kbps)] + (["-p"] if crc else [])
                out.append(dict(name="%s.%d.%d%s" % (group, rate, kbps, ".crc" if crc else ""),
                                group=group, tool="twolame", rate=rate, args=args))
    for ver, cases in LAYER2_SYNTHETIC.items():
        group = "layer2.%s.synthetic" % ver
        for rate, mode, kbps, crc in cases:
            out.append(dict(name="%s.%d.%s.%d%s" % (group, rate, mode, kbps, ".crc" if crc else ""),
                            group=group, tool="layer2", rate=rate,
                            args=dict(mode=mode, kbps=kbps, crc=crc)))
    for ver, cases in LAYER1_CASES.items():
        for mode in ("stereo", "joint", "dual", "mono"):
            group = "layer1.%s.%s" % (ver, mode)
            for i, (rate, stereo_kbps, mono_kbps) in enumerate(cases):
                kbps = mono_kbps if mode == "mono" else stereo_kbps
                crc = i % 2 == 0
                args = dict(mode=mode, kbps=kbps, crc=crc)
                out.append(dict(name="%s.%d.%d%s" % (group, rate, kbps, ".crc" if crc else ""),
                                group=group, tool="layer1", rate=rate, args=args))
    return out + free_and_joined_streams()


# Free-format streams: (rate, mode, kbps, reference decoder, fixed-bitrate twin).
# mpg123 1.31 decodes most free-format Layer I and II streams wrongly
# ("missing bits in layer II step two"), so madplay is their reference,
# except at 448 kbit/s, where madplay stops after the first frame and mpg123
# is right. A stream at a table bitrate must decode exactly as the same
# encoding at that fixed bitrate.
FREE_LAYER3 = [(44100, "joint", 200, "mpg123", False), (44100, "stereo", 128, "mpg123", True),
               (32000, "joint", 131, "mpg123", False), (48000, "joint", 640, "mpg123", False),
               (22050, "mono", 100, "mpg123", False), (16000, "joint", 64, "mpg123", True),
               (11025, "stereo", 90, "mpg123", False), (8000, "mono", 24, "mpg123", True)]
FREE_LAYER2 = [(44100, "stereo", 131, "madplay", False), (32000, "joint", 450, "madplay", False),
               (48000, "mono", 80, "madplay", False), (44100, "joint", 192, "madplay", True),
               (22050, "stereo", 100, "mpg123", False), (16000, "stereo", 96, "mpg123", True)]
FREE_LAYER1 = [(44100, "joint", 300, "madplay", False), (48000, "stereo", 448, "mpg123", False),
               (32000, "mono", 100, "madplay", False), (44100, "joint", 384, "madplay", True),
               (16000, "stereo", 200, "mpg123", False), (22050, "mono", 150, "madplay", False)]

# Streams of mono and stereo parts (one encoder, one rate), each made alone:
# (tool, rate, modes of the parts).
JOINED = [("lame", 44100, ("mono", "joint", "mono")), ("lame", 44100, ("stereo", "mono")),
          ("lame", 22050, ("joint", "mono", "stereo")), ("twolame", 32000, ("mono", "stereo"))]


def free_stream(layer, tool, rate, mode, kbps, ref, twin, free_args, fixed_args):
    """A free-format stream, with its fixed-bitrate twin when `twin`."""
    group = "freeformat.layer%d" % layer
    s = dict(name="%s.%d.%s.%d" % (group, rate, mode, kbps), group=group, tool=tool,
             rate=rate, args=free_args, ref=ref)
    if twin:
        s["twin"] = dict(s, name=s["name"] + ".fixed", args=fixed_args)
    return s


def free_and_joined_streams():
    out = []
    for rate, mode, kbps, ref, twin in FREE_LAYER3:
        args = ["-m", LAME_MODES[mode], "-b", str(kbps)]
        out.append(free_stream(3, "lame", rate, mode, kbps, ref, twin, args + ["--freeformat"], args + ["--cbr"]))
    for rate, mode, kbps, ref, twin in FREE_LAYER2:
        args = ["-m", TWOLAME_MODES[mode], "-b", str(kbps)]
        out.append(free_stream(2, "twolame", rate, mode, kbps, ref, twin, args + ["--freeformat"], args))
    for i, (rate, mode, kbps, ref, twin) in enumerate(FREE_LAYER1):
        args = dict(mode=mode, kbps=kbps, crc=i % 2 == 0)
        out.append(free_stream(1, "layer1", rate, mode, kbps, ref, twin, dict(args, free=True), args))
    for tool, rate, modes in JOINED:
        group = "channels.joined"
        table = LAME_MODES if tool == "lame" else TWOLAME_MODES
        bitrate = {"lame": (64, 128), "twolame": (64, 192)}[tool]
        parts = []
        for mode in modes:
            args = ["-m", table[mode], "-b", str(bitrate[mode != "mono"])]
            parts.append(args + (["-t"] if tool == "lame" else []))   # -t: no Info frame
        out.append(dict(name="%s.%s.%d.%s" % (group, tool, rate, "+".join(modes)), group=group,
                        tool="join", encoder=tool, rate=rate, parts=parts))
    return out


def groups():
    seen = []
    for s in stream_matrix():
        if s["group"] not in seen:
            seen.append(s["group"])
    return seen


def ensure_dir(path):
    os.makedirs(path, exist_ok=True)
    return path
