// Layer III Huffman decoding of one granule and channel, requantised on the
// fly: big-value pairs in up to three regions, then count1 quadruples.
#include <cstring>
#include <map>
#include <vector>

#include "decoder_internal.h"
#include "tables.h"

// Huffman decoding by table look-up: a root table indexed by the next
// ROOT_BITS bits gives a leaf and its code length, or, for a longer code,
// the table of the node reached after those bits (SUB_BITS more at a time).
// The bits consumed are exactly those of the tree walk.
namespace {
struct huffman_entry {
    int32_t value;     // leaf value, or the offset of the next table
    uint8_t bits;      // bits consumed by this entry
    uint8_t leaf;
};

const int ROOT_BITS = 8;
const int SUB_BITS = 4;

struct huffman_lookup {
    std::vector<huffman_entry> entries;
    int root[32];   // the big-value tables; count1 quadruples have count1_lookup

    // The table of `node` of `tree` indexed by `width` bits; its offset.
    int build(const int16_t* tree, int node, int width, std::map<int, int>& subtables)
    {
        const int offset = (int)entries.size();
        entries.resize(entries.size() + ((size_t)1 << width));
        for (int p = 0; p < (1 << width); ++p) {
            int i = node, used = 0;
            while (tree[i] < 0 && used < width) {
                const int bit = (p >> (width - 1 - used)) & 1;
                i += bit ? 1 - tree[i] : 1;
                ++used;
            }
            huffman_entry e;
            if (tree[i] >= 0) {
                e = huffman_entry{tree[i], (uint8_t)used, 1};
            } else {
                auto known = subtables.find(i);
                if (known == subtables.end()) known = subtables.emplace(i, build(tree, i, SUB_BITS, subtables)).first;
                e = huffman_entry{known->second, (uint8_t)width, 0};
            }
            entries[offset + p] = e;
        }
        return offset;
    }

    huffman_lookup()
    {
        std::map<const int16_t*, int> roots;
        for (int t = 0; t < 32; ++t) {
            auto known = roots.find(huffman_trees[t]);
            if (known == roots.end()) {
                std::map<int, int> subtables;
                known = roots.emplace(huffman_trees[t], build(huffman_trees[t], 0, ROOT_BITS, subtables)).first;
            }
            root[t] = known->second;
        }
    }
};
}

static const huffman_lookup& get_huffman_lookup()
{
    static const huffman_lookup lookup;
    return lookup;
}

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
    const huffman_entry* e = &entries[root + peek_bits(c, ROOT_BITS)];
    int used = 0;
    while (!e->leaf) {
        used += e->bits;
        e = &entries[e->value + (unsigned)((c->bits << used) >> (64 - SUB_BITS))];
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

namespace {
// The band walk of one band table row and block kind: the line slot and the
// band segment of the value with ordinal v.
struct value_order {
    int16_t slot[576];
    uint8_t segment[576];
    int covered;     // values that have a line; the rest are decoded and dropped
};

struct value_orders {
    value_order order[9][3];

    value_orders()
    {
        for (int row = 0; row < 9; ++row)
            for (int kind = 0; kind < 3; ++kind) {
                value_order& o = order[row][kind];
                band_segment seg[MAX_BAND_SEGMENTS];
                const int segments = band_layout(row, kind, seg);
                int v = 0;
                for (int g = 0; g < segments; ++g)
                    for (int k = 0; k < seg[g].count && v < 576; ++k, ++v) {
                        o.slot[v] = (int16_t)line_slot(seg[g].position + k * seg[g].step);
                        o.segment[v] = (uint8_t)g;
                    }
                o.covered = v;
            }
    }
};

// A count1 quadruple with its sign bits, by the next 10 bits (the longest
// code has 6): bits 0-3 the bits used, bits 4-7 the non-zero values and
// bits 8-11 the negative ones (v in the highest bit of each group).
struct count1_lookup {
    uint16_t entry[2][1024];

    count1_lookup()
    {
        for (int t = 0; t < 2; ++t) {
            const int16_t* tree = huffman_trees[32 + t];
            for (int p = 0; p < 1024; ++p) {
                int i = 0, used = 0;
                while (tree[i] < 0) i += ((p >> (9 - used++)) & 1) ? 1 - tree[i] : 1;
                const int nonzero = tree[i] & 15;
                int negative = 0;
                for (int j = 3; j >= 0; --j)
                    if ((nonzero >> j) & 1) negative |= ((p >> (9 - used++)) & 1) << j;
                entry[t][p] = (uint16_t)(used | nonzero << 4 | negative << 8);
            }
        }
    }
};
}

static const value_order& order_of(int row, int kind)
{
    static const value_orders orders;
    return orders.order[row][kind];
}

static const count1_lookup& get_count1_lookup()
{
    static const count1_lookup lookup;
    return lookup;
}

void decode_spectrum(frame_reader* r, layer_state* ls, int gr, int ch, unsigned part2_start)
{
    const layer3_tables& t = get_layer3_tables();
    const huffman_lookup& huffman = get_huffman_lookup();
    const huffman_entry* entries = huffman.entries.data();
    granule_info* gi = &ls->l3.granule[gr][ch];
    layer3_channel* c = &ls->l3.channel[ch];
    float* lines = &c->lines[0][0];
    std::memset(c->lines, 0, sizeof c->lines);
    const unsigned end = part2_start + (unsigned)gi->part2_3_length;
    bit_cursor bits;
    start_cursor(&bits, r);

    float factor_of[MAX_BAND_SEGMENTS];
    band_factors(ls, gr, ch, factor_of);
    const value_order& order = order_of(band_table_row(&ls->header), block_kind_of(gi));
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
        const int root = huffman.root[tab];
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
    const uint16_t* count1 = get_count1_lookup().entry[gi->count1table_select];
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
