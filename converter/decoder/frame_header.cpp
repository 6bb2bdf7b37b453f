// Frame header: unpacking, validity, lengths and summary.
#include "decoder.h"
#include "tables.h"

// Unpacks the 32-bit frame header and derives from it validity, rates and lengths in bytes.
// Unpacking accepts every bit pattern, so frame_header_valid has to pass before the derived values
// mean anything. Free format (bitrate index 0) carries no size in the header: free_bytes starts at
// 0 and the reader's size search fills it in, after which length and bitrate follow from it.
void parse_frame_header(uint32_t w, frame_header* h)
{
    // Version bits 11 give 1 (MPEG-1), 10 give 0 (MPEG-2), 00 give 2 (MPEG-2.5) and the reserved
    // 01 gives 3, which the validity check refuses.
    h->mpeg_version = (int)((w >> 19) & 1) + (((w >> 20) & 1) ? 0 : 2);
    h->layer_code = (int)((w >> 17) & 3);
    h->protection = (int)((w >> 16) & 1);
    h->bitrate_index = (int)((w >> 12) & 15);
    h->rate_index = (int)((w >> 10) & 3);
    h->padding = (int)((w >> 9) & 1);
    h->private_bit = (int)((w >> 8) & 1);
    h->mode = (int)((w >> 6) & 3);
    h->mode_extension = (int)((w >> 4) & 3);
    h->rights_bit = (int)((w >> 3) & 1);
    h->orig_bit = (int)((w >> 2) & 1);
    h->emphasis = (int)(w & 3);
    h->free_bytes = 0;
}

int frame_header_valid(const frame_header* h)
{
    if (h->bitrate_index == 15) return 0;
    if (h->layer_code == 0) return 0;
    // padding outside 44.1 kHz and its halves only in free format, whose
    // sizes need it at every rate
    if (h->padding && h->rate_index != 0 && h->bitrate_index != 0) return 0;
    if (h->rate_index == 3) return 0;
    // In MPEG-1 Layer II, 32, 48, 56 and 80 kbit/s are for mono alone, and 224 to 384 for the
    // other modes.
    if (h->mpeg_version == 1 && h->layer_code == 2) {
        int b = h->bitrate_index;
        if ((b == 1 || b == 2 || b == 3 || b == 5) && h->mode != 3) return 0;
        if (b >= 11 && b <= 14 && h->mode == 3) return 0;
    }
    if (h->mpeg_version == 3) return 0;
    if (h->mpeg_version == 2 && h->layer_code != 1) return 0;
    return 1;
}

int header_sample_rate(const frame_header* h)
{
    if (h->mpeg_version < 0 || h->mpeg_version > 2) return 0;
    return sample_rate_hz[h->mpeg_version][h->rate_index & 3];
}

// Frame bytes per kbit/s, times the sample rate: the size of a frame of
// kbps kbit/s is kbps * bytes_per_kbps / rate (Layer I: in 4-byte slots).
static int bytes_per_kbps(const frame_header* h)
{
    if (h->layer_code == 3) return 12000;
    if (h->layer_code == 1 && h->mpeg_version != 1) return 72000;
    return 144000;
}

static int padding_slot(const frame_header* h)
{
    return h->layer_code == 3 ? 4 : 1;
}

int header_bitrate(const frame_header* h)
{
    if (h->mpeg_version < 0 || h->mpeg_version > 2 || h->layer_code < 1 || h->layer_code > 3) return 0;
    if (h->bitrate_index == 0) {
        const int rate = header_sample_rate(h);
        const int slots = h->layer_code == 3 ? h->free_bytes / 4 : h->free_bytes;
        const int per_kbps = bytes_per_kbps(h);
        // Half the divisor is added to round to nearest: 417 bytes at 44100 Hz in MPEG-1 Layer III
        // is 127.7, given as 128.
        return (int)(((int64_t)slots * rate + per_kbps / 2) / per_kbps);
    }
    // Rows go by version, then layer: MPEG-1 Layer III is 3 + 3 - 1, row 5.
    return bitrate_kbps[3 * h->mpeg_version + (4 - h->layer_code) - 1][h->bitrate_index & 15];
}

int free_format_longest(const frame_header* h)
{
    const int rate = header_sample_rate(h);
    if (rate == 0 || h->layer_code < 1 || h->layer_code > 3) return 0;
    const int slots = FREE_FORMAT_MAX_KBPS[3 - h->layer_code] * bytes_per_kbps(h) / rate;
    return slots * padding_slot(h);
}

int frame_length(const frame_header* h)
{
    if (h->bitrate_index == 0) {
        if (h->free_bytes <= 0) return 4;
        return h->free_bytes + (h->padding ? padding_slot(h) : 0);
    }
    int kbps = header_bitrate(h);
    int rate = header_sample_rate(h);
    if (rate == 0) return 4;
    int padded = h->padding && h->rate_index == 0;
    switch (h->layer_code) {
    // Rounded down to whole slots before the factor 4: 384 kbit/s at 44100 Hz is 104 slots, 416
    // bytes.
    case 3: return 4 * (12000 * kbps / rate) + (padded ? 4 : 0);
    case 2: return 144000 * kbps / rate + (padded ? 1 : 0);
    default: {
        int n = 144000 * kbps / rate;
        if (h->mpeg_version != 1) n /= 2;
        return n + (padded ? 1 : 0);
    }
    }
}

// The two CRC bytes are not counted; read_frame_body adds them when protection is 0.
int layer3_side_info_length(const frame_header* h)
{
    if (h->mpeg_version == 1) return h->mode == 3 ? 17 : 32;
    return h->mode == 3 ? 9 : 17;
}

void header_summary(const frame_header* h, struct header_summary* s)
{
    // Versions 1, 0 and 2 become levels 1, 2 and 0.
    s->level = 2 - h->mpeg_version;
    s->layer = 4 - h->layer_code;
    s->bitrate = header_bitrate(h);
    s->sample_rate = header_sample_rate(h);
    s->mode = h->mode;
}
