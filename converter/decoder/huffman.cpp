// Layer III Huffman decoding of one granule and channel, requantised on the
// fly: big-value pairs in up to three regions, then count1 quadruples.
#include <cstring>

#include "decoder_internal.h"
#include "tables.h"

// The reader's position in locals while a granule is decoded.
namespace {
struct bit_cursor {
    const uint32_t* words;
    unsigned word_count;
    unsigned position;
};
}

static inline unsigned next_bit(bit_cursor* c)
{
    unsigned p = c->position++;
    unsigned w = p >> 5;
    return w < c->word_count ? (c->words[w] >> (31 - (p & 31))) & 1u : 0u;
}

static inline unsigned next_bits(bit_cursor* c, int n)
{
    unsigned v = 0;
    for (int i = 0; i < n; ++i) v = (v << 1) | next_bit(c);
    return v;
}

static int decode_leaf(bit_cursor* c, const int16_t* tree)
{
    int i = 0;
    while (tree[i] < 0) i += next_bit(c) ? 1 - tree[i] : 1;
    return tree[i];
}

namespace {
struct walk_cursor {
    const band_segment* seg;
    int count;       // segments
    int index;       // current segment
    int left;        // values left in it
    int position;    // next line
};
}

// Where the next value goes, or -1 when every line is used.
static int next_line(walk_cursor* c)
{
    while (c->left == 0) {
        if (++c->index >= c->count) return -1;
        c->left = c->seg[c->index].count;
        c->position = c->seg[c->index].position;
    }
    int line = c->position;
    c->position += c->seg[c->index].step;
    --c->left;
    return line;
}

static float current_factor(const walk_cursor* c)
{
    return c->index < c->count ? c->seg[c->index].factor : 0.0f;
}

void decode_spectrum(frame_reader* r, layer_state* ls, int gr, int ch, unsigned part2_start)
{
    const layer3_tables& t = get_layer3_tables();
    granule_info* gi = &ls->l3.granule[gr][ch];
    layer3_channel* c = &ls->l3.channel[ch];
    float* lines = c->lines;
    std::memset(lines, 0, sizeof c->lines);
    const unsigned end = part2_start + (unsigned)gi->part2_3_length;
    bit_cursor bits = {r->frame_words, (r->bit_limit + 31) / 32, r->bit_position};

    band_segment segments[MAX_BAND_SEGMENTS];
    walk_cursor cur = {segments, build_band_walk(ls, gr, ch, segments), -1, 0, 0};
    const int is_short = gi->window_switching_flag && gi->block_type == 2;

    // regions of the big-value part, in values
    const int big = 2 * gi->big_values;
    int region_end[3];
    region_end[0] = big < gi->region1_start ? big : gi->region1_start;
    region_end[1] = big < gi->region2_start ? big : gi->region2_start;
    region_end[2] = big;
    if (region_end[1] < region_end[0]) region_end[1] = region_end[0];

    int written = 0;
    for (int region = 0; region < 3; ++region) {
        const int tab = gi->table_select[region];
        const int16_t* tree = huffman_trees[tab];
        const int linbits = huffman_linbits[tab];
        for (; written < region_end[region]; written += 2) {
            int leaf = decode_leaf(&bits, tree);
            int xy[2] = {leaf >> 4, leaf & 15};
            for (int j = 0; j < 2; ++j) {
                int line = next_line(&cur);
                int x = xy[j];
                float v = 0.0f;
                if (x != 0) {
                    if (x == 15 && linbits) x += (int)next_bits(&bits, linbits);
                    v = t.pow43[x] * current_factor(&cur);
                    if (next_bit(&bits)) v = -v;
                }
                if (line >= 0) lines[line] = v;
            }
        }
    }

    // count1 quadruples while bits remain; when the last one overran the
    // budget, it alone is dropped
    const int16_t* tree = huffman_trees[32 + gi->count1table_select];
    int last[4] = {-1, -1, -1, -1};
    int decoded = 0;
    for (int q = (576 - big) / 4; q > 0 && (int)(end - bits.position) > 0; --q) {
        int leaf = decode_leaf(&bits, tree);
        for (int j = 0; j < 4; ++j) {
            int line = next_line(&cur);
            float v = 0.0f;
            if (leaf & (8 >> j)) {
                v = current_factor(&cur);
                if (next_bit(&bits)) v = -v;
            }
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
