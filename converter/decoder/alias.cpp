// Layer III alias reduction between neighbouring subbands. The butterflies
// of one line pair at every boundary are independent of one another, so
// neighbouring boundaries go through together, one per vector lane.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "alias.cpp"
#include "simd_targets.h"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "decoder_internal.h"
#include "tables.h"

HWY_BEFORE_NAMESPACE();
namespace alias_kernels {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// At boundary s (between subbands s - 1 and s), for i = 0..7: a = line
// 17 - i of subband s - 1, b = line i of subband s;
// a' = a cs[i] - b ca[i], b' = b cs[i] + a ca[i]. Boundaries 1..boundaries.
void AliasBoundaries(float (*lines)[32], int boundaries)
{
    const layer3_tables& t = get_layer3_tables();
    const hn::ScalableTag<float> d;
    const int lanes = (int)hn::Lanes(d);
    for (int i = 0; i < 8; ++i) {
        float* above = lines[17 - i];
        float* below = lines[i];
        const auto cs = hn::Set(d, t.cs[i]);
        const auto ca = hn::Set(d, t.ca[i]);
        for (int s = 1; s <= boundaries; s += lanes) {
            const auto a = hn::LoadU(d, above + s - 1);
            const auto b = hn::LoadU(d, below + s);
            const auto a2 = hn::Sub(hn::Mul(a, cs), hn::Mul(b, ca));
            const auto b2 = hn::Add(hn::Mul(b, cs), hn::Mul(a, ca));
            if (boundaries - s + 1 >= lanes) {
                hn::StoreU(a2, d, above + s - 1);
                hn::StoreU(b2, d, below + s);
            } else {
                const auto valid = hn::FirstN(d, (size_t)(boundaries - s + 1));
                hn::BlendedStore(a2, valid, d, above + s - 1);
                hn::BlendedStore(b2, valid, d, below + s);
            }
        }
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace alias_kernels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace alias_kernels {
HWY_EXPORT(AliasBoundaries);

static void dispatch_boundaries(float (*lines)[32], int boundaries)
{
    HWY_DYNAMIC_DISPATCH(AliasBoundaries)(lines, boundaries);
}
}  // namespace alias_kernels

void alias_reduce(layer3_channel* c, const granule_info* gi)
{
    int boundaries = 31;
    if (gi->window_switching_flag && gi->block_type == 2) {
        if (!gi->mixed_block_flag) return;
        boundaries = 1;
    }
    alias_kernels::dispatch_boundaries(c->lines, boundaries);
}
#endif  // HWY_ONCE
