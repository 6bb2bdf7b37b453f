// Order in which Huffman values fill the 576 lines: long bands in turn, short
// bands band by band and window by window into line 3 * f + window (so the
// three windows of a subband arrive interleaved), mixed blocks long up to
// line 36 and then short bands from band 3.
#include "decoder_internal.h"
#include "tables.h"

int band_table_row(const frame_header* h)
{
    return 3 * h->mpeg_version + h->rate_index;
}

int walk_long_bands(int row, int kind)
{
    if (kind != MIXED_BLOCKS) return kind == LONG_BLOCKS ? 22 : 0;
    // a mixed block's long bands: those that end by line 36
    const int16_t* bounds = long_band_bounds[row];
    int n = 0;
    while (n < 22 && bounds[n + 1] <= 36) ++n;
    return n;
}

int block_kind_of(const granule_info* gi)
{
    if (!(gi->window_switching_flag && gi->block_type == 2)) return LONG_BLOCKS;
    return gi->mixed_block_flag ? MIXED_BLOCKS : SHORT_BLOCKS;
}

int band_layout(int row, int kind, band_segment* seg)
{
    const int16_t* lb = long_band_bounds[row];
    const int16_t* sb = short_band_bounds[row];
    int n = 0;
    const int long_bands = walk_long_bands(row, kind);
    for (int b = 0; b < long_bands; ++b) seg[n++] = band_segment{lb[b], lb[b + 1] - lb[b], 1, 0.0f};
    if (kind == LONG_BLOCKS) return n;
    for (int b = kind == MIXED_BLOCKS ? 3 : 0; b < 13; ++b)
        for (int w = 0; w < 3; ++w) seg[n++] = band_segment{3 * sb[b] + w, sb[b + 1] - sb[b], 3, 0.0f};
    return n;
}

int build_band_walk(const layer_state* ls, int gr, int ch, band_segment* seg)
{
    const int n = band_layout(band_table_row(&ls->header), block_kind_of(&ls->l3.granule[gr][ch]), seg);
    float factors[MAX_BAND_SEGMENTS];
    band_factors(ls, gr, ch, factors);
    for (int g = 0; g < n; ++g) seg[g].factor = factors[g];
    return n;
}
