// Constant tables of the decoder: the standard's tables generated from the
// table files (tables_data.cpp), and the tables computed from formulas.
#pragma once

#include <cstdint>

// ---- generated (tables_data.cpp)
extern const int16_t* const huffman_trees[34];   // 0..31 big values, 32/33 count1 A/B
extern const int huffman_linbits[34];
extern const int32_t synthesis_window_numerator[512];   // D[i] = numerator / 65536
extern const int16_t long_band_bounds[9][23];     // row = 3 * mpeg_version + rate_index
extern const int16_t short_band_bounds[9][14];
extern const int16_t bitrate_kbps[9][16];         // row = 3 * mpeg_version + layer - 1
extern const uint8_t mpeg1_slen[16][2];
extern const uint8_t nr_of_sfb_block[2][3][3][4]; // [intensity][long, short, mixed][row][partition]

// ---- computed once (tables.cpp)
const int POW43_SIZE = 8207;
const int GAIN_CENTRE = 256;

struct layer3_tables {
    float pow43[POW43_SIZE];           // x^(4/3)
    float gain[512];                   // gain[GAIN_CENTRE + i] = 2^(-(i + 210) / 4)
    float dct4_scale[18];              // 1 / (2 cos(pi (2k + 1) / 72)): DCT-IV of 18 through a DCT-II
    float dct18_scale[9];              // 1 / (2 cos(pi (2k + 1) / 36)): DCT-II of 18 through two of 9
    float dct9_cos[9][5];              // [m][k]: cos(pi (2k + 1) m / 18), k = 0..4
    float imdct_short_cos[12][6];      // cos(pi (2i + 7)(2k + 1) / 24)
    float window_long[4][36];          // block types 0, 1, (2 unused), 3
    float window_short[12];
    float cs[8];
    float ca[8];
    // Intensity stereo factors (left, right) of the left line by position:
    // MPEG-1 positions 0..6; MPEG-2/2.5 by intensity_scale and position.
    float intensity[7][2];
    float intensity_lsf[2][32][2];
};

struct synthesis_tables {
    // 1 / (2 cos(pi (2k + 1) / 2N)) for the DCT-II recursion of the matrixing:
    // N = 32 at [0..15], 16 at [16..23], 8 at [24..27], 4 at [28..29], 2 at [30]
    float dct_scale[31];
    float window[512];                 // 32768 * D[i]
    // Output sample j of a block as the sum over taps q = 0..15, in order, of
    // tap[j][q] times x[source[j][q & 1]] of the block q blocks back: the
    // window entries 32768 D[32q + j] with the signs of the V symmetries.
    // source -1: V_16 = 0 (sample 16's even taps).
    float tap[32][16];
    int source[32][2];
};

const layer3_tables& get_layer3_tables();
const synthesis_tables& get_synthesis_tables();

extern const int sample_rate_hz[3][4];            // [mpeg_version][rate_index]
extern const int pretab[22];
