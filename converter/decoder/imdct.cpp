// Layer III hybrid filterbank: IMDCT of each subband, windowing and
// overlap-add, with the frequency inversion of odd time samples in odd
// subbands.
//
// Neighbouring subbands go through together, one subband per vector lane
// (the lines, time samples and overlap are stored with the subbands side by
// side); every lane does the operations of the one-subband transform in the
// same order, so every SIMD target gives the same samples.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "imdct.cpp"
#include "simd_targets.h"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cstring>

#include "decoder_internal.h"
#include "tables.h"

HWY_BEFORE_NAMESPACE();
namespace imdct_kernels {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// +1 in even subbands, -1 in odd ones, for lanes from subband s on.
static const float subband_signs[17] = {1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1};

template <class D>
HWY_INLINE hn::Vec<D> SubbandSign(D d, int s)
{
    return hn::LoadU(d, subband_signs + (s & 1));
}

// DCT-II of 9 values, X[m] = sum over k of w[k] cos(pi (2k + 1) m / 18);
// the cosines of k and 8 - k differ by (-1)^m, so the sums pair them.
template <class D, class V>
HWY_INLINE void Dct9(D d, const layer3_tables& t, const V* w, V* out)
{
    V sum[5], diff[4];
#pragma GCC unroll 4
    for (int k = 0; k < 4; ++k) {
        sum[k] = hn::Add(w[k], w[8 - k]);
        diff[k] = hn::Sub(w[k], w[8 - k]);
    }
    sum[4] = w[4];
#pragma GCC unroll 5
    for (int m = 0; m < 9; m += 2) {
        const float* cs = t.dct9_cos[m];
        V v = hn::Mul(sum[0], hn::Set(d, cs[0]));
        v = hn::Add(v, hn::Mul(sum[1], hn::Set(d, cs[1])));
        v = hn::Add(v, hn::Mul(sum[2], hn::Set(d, cs[2])));
        v = hn::Add(v, hn::Mul(sum[3], hn::Set(d, cs[3])));
        out[m] = hn::Add(v, hn::Mul(sum[4], hn::Set(d, cs[4])));
    }
#pragma GCC unroll 4
    for (int m = 1; m < 9; m += 2) {
        const float* cs = t.dct9_cos[m];
        V v = hn::Mul(diff[0], hn::Set(d, cs[0]));
        v = hn::Add(v, hn::Mul(diff[1], hn::Set(d, cs[1])));
        v = hn::Add(v, hn::Mul(diff[2], hn::Set(d, cs[2])));
        out[m] = hn::Add(v, hn::Mul(diff[3], hn::Set(d, cs[3])));
    }
}

// The long IMDCT through the DCT-IV of 18 inputs, y[n] = sum over k of
// X[k] cos(pi (2k + 1)(2n + 1) / 72): with w[k] = X[k] / (2 cos(pi (2k + 1) / 72))
// and W its DCT-II, y[n] = W[n] + W[n + 1] (W[18] = 0); W by Lee's step into
// two DCT-IIs of 9. The 18 distinct IMDCT outputs are x(i) = y[9 + i] and
// x(18 + i) = -y[8 - i] for i = 0..8, and x(17 - i) = -x(i),
// x(35 - i) = x(18 + i). z: the 36 windowed outputs.
template <class D, class V>
HWY_INLINE void LongBlock(D d, const layer3_tables& t, const float* lines, const float* window, V* z)
{
    V w[18];
#pragma GCC unroll 18
    for (int k = 0; k < 18; ++k) w[k] = hn::Mul(hn::LoadU(d, lines + 32 * k), hn::Set(d, t.dct4_scale[k]));
    V a[9], b[9];
#pragma GCC unroll 9
    for (int k = 0; k < 9; ++k) {
        a[k] = hn::Add(w[k], w[17 - k]);
        b[k] = hn::Mul(hn::Sub(w[k], w[17 - k]), hn::Set(d, t.dct18_scale[k]));
    }
    V even[9], odd[9];
    Dct9(d, t, a, even);
    Dct9(d, t, b, odd);
    V W[19];
#pragma GCC unroll 9
    for (int m = 0; m < 9; ++m) {
        W[2 * m] = even[m];
        W[2 * m + 1] = m < 8 ? hn::Add(odd[m], odd[m + 1]) : odd[m];
    }
    W[18] = hn::Zero(d);
#pragma GCC unroll 9
    for (int i = 0; i < 9; ++i) {
        const V x = hn::Add(W[9 + i], W[10 + i]);
        const V x2 = hn::Neg(hn::Add(W[8 - i], W[9 - i]));
        z[i] = hn::Mul(x, hn::Set(d, window[i]));
        z[17 - i] = hn::Mul(hn::Neg(x), hn::Set(d, window[17 - i]));
        z[18 + i] = hn::Mul(x2, hn::Set(d, window[18 + i]));
        z[35 - i] = hn::Mul(x2, hn::Set(d, window[35 - i]));
    }
}

// The three short IMDCTs, windowed, at 6 + 6w within the 36 outputs.
template <class D, class V>
HWY_INLINE void ShortBlock(D d, const layer3_tables& t, const float* lines, V* z)
{
    V in[18];
#pragma GCC unroll 18
    for (int k = 0; k < 18; ++k) in[k] = hn::LoadU(d, lines + 32 * k);
#pragma GCC unroll 36
    for (int i = 0; i < 36; ++i) z[i] = hn::Zero(d);
    for (int w = 0; w < 3; ++w)
#pragma GCC unroll 12
        for (int i = 0; i < 12; ++i) {
            const float* cs = t.imdct_short_cos[i];
            V sum = hn::Zero(d);
#pragma GCC unroll 6
            for (int k = 0; k < 6; ++k) sum = hn::Add(sum, hn::Mul(in[3 * k + w], hn::Set(d, cs[k])));
            z[6 + 6 * w + i] = hn::Add(z[6 + 6 * w + i], hn::Mul(sum, hn::Set(d, t.window_short[i])));
        }
}

// Time samples = first half + overlap (odd samples negated in odd
// subbands); the second half becomes the overlap.
template <class D, class V>
HWY_INLINE void OverlapAdd(D d, const V* z, V sign, float* overlap, float* samples)
{
#pragma GCC unroll 18
    for (int i = 0; i < 18; ++i) {
        V v = hn::Add(z[i], hn::LoadU(d, overlap + 32 * i));
        if (i & 1) v = hn::Mul(sign, v);
        hn::StoreU(v, d, samples + 32 * i);
        hn::StoreU(z[18 + i], d, overlap + 32 * i);
    }
}

// The groups that hold subbands 0 and 1 of a mixed start or stop block:
// those two take the normal window, the others the block type's. Apart from
// the loop below so that the common case keeps its code. The next group.
HWY_NOINLINE int MixedLongGroups(layer3_channel* c, int first_row, int block_type, int transformed)
{
    const layer3_tables& t = get_layer3_tables();
    const hn::ScalableTag<float> d;
    using V = hn::Vec<decltype(d)>;
    const int lanes = (int)hn::Lanes(d);
    int s0 = 0;
    for (; s0 < 2 && s0 < transformed; s0 += lanes) {
        V z[36], z_normal[36];
        LongBlock(d, t, &c->lines[0][s0], t.window_long[block_type & 3], z);
        LongBlock(d, t, &c->lines[0][s0], t.window_long[0], z_normal);
        const auto normal_lanes = hn::FirstN(d, (size_t)(2 - s0));
#pragma GCC unroll 36
        for (int i = 0; i < 36; ++i) z[i] = hn::IfThenElse(normal_lanes, z_normal[i], z[i]);
        OverlapAdd(d, z, SubbandSign(d, s0), &c->overlap[0][s0], &c->samples[first_row][s0]);
    }
    return s0;
}

// Subbands [0, transformed) by their transform, rounded up to whole groups
// (the extra subbands hold zero lines, so they come out as the tail does);
// whole groups from there up to `tailed` release their overlap only.
void HybridGroups(layer3_channel* c, int first_row, int block_type, int short_blocks, int mixed, int transformed,
                  int tailed)
{
    const layer3_tables& t = get_layer3_tables();
    const hn::ScalableTag<float> d;
    using V = hn::Vec<decltype(d)>;
    const int lanes = (int)hn::Lanes(d);
    int s0 = mixed && !short_blocks ? MixedLongGroups(c, first_row, block_type, transformed) : 0;
    for (; s0 < transformed; s0 += lanes) {
        V z[36];
        if (!short_blocks) {
            LongBlock(d, t, &c->lines[0][s0], t.window_long[block_type & 3], z);
        } else {
            ShortBlock(d, t, &c->lines[0][s0], z);
            if (mixed && s0 < 2) {
                // subbands 0 and 1 of a mixed block are long, block type 0
                V z_long[36];
                LongBlock(d, t, &c->lines[0][s0], t.window_long[0], z_long);
                const auto long_lanes = hn::FirstN(d, (size_t)(2 - s0));
#pragma GCC unroll 36
                for (int i = 0; i < 36; ++i) z[i] = hn::IfThenElse(long_lanes, z_long[i], z[i]);
            }
        }
        OverlapAdd(d, z, SubbandSign(d, s0), &c->overlap[0][s0], &c->samples[first_row][s0]);
    }
    for (; s0 < tailed; s0 += lanes) {
        const V sign = SubbandSign(d, s0);
        for (int i = 0; i < 18; ++i) {
            V v = hn::LoadU(d, &c->overlap[i][s0]);
            if (i & 1) v = hn::Mul(sign, v);
            hn::StoreU(v, d, &c->samples[first_row + i][s0]);
            hn::StoreU(hn::Zero(d), d, &c->overlap[i][s0]);
        }
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace imdct_kernels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace imdct_kernels {
HWY_EXPORT(HybridGroups);

static void dispatch_groups(layer3_channel* c, int first_row, int block_type, int short_blocks, int mixed,
                            int transformed, int tailed)
{
    HWY_DYNAMIC_DISPATCH(HybridGroups)(c, first_row, block_type, short_blocks, mixed, transformed, tailed);
}
}  // namespace imdct_kernels

// Subbands above the last non-zero one (plus one, which receives the alias
// reduction's spill) only release their overlap. With down-sampling the
// subbands beyond the reduced band give zeros.
void hybrid_synthesis(layer3_channel* c, const granule_info* gi, int shift, int gr)
{
    const int kept = 32 >> shift;
    const int short_blocks = gi->window_switching_flag && gi->block_type == 2;
    int n = 32 - c->zero_subbands + (c->zero_subbands > 0 ? 1 : 0);
    if (n > kept || short_blocks) n = kept;
    // mixed blocks: subbands 0 and 1 long with the normal window
    const int mixed = gi->window_switching_flag && gi->mixed_block_flag;
    imdct_kernels::dispatch_groups(c, 18 * gr, gi->block_type, short_blocks, mixed, n, kept);
    if (kept < 32)
        for (int i = 0; i < 18; ++i) {
            std::memset(&c->samples[18 * gr + i][kept], 0, (32 - kept) * sizeof(float));
            std::memset(&c->overlap[i][kept], 0, (32 - kept) * sizeof(float));
        }
}
#endif  // HWY_ONCE
