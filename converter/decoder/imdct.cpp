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
static void window_long(layer3_channel* c, int s, int block_type, const float* x)
{
    const float* w = get_layer3_tables().window_long[block_type & 3];
    float z[36];
    for (int j = 0; j < 9; ++j) {
        z[j] = x[j] * w[j];
        z[17 - j] = -x[j] * w[17 - j];
        z[18 + j] = x[9 + j] * w[18 + j];
        z[35 - j] = x[9 + j] * w[35 - j];
    }
    overlap_add(c, s, z);
}

// DCT-II of 9 values, X[m] = sum over k of w[k] cos(pi (2k + 1) m / 18);
// the cosines of k and 8 - k differ by (-1)^m, so the sums pair them.
static void dct2_9(const layer3_tables& t, const float* w, float* out)
{
    float sum[5], diff[4];
    for (int k = 0; k < 4; ++k) {
        sum[k] = w[k] + w[8 - k];
        diff[k] = w[k] - w[8 - k];
    }
    sum[4] = w[4];
    for (int m = 0; m < 9; m += 2) {
        const float* cs = t.dct9_cos[m];
        out[m] = sum[0] * cs[0] + sum[1] * cs[1] + sum[2] * cs[2] + sum[3] * cs[3] + sum[4] * cs[4];
    }
    for (int m = 1; m < 9; m += 2) {
        const float* cs = t.dct9_cos[m];
        out[m] = diff[0] * cs[0] + diff[1] * cs[1] + diff[2] * cs[2] + diff[3] * cs[3];
    }
}

// The long IMDCT through the DCT-IV of 18 inputs, y[n] = sum over k of
// X[k] cos(pi (2k + 1)(2n + 1) / 72): with w[k] = X[k] / (2 cos(pi (2k + 1) / 72))
// and W its DCT-II, y[n] = W[n] + W[n + 1] (W[18] = 0); W by Lee's step into
// two DCT-IIs of 9. The 18 distinct IMDCT outputs are x(i) = y[9 + i] and
// x(18 + i) = -y[8 - i] for i = 0..8.
void imdct_long(layer3_channel* c, int s, int block_type)
{
    const layer3_tables& t = get_layer3_tables();
    const float* in = c->lines + 18 * s;
    float w[18];
    for (int k = 0; k < 18; ++k) w[k] = in[k] * t.dct4_scale[k];
    float a[9], b[9];
    for (int k = 0; k < 9; ++k) {
        a[k] = w[k] + w[17 - k];
        b[k] = (w[k] - w[17 - k]) * t.dct18_scale[k];
    }
    float even[9], odd[9];
    dct2_9(t, a, even);
    dct2_9(t, b, odd);
    float W[19];
    for (int m = 0; m < 9; ++m) {
        W[2 * m] = even[m];
        W[2 * m + 1] = m < 8 ? odd[m] + odd[m + 1] : odd[m];
    }
    W[18] = 0.0f;
    float x[18];
    for (int i = 0; i < 9; ++i) {
        x[i] = W[9 + i] + W[10 + i];
        x[9 + i] = -(W[8 - i] + W[9 - i]);
    }
    window_long(c, s, block_type, x);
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
