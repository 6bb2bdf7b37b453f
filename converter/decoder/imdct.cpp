// Layer III hybrid filterbank: IMDCT of each subband, windowing and
// overlap-add, with the frequency inversion of odd time samples in odd
// subbands.
#include <cstring>

#include "decoder_internal.h"
#include "tables.h"

static void overlap_add(layer3_channel* c, int s, const float* z)
{
    const float sign = (s & 1) ? -1.0f : 1.0f;
    for (int i = 0; i < 18; ++i) {
        float v = z[i] + c->overlap[s][i];
        c->samples[i][s] = (i & 1) ? sign * v : v;
        c->overlap[s][i] = z[18 + i];
    }
}

// Of the 36 outputs only 18 are distinct: x(17 - i) = -x(i) for i = 0..8 and
// x(35 - i) = x(18 + i) for i = 0..8.
void imdct_long(layer3_channel* c, int s, int block_type)
{
    const layer3_tables& t = get_layer3_tables();
    const float* in = c->lines + 18 * s;
    const float* w = t.window_long[block_type & 3];
    float x[18] = {0.0f};
    for (int k = 0; k < 18; ++k) {
        const float* cs = t.imdct_long_cos[k];
        const float v = in[k];
        for (int n = 0; n < 18; ++n) x[n] += v * cs[n];
    }
    float z[36];
    for (int j = 0; j < 9; ++j) {
        z[j] = x[j] * w[j];
        z[17 - j] = -x[j] * w[17 - j];
        z[18 + j] = x[9 + j] * w[18 + j];
        z[35 - j] = x[9 + j] * w[35 - j];
    }
    overlap_add(c, s, z);
}

void imdct_short(layer3_channel* c, int s)
{
    const layer3_tables& t = get_layer3_tables();
    const float* in = c->lines + 18 * s;
    float z[36] = {0.0f};
    for (int w = 0; w < 3; ++w)
        for (int i = 0; i < 12; ++i) {
            const float* cs = t.imdct_short_cos[i];
            float sum = 0.0f;
            for (int k = 0; k < 6; ++k) sum += in[3 * k + w] * cs[k];
            z[6 + 6 * w + i] += sum * t.window_short[i];
        }
    overlap_add(c, s, z);
}

void imdct_tail(layer3_channel* c, int s)
{
    const float sign = (s & 1) ? -1.0f : 1.0f;
    for (int i = 0; i < 18; ++i) {
        float v = c->overlap[s][i];
        c->samples[i][s] = (i & 1) ? sign * v : v;
        c->overlap[s][i] = 0.0f;
    }
}

// Subbands above the last non-zero one (plus one, which receives the alias
// reduction's spill) only release their overlap. With down-sampling the
// subbands beyond the reduced band give zeros.
void hybrid_synthesis(layer3_channel* c, const granule_info* gi, int shift)
{
    const int kept = 32 >> shift;
    int n = 32 - c->zero_subbands + (c->zero_subbands > 0 ? 1 : 0);
    if (n > kept) n = kept;
    int s = 0;
    if (gi->window_switching_flag && gi->block_type == 2) {
        if (gi->mixed_block_flag)
            for (; s < 2 && s < kept; ++s) imdct_long(c, s, 0);
        for (; s < kept; ++s) imdct_short(c, s);
    } else {
        for (; s < n; ++s) imdct_long(c, s, gi->block_type);
        for (; s < kept; ++s) imdct_tail(c, s);
    }
    for (; s < 32; ++s) {
        for (int i = 0; i < 18; ++i) c->samples[i][s] = 0.0f;
        std::memset(c->overlap[s], 0, sizeof c->overlap[s]);
    }
}
