/*
 * Takes a granule of coded spectrum to PCM in plain scalar steps, one code, butterfly, subband or
 * block at a time. decode_spectrum fills the 576 lines and reports how many top subbands are
 * silent; alias_reduce mixes lines across subband borders; hybrid_synthesis turns them into 18
 * rows of 32 subband values, the shape of row synth_block filters into at most 32 samples. The
 * overlap in channel and the ring in synth carry over from call to call, so each audio channel
 * needs its own pair, fed in stream order.
 */
#include "plain_decoder.h"

#include <cstring>

#include "tables.h"

namespace plain {

// ---------------------------------------------------------------- synthesis

template <int N>
static void dct2(float* x, const float* scale)
{
    // In-place DCT-II by halving, until a single value is its own transform. Each size has its own
    // N / 2 factors at scale + 32 - N: 16 from offset 0 for N = 32, 8 from offset 16, down to one
    // at offset 30.
    if constexpr (N > 1) {
        const int h = N / 2;
        const float* c = scale + (32 - N);
        float a[h], b[h];
        for (int k = 0; k < h; ++k) {
            a[k] = x[k] + x[N - 1 - k];
            b[k] = (x[k] - x[N - 1 - k]) * c[k];
        }
        dct2<h>(a, scale);
        dct2<h>(b, scale);
        // Odd outputs are sums of neighbours in b; the term after b[h - 1] is zero, so the last
        // output takes b[h - 1] alone.
        for (int m = 0; m < h - 1; ++m) {
            x[2 * m] = a[m];
            x[2 * m + 1] = b[m] + b[m + 1];
        }
        x[N - 2] = a[h - 1];
        x[N - 1] = b[h - 1];
    }
}

void synth_block(synth& s, const float* input, int shift, int16_t* out, int stride)
{
    const synthesis_tables& t = get_synthesis_tables();
    const int a = s.column;
    float* v = s.v[a];
    float x[32];
    std::memcpy(x, input, sizeof x);
    dct2<32>(x, t.dct_scale);
    // The 64 values of V are cosine sums at frequencies 16 to 79, but a 32-point DCT holds them
    // all: index 32 is zero, and those above it mirror lower ones with a sign change.
    for (int i = 0; i < 16; ++i) v[i] = x[16 + i];
    v[16] = 0.0f;
    for (int j = 0; j <= 16; ++j) v[32 + j] = -x[16 - j];
    for (int m = 1; m < 16; ++m) {
        v[16 + m] = -v[16 - m];
        v[48 + m] = v[48 - m];
    }
    float sum[32] = {};
    // Column a + n holds the block n steps back. Even ages give their first 32 values, odd ages
    // their last 32. The order of the additions fixes the last bit of the float sum, which matters
    // where samples are compared exactly.
    for (int i = 0; i < 8; ++i) {
        const float* va = s.v[(a + 2 * i) & 15];
        const float* vb = s.v[(a + 2 * i + 1) & 15] + 32;
        const float* wa = t.window + 64 * i;
        const float* wb = wa + 32;
        for (int j = 0; j < 32; ++j) {
            sum[j] += va[j] * wa[j];
            sum[j] += vb[j] * wb[j];
        }
    }
    for (int j = 0; j < 32; j += 1 << shift, out += stride) {
        // Clip before converting, since a float outside the range of int16_t would not survive the
        // cast.
        float x = sum[j];
        if (x > 32767.0f) x = 32767.0f;
        if (x < -32768.0f) x = -32768.0f;
        if (shift == 0) {
            // rounded half to even: 1.5 x 2^23 leaves the integer in the low bits
            const float shifted = x + 12582912.0f;
            // 0x4B400000 is the bit pattern of 12582912.0f and one step there is 1.0, so the
            // difference of the patterns is the integer: 2.5 gives 2, -3.0 gives 0x4B3FFFFD and so
            // -3.
            int32_t bits;
            std::memcpy(&bits, &shifted, sizeof bits);
            *out = (int16_t)(bits - 0x4B400000);
        } else {
            *out = (int16_t)(int)x;
        }
    }
    // Stepping down by one makes the next block overwrite the oldest column.
    s.column = (a + 15) & 15;
}

// ---------------------------------------------------------------- hybrid filterbank

static void overlap_add(channel& c, int s, const float* z)
{
    // Odd time samples of odd subbands change sign, which undoes the frequency inversion the
    // polyphase filter gives these subbands.
    const float sign = (s & 1) ? -1.0f : 1.0f;
    for (int i = 0; i < 18; ++i) {
        float v = z[i] + c.overlap[s][i];
        c.samples[i][s] = (i & 1) ? sign * v : v;
        c.overlap[s][i] = z[18 + i];
    }
}

static void dct2_9(const layer3_tables& t, const float* w, float* out)
{
    // Outputs of even index see only the sums of mirrored inputs, those of odd index only the
    // differences. The middle input w[4] drops out of the odd ones because its cosine is zero
    // there.
    float sum[5], diff[4];
    for (int k = 0; k < 4; ++k) {
        sum[k] = w[k] + w[8 - k];
        diff[k] = w[k] - w[8 - k];
    }
    sum[4] = w[4];
    for (int m = 0; m < 9; m += 2) {
        const float* cs = t.dct9_cos[m];
        out[m] = sum[0] * cs[0] + sum[1] * cs[1] + sum[2] * cs[2] + sum[3] * cs[3] + sum[4] * cs[4];
    }
    for (int m = 1; m < 9; m += 2) {
        const float* cs = t.dct9_cos[m];
        out[m] = diff[0] * cs[0] + diff[1] * cs[1] + diff[2] * cs[2] + diff[3] * cs[3];
    }
}

static void imdct_long(channel& c, int s, int block_type)
{
    const layer3_tables& t = get_layer3_tables();
    const float* in = c.lines + 18 * s;
    float w[18];
    // The 36-point output has only 18 distinct values, a DCT-IV of the lines. Scaling the inputs
    // turns that into an 18-point DCT-II, which splits into two of 9 points.
    for (int k = 0; k < 18; ++k) w[k] = in[k] * t.dct4_scale[k];
    float a[9], b[9];
    for (int k = 0; k < 9; ++k) {
        a[k] = w[k] + w[17 - k];
        b[k] = (w[k] - w[17 - k]) * t.dct18_scale[k];
    }
    float even[9], odd[9];
    dct2_9(t, a, even);
    dct2_9(t, b, odd);
    float W[19];
    for (int m = 0; m < 9; ++m) {
        W[2 * m] = even[m];
        W[2 * m + 1] = m < 8 ? odd[m] + odd[m + 1] : odd[m];
    }
    // Term 18 of the DCT-II is zero; it is stored so that the neighbour sums below need no special
    // case at i = 8, which reads W[17] + W[18].
    W[18] = 0.0f;
    float x[18];
    for (int i = 0; i < 9; ++i) {
        x[i] = W[9 + i] + W[10 + i];
        x[9 + i] = -(W[8 - i] + W[9 - i]);
    }
    const float* win = t.window_long[block_type & 3];
    float z[36];
    // Before windowing, the first 18 values are antisymmetric about their middle and the last 18
    // symmetric, so nine values serve each half.
    for (int j = 0; j < 9; ++j) {
        z[j] = x[j] * win[j];
        z[17 - j] = -x[j] * win[17 - j];
        z[18 + j] = x[9 + j] * win[18 + j];
        z[35 - j] = x[9 + j] * win[35 - j];
    }
    overlap_add(c, s, z);
}

static void imdct_short(channel& c, int s)
{
    const layer3_tables& t = get_layer3_tables();
    const float* in = c.lines + 18 * s;
    float z[36] = {0.0f};
    // The three short windows interleave their lines, so window w owns in[w], in[w + 3] and so on.
    // Their 12 outputs start at 6, 12 and 18 and overlap by six, hence the +=; z[0..5] and
    // z[30..35] stay zero.
    for (int w = 0; w < 3; ++w)
        for (int i = 0; i < 12; ++i) {
            const float* cs = t.imdct_short_cos[i];
            float sum = 0.0f;
            for (int k = 0; k < 6; ++k) sum += in[3 * k + w] * cs[k];
            z[6 + 6 * w + i] += sum * t.window_short[i];
        }
    overlap_add(c, s, z);
}

// What imdct_long would give for 18 zero lines: the stored overlap goes out and nothing is left
// for the next granule.
static void imdct_tail(channel& c, int s)
{
    const float sign = (s & 1) ? -1.0f : 1.0f;
    for (int i = 0; i < 18; ++i) {
        float v = c.overlap[s][i];
        c.samples[i][s] = (i & 1) ? sign * v : v;
        c.overlap[s][i] = 0.0f;
    }
}

void hybrid_synthesis(channel& c, const granule_info* gi, int shift)
{
    const int kept = 32 >> shift;
    int n = 32 - c.zero_subbands + (c.zero_subbands > 0 ? 1 : 0);
    if (n > kept) n = kept;
    int s = 0;
    if (gi->window_switching_flag && gi->block_type == 2) {
        if (gi->mixed_block_flag)
            for (; s < 2 && s < kept; ++s) imdct_long(c, s, 0);
        for (; s < kept; ++s) imdct_short(c, s);
    } else {
        // a mixed start or stop block: subbands 0 and 1 with the normal window
        const int mixed = gi->window_switching_flag && gi->mixed_block_flag;
        for (; s < n; ++s) imdct_long(c, s, mixed && s < 2 ? 0 : gi->block_type);
        for (; s < kept; ++s) imdct_tail(c, s);
    }
    // Subbands above the reduced rate are cleared along with their overlap, so no old tail comes
    // back if a later call keeps more of them.
    for (; s < 32; ++s) {
        for (int i = 0; i < 18; ++i) c.samples[i][s] = 0.0f;
        std::memset(c.overlap[s], 0, sizeof c.overlap[s]);
    }
}

void alias_reduce(channel& c, const granule_info* gi)
{
    const layer3_tables& t = get_layer3_tables();
    int boundaries = 31;
    if (gi->window_switching_flag && gi->block_type == 2) {
        if (!gi->mixed_block_flag) return;
        boundaries = 1;
    }
    float* x = c.lines;
    for (int s = 1; s <= boundaries; ++s)
        for (int i = 0; i < 8; ++i) {
            float a = x[18 * s - 1 - i], b = x[18 * s + i];
            x[18 * s - 1 - i] = a * t.cs[i] - b * t.ca[i];
            x[18 * s + i] = b * t.cs[i] + a * t.ca[i];
        }
}

// ---------------------------------------------------------------- Huffman

namespace {
struct bits {
    const frame_reader* r;
    unsigned position;

    unsigned get(int n)
    {
        const unsigned v = peek_word_bits(r->frame_words, (r->bit_limit + 31) / 32, position, n);
        position += (unsigned)n;
        return v;
    }
    int leaf(const int16_t* tree)
    {
        // A negative entry is an inner node: bit 0 goes to the next entry, bit 1 jumps 1 - tree[i]
        // ahead, so -3 jumps 4. A tree that starts with a leaf uses no bits.
        int i = 0;
        while (tree[i] < 0) i += get(1) ? 1 - tree[i] : 1;
        return tree[i];
    }
};

float with_sign(float x, unsigned negative)
{
    return negative ? -x : x;
}
}  // namespace

unsigned decode_spectrum(const frame_reader* r, const layer_state* ls, int gr, int ch, unsigned part2_start,
                         float* lines, int* zero_subbands)
{
    const layer3_tables& t = get_layer3_tables();
    const granule_info* gi = &ls->l3.granule[gr][ch];
    std::memset(lines, 0, 576 * sizeof(float));
    const unsigned end = part2_start + (unsigned)gi->part2_3_length;
    bits in = {r, r->bit_position};

    band_segment segments[MAX_BAND_SEGMENTS];
    const int segment_count = build_band_walk(ls, gr, ch, segments);
    int16_t line_of[576];
    float factor_of[576];
    // Maps the n-th coded value to its line and factor. Entries from covered on are never set, so
    // every use below checks the index first.
    int covered = 0;
    for (int g = 0; g < segment_count; ++g)
        for (int k = 0; k < segments[g].count && covered < 576; ++k, ++covered) {
            line_of[covered] = (int16_t)(segments[g].position + k * segments[g].step);
            factor_of[covered] = segments[g].factor;
        }

    const int big = 2 * gi->big_values;
    int region_end[3];
    region_end[0] = big < gi->region1_start ? big : gi->region1_start;
    region_end[1] = big < gi->region2_start ? big : gi->region2_start;
    region_end[2] = big;
    if (region_end[1] < region_end[0]) region_end[1] = region_end[0];

    int written = 0;
    for (int region = 0; region < 3; ++region) {
        const int tab = gi->table_select[region];
        const int linbits = huffman_linbits[tab];
        for (; written < region_end[region]; written += 2) {
            const int leaf = in.leaf(huffman_trees[tab]);
            const int xy[2] = {leaf >> 4, leaf & 15};
            for (int j = 0; j < 2; ++j) {
                const int value = written + j;
                int x = xy[j];
                // The escape bits come before the sign, and x is finished before y starts. Bits
                // are read even for a value with no line, which keeps the position right.
                if (x == 15 && linbits) x += (int)in.get(linbits);
                const unsigned negative = x != 0 ? in.get(1) : 0u;
                const float v = with_sign(t.pow43[x] * (value < covered ? factor_of[value] : 0.0f), negative);
                if (value < covered) lines[line_of[value]] = v;
            }
        }
    }

    int last[4] = {-1, -1, -1, -1};
    int decoded = 0;
    // The signed cast makes an overrun negative instead of huge. If big is above 576, q starts at
    // zero or less and no quadruple is read.
    for (int q = (576 - big) / 4; q > 0 && (int)(end - in.position) > 0; --q) {
        const int leaf = in.leaf(huffman_trees[32 + gi->count1table_select]);
        for (int j = 0; j < 4; ++j) {
            const int value = written + j;
            const unsigned nonzero = (leaf >> (3 - j)) & 1;
            const unsigned negative = nonzero ? in.get(1) : 0u;
            const float v = with_sign(nonzero * (value < covered ? factor_of[value] : 0.0f), negative);
            const int line = value < covered ? line_of[value] : -1;
            if (line >= 0) lines[line] = v;
            last[j] = line;
        }
        written += 4;
        decoded = 1;
    }
    // The last quadruple ran past the end of the granule, so its bits were partly not its own and
    // its lines are cleared.
    if (decoded && (int)(end - in.position) < 0) {
        for (int j = 0; j < 4; ++j)
            if (last[j] >= 0) lines[last[j]] = 0.0f;
    }

    // Short blocks report no silent subbands, since coded order is not line order there. Otherwise
    // 100 values written give 476 / 18 = 26 silent ones.
    const bool is_short = gi->window_switching_flag && gi->block_type == 2;
    *zero_subbands = is_short ? 0 : (576 - (written < 576 ? written : 576)) / 18;
    return end;
}

}  // namespace plain
