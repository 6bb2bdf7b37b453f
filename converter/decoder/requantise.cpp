// Layer III requantisation factors: global gain, scalefactors, pretab,
// subblock gain and, when every line is mid/side coded (mid/side without
// intensity stereo), the mid/side 2^(-1/2), as one gain-table entry per band.
#include "decoder_internal.h"
#include "tables.h"

static float gain_entry(const layer_state* ls, const granule_info* gi, int k)
{
    int i = GAIN_CENTRE - gi->global_gain + ls->l3.mid_side_steps + k;
    if (i < 0) i = 0;
    if (i > 511) i = 511;
    return get_layer3_tables().gain[i];
}

float long_band_factor(const layer_state* ls, const granule_info* gi, int band, int with_pretab)
{
    int sf = gi->scalefac_l[band] + (with_pretab && gi->preflag ? pretab[band] : 0);
    return gain_entry(ls, gi, sf << (gi->scalefac_scale + 1));
}

float short_band_factor(const layer_state* ls, const granule_info* gi, int band, int window)
{
    int k = 8 * gi->subblock_gain[window] + (gi->scalefac_s[band][window] << (gi->scalefac_scale + 1));
    return gain_entry(ls, gi, k);
}

int band_factors(const layer_state* ls, int gr, int ch, float* factors)
{
    const granule_info* gi = &ls->l3.granule[gr][ch];
    const int kind = block_kind_of(gi);
    const int long_bands = walk_long_bands(band_table_row(&ls->header), kind);
    int n = 0;
    for (int b = 0; b < long_bands; ++b) factors[n++] = long_band_factor(ls, gi, b, kind == LONG_BLOCKS);
    if (kind == LONG_BLOCKS) return n;
    for (int b = kind == MIXED_BLOCKS ? 3 : 0; b < 13; ++b)
        for (int w = 0; w < 3; ++w) factors[n++] = short_band_factor(ls, gi, b, w);
    return n;
}
