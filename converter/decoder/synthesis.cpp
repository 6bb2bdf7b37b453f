// Polyphase synthesis filterbank: matrixing of 32 subband samples into the
// V vector and windowing with the coefficients D of the synthesis window,
// scaled to the 16-bit range. Full rate rounds to nearest, down-sampled
// output keeps every 2nd or 4th sample, truncated.
//
// The blocks of one call go through together, one block per vector lane:
// the matrixing DCT of neighbouring blocks at once, then each output sample
// of neighbouring blocks as one sum over the DCT outputs of the 16 blocks
// up to them. Every lane does the operations of the one-block filter in the
// same order, so every SIMD target gives the same samples.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "synthesis.cpp"
#include "simd_targets.h"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cstring>
#include <new>

#include "decoder.h"
#include "tables.h"

HWY_BEFORE_NAMESPACE();
namespace synthesis_kernels {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// DCT-II of N values in place, X[m] = sum over k of x[k] cos(pi m (2k + 1) / 2N),
// by Lee's recursion: the half sums a[k] = x[k] + x[N-1-k] and the scaled
// half differences b[k] = (x[k] - x[N-1-k]) / (2 cos(pi (2k + 1) / 2N)) each
// go through a DCT of N/2; then X[2m] = A[m] and X[2m+1] = B[m] + B[m+1].
// scale holds the factors of N = 32, 16, 8, 4, 2 from offsets 0, 16, 24, 28, 30.
template <int N, class D, class V>
HWY_INLINE void Dct2(D d, V* x, const float* scale)
{
    if constexpr (N > 1) {
        constexpr int h = N / 2;
        const float* c = scale + (32 - N);
        V a[h], b[h];
#pragma GCC unroll 16
        for (int k = 0; k < h; ++k) {
            a[k] = hn::Add(x[k], x[N - 1 - k]);
            b[k] = hn::Mul(hn::Sub(x[k], x[N - 1 - k]), hn::Set(d, c[k]));
        }
        Dct2<h>(d, a, scale);
        Dct2<h>(d, b, scale);
#pragma GCC unroll 16
        for (int m = 0; m < h - 1; ++m) {
            x[2 * m] = a[m];
            x[2 * m + 1] = hn::Add(b[m], b[m + 1]);
        }
        x[N - 2] = a[h - 1];
        x[N - 1] = b[h - 1];
    }
}

// The 16-bit samples of the sums s: clipped, then rounded half to even at
// full rate (adding 1.5 x 2^23 leaves the integer in the low mantissa
// bits) or truncated toward zero when down-sampling.
template <class D, class V>
HWY_INLINE void StoreSamples(D d, V s, bool round, int16_t* to)
{
    const hn::RebindToSigned<D> di;
    const hn::Rebind<int16_t, D> d16;
    s = hn::Min(hn::Max(s, hn::Set(d, -32768.0f)), hn::Set(d, 32767.0f));
    hn::Vec<decltype(di)> n;
    if (round) {
        n = hn::Sub(hn::BitCast(di, hn::Add(s, hn::Set(d, 12582912.0f))), hn::Set(di, 0x4B400000));
    } else {
        n = hn::ConvertTo(di, s);
    }
    hn::StoreU(hn::DemoteTo(d16, n), d16, to);
}

// in[k][b] = rows[b][k] for the blocks b < count and subbands k < limit,
// by 4 x 4 tiles (so up to the next multiple of 4 of the limit).
HWY_INLINE void Transpose(const float (*rows)[32], int count, int limit, float (*in)[SYNTH_SPAN - SYNTH_PAST])
{
    int b = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::Full128<float> d4;
    for (; b + 4 <= count; b += 4)
        for (int k = 0; k < limit; k += 4) {
            const auto r0 = hn::LoadU(d4, &rows[b][k]);
            const auto r1 = hn::LoadU(d4, &rows[b + 1][k]);
            const auto r2 = hn::LoadU(d4, &rows[b + 2][k]);
            const auto r3 = hn::LoadU(d4, &rows[b + 3][k]);
            const auto lo01 = hn::InterleaveLower(d4, r0, r1);
            const auto lo23 = hn::InterleaveLower(d4, r2, r3);
            const auto hi01 = hn::InterleaveUpper(d4, r0, r1);
            const auto hi23 = hn::InterleaveUpper(d4, r2, r3);
            hn::Store(hn::ConcatLowerLower(d4, lo23, lo01), d4, &in[k][b]);
            hn::Store(hn::ConcatUpperUpper(d4, lo23, lo01), d4, &in[k + 1][b]);
            hn::Store(hn::ConcatLowerLower(d4, hi23, hi01), d4, &in[k + 2][b]);
            hn::Store(hn::ConcatUpperUpper(d4, hi23, hi01), d4, &in[k + 3][b]);
        }
#endif
    for (; b < count; ++b)
        for (int k = 0; k < limit; ++k) in[k][b] = rows[b][k];
}

const int SYNTH_COLUMNS = SYNTH_SPAN - SYNTH_PAST;

// The matrixing DCT of the blocks from b0 on, one per lane of d.
template <class D>
HWY_INLINE void DctGroup(D d, const synthesis_tables& t, const float (*in)[SYNTH_COLUMNS], int b0, synth_state* st)
{
    hn::Vec<D> x[32];
#pragma GCC unroll 32
    for (int k = 0; k < 32; ++k) x[k] = hn::LoadU(d, &in[k][b0]);
    Dct2<32>(d, x, t.dct_scale);
#pragma GCC unroll 32
    for (int m = 0; m < 32; ++m) hn::StoreU(x[m], d, &st->x[m][SYNTH_PAST + b0]);
}

// Sample j, and its partner 32 - j when there is one, of the blocks from b0
// on, one per lane of d: the sums over the taps in order.
template <class D>
HWY_INLINE void WindowGroup(D d, const synthesis_tables& t, const synth_state* st, int j, int partner, int b0,
                            int16_t (*pcm)[SYNTH_COLUMNS])
{
    using V = hn::Vec<D>;
    const float* even = t.source[j][0] >= 0 ? st->x[t.source[j][0]] + SYNTH_PAST + b0 : nullptr;
    const float* odd = st->x[t.source[j][1]] + SYNTH_PAST + b0;
    const float* tap = t.tap[j];
    const float* tap2 = t.tap[partner < 0 ? j : partner];
    V s = hn::Zero(d), s2 = hn::Zero(d);
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i) {
        if (even) {
            const V v = hn::LoadU(d, even - 2 * i);
            s = hn::Add(s, hn::Mul(v, hn::Set(d, tap[2 * i])));
            s2 = hn::Add(s2, hn::Mul(v, hn::Set(d, tap2[2 * i])));
        }
        const V v = hn::LoadU(d, odd - 2 * i - 1);
        s = hn::Add(s, hn::Mul(v, hn::Set(d, tap[2 * i + 1])));
        s2 = hn::Add(s2, hn::Mul(v, hn::Set(d, tap2[2 * i + 1])));
    }
    StoreSamples(d, s, st->shift == 0, &pcm[j >> st->shift][b0]);
    if (partner >= 0) StoreSamples(d, s2, st->shift == 0, &pcm[partner >> st->shift][b0]);
}

// The samples of `count` blocks through the filter of st: pcm[n][b] is
// output sample n of block b. Whole vectors take the blocks, and vectors of
// (at most) four the blocks that remain.
HWY_INLINE void Filter(synth_state* st, const float (*rows)[32], const float (*other)[32], int count, int limit,
                       const float* gains, int16_t (*pcm)[SYNTH_COLUMNS])
{
    const synthesis_tables& t = get_synthesis_tables();
    const hn::ScalableTag<float> d;
    const hn::CappedTag<float, 4> d4;
    const int lanes = (int)hn::Lanes(d), lanes4 = (int)hn::Lanes(d4);
    const int whole = count / lanes * lanes;
    const int padded = whole + (count - whole + lanes4 - 1) / lanes4 * lanes4;

    // 1. the blocks by subband, zeros above the limit and past the last block
    alignas(64) float mixed[SYNTH_MAX_BLOCKS][32];
    if (other || gains) {
        for (int b = 0; b < count; ++b)
            for (int k = 0; k < 32; ++k) {
                const float v = other ? (rows[b][k] + other[b][k]) * 0.5f : rows[b][k];
                mixed[b][k] = gains ? v * gains[k] : v;
            }
        rows = mixed;
    }
    alignas(64) float in[32][SYNTH_COLUMNS];
    Transpose(rows, count, limit, in);
    for (int k = 0; k < 32; ++k)
        for (int b = k < limit ? count : 0; b < padded; ++b) in[k][b] = 0.0f;

    // 2. the matrixing DCT of each group of blocks
    for (int b0 = 0; b0 < whole; b0 += lanes) DctGroup(d, t, in, b0, st);
    for (int b0 = whole; b0 < padded; b0 += lanes4) DctGroup(d4, t, in, b0, st);

    // 3. the windowed sums; sample j and sample 32 - j read the same two DCT
    // outputs, so they are summed together
    for (int j = 0; j <= 16; j += 1 << st->shift) {
        const int partner = (j == 0 || j == 16) ? -1 : 32 - j;
        for (int b0 = 0; b0 < whole; b0 += lanes) WindowGroup(d, t, st, j, partner, b0, pcm);
        for (int b0 = whole; b0 < padded; b0 += lanes4) WindowGroup(d4, t, st, j, partner, b0, pcm);
    }

    // 4. the last 15 blocks stay for the next call
    for (int m = 0; m < 32; ++m)
        std::memmove(&st->x[m][SYNTH_PAST - 15], &st->x[m][SYNTH_PAST + count - 15], 15 * sizeof(float));
}

#if HWY_TARGET != HWY_SCALAR
// Eight blocks b0.. of pcm rows n0..n0 + 7: t[i] = samples n0..n0 + 7 of
// block b0 + i.
template <class D16>
HWY_INLINE void TransposeTile(D16 d16, const int16_t (*pcm)[SYNTH_COLUMNS], int n0, int b0, hn::Vec<D16>* t)
{
    const hn::Repartition<int32_t, D16> d32;
    const hn::Repartition<int64_t, D16> d64;
    hn::Vec<D16> r[8];
    for (int i = 0; i < 8; ++i) r[i] = hn::LoadU(d16, &pcm[n0 + i][b0]);
    hn::Vec<decltype(d32)> pair[8], quad[8];
    for (int i = 0; i < 4; ++i) {
        pair[2 * i] = hn::BitCast(d32, hn::InterleaveLower(d16, r[2 * i], r[2 * i + 1]));
        pair[2 * i + 1] = hn::BitCast(d32, hn::InterleaveUpper(d16, r[2 * i], r[2 * i + 1]));
    }
    // pair[2i]: rows 2i, 2i+1 of blocks 0..3; pair[2i+1]: of blocks 4..7
    for (int h = 0; h < 2; ++h)
        for (int g = 0; g < 2; ++g) {
            const auto lo = pair[4 * g + h], hi = pair[4 * g + 2 + h];
            quad[4 * h + 2 * g] = hn::BitCast(d32, hn::InterleaveLower(d32, lo, hi));
            quad[4 * h + 2 * g + 1] = hn::BitCast(d32, hn::InterleaveUpper(d32, lo, hi));
        }
    // quad[4h + 2g + u]: rows 4g..4g+3 of blocks 4h + 2u, 4h + 2u + 1
    for (int h = 0; h < 2; ++h)
        for (int u = 0; u < 2; ++u) {
            const auto lo = hn::BitCast(d64, quad[4 * h + u]), hi = hn::BitCast(d64, quad[4 * h + 2 + u]);
            t[4 * h + 2 * u] = hn::BitCast(d16, hn::InterleaveLower(d64, lo, hi));
            t[4 * h + 2 * u + 1] = hn::BitCast(d16, hn::InterleaveUpper(d64, lo, hi));
        }
}
#endif

// The samples of pcm block by block from out, `stride` apart.
HWY_INLINE int16_t* WriteSamples(const int16_t (*pcm)[SYNTH_COLUMNS], int count, int outputs, int16_t* out,
                                 int stride)
{
    int b = 0;
#if HWY_TARGET != HWY_SCALAR
    if (stride == 1) {
        const hn::Full128<int16_t> d16;
        for (; b + 8 <= count; b += 8, out += 8 * outputs)
            for (int n0 = 0; n0 < outputs; n0 += 8) {
                hn::Vec<decltype(d16)> t[8];
                TransposeTile(d16, pcm, n0, b, t);
                for (int i = 0; i < 8; ++i) hn::StoreU(t[i], d16, out + i * outputs + n0);
            }
    }
#endif
    for (; b < count; ++b)
        for (int n = 0; n < outputs; ++n, out += stride) *out = pcm[n][b];
    return out;
}

// The samples of two filters interleaved, left first.
HWY_INLINE int16_t* WritePair(const int16_t (*left)[SYNTH_COLUMNS], const int16_t (*right)[SYNTH_COLUMNS], int count,
                              int outputs, int16_t* out)
{
    int b = 0;
#if HWY_TARGET != HWY_SCALAR
    const hn::Full128<int16_t> d16;
    for (; b + 8 <= count; b += 8, out += 16 * outputs)
        for (int n0 = 0; n0 < outputs; n0 += 8) {
            hn::Vec<decltype(d16)> l[8], r[8];
            TransposeTile(d16, left, n0, b, l);
            TransposeTile(d16, right, n0, b, r);
            for (int i = 0; i < 8; ++i) {
                int16_t* to = out + 2 * (i * outputs + n0);
                hn::StoreU(hn::InterleaveLower(d16, l[i], r[i]), d16, to);
                hn::StoreU(hn::InterleaveUpper(d16, l[i], r[i]), d16, to + 8);
            }
        }
#endif
    for (; b < count; ++b)
        for (int n = 0; n < outputs; ++n, out += 2) {
            out[0] = left[n][b];
            out[1] = right[n][b];
        }
    return out;
}

void SynthRows(synth_state* st, const float (*rows)[32], const float (*other)[32], int count, int limit,
               const float* gains)
{
    alignas(64) int16_t pcm[32][SYNTH_COLUMNS];
    Filter(st, rows, other, count, limit, gains, pcm);
    st->output = WriteSamples(pcm, count, 32 >> st->shift, st->output, st->stride);
}

// Two filters at the same shift whose samples interleave from left->output.
void SynthPair(synth_state* left, synth_state* right, const float (*left_rows)[32], const float (*right_rows)[32],
               int count, int limit)
{
    alignas(64) int16_t pcm[2][32][SYNTH_COLUMNS];
    Filter(left, left_rows, nullptr, count, limit, left->gains, pcm[0]);
    Filter(right, right_rows, nullptr, count, limit, right->gains, pcm[1]);
    int16_t* end = WritePair(pcm[0], pcm[1], count, 32 >> left->shift, left->output);
    left->output = end;
    right->output = end + 1;
}

}  // namespace HWY_NAMESPACE
}  // namespace synthesis_kernels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace synthesis_kernels {
HWY_EXPORT(SynthRows);
HWY_EXPORT(SynthPair);

static void dispatch_rows(synth_state* st, const float (*rows)[32], const float (*other)[32], int count, int limit,
                          const float* gains)
{
    HWY_DYNAMIC_DISPATCH(SynthRows)(st, rows, other, count, limit, gains);
}

static void dispatch_pair(synth_state* left, synth_state* right, const float (*left_rows)[32],
                          const float (*right_rows)[32], int count, int limit)
{
    HWY_DYNAMIC_DISPATCH(SynthPair)(left, right, left_rows, right_rows, count, limit);
}
}  // namespace synthesis_kernels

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
    std::memset(st->x, 0, sizeof st->x);
}

void synth_copy_history(synth_state* to, const synth_state* from)
{
    std::memcpy(to->x, from->x, sizeof to->x);
}

void synth_rows(synth_state* st, const float (*rows)[32], const float (*other)[32], int count, int limit)
{
    if (limit > 32) limit = 32;
    if (limit < 0) limit = 0;
    while (count > 0) {
        const int n = count < SYNTH_MAX_BLOCKS ? count : SYNTH_MAX_BLOCKS;
        synthesis_kernels::dispatch_rows(st, rows, other, n, limit, st->gains);
        rows += n;
        if (other) other += n;
        count -= n;
    }
}

void synth_rows_pair(synth_state* left, synth_state* right, const float (*left_rows)[32],
                     const float (*right_rows)[32], int count, int limit)
{
    if (left->stride != 2 || right->stride != 2 || right->output != left->output + 1 || left->shift != right->shift) {
        synth_rows(left, left_rows, nullptr, count, limit);
        synth_rows(right, right_rows, nullptr, count, limit);
        return;
    }
    if (limit > 32) limit = 32;
    if (limit < 0) limit = 0;
    while (count > 0) {
        const int n = count < SYNTH_MAX_BLOCKS ? count : SYNTH_MAX_BLOCKS;
        synthesis_kernels::dispatch_pair(left, right, left_rows, right_rows, n, limit);
        left_rows += n;
        right_rows += n;
        count -= n;
    }
}

void synth_channels(synth_state* left, synth_state* right, const float (*ch0)[32], const float (*ch1)[32], int count,
                    int limit)
{
    if (left && left == right) {
        synth_rows(left, ch0, ch1, count, limit);
    } else if (left && right) {
        synth_rows_pair(left, right, ch0, ch1, count, limit);
    } else {
        if (left) synth_rows(left, ch0, nullptr, count, limit);
        if (right) synth_rows(right, ch1, nullptr, count, limit);
    }
}

void synth_block(synth_state* st)
{
    if (st->gains)
        for (int k = 0; k < 32; ++k) st->input[k] *= st->gains[k];
    synthesis_kernels::dispatch_rows(st, &st->input, nullptr, 1, 32, nullptr);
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
#endif  // HWY_ONCE
