// Layer III stereo: mode flags, mid/side, and intensity stereo above the
// right channel's last non-zero line.
#include "decoder_internal.h"
#include "tables.h"

void set_stereo_flags(layer_state* ls)
{
    layer3_state* l3 = &ls->l3;
    l3->granules = ls->header.mpeg_version == 1 ? 2 : 1;
    if (ls->header.mode == 1) {
        l3->intensity = ls->header.mode_extension & 1;
        l3->mid_side = (ls->header.mode_extension >> 1) & 1;
    } else {
        l3->intensity = 0;
        l3->mid_side = 0;
    }
    l3->mid_side_steps = l3->mid_side && !l3->intensity ? 2 : 0;
}

static void share_zero_subbands(layer_state* ls)
{
    int z0 = ls->l3.channel[0].zero_subbands, z1 = ls->l3.channel[1].zero_subbands;
    int z = z0 < z1 ? z0 : z1;
    ls->l3.channel[0].zero_subbands = z;
    ls->l3.channel[1].zero_subbands = z;
}

// The 2^(-1/2) of mid/side was applied in the requantisation.
void mid_side_stereo(layer_state* ls)
{
    float* m = &ls->l3.channel[0].lines[0][0];
    float* s = &ls->l3.channel[1].lines[0][0];
    for (int i = 0; i < 576; ++i) {
        float a = m[i], b = s[i];
        m[i] = a + b;
        s[i] = a - b;
    }
    share_zero_subbands(ls);
}

static bool segment_nonzero(const float* lines, const band_segment& seg)
{
    for (int k = 0; k < seg.count; ++k)
        if (lines[line_slot(seg.position + k * seg.step)] != 0.0f) return true;
    return false;
}

// Mid/side of one band segment, with its 2^(-1/2).
static void mid_side_segment(float* m, float* s, const band_segment& seg)
{
    const float root_half = 0.70710678118654752f;
    for (int k = 0; k < seg.count; ++k) {
        const int i = line_slot(seg.position + k * seg.step);
        const float a = m[i], b = s[i];
        m[i] = (a + b) * root_half;
        s[i] = (a - b) * root_half;
    }
}

// Left and right from the left line x: x * factors[0] and x * factors[1].
static void intensity_segment(float* left, float* right, const band_segment& seg, const float* factors)
{
    for (int k = 0; k < seg.count; ++k) {
        const int i = line_slot(seg.position + k * seg.step);
        const float x = left[i];
        left[i] = x * factors[0];
        right[i] = x * factors[1];
    }
}

// The (left, right) factors of the left line in a band of the intensity
// region (window -1: a long band), or null when the band's position is
// illegal: MPEG-1 7 and above, MPEG-2/2.5 the largest value of its slen.
// The top band has no scalefactor of its own: it takes the position of the
// band below, in MPEG-2/2.5 only when that band lies in the intensity region
// too (`below_coded`), and position 0 otherwise.
static const float* intensity_factors(const layer_state* ls, const granule_info* right, int band, int window,
                                      bool below_coded)
{
    const layer3_tables& t = get_layer3_tables();
    const int top = window < 0 ? 21 : 12;
    if (band == top) {
        if (ls->header.mpeg_version != 1 && !below_coded) return t.intensity_lsf[0][0];
        band = top - 1;
    }
    const int position = window < 0 ? right->scalefac_l[band] : right->scalefac_s[band][window];
    if (ls->header.mpeg_version == 1) return position < 7 ? t.intensity[position] : nullptr;
    const int illegal = window < 0 ? right->illegal_l[band] : right->illegal_s[band];
    if (position >= illegal) return nullptr;
    return t.intensity_lsf[right->scalefac_compress & 1][position & 31];
}

void intensity_stereo(layer_state* ls, int gr)
{
    layer3_state* l3 = &ls->l3;
    const granule_info* right = &l3->granule[gr][1];
    const int kind = block_kind_of(right);
    const int row = band_table_row(&ls->header);
    band_segment seg[MAX_BAND_SEGMENTS];
    const int segments = band_layout(row, kind, seg);
    const int long_bands = walk_long_bands(row, kind);
    const int first_short = kind == MIXED_BLOCKS ? 3 : 0;
    float* l = &l3->channel[0].lines[0][0];
    float* r = &l3->channel[1].lines[0][0];

    // The bound: the band after the one of the right channel's last non-zero
    // line, for the long bands and for each window of the short bands.
    int long_bound = 0;
    int short_bound[3] = {first_short, first_short, first_short};
    for (int g = 0; g < segments; ++g) {
        if (!segment_nonzero(r, seg[g])) continue;
        if (g < long_bands) {
            long_bound = g + 1;
        } else {
            const int j = g - long_bands;
            short_bound[j % 3] = first_short + j / 3 + 1;
        }
    }
    // a mixed block's long part lies below any non-zero line of its short part
    for (int w = 0; w < 3; ++w)
        if (short_bound[w] > first_short) long_bound = long_bands;

    for (int g = 0; g < segments; ++g) {
        const float* factors = nullptr;
        if (g < long_bands) {
            if (g >= long_bound) factors = intensity_factors(ls, right, g, -1, g > long_bound);
        } else {
            const int j = g - long_bands, band = first_short + j / 3, w = j % 3;
            if (band >= short_bound[w]) factors = intensity_factors(ls, right, band, w, band > short_bound[w]);
        }
        if (factors)
            intensity_segment(l, r, seg[g], factors);
        else if (l3->mid_side)
            mid_side_segment(l, r, seg[g]);
    }
    share_zero_subbands(ls);
}
