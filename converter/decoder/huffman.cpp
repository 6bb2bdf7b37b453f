// Layer III Huffman decoding of one granule and channel, requantised on the
// fly: big-value pairs in up to three regions, then count1 quadruples.
#include <cstring>
#include <map>
#include <vector>

#include "decoder_internal.h"
#include "tables.h"

// The reader's position in locals while a granule is decoded. Bits past
// the frame's words read as zeros.
namespace {
struct bit_cursor {
    const uint32_t* words;
    unsigned word_count;
    unsigned position;
};
}

// The next n bits (1..32) without moving.
static inline unsigned peek_bits(const bit_cursor* c, int n)
{
    return peek_word_bits(c->words, c->word_count, c->position, n);
}

static inline unsigned next_bits(bit_cursor* c, int n)
{
    const unsigned v = peek_bits(c, n);
    c->position += (unsigned)n;
    return v;
}

static inline unsigned next_bit(bit_cursor* c)
{
    return next_bits(c, 1);
}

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
    int root[34];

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
        for (int t = 0; t < 34; ++t) {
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

static inline int decode_leaf(bit_cursor* c, const huffman_entry* entries, int root)
{
    const huffman_entry* e = &entries[root + peek_bits(c, ROOT_BITS)];
    while (!e->leaf) {
        c->position += e->bits;
        e = &entries[e->value + peek_bits(c, SUB_BITS)];
    }
    c->position += e->bits;
    return e->value;
}

void decode_spectrum(frame_reader* r, layer_state* ls, int gr, int ch, unsigned part2_start)
{
    const layer3_tables& t = get_layer3_tables();
    const huffman_lookup& huffman = get_huffman_lookup();
    const huffman_entry* entries = huffman.entries.data();
    granule_info* gi = &ls->l3.granule[gr][ch];
    layer3_channel* c = &ls->l3.channel[ch];
    float* lines = c->lines;
    std::memset(lines, 0, sizeof c->lines);
    const unsigned end = part2_start + (unsigned)gi->part2_3_length;
    bit_cursor bits = {r->frame_words, (r->bit_limit + 31) / 32, r->bit_position};

    // the band walk flattened: line and requantisation factor of each value
    band_segment segments[MAX_BAND_SEGMENTS];
    const int segment_count = build_band_walk(ls, gr, ch, segments);
    int16_t line_of[576];
    float factor_of[576];
    int covered = 0;
    for (int g = 0; g < segment_count; ++g)
        for (int k = 0; k < segments[g].count && covered < 576; ++k, ++covered) {
            line_of[covered] = (int16_t)(segments[g].position + k * segments[g].step);
            factor_of[covered] = segments[g].factor;
        }
    const int is_short = gi->window_switching_flag && gi->block_type == 2;

    // regions of the big-value part, in values
    const int big = 2 * gi->big_values;
    int region_end[3];
    region_end[0] = big < gi->region1_start ? big : gi->region1_start;
    region_end[1] = big < gi->region2_start ? big : gi->region2_start;
    region_end[2] = big;
    if (region_end[1] < region_end[0]) region_end[1] = region_end[0];

    // A pair's code word and sign bits come from one 32-bit window (at most
    // 19 + 2 bits); an escape with linbits reads on from the reader.
    int written = 0;
    for (int region = 0; region < 3; ++region) {
        const int tab = gi->table_select[region];
        const int root = huffman.root[tab];
        const int linbits = huffman_linbits[tab];
        for (; written < region_end[region]; written += 2) {
            unsigned window = peek_bits(&bits, 32);
            unsigned used = 0;
            const huffman_entry* e = &entries[root + (window >> (32 - ROOT_BITS))];
            while (!e->leaf) {
                used += e->bits;
                e = &entries[e->value + ((window << used) >> (32 - SUB_BITS))];
            }
            used += e->bits;
            const int xy[2] = {e->value >> 4, e->value & 15};
            for (int j = 0; j < 2; ++j) {
                const int value = written + j;
                int x = xy[j];
                uint32_t negative;
                if (x == 15 && linbits) {
                    bits.position += used;
                    x += (int)next_bits(&bits, linbits);
                    negative = next_bit(&bits);
                    window = peek_bits(&bits, 32);
                    used = 0;
                } else {
                    // a zero has no sign bit; pow43[0] is 0
                    const unsigned nonzero = x != 0;
                    negative = ((window << used) >> 31) & nonzero;
                    used += nonzero;
                }
                const float v = with_sign(t.pow43[x] * (value < covered ? factor_of[value] : 0.0f), negative);
                if (value < covered) lines[line_of[value]] = v;
            }
            bits.position += used;
        }
    }

    // count1 quadruples while bits remain; when the last one overran the
    // budget, it alone is dropped
    const int root = huffman.root[32 + gi->count1table_select];
    int last[4] = {-1, -1, -1, -1};
    int decoded = 0;
    for (int q = (576 - big) / 4; q > 0 && (int)(end - bits.position) > 0; --q) {
        const int leaf = decode_leaf(&bits, entries, root);
        for (int j = 0; j < 4; ++j) {
            const int value = written + j;
            const unsigned nonzero = (leaf >> (3 - j)) & 1;
            const uint32_t negative = nonzero ? next_bit(&bits) : 0u;
            const float v = with_sign(nonzero * (value < covered ? factor_of[value] : 0.0f), negative);
            const int line = value < covered ? line_of[value] : -1;
            if (line >= 0) lines[line] = v;
            last[j] = line;
        }
        written += 4;
        decoded = 1;
    }
    if (decoded && (int)(end - bits.position) < 0) {
        for (int j = 0; j < 4; ++j)
            if (last[j] >= 0) lines[last[j]] = 0.0f;
    }

    if (!is_short) {
        int stop = written < 576 ? written : 576;
        c->zero_subbands = (576 - stop) / 18;
    } else {
        c->zero_subbands = 0;
    }
    r->bit_position = end;
}
