// Internal interfaces between the decoder's stages.
#pragma once

#include "decoder.h"

// ---- bit reader
// The n bits (1..32) from bit `position` of big-endian `words`, without
// moving; words from `count` on read as zeros.
inline unsigned peek_word_bits(const uint32_t* words, unsigned count, unsigned position, int n)
{
    const unsigned w = position >> 5;
    const uint64_t hi = w < count ? words[w] : 0u;
    const uint64_t lo = w + 1 < count ? words[w + 1] : 0u;
    return (unsigned)((((hi << 32) | lo) << (position & 31)) >> (64 - n));
}

// The reader's bits ahead in a register, for the loops that read most of a
// frame: the next `avail` bits, most significant first, at the top of a
// 64-bit word. Words past the frame's data read as zeros. start_cursor takes
// the reader's position; the loop hands cursor_position back.
struct bit_cursor {
    const uint32_t* words;
    unsigned word_count;
    unsigned next;      // the next word to load
    uint64_t bits;
    int avail;
};

// At least 33 bits ahead afterwards.
inline void refill(bit_cursor* c)
{
    if (c->avail <= 32) {
        const uint64_t w = c->next < c->word_count ? c->words[c->next] : 0u;
        c->bits |= w << (32 - c->avail);
        ++c->next;
        c->avail += 32;
    }
}

inline void start_cursor(bit_cursor* c, const frame_reader* r)
{
    *c = bit_cursor{r->frame_words, (r->bit_limit + 31) / 32, r->bit_position >> 5, 0u, 0};
    refill(c);
    c->bits <<= r->bit_position & 31;
    c->avail -= (int)(r->bit_position & 31);
}

inline unsigned cursor_position(const bit_cursor* c)
{
    return 32u * c->next - (unsigned)c->avail;
}

// The next n bits (1..32) without moving.
inline unsigned peek_bits(const bit_cursor* c, int n)
{
    return (unsigned)(c->bits >> (64 - n));
}

// n = 0..32, no more than are ahead.
inline void skip_bits(bit_cursor* c, int n)
{
    c->bits <<= n;
    c->avail -= n;
}

// The next n bits (1..32), refilled first.
inline unsigned read_bits(bit_cursor* c, int n)
{
    refill(c);
    const unsigned v = peek_bits(c, n);
    skip_bits(c, n);
    return v;
}

// ---- frame layer
int fill_main_data(frame_reader* reader, int main_data_begin, int total_bits);

// ---- Layer III stages
int read_side_info(frame_reader* reader, layer_state* ls);
void read_scalefactors(frame_reader* reader, layer_state* ls, int gr, int ch);
void decode_spectrum(frame_reader* reader, layer_state* ls, int gr, int ch, unsigned part2_start);

// One run of values of the Huffman walk: `count` values written from line
// `position` with a step of `step`, all with the same requantisation factor.
struct band_segment {
    int position;
    int count;
    int step;
    float factor;
};
const int MAX_BAND_SEGMENTS = 48;
enum block_kind { LONG_BLOCKS, SHORT_BLOCKS, MIXED_BLOCKS };
int block_kind_of(const granule_info* gi);
// Long bands at the start of the walk: 22 for long blocks, those that end by
// line 36 for mixed blocks, none for short blocks.
int walk_long_bands(int row, int kind);
// The walk of one band table row and block kind, without factors.
int band_layout(int row, int kind, band_segment* segments);
// The factor of each segment of the walk of a granule and channel; their count.
int band_factors(const layer_state* ls, int gr, int ch, float* factors);
int build_band_walk(const layer_state* ls, int gr, int ch, band_segment* segments);
float long_band_factor(const layer_state* ls, const granule_info* gi, int band, int with_pretab);
float short_band_factor(const layer_state* ls, const granule_info* gi, int band, int window);
int band_table_row(const frame_header* h);

// Where line i of the 576 (18 per subband) is kept in layer3_channel::lines.
inline int line_slot(int i)
{
    return (i % 18) * 32 + i / 18;
}

void set_stereo_flags(layer_state* ls);
// Mid/side of every line (no intensity stereo; its 2^(-1/2) is in the
// requantisation factors).
void mid_side_stereo(layer_state* ls);
// Intensity stereo of granule gr above the right channel's last non-zero
// line (long bands, and each window of the short bands, apart); below it and
// in bands of an illegal position mid/side (with its 2^(-1/2)) or nothing,
// as the mode extension says.
void intensity_stereo(layer_state* ls, int gr);
void alias_reduce(layer3_channel* c, const granule_info* gi);
// IMDCT, windowing and overlap-add of granule gr: its time samples go to
// rows 18 gr .. 18 gr + 17 of c->samples.
void hybrid_synthesis(layer3_channel* c, const granule_info* gi, int shift, int gr);
void clear_overlap(layer_state* ls);
