// The decoder's stages as they were before they went through SIMD kernels
// and look-up tables: one synthesis block, one IMDCT subband and one alias
// butterfly at a time, Huffman codes by walking the code trees bit by bit,
// over the natural order of the 576 lines. The oracles of the kernels.
#pragma once

#include <cstdint>

#include "decoder_internal.h"

namespace plain {

// One synthesis filter: the V vectors of the last 16 blocks in a ring.
struct synth {
    float v[16][64] = {};
    int column = 0;
};

// The block `input` (gains already applied) through the filter: 32 >> shift
// samples at out, `stride` apart.
void synth_block(synth& s, const float* input, int shift, int16_t* out, int stride);

// A channel of the hybrid filterbank with line i of the 576 at lines[i] and
// overlap by subband.
struct channel {
    float lines[576];
    float samples[18][32];
    float overlap[32][18];
    int zero_subbands;
};

void alias_reduce(channel& c, const granule_info* gi);
void hybrid_synthesis(channel& c, const granule_info* gi, int shift);

// decode_spectrum: the lines of granule gr, channel ch in natural order;
// returns the reader's bit position after it.
unsigned decode_spectrum(const frame_reader* r, const layer_state* ls, int gr, int ch, unsigned part2_start,
                         float* lines, int* zero_subbands);

}  // namespace plain
