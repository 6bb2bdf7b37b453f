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

int mixed_long_bands(const frame_header* h)
{
    const int16_t* bounds = long_band_bounds[band_table_row(h)];
    int n = 0;
    while (n < 22 && bounds[n + 1] <= 36) ++n;
    return n;
}

int build_band_walk(const layer_state* ls, int gr, int ch, band_segment* seg)
{
    const granule_info* gi = &ls->l3.granule[gr][ch];
    const int row = band_table_row(&ls->header);
    const int16_t* lb = long_band_bounds[row];
    const int16_t* sb = short_band_bounds[row];
    int n = 0;
    if (!(gi->window_switching_flag && gi->block_type == 2)) {
        for (int b = 0; b < 22; ++b)
            seg[n++] = band_segment{lb[b], lb[b + 1] - lb[b], 1, long_band_factor(ls, gi, b, 1)};
        return n;
    }
    int first_short = 0;
    if (gi->mixed_block_flag) {
        int nl = mixed_long_bands(&ls->header);
        for (int b = 0; b < nl; ++b)
            seg[n++] = band_segment{lb[b], lb[b + 1] - lb[b], 1, long_band_factor(ls, gi, b, 0)};
        first_short = 3;
    }
    for (int b = first_short; b < 13; ++b)
        for (int w = 0; w < 3; ++w)
            seg[n++] = band_segment{3 * sb[b] + w, sb[b + 1] - sb[b], 3, short_band_factor(ls, gi, b, w)};
    return n;
}
