// Layer III side information (MPEG-1, and MPEG-2 / MPEG-2.5 "lsf").
#include "decoder_internal.h"
#include "tables.h"

// Parses Layer III side information into layer3_state: read_side_info takes the fields shared by
// the frame, then read_granule_info fills one granule_info per granule and channel. Each get_bits
// call moves the reader on, so the order of the reads is the bitstream format itself. l3->granules
// must be set beforehand, as set_stereo_flags does. An error returns at once and leaves the state
// partly filled.
static int read_granule_info(frame_reader* r, layer_state* ls, granule_info* gi, int lsf)
{
    const frame_header* h = &ls->header;
    const int row = band_table_row(h);
    layer3_state* l3 = &ls->l3;
    gi->part2_3_length = (int)get_bits(r, 12);
    l3->total_bits += gi->part2_3_length;
    gi->part2_length = 0;
    gi->big_values = (int)get_bits(r, 9);
    // Big values are coded in pairs, so 288 already covers all 576 lines.
    if (gi->big_values > 288) return MPEG_INVALID_FRAME;
    gi->global_gain = (int)get_bits(r, 8);
    gi->scalefac_compress = (int)get_bits(r, lsf ? 9 : 4);
    gi->window_switching_flag = (int)get_bits(r, 1);
    if (gi->window_switching_flag) {
        gi->block_type = (int)get_bits(r, 2);
        if (gi->block_type == 0) return MPEG_INVALID_FRAME;
        gi->mixed_block_flag = (int)get_bits(r, 1);
        gi->table_select[0] = (int)get_bits(r, 5);
        gi->table_select[1] = (int)get_bits(r, 5);
        // Only two tables are sent here; region2_start = 576 leaves the third region empty.
        gi->table_select[2] = 0;
        for (int w = 0; w < 3; ++w) gi->subblock_gain[w] = (int)get_bits(r, 3);
        if (!lsf)
            gi->region1_start = 36;
        else if (gi->block_type == 2)
            gi->region1_start = 3 * short_band_bounds[row][3];
        else
            gi->region1_start = long_band_bounds[row][8];
        gi->region2_start = 576;
    } else {
        for (int i = 0; i < 3; ++i) gi->table_select[i] = (int)get_bits(r, 5);
        int region0_count = (int)get_bits(r, 4);
        int region1_count = (int)get_bits(r, 3);
        // Without window switching, subblock_gain holds the region counts, not gains.
        gi->subblock_gain[0] = region0_count;
        gi->subblock_gain[1] = region1_count;
        gi->subblock_gain[2] = 0;
        gi->block_type = 0;
        gi->mixed_block_flag = 0;
        gi->region1_start = long_band_bounds[row][region0_count + 1];
        int b2 = region0_count + region1_count + 2;
        gi->region2_start = b2 < 22 ? long_band_bounds[row][b2] : 576;
    }
    gi->preflag = lsf ? 0 : (int)get_bits(r, 1);
    gi->scalefac_scale = (int)get_bits(r, 1);
    gi->count1table_select = (int)get_bits(r, 1);
    return 0;
}

int read_side_info(frame_reader* r, layer_state* ls)
{
    layer3_state* l3 = &ls->l3;
    const int channels = ls->header.mode == 3 ? 1 : 2;
    const int lsf = ls->header.mpeg_version != 1;
    l3->total_bits = 0;
    if (!lsf) {
        l3->main_data_begin = (int)get_bits(r, 9);
        l3->private_bits = (int)get_bits(r, channels == 1 ? 5 : 3);
        // The lsf branch leaves scfsi untouched.
        for (int ch = 0; ch < channels; ++ch)
            for (int g = 0; g < 4; ++g) l3->scfsi[ch][g] = (int)get_bits(r, 1);
    } else {
        l3->main_data_begin = (int)get_bits(r, 8);
        l3->private_bits = (int)get_bits(r, channels == 1 ? 1 : 2);
    }
    for (int gr = 0; gr < l3->granules; ++gr)
        for (int ch = 0; ch < channels; ++ch) {
            int e = read_granule_info(r, ls, &l3->granule[gr][ch], lsf);
            if (e != 0) return e;
        }
    return 0;
}
