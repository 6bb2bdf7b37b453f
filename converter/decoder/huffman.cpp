// Layer III Huffman decoding of one granule and channel, requantised on the
// fly: big-value pairs in up to three regions, then count1 quadruples.
#include <cstring>

#include "decoder_internal.h"
#include "tables.h"

// x, negated when negative is 1 (the sign bit flipped, as -x would).
static inline float with_sign(float x, uint32_t negative)
{
    uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    b ^= negative << 31;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// x when keep is 1, +0 when it is 0.
static inline float masked(float x, uint32_t keep)
{
    uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    b &= 0u - keep;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// The leaf of the next code word (at most 19 bits; refilled before).
static inline int decode_leaf(bit_cursor* c, const huffman_entry* entries, int root)
{
    const huffman_entry* e = &entries[root + peek_bits(c, HUFFMAN_ROOT_BITS)];
    int used = 0;
    while (!e->leaf) {
        used += e->bits;
        e = &entries[e->value + (unsigned)((c->bits << used) >> (64 - HUFFMAN_SUB_BITS))];
    }
    skip_bits(c, used + e->bits);
    return e->value;
}

// A value of a big-value pair: escape bits for 15 when the table has
// linbits, then a sign bit unless it is 0; times the band's factor.
static inline float pair_value(bit_cursor* c, int x, int linbits, const float* pow43, float factor)
{
    if (x == 15 && linbits) {
        refill(c);
        x += (int)peek_bits(c, linbits);
        skip_bits(c, linbits);
    }
    const unsigned nonzero = x != 0;
    const uint32_t negative = (uint32_t)(c->bits >> 63) & nonzero;
    skip_bits(c, (int)nonzero);
    return with_sign(pow43[x] * factor, negative);
}

void decode_spectrum(frame_reader* r, layer_state* ls, int gr, int ch, unsigned part2_start)
{
    const layer3_tables& t = get_layer3_tables();
    const huffman_entry* entries = huffman_entries;
    granule_info* gi = &ls->l3.granule[gr][ch];
    layer3_channel* c = &ls->l3.channel[ch];
    float* lines = &c->lines[0][0];
    std::memset(c->lines, 0, sizeof c->lines);
    const unsigned end = part2_start + (unsigned)gi->part2_3_length;
    bit_cursor bits;
    start_cursor(&bits, r);

    float factor_of[MAX_BAND_SEGMENTS];
    band_factors(ls, gr, ch, factor_of);
    const value_order& order = value_orders[band_table_row(&ls->header)][block_kind_of(gi)];
    const int covered = order.covered;

    // regions of the big-value part, in values
    const int big = 2 * gi->big_values;
    int region_end[3];
    region_end[0] = big < gi->region1_start ? big : gi->region1_start;
    region_end[1] = big < gi->region2_start ? big : gi->region2_start;
    region_end[2] = big;
    if (region_end[1] < region_end[0]) region_end[1] = region_end[0];

    // Pairs never straddle a band: bands have even widths.
    int v = 0;
    for (int region = 0; region < 3; ++region) {
        const int tab = gi->table_select[region];
        const int root = huffman_root[tab];
        const int linbits = huffman_linbits[tab];
        for (; v < region_end[region]; v += 2) {
            const float factor = v < covered ? factor_of[order.segment[v]] : 0.0f;
            refill(&bits);
            const int leaf = decode_leaf(&bits, entries, root);
            const float x = pair_value(&bits, leaf >> 4, linbits, t.pow43, factor);
            const float y = pair_value(&bits, leaf & 15, linbits, t.pow43, factor);
            if (v < covered) {
                lines[order.slot[v]] = x;
                lines[order.slot[v + 1]] = y;
            }
        }
    }

    // count1 quadruples while bits remain; when the last one overran the
    // budget, it alone is dropped (an all-zero one writes nothing)
    const uint16_t* count1 = count1_entries[gi->count1table_select];
    int last = -1;
    for (int q = (576 - big) / 4; q > 0 && (int)(end - cursor_position(&bits)) > 0; --q, v += 4) {
        refill(&bits);
        const unsigned e = count1[peek_bits(&bits, 10)];
        skip_bits(&bits, (int)(e & 15));
        last = v;
        if (!(e & 0xf0)) continue;
#pragma GCC unroll 4
        for (int j = 0; j < 4; ++j) {
            const int w = v + j;
            if (w >= covered) break;
            const uint32_t nonzero = (e >> (7 - j)) & 1;
            lines[order.slot[w]] = with_sign(masked(factor_of[order.segment[w]], nonzero), (e >> (11 - j)) & 1);
        }
    }
    if (last >= 0 && (int)(end - cursor_position(&bits)) < 0) {
        for (int w = last; w < last + 4 && w < covered; ++w) lines[order.slot[w]] = 0.0f;
    }

    if (block_kind_of(gi) == LONG_BLOCKS) {
        int stop = v < 576 ? v : 576;
        c->zero_subbands = (576 - stop) / 18;
    } else {
        c->zero_subbands = 0;
    }
    r->bit_position = end;
}
