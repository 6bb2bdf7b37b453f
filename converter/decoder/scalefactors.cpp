// Layer III scalefactors: MPEG-1 with scfsi, and the partitioned layout of
// MPEG-2 / MPEG-2.5.
#include <cstring>

#include "decoder_internal.h"
#include "tables.h"

// Reads the scalefactors of one channel in one granule and records in part2_length how many bits
// they took. MPEG-1 uses two field widths from a table and can reuse values of the first granule,
// so granule 0 must be read before granule 1. MPEG-2 and MPEG-2.5 derive four widths from
// scalefac_compress and also note the all-ones value of each stored field. The side information
// must already be parsed, as block type and widths come from it.
static void read_scalefactors_mpeg1(frame_reader* r, layer_state* ls, int gr, int ch)
{
    granule_info* gi = &ls->l3.granule[gr][ch];
    const int slen1 = mpeg1_slen[gi->scalefac_compress][0];
    const int slen2 = mpeg1_slen[gi->scalefac_compress][1];
    int bits = 0;
    if (gi->window_switching_flag && gi->block_type == 2) {
        int first = 0;
        // Mixed blocks send 8 long bands, then short bands from 3. With slen1 = 2 and slen2 = 1
        // that is 16 + 18 + 18 = 52 bits.
        if (gi->mixed_block_flag) {
            for (int b = 0; b < 8; ++b) gi->scalefac_l[b] = (int)get_bits(r, slen1);
            for (int b = 8; b < 22; ++b) gi->scalefac_l[b] = 0;
            bits += 8 * slen1;
            first = 3;
        }
        for (int b = 0; b < first; ++b)
            for (int w = 0; w < 3; ++w) gi->scalefac_s[b][w] = 0;
        for (int b = first; b < 12; ++b) {
            int n = b < 6 ? slen1 : slen2;
            for (int w = 0; w < 3; ++w) gi->scalefac_s[b][w] = (int)get_bits(r, n);
            bits += 3 * n;
        }
        // Short band 12 has no transmitted scalefactor, yet band_factors reads it, so it must be
        // 0; the same holds for long band 21 below.
        for (int w = 0; w < 3; ++w) gi->scalefac_s[12][w] = 0;
    } else {
        static const int group_start[5] = {0, 6, 11, 16, 21};
        const granule_info* g0 = &ls->l3.granule[0][ch];
        for (int g = 0; g < 4; ++g) {
            int n = g < 2 ? slen1 : slen2;
            for (int b = group_start[g]; b < group_start[g + 1]; ++b) {
                // Reused groups take no bits from the stream and are therefore not counted.
                if (gr == 1 && ls->l3.scfsi[ch][g]) {
                    gi->scalefac_l[b] = g0->scalefac_l[b];
                } else {
                    gi->scalefac_l[b] = (int)get_bits(r, n);
                    bits += n;
                }
            }
        }
        gi->scalefac_l[21] = 0;
    }
    gi->part2_length = bits;
}

// scalefac_compress of MPEG-2 / MPEG-2.5 -> slen[4], preflag, partition row.
static void lsf_layout(int sfc, int intensity_right, int slen[4], int* preflag, int* row)
{
    *preflag = 0;
    if (!intensity_right) {
        // The widths are packed as mixed-radix digits. For sfc = 399, 399 >> 4 = 24 gives 4 and 4,
        // and the low four bits, 15, give 3 and 3.
        if (sfc < 400) {
            slen[0] = (sfc >> 4) / 5; slen[1] = (sfc >> 4) % 5; slen[2] = (sfc & 15) >> 2; slen[3] = sfc & 3;
            *row = 0;
        } else if (sfc < 500) {
            int u = sfc - 400;
            slen[0] = (u >> 2) / 5; slen[1] = (u >> 2) % 5; slen[2] = u & 3; slen[3] = 0;
            *row = 1;
        } else {
            int u = sfc - 500;
            slen[0] = u / 3; slen[1] = u % 3; slen[2] = 0; slen[3] = 0;
            *preflag = 1;
            *row = 2;
        }
    } else {
        // The lowest bit has no influence on the widths. sfc = 511 gives v = 255, u = 11 and
        // widths 3, 2, 0, 0.
        int v = sfc >> 1;
        if (v < 180) {
            slen[0] = v / 36; slen[1] = (v % 36) / 6; slen[2] = v % 6; slen[3] = 0;
            *row = 0;
        } else if (v < 244) {
            int u = v - 180;
            slen[0] = (u & 63) >> 4; slen[1] = (u & 15) >> 2; slen[2] = u & 3; slen[3] = 0;
            *row = 1;
        } else {
            int u = v - 244;
            slen[0] = u / 3; slen[1] = u % 3; slen[2] = 0; slen[3] = 0;
            *row = 2;
        }
    }
}

static void read_scalefactors_lsf(frame_reader* r, layer_state* ls, int ch)
{
    // Granule 0 is fixed here; the gr given to read_scalefactors is not passed on.
    granule_info* gi = &ls->l3.granule[0][ch];
    const int intensity_right = ls->l3.intensity && ch == 1;
    int slen[4], preflag, row;
    lsf_layout(gi->scalefac_compress, intensity_right, slen, &preflag, &row);
    gi->preflag = preflag;
    const int kind = gi->block_type == 2 ? (gi->mixed_block_flag ? 2 : 1) : 0;
    const uint8_t* counts = nr_of_sfb_block[intensity_right][kind][row];
    // Bands that receive no slot below must read as 0 instead of keeping the previous frame's
    // values.
    std::memset(gi->scalefac_l, 0, sizeof gi->scalefac_l);
    std::memset(gi->scalefac_s, 0, sizeof gi->scalefac_s);
    std::memset(gi->illegal_l, 0, sizeof gi->illegal_l);
    std::memset(gi->illegal_s, 0, sizeof gi->illegal_s);
    // Scalefactor slots in order: long bands, then short bands x 3 windows
    // (mixed blocks: long bands 0-5, then short bands from 3).
    int slot = 0, bits = 0;
    for (int p = 0; p < 4; ++p) {
        // The largest value the field can hold: 7 for 3 bits, and 0 for a field of no bits.
        const int illegal = (1 << slen[p]) - 1;
        // slot runs on across the four partitions, so a band's position does not depend on which
        // partition it falls in.
        for (int i = 0; i < counts[p]; ++i, ++slot) {
            int v = (int)get_bits(r, slen[p]);
            if (kind == 0) {
                if (slot < 21) {
                    gi->scalefac_l[slot] = v;
                    gi->illegal_l[slot] = illegal;
                }
            } else if (kind == 1) {
                if (slot < 36) {
                    // Three windows follow each other within a band: slot 7 is band 2, window 1.
                    // The illegal value is kept per band, not per window.
                    gi->scalefac_s[slot / 3][slot % 3] = v;
                    gi->illegal_s[slot / 3] = illegal;
                }
            } else if (slot < 6) {
                gi->scalefac_l[slot] = v;
                gi->illegal_l[slot] = illegal;
            } else if (slot - 6 < 27) {
                // Slot 10 of a mixed block is short slot 4, hence band 4, window 1.
                gi->scalefac_s[3 + (slot - 6) / 3][(slot - 6) % 3] = v;
                gi->illegal_s[3 + (slot - 6) / 3] = illegal;
            }
        }
        bits += counts[p] * slen[p];
    }
    gi->part2_length = bits;
}

void read_scalefactors(frame_reader* r, layer_state* ls, int gr, int ch)
{
    if (ls->header.mpeg_version == 1)
        read_scalefactors_mpeg1(r, ls, gr, ch);
    else
        read_scalefactors_lsf(r, ls, ch);
}
