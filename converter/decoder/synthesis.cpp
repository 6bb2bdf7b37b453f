// Polyphase synthesis filterbank: matrixing of 32 subband samples into the
// V vector and windowing with the coefficients D of the synthesis window,
// scaled to the 16-bit range. Full rate rounds to nearest, down-sampled
// output keeps every 2nd or 4th sample, truncated.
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

// DCT-II of N values in place, X[m] = sum over k of x[k] cos(pi m (2k + 1) / 2N),
// by Lee's recursion: the half sums a[k] = x[k] + x[N-1-k] and the scaled
// half differences b[k] = (x[k] - x[N-1-k]) / (2 cos(pi (2k + 1) / 2N)) each
// go through a DCT of N/2; then X[2m] = A[m] and X[2m+1] = B[m] + B[m+1].
// scale holds the factors of N = 32, 16, 8, 4, 2 from offsets 0, 16, 24, 28, 30.
template <int N>
__attribute__((always_inline)) static inline void dct2(float* x, const float* scale)
{
    const int h = N / 2;
    const float* c = scale + (32 - N);
    float a[h], b[h];
    for (int k = 0; k < h; ++k) {
        a[k] = x[k] + x[N - 1 - k];
        b[k] = (x[k] - x[N - 1 - k]) * c[k];
    }
    dct2<h>(a, scale);
    dct2<h>(b, scale);
    for (int m = 0; m < h - 1; ++m) {
        x[2 * m] = a[m];
        x[2 * m + 1] = b[m] + b[m + 1];
    }
    x[N - 2] = a[h - 1];
    x[N - 1] = b[h - 1];
}

template <>
inline void dct2<1>(float*, const float*)
{
}

// V_i = sum over k of in[k] cos((16 + i)(2k + 1) pi / 64): V_i = X[16 + i]
// for i = 0..15, V_16 = 0, V_{32+j} = -X[16 - j] for j = 0..16, with X the
// DCT-II of the 32 inputs; the rest by V_{16+m} = -V_{16-m} and
// V_{48+m} = V_{48-m}.
static void dct32(const synthesis_tables& t, const float* in, float* v)
{
    float x[32];
    for (int k = 0; k < 32; ++k) x[k] = in[k];
    dct2<32>(x, t.dct_scale);
    for (int i = 0; i < 16; ++i) v[i] = x[16 + i];
    v[16] = 0.0f;
    for (int j = 0; j <= 16; ++j) v[32 + j] = -x[16 - j];
    for (int m = 1; m < 16; ++m) {
        v[16 + m] = -v[16 - m];
        v[48 + m] = v[48 - m];
    }
}

// Four floats or ints as one vector of the compiler (SSE2 on x86-64, NEON on
// arm64); each lane is rounded as the scalar operation would be.
typedef float float4 __attribute__((vector_size(16)));
typedef int32_t int4 __attribute__((vector_size(16)));

static inline float4 load4(const float* p)
{
    float4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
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
    // S_j = sum over i of V(age 2i)[j] D[64i + j] + V(age 2i+1)[32 + j] D[64i + 32 + j],
    // all 32 sums held in eight vectors of four
    float4 acc[8] = {};
    for (int i = 0; i < 8; ++i) {
        const float* va = st->v[(a + 2 * i) & 15];
        const float* vb = st->v[(a + 2 * i + 1) & 15] + 32;
        const float* wa = t.window + 64 * i;
        const float* wb = wa + 32;
#pragma GCC unroll 8
        for (int b = 0; b < 8; ++b) {
            acc[b] += load4(va + 4 * b) * load4(wa + 4 * b);
            acc[b] += load4(vb + 4 * b) * load4(wb + 4 * b);
        }
    }
    int16_t* out = st->output;
    if (st->shift == 0) {
        // clipped, then rounded half to even as lrintf does in the default
        // rounding mode: adding 1.5 x 2^23 leaves the integer in the low
        // mantissa bits
        const float4 high = {32767.0f, 32767.0f, 32767.0f, 32767.0f};
        const float4 low = {-32768.0f, -32768.0f, -32768.0f, -32768.0f};
        const float4 magic = {12582912.0f, 12582912.0f, 12582912.0f, 12582912.0f};
        for (int b = 0; b < 8; ++b) {
            float4 x = acc[b] > high ? high : acc[b];
            x = x < low ? low : x;
            const float4 shifted = x + magic;
            int4 bits;
            std::memcpy(&bits, &shifted, sizeof bits);
            for (int l = 0; l < 4; ++l, out += st->stride) *out = (int16_t)(bits[l] - 0x4B400000);
        }
    } else {
        float sum[32];
        std::memcpy(sum, acc, sizeof sum);
        for (int j = 0; j < 32; j += 1 << st->shift, out += st->stride) *out = truncate_reduced(sum[j]);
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
