// Layer III requantisation factors: global gain, scalefactors, pretab,
// subblock gain and the mid/side 2^(-1/2), as one gain-table entry per band.
#include "decoder_internal.h"
#include "tables.h"

// Gain-table index of the granule's global gain (and mid/side).
static inline int gain_base(const layer_state* ls, const granule_info* gi)
{
    return GAIN_CENTRE - gi->global_gain + (ls->l3.mid_side ? 2 : 0);
}

// The entry k above the base, clamped to the table.
static inline float gain_entry(const float* gain, int base, int k)
{
    int i = base + k;
    if (i < 0) i = 0;
    if (i > 511) i = 511;
    return gain[i];
}

static inline int long_offset(const granule_info* gi, int band, int with_pretab)
{
    const int sf = gi->scalefac_l[band] + (with_pretab && gi->preflag ? pretab[band] : 0);
    return sf << (gi->scalefac_scale + 1);
}

static inline int short_offset(const granule_info* gi, int band, int window)
{
    return 8 * gi->subblock_gain[window] + (gi->scalefac_s[band][window] << (gi->scalefac_scale + 1));
}

float long_band_factor(const layer_state* ls, const granule_info* gi, int band, int with_pretab)
{
    return gain_entry(get_layer3_tables().gain, gain_base(ls, gi), long_offset(gi, band, with_pretab));
}

float short_band_factor(const layer_state* ls, const granule_info* gi, int band, int window)
{
    return gain_entry(get_layer3_tables().gain, gain_base(ls, gi), short_offset(gi, band, window));
}

int band_factors(const layer_state* ls, int gr, int ch, float* factors)
{
    const granule_info* gi = &ls->l3.granule[gr][ch];
    const int kind = block_kind_of(gi);
    const float* gain = get_layer3_tables().gain;
    const int base = gain_base(ls, gi);
    const int long_bands = walk_long_bands(band_table_row(&ls->header), kind);
    int n = 0;
    for (int b = 0; b < long_bands; ++b) factors[n++] = gain_entry(gain, base, long_offset(gi, b, kind == LONG_BLOCKS));
    if (kind == LONG_BLOCKS) return n;
    for (int b = kind == MIXED_BLOCKS ? 3 : 0; b < 13; ++b)
        for (int w = 0; w < 3; ++w) factors[n++] = gain_entry(gain, base, short_offset(gi, b, w));
    return n;
}
