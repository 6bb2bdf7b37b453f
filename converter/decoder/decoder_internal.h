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
int build_band_walk(const layer_state* ls, int gr, int ch, band_segment* segments);
float long_band_factor(const layer_state* ls, const granule_info* gi, int band, int with_pretab);
float short_band_factor(const layer_state* ls, const granule_info* gi, int band, int window);
int band_table_row(const frame_header* h);
int mixed_long_bands(const frame_header* h);

void set_stereo_flags(layer_state* ls);
void mid_side_stereo(layer_state* ls);
void alias_reduce(layer3_channel* c, const granule_info* gi);
void hybrid_synthesis(layer3_channel* c, const granule_info* gi, int shift);
void imdct_long(layer3_channel* c, int s, int block_type);
void imdct_short(layer3_channel* c, int s);
void imdct_tail(layer3_channel* c, int s);
void clear_overlap(layer_state* ls);
