// Internal interfaces between the decoder's stages.
#pragma once

#include "decoder.h"

// ---- bit reader
inline uint32_t frame_word(const frame_reader* r, unsigned index)
{
    return index < (r->bit_limit + 31) / 32 ? r->frame_words[index] : 0u;
}

inline unsigned get_bit(frame_reader* r)
{
    unsigned p = r->bit_position++;
    return (frame_word(r, p >> 5) >> (31 - (p & 31))) & 1u;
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
