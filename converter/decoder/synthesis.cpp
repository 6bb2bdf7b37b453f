// Polyphase synthesis filterbank: matrixing of 32 subband samples into the
// V vector and windowing with the coefficients D of the synthesis window,
// scaled to the 16-bit range. Full rate rounds to nearest, down-sampled
// output keeps every 2nd or 4th sample, truncated.
#include <cmath>
#include <cstring>
#include <new>

#include "decoder.h"
#include "tables.h"

synth_state* synth_create()
{
    synth_state* st = new (std::nothrow) synth_state;
    if (!st) return nullptr;
    st->gains = nullptr;
    st->shift = 0;
    st->output = nullptr;
    st->stride = 1;
    std::memset(st->input, 0, sizeof st->input);
    synth_reset(st);
    return st;
}

void synth_free(synth_state* st)
{
    delete st;
}

void synth_reset(synth_state* st)
{
    std::memset(st->v, 0, sizeof st->v);
    st->column = 0;
}

static void apply_equalizer(synth_state* st)
{
    for (int k = 0; k < 32; ++k) st->input[k] *= st->gains[k];
}

// V_0..V_16 and V_32..V_48 by the matrixing sum; the rest by
// V_{16+m} = -V_{16-m} and V_{48+m} = V_{48-m}. The cosine of input 31 - k
// is (-1)^i times that of input k, so each sum runs over 16 pairs: sums of
// the pair for even i, differences for odd i.
static void dct32(const synthesis_tables& t, const float* in, float* v)
{
    float even[18] = {0.0f}, odd[16] = {0.0f};
    for (int k = 0; k < 16; ++k) {
        const float a = in[k] + in[31 - k];
        const float b = in[k] - in[31 - k];
        const float* me = t.matrix_even[k];
        const float* mo = t.matrix_odd[k];
        for (int r = 0; r < 18; ++r) even[r] += me[r] * a;
        for (int r = 0; r < 16; ++r) odd[r] += mo[r] * b;
    }
    for (int r = 0; r < 9; ++r) {
        v[2 * r] = even[r];
        v[32 + 2 * r] = even[9 + r];
    }
    for (int r = 0; r < 8; ++r) {
        v[2 * r + 1] = odd[r];
        v[33 + 2 * r] = odd[8 + r];
    }
    v[16] = 0.0f;
    for (int m = 1; m < 16; ++m) {
        v[16 + m] = -v[16 - m];
        v[48 + m] = v[48 - m];
    }
}

static inline int16_t round_full(float x)
{
    if (x > 32767.0f) x = 32767.0f;
    if (x < -32768.0f) x = -32768.0f;
    return (int16_t)std::lrintf(x);
}

static inline int16_t truncate_reduced(float x)
{
    if (x > 32767.0f) x = 32767.0f;
    if (x < -32768.0f) x = -32768.0f;
    return (int16_t)(int)x;
}

void synth_block(synth_state* st)
{
    const synthesis_tables& t = get_synthesis_tables();
    if (st->gains) apply_equalizer(st);
    const int a = st->column;
    dct32(t, st->input, st->v[a]);
    // S_j = sum over i of V(age 2i)[j] D[64i + j] + V(age 2i+1)[32 + j] D[64i + 32 + j]
    float sum[32] = {0.0f};
    for (int i = 0; i < 8; ++i) {
        const float* va = st->v[(a + 2 * i) & 15];
        const float* vb = st->v[(a + 2 * i + 1) & 15] + 32;
        const float* wa = t.window + 64 * i;
        const float* wb = wa + 32;
        for (int j = 0; j < 32; ++j) {
            sum[j] += va[j] * wa[j];
            sum[j] += vb[j] * wb[j];
        }
    }
    const int step = 1 << st->shift;
    int16_t* out = st->output;
    for (int j = 0; j < 32; j += step) {
        *out = st->shift ? truncate_reduced(sum[j]) : round_full(sum[j]);
        out += st->stride;
    }
    st->output = out;
    st->column = (a + 15) & 15;
}

void silent_block(synth_state* st)
{
    int16_t* out = st->output;
    for (int j = 0; j < (32 >> st->shift); ++j) {
        *out = 0;
        out += st->stride;
    }
    st->output = out;
}
