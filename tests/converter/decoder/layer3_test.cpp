// Layer III stages: side information, scalefactors, the Huffman walk with its
// bit budget, reordering, and the hybrid filterbank against its formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

#include "decoder_internal.h"
#include "plain_decoder.h"
#include "simdTargets.h"
#include "tables.h"
#include "test_support.h"

namespace {

std::unique_ptr<layer_state> make_state(uint32_t header_word)
{
    std::unique_ptr<layer_state> ls(new layer_state());
    std::memset(ls.get(), 0, sizeof(layer_state));
    parse_frame_header(header_word, &ls->header);
    set_stereo_flags(ls.get());
    return ls;
}

// Line i of the 576 (18 per subband) of a channel.
float line(const layer3_channel& c, int i)
{
    return (&c.lines[0][0])[line_slot(i)];
}

const uint32_t MPEG1_44K_MONO = 0xFFFB90C0;
const uint32_t MPEG2_22K_MONO = 0xFFF380C0;
const uint32_t MPEG25_8K_MONO = 0xFFE398C0;   // rate index 2 of MPEG-2.5

// Long-block granule with no scalefactor bits and gain 1.0 per unit value.
granule_info& plain_granule(layer_state* ls, int part2_3_length, int big_values, int count1table)
{
    granule_info& gi = ls->l3.granule[0][0];
    gi = granule_info();
    gi.part2_3_length = part2_3_length;
    gi.big_values = big_values;
    gi.global_gain = 210;
    gi.table_select[0] = gi.table_select[1] = gi.table_select[2] = 1;
    gi.region1_start = 576;
    gi.region2_start = 576;
    gi.count1table_select = count1table;
    return gi;
}

}  // namespace

TEST(Layer3Spectrum, Count1BudgetDropsOnlyTheQuadrupleThatOverran)
{
    // count1 table B: value 15 is the code 0000, then four sign bits
    struct budget_case {
        int part2_3_length;
        int ones;   // lines that keep their value 1.0
        const char* why;
    } cases[] = {
        {8, 4, "one quadruple exactly within the budget"},
        {12, 4, "the second quadruple overran: it alone is dropped"},
        {16, 8, "two quadruples exactly within the budget"},
        {6, 0, "the first quadruple overran: dropped"},
        {0, 0, "no budget: nothing decoded"},
    };
    for (const budget_case& c : cases) {
        auto ls = make_state(MPEG1_44K_MONO);
        plain_granule(ls.get(), c.part2_3_length, 0, 1);
        buffer_reader b;
        b.load(std::vector<unsigned char>(64, 0));   // 0000 0000 ... : quadruples of +1
        decode_spectrum(&b.reader, ls.get(), 0, 0, 0);
        for (int i = 0; i < 576; ++i)
            ASSERT_EQ(line(ls->l3.channel[0], i), i < c.ones ? 1.0f : 0.0f) << c.why << " line " << i;
        EXPECT_EQ(b.reader.bit_position, (unsigned)c.part2_3_length) << c.why;
    }
}

TEST(Layer3Spectrum, BigValuesPastTheBudgetAreKeptAndNothingIsUndone)
{
    // table 1: code 000 is (1,1); then two sign bits (0 = positive)
    auto ls = make_state(MPEG1_44K_MONO);
    plain_granule(ls.get(), 3, 1, 0);
    buffer_reader b;
    b.load(std::vector<unsigned char>(8, 0));
    decode_spectrum(&b.reader, ls.get(), 0, 0, 0);
    const layer3_channel& c = ls->l3.channel[0];
    EXPECT_EQ(line(c, 0), 1.0f);
    EXPECT_EQ(line(c, 1), 1.0f);
    for (int i = 2; i < 576; ++i) ASSERT_EQ(line(c, i), 0.0f);
    EXPECT_EQ(b.reader.bit_position, 3u);
    EXPECT_EQ(ls->l3.channel[0].zero_subbands, (576 - 2) / 18);
}

TEST(Layer3Spectrum, LinbitsEscapeAndSign)
{
    // table 24 (linbits 4): find the code of (15, 0), then 4 linbits of 15 and a minus sign
    auto ls = make_state(MPEG1_44K_MONO);
    granule_info& gi = plain_granule(ls.get(), 0, 1, 0);
    gi.table_select[0] = 24;
    gi.region1_start = 2;
    std::string code;
    {
        // search the tree for the leaf 15 * 16 + 0
        const int16_t* tree = huffman_trees[24];
        std::function<bool(int, std::string)> find = [&](int i, std::string prefix) {
            if (tree[i] >= 0) {
                if (tree[i] == 15 * 16) code = prefix;
                return tree[i] == 15 * 16;
            }
            return find(i + 1, prefix + "0") || find(i + 1 - tree[i], prefix + "1");
        };
        ASSERT_TRUE(find(0, ""));
    }
    bit_writer w;
    w.put_bits(code);
    w.put(15, 4);   // linbits: 15 + 15 = 30
    w.put(1, 1);    // negative
    gi.part2_3_length = (int)w.bit_count();
    buffer_reader b;
    b.load(w.bytes);
    decode_spectrum(&b.reader, ls.get(), 0, 0, 0);
    EXPECT_FLOAT_EQ(line(ls->l3.channel[0], 0), -(float)std::pow(30.0, 4.0 / 3.0));
    EXPECT_EQ(line(ls->l3.channel[0], 1), 0.0f);
}

namespace {
// LSF side information of one single-channel granule with window switching.
std::vector<unsigned char> lsf_side_info(int big_values, int block_type, int mixed)
{
    bit_writer w;
    w.put(0, 8);             // main_data_begin
    w.put(0, 1);             // private bits
    w.put(0, 12);            // part2_3_length
    w.put(big_values, 9);
    w.put(100, 8);           // global_gain
    w.put(0, 9);             // scalefac_compress
    w.put(1, 1);             // window switching
    w.put(block_type, 2);
    w.put(mixed, 1);
    w.put(0, 10);            // table_select
    w.put(0, 9);             // subblock_gain
    w.put(0, 2);             // scalefac_scale, count1table_select
    w.pad_to_bytes(16);
    return w.bytes;
}
}  // namespace

TEST(Layer3SideInfo, Region1StartOfWindowSwitchedGranules)
{
    struct region_case {
        uint32_t header;
        int block_type;
        int region1_start;
        const char* why;
    } cases[] = {
        {MPEG2_22K_MONO, 2, 36, "22.05 kHz short: 3 x short band 3"},
        {MPEG2_22K_MONO, 1, 54, "22.05 kHz start block: long band 8"},
        {MPEG25_8K_MONO, 2, 72, "8 kHz short: 3 x 24"},
        {MPEG25_8K_MONO, 3, 108, "8 kHz stop block: long band 8"},
    };
    for (const region_case& c : cases) {
        auto ls = make_state(c.header);
        buffer_reader b;
        b.load(lsf_side_info(10, c.block_type, 0));
        ASSERT_EQ(read_side_info(&b.reader, ls.get()), 0) << c.why;
        EXPECT_EQ(ls->l3.granule[0][0].region1_start, c.region1_start) << c.why;
        EXPECT_EQ(ls->l3.granule[0][0].region2_start, 576) << c.why;
    }
}

TEST(Layer3SideInfo, CorruptGranulesAbortTheFrame)
{
    struct abort_case {
        int big_values;
        int block_type;
        int result;
        const char* why;
    } cases[] = {
        {288, 2, 0, "big_values 288 is the largest allowed"},
        {289, 2, MPEG_INVALID_FRAME, "big_values 289"},
        {10, 0, MPEG_INVALID_FRAME, "window switching with block type 0"},
    };
    for (const abort_case& c : cases) {
        auto ls = make_state(MPEG2_22K_MONO);
        buffer_reader b;
        b.load(lsf_side_info(c.big_values, c.block_type, 0));
        EXPECT_EQ(read_side_info(&b.reader, ls.get()), c.result) << c.why;
    }
}

TEST(Layer3Scalefactors, LsfLayouts)
{
    // scalefac_compress 101: slen 1, 1, 1, 1, partition row 0
    auto ls = make_state(MPEG2_22K_MONO);
    granule_info& gi = ls->l3.granule[0][0];
    gi.scalefac_compress = 101;
    gi.window_switching_flag = 1;
    gi.block_type = 2;
    gi.mixed_block_flag = 1;
    buffer_reader b;
    b.load(std::vector<unsigned char>(16, 0xFF));
    read_scalefactors(&b.reader, ls.get(), 0, 0);
    EXPECT_EQ(gi.part2_length, 6 + 9 + 9 + 9);   // mixed row: 6 long, then short bands 3..11
    for (int band = 0; band < 22; ++band) EXPECT_EQ(gi.scalefac_l[band], band < 6 ? 1 : 0) << band;
    for (int band = 0; band < 13; ++band)
        for (int w = 0; w < 3; ++w) EXPECT_EQ(gi.scalefac_s[band][w], band >= 3 && band < 12 ? 1 : 0) << band;

    // scalefac_compress 500: preflag and no scalefactor bits
    gi.scalefac_compress = 500;
    gi.window_switching_flag = 0;
    gi.block_type = 0;
    gi.mixed_block_flag = 0;
    b.load(std::vector<unsigned char>(16, 0xFF));
    read_scalefactors(&b.reader, ls.get(), 0, 0);
    EXPECT_EQ(gi.preflag, 1);
    EXPECT_EQ(gi.part2_length, 0);
    EXPECT_EQ(b.reader.bit_position, 0u);
}

TEST(Layer3Scalefactors, Mpeg1ScfsiCopiesGranuleZero)
{
    auto ls = make_state(MPEG1_44K_MONO);
    for (int gr = 0; gr < 2; ++gr) ls->l3.granule[gr][0].scalefac_compress = 15;   // slen 4, 3
    buffer_reader b;
    b.load(std::vector<unsigned char>(64, 0xA5));
    read_scalefactors(&b.reader, ls.get(), 0, 0);
    EXPECT_EQ(ls->l3.granule[0][0].part2_length, 11 * 4 + 10 * 3);
    for (int g = 0; g < 4; ++g) ls->l3.scfsi[0][g] = 1;
    unsigned before = b.reader.bit_position;
    read_scalefactors(&b.reader, ls.get(), 1, 0);
    EXPECT_EQ(ls->l3.granule[1][0].part2_length, 0);
    EXPECT_EQ(b.reader.bit_position, before);
    for (int band = 0; band < 22; ++band)
        EXPECT_EQ(ls->l3.granule[1][0].scalefac_l[band], ls->l3.granule[0][0].scalefac_l[band]);
}

TEST(Layer3Reorder, BandWalks)
{
    // 44.1 kHz short block: band 3 window 2 starts at line 3 * 12 + 2
    auto ls = make_state(MPEG1_44K_MONO);
    granule_info& gi = ls->l3.granule[0][0];
    gi.window_switching_flag = 1;
    gi.block_type = 2;
    band_segment seg[MAX_BAND_SEGMENTS];
    int n = build_band_walk(ls.get(), 0, 0, seg);
    ASSERT_EQ(n, 39);
    EXPECT_EQ(seg[3 * 3 + 2].position, 38);
    EXPECT_EQ(seg[3 * 3 + 2].step, 3);

    // mixed blocks: long bands up to line 36, then short bands from band 3
    struct mixed_case {
        uint32_t header;
        int long_bands;
    } cases[] = {{MPEG1_44K_MONO, 8}, {MPEG2_22K_MONO, 6}};
    for (const mixed_case& c : cases) {
        auto m = make_state(c.header);
        granule_info& g = m->l3.granule[0][0];
        g.window_switching_flag = 1;
        g.block_type = 2;
        g.mixed_block_flag = 1;
        n = build_band_walk(m.get(), 0, 0, seg);
        ASSERT_EQ(n, c.long_bands + 30);
        int lines = 0;
        for (int i = 0; i < n; ++i) lines += seg[i].count;
        EXPECT_EQ(lines, 576);
        EXPECT_EQ(seg[c.long_bands - 1].position + seg[c.long_bands - 1].count, 36);
        EXPECT_EQ(seg[c.long_bands].position, 36);
        EXPECT_EQ(seg[c.long_bands].step, 3);
    }
}

TEST(Layer3Requantise, MidSideRootHalfIsFoldedInOnlyWithoutIntensityStereo)
{
    struct fold_case {
        uint32_t header;
        double scale;
        const char* why;
    } cases[] = {
        {0xFFFB9040, 1.0, "joint stereo, mode extension 0"},
        {0xFFFB9060, std::sqrt(0.5), "mid/side alone: every line is mid/side coded"},
        {0xFFFB9050, 1.0, "intensity alone"},
        {0xFFFB9070, 1.0, "mid/side with intensity: applied per band by the stereo stage"},
    };
    for (const fold_case& c : cases) {
        auto ls = make_state(c.header);
        granule_info& gi = ls->l3.granule[0][0];
        gi.global_gain = 150;
        gi.scalefac_l[3] = 2;
        EXPECT_FLOAT_EQ(long_band_factor(ls.get(), &gi, 3, 1), (float)(std::pow(2.0, (150 - 210) / 4.0 - 1.0) * c.scale))
            << c.why;
    }
}

namespace {
const uint32_t MPEG1_44K_JOINT = 0xFFFB9040;   // add the mode extension << 4
const uint32_t MPEG2_22K_JOINT = 0xFFF38040;
const uint32_t MPEG25_12K_JOINT = 0xFFE39440;
const uint32_t MPEG25_8K_JOINT = 0xFFE39840;

// Both channels of granule 0 with the given block kind and distinct left lines.
std::unique_ptr<layer_state> stereo_state(uint32_t header, int kind)
{
    auto ls = make_state(header);
    for (int ch = 0; ch < 2; ++ch) {
        granule_info& gi = ls->l3.granule[0][ch];
        gi.window_switching_flag = kind != LONG_BLOCKS;
        gi.block_type = kind != LONG_BLOCKS ? 2 : 0;
        gi.mixed_block_flag = kind == MIXED_BLOCKS;
    }
    for (int i = 0; i < 576; ++i) {
        (&ls->l3.channel[0].lines[0][0])[line_slot(i)] = (float)(i + 1);
        (&ls->l3.channel[1].lines[0][0])[line_slot(i)] = 0.0f;
    }
    return ls;
}

void set_right(layer_state* ls, int i, float v)
{
    (&ls->l3.channel[1].lines[0][0])[line_slot(i)] = v;
}

// Line i of a short block, band b (bounds of row), window w, k-th line.
int short_line(int row, int band, int w, int k)
{
    return 3 * (short_band_bounds[row][band] + k) + w;
}

struct expected_line {
    int line;
    double left, right;   // factors of the left input (i + 1), or below the bound:
    bool kept;            // left and right as mid/side or plain stereo leave them
};

void check_lines(const layer_state* ls, const std::vector<expected_line>& want, float right_input, const char* why)
{
    for (const expected_line& e : want) {
        const float x = (float)(e.line + 1);
        const float l = line(ls->l3.channel[0], e.line), r = line(ls->l3.channel[1], e.line);
        if (e.kept) {
            const double m = x, s = right_input;
            const bool ms = ls->l3.mid_side;
            EXPECT_NEAR(l, ms ? (m + s) * std::sqrt(0.5) : m, 1e-4 * x) << why << ", line " << e.line;
            EXPECT_NEAR(r, ms ? (m - s) * std::sqrt(0.5) : s, 1e-4 * x) << why << ", line " << e.line;
        } else {
            EXPECT_NEAR(l, x * e.left, 1e-5 * x) << why << ", line " << e.line;
            EXPECT_NEAR(r, x * e.right, 1e-5 * x) << why << ", line " << e.line;
        }
    }
}
}  // namespace

// Factors worked out by hand: ratio = tan(p pi / 12), left ratio / (1 + ratio),
// right 1 / (1 + ratio); p = 1: tan 15 deg = 0.2679492, p = 2: tan 30 deg =
// 0.5773503, p = 3: 1.
TEST(Layer3Stereo, Mpeg1IntensityLongBlocks)
{
    for (int mode_extension : {1, 3}) {
        const char* why = mode_extension == 1 ? "intensity" : "intensity with mid/side";
        auto ls = stereo_state(MPEG1_44K_JOINT | (uint32_t)mode_extension << 4, LONG_BLOCKS);
        // right channel: last non-zero line 40, in band 8 (36..43): the bound is band 9 (44..53)
        set_right(ls.get(), 3, 2.0f);
        set_right(ls.get(), 40, 2.0f);
        int* sf = ls->l3.granule[0][1].scalefac_l;
        sf[8] = 6;    // below the bound: not a position
        sf[9] = 0;    // all right
        sf[10] = 6;   // all left
        sf[11] = 7;   // illegal: decoded as without intensity
        sf[12] = 3;
        sf[13] = 1;
        sf[20] = 2;   // also band 21's position
        ls->l3.channel[0].zero_subbands = 20;
        ls->l3.channel[1].zero_subbands = 29;
        intensity_stereo(ls.get(), 0);
        // long bands at 44.1 kHz: 0 4 8 12 16 20 24 30 36 44 52 62 74 90 110 ... 342 418 576
        check_lines(ls.get(), {{3, 0, 0, true}, {40, 0, 0, true}}, 2.0f, why);
        check_lines(ls.get(), {{0, 0, 0, true}, {43, 0, 0, true}, {44, 0.0, 1.0, false}, {51, 0.0, 1.0, false},
                               {52, 1.0, 0.0, false}, {62, 0, 0, true}, {73, 0, 0, true},
                               {74, 0.5, 0.5, false}, {90, 0.2113249, 0.7886751, false},
                               {342, 0.3660254, 0.6339746, false}, {418, 0.3660254, 0.6339746, false},
                               {575, 0.3660254, 0.6339746, false}},
                     0.0f, why);
        EXPECT_EQ(ls->l3.channel[1].zero_subbands, 20) << why;
    }
}

TEST(Layer3Stereo, Mpeg1IntensityShortAndMixedBlocksBoundEachWindow)
{
    const int row = 3 * 1 + 0;   // 44.1 kHz
    {
        auto ls = stereo_state(MPEG1_44K_JOINT | 1u << 4, SHORT_BLOCKS);
        // window 0 ends in band 5, window 1 is silent, window 2 ends in band 10
        set_right(ls.get(), short_line(row, 5, 0, 1), 1.0f);
        set_right(ls.get(), short_line(row, 10, 2, 0), 1.0f);
        auto& sf = ls->l3.granule[0][1].scalefac_s;
        sf[0][1] = 3;
        sf[5][0] = 6;
        sf[6][0] = 0;
        sf[10][2] = 0;
        sf[11][2] = 6;
        sf[11][0] = 7;
        intensity_stereo(ls.get(), 0);
        check_lines(ls.get(), {{short_line(row, 0, 1, 0), 0.5, 0.5, false},
                               {short_line(row, 6, 0, 2), 0.0, 1.0, false},
                               {short_line(row, 11, 2, 3), 1.0, 0.0, false},
                               {short_line(row, 12, 2, 5), 1.0, 0.0, false},
                               {short_line(row, 11, 0, 0), 0, 0, true},
                               {short_line(row, 12, 0, 7), 0, 0, true},
                               {short_line(row, 5, 0, 0), 0, 0, true},
                               {short_line(row, 9, 2, 1), 0, 0, true}},
                     0.0f, "short blocks");
    }
    {
        // mixed: every short window silent, the long part ends in long band 2 (8..11)
        auto ls = stereo_state(MPEG1_44K_JOINT | 1u << 4, MIXED_BLOCKS);
        set_right(ls.get(), 9, 1.0f);
        granule_info& gi = ls->l3.granule[0][1];
        gi.scalefac_l[2] = 6;
        gi.scalefac_l[3] = 6;
        gi.scalefac_s[3][1] = 3;
        intensity_stereo(ls.get(), 0);
        check_lines(ls.get(), {{8, 0, 0, true}, {12, 1.0, 0.0, false}, {35, 0.0, 1.0, false},
                               {short_line(row, 3, 1, 0), 0.5, 0.5, false}, {short_line(row, 3, 0, 0), 0.0, 1.0, false}},
                     0.0f, "mixed blocks, silent short part");
    }
    {
        // mixed: a non-zero line in window 1 leaves the long part below the bound
        auto ls = stereo_state(MPEG1_44K_JOINT | 1u << 4, MIXED_BLOCKS);
        set_right(ls.get(), short_line(row, 4, 1, 0), 1.0f);
        granule_info& gi = ls->l3.granule[0][1];
        gi.scalefac_s[4][1] = 3;
        gi.scalefac_s[5][1] = 3;
        gi.scalefac_s[3][0] = 3;
        intensity_stereo(ls.get(), 0);
        check_lines(ls.get(), {{30, 0, 0, true}, {short_line(row, 5, 1, 0), 0.5, 0.5, false},
                               {short_line(row, 3, 0, 0), 0.5, 0.5, false}, {short_line(row, 3, 2, 0), 0.0, 1.0, false}},
                     0.0f, "mixed blocks, short part in window 1");
        EXPECT_EQ(line(ls->l3.channel[1], short_line(row, 4, 1, 0)), 1.0f);
    }
    {
        // band 12 takes band 11's position also where band 11 lies below the bound
        auto ls = stereo_state(MPEG1_44K_JOINT | 1u << 4, SHORT_BLOCKS);
        set_right(ls.get(), short_line(row, 11, 0, 29), 1.0f);
        set_right(ls.get(), short_line(row, 11, 1, 0), 1.0f);
        auto& sf = ls->l3.granule[0][1].scalefac_s;
        sf[11][0] = 7;
        sf[11][1] = 2;
        intensity_stereo(ls.get(), 0);
        check_lines(ls.get(), {{short_line(row, 12, 0, 0), 0, 0, true},
                               {short_line(row, 12, 0, 55), 0, 0, true},
                               {short_line(row, 11, 1, 1), 0, 0, true},
                               {short_line(row, 12, 1, 0), 0.3660254, 0.6339746, false},
                               {short_line(row, 12, 1, 55), 0.3660254, 0.6339746, false}},
                     0.0f, "short blocks, windows 0 and 1 end in band 11");
    }
}

// MPEG-2 positions from the right channel's scalefactors in the intensity
// layout. scalefac_compress 2 v + scale with v = 36 a + 6 b + c gives slen
// a, b, c to long bands 0-6, 7-13, 14-20; io = 2^(-1/4) = 0.8408964 (scale 0)
// or 2^(-1/2) = 0.7071068 (scale 1); position 0: both x; odd p: left x io^((p + 1)/2);
// even p: right x io^(p/2); 2^slen - 1 is illegal. Band 21 has no position of
// its own: band 20's when band 20 lies above the bound, else position 0.
TEST(Layer3Stereo, Mpeg2IntensityPositionsByHand)
{
    const double i0 = 0.8408964, i1 = 0.7071068;   // io of intensity_scale 0 and 1
    const int a = 2, b = 3;                         // slen of bands 0-6 and 7-13: illegal 3 and 7
    const int low[14] = {0, 0, 0, 3, 2, 1, 0, 7, 6, 5, 4, 3, 2, 1};
    // the bound at band 3 (the right channel's last non-zero line 17, in band 2);
    // long bands at 22.05 kHz: 0 6 12 18 24 30 36 44 54 66 80 96 116 140 168 200 238 284 336 396 464 522
    auto bound_at_3 = [](double io) -> std::vector<expected_line> {
        return {{0, 0, 0, true},
                {18, 0, 0, true},                        // band 3: 3 = 2^2 - 1, illegal
                {24, 1.0, io, false},                    // band 4: 2
                {35, io, 1.0, false},                    // band 5: 1
                {36, 1.0, 1.0, false},                   // band 6: 0
                {44, 0, 0, true},                        // band 7: 7 = 2^3 - 1, illegal
                {54, 1.0, io * io * io, false},          // band 8: 6
                {66, io * io * io, 1.0, false},          // band 9: 5
                {80, 1.0, io * io, false},               // band 10: 4
                {96, io * io, 1.0, false},               // band 11: 3 (legal with 3 bits)
                {116, 1.0, io, false},                   // band 12: 2
                {140, io, 1.0, false},                   // band 13: 1
                {168, 0, 0, true},                       // band 14: 1 = 2^1 - 1, illegal
                {200, 1.0, 1.0, false},                  // band 15: 0
                {464, 1.0, 1.0, false},                  // band 20: 0
                {575, 1.0, 1.0, false}};                 // band 21 takes band 20's
    };
    struct lsf_case {
        uint32_t header;
        int scale;
        int high_slen;       // slen of bands 14-20
        int high[7];         // their values
        int right_last;      // the right channel's only non-zero line
        std::vector<expected_line> want;
        const char* why;
    };
    const uint32_t M2 = MPEG2_22K_JOINT, M25 = MPEG25_8K_JOINT, MS = 2u << 4, IS = 1u << 4;
    const lsf_case cases[] = {
        {M2 | IS, 0, 1, {1, 0, 1, 0, 1, 0, 0}, 17, bound_at_3(i0), "bound at band 3, intensity_scale 0"},
        {M2 | IS, 1, 1, {1, 0, 1, 0, 1, 0, 0}, 17, bound_at_3(i1), "bound at band 3, intensity_scale 1"},
        {M2 | IS | MS, 1, 1, {1, 0, 1, 0, 1, 0, 0}, 17, bound_at_3(i1), "bound at band 3, with mid/side"},
        // 22.05 kHz: band 19 396..463, band 20 464..521, band 21 522..575
        {M2 | IS, 0, 3, {0, 0, 0, 0, 0, 0, 5}, 470,
         {{463, 0, 0, true}, {464, 0, 0, true}, {521, 0, 0, true}, {522, 1.0, 1.0, false}, {575, 1.0, 1.0, false}},
         "last non-zero line in band 20: band 21 at position 0, not band 20's 5"},
        {M2 | IS | MS, 1, 3, {0, 0, 0, 0, 0, 0, 7}, 521,
         {{464, 0, 0, true}, {522, 1.0, 1.0, false}, {575, 1.0, 1.0, false}},
         "band 20 below the bound holds 7, no position: band 21 at position 0 (mid/side)"},
        {M2 | IS, 0, 3, {0, 0, 0, 0, 0, 3, 6}, 400,
         {{463, 0, 0, true}, {464, 1.0, i0 * i0 * i0, false}, {522, 1.0, i0 * i0 * i0, false},
          {575, 1.0, i0 * i0 * i0, false}},
         "band 20 above the bound: band 21 takes its 6"},
        {M2 | IS | MS, 0, 3, {0, 0, 0, 0, 0, 3, 7}, 400,
         {{464, 0, 0, true}, {521, 0, 0, true}, {522, 0, 0, true}, {575, 0, 0, true}},
         "band 20 above the bound holds the illegal 7: band 21 as mid/side too"},
        // MPEG-2.5 at 8 kHz: band 18 568..569, band 19 570..571, band 20 572..573, band 21 574..575
        {M25 | IS, 1, 3, {0, 0, 0, 0, 0, 0, 2}, 573,
         {{570, 0, 0, true}, {572, 0, 0, true}, {574, 1.0, 1.0, false}, {575, 1.0, 1.0, false}},
         "MPEG-2.5: last non-zero line in band 20, band 21 at position 0"},
        {M25 | IS | MS, 1, 3, {0, 0, 0, 0, 0, 3, 4}, 569,
         {{568, 0, 0, true}, {570, i1 * i1, 1.0, false}, {572, 1.0, i1 * i1, false}, {574, 1.0, i1 * i1, false},
          {575, 1.0, i1 * i1, false}},
         "MPEG-2.5: band 20 above the bound, band 21 takes its 4"},
        {M25 | IS, 0, 3, {0, 0, 0, 0, 0, 3, 7}, 569,
         {{570, i0 * i0, 1.0, false}, {572, 0, 0, true}, {573, 0, 0, true}, {574, 0, 0, true}, {575, 0, 0, true}},
         "MPEG-2.5: band 20's illegal 7 passes on, band 21 as left/right"},
    };
    for (const lsf_case& c : cases) {
        auto ls = stereo_state(c.header, LONG_BLOCKS);
        granule_info& gi = ls->l3.granule[0][1];
        gi.scalefac_compress = 2 * (36 * a + 6 * b + c.high_slen) + c.scale;
        bit_writer w;
        for (int band = 0; band < 21; ++band)
            w.put((uint32_t)(band < 14 ? low[band] : c.high[band - 14]), band < 7 ? a : band < 14 ? b : c.high_slen);
        buffer_reader br;
        br.load(w.bytes);
        read_scalefactors(&br.reader, ls.get(), 0, 1);
        ASSERT_EQ(gi.part2_length, 7 * (a + b + c.high_slen)) << c.why;
        set_right(ls.get(), c.right_last, 4.0f);
        intensity_stereo(ls.get(), 0);
        check_lines(ls.get(), {{c.right_last, 0, 0, true}}, 4.0f, c.why);
        check_lines(ls.get(), c.want, 0.0f, c.why);
    }
}

// The intensity layout of short and mixed blocks: slots band by band, the
// three windows of a band together (mixed: long bands 0-5 first, then short
// bands from 3); a partition of slen 0 has no legal position. Band 12 of a
// window takes band 11's position when band 11 lies above that window's
// bound, and position 0 when the window's last non-zero line is in band 11.
TEST(Layer3Stereo, Mpeg2IntensityShortAndMixedLayoutsByHand)
{
    const double io = 0.8408964, i1 = 0.7071068;   // intensity_scale 0 and 1
    // short bands; 22.05 kHz (row 0): 0 4 8 12 18 24 32 42 56 74 100 132 174 192,
    // 12 kHz (row 7): 0 4 8 12 18 26 36 48 62 80 104 134 174 192,
    // 8 kHz (row 8): 0 8 16 24 36 52 72 96 124 160 162 164 166 192
    const int r22 = 0, r12 = 7, r8 = 8;
    const uint32_t IS = 1u << 4, MS = 2u << 4;
    auto sl = short_line;
    struct layout_case {
        uint32_t header;
        int kind;
        int compress;
        std::vector<std::pair<int, int>> runs;     // (slots, bits) of the partitions
        std::vector<std::pair<int, int>> values;   // (slot, value); the other slots 0
        std::vector<int> right;                    // the right channel's non-zero lines
        std::vector<expected_line> want;
        const char* why;
    };
    const layout_case cases[] = {
        // compress 2 x 250: row 2, slen 2 for slots 0-14 (bands 0-4), 0 for the rest
        {MPEG2_22K_JOINT | IS, SHORT_BLOCKS, 500, {{15, 2}},
         {{1, 1}, {2, 2}, {3, 1}, {4, 2}, {5, 3}, {6, 2}, {8, 1}, {10, 1}, {11, 2}, {12, 1}, {13, 2}}, {},
         {{sl(r22, 0, 1, 0), io, 1.0, false},    // 1
          {sl(r22, 1, 2, 3), 0, 0, true},        // 3 = 2^2 - 1
          {sl(r22, 2, 0, 1), 1.0, io, false},    // 2
          {sl(r22, 4, 2, 5), 1.0, 1.0, false},   // 0
          {sl(r22, 6, 0, 0), 0, 0, true},        // slen 0: 0 is illegal
          {sl(r22, 12, 1, 17), 0, 0, true}},     // band 11's: slen 0
         "short blocks, partition row 2"},
        // compress 2 x 51: row 0, slen 1 (long bands 0-5), 2 (short 3-7), 3 (short 8-11)
        {MPEG2_22K_JOINT | IS, MIXED_BLOCKS, 102, {{6, 1}, {15, 2}, {12, 3}},
         {{2, 1},                      // long band 2
          {6 + 3 * 0 + 0, 2},          // short band 3, window 0
          {6 + 3 * 4 + 2, 3},          // short band 7, window 2
          {21 + 3 * 0 + 1, 3},         // short band 8, window 1
          {21 + 3 * 3 + 0, 7},         // short band 11, window 0
          {21 + 3 * 3 + 2, 5}},        // short band 11, window 2
         {},
         {{0, 1.0, 1.0, false},                         // long band 0: 0
          {12, 0, 0, true},                             // long band 2: 1 = 2^1 - 1
          {35, 1.0, 1.0, false},                        // long band 5: 0
          {sl(r22, 3, 0, 0), 1.0, io, false},           // 2
          {sl(r22, 7, 2, 1), 0, 0, true},               // 3 = 2^2 - 1
          {sl(r22, 8, 1, 2), io * io, 1.0, false},      // 3 with 3 bits
          {sl(r22, 11, 0, 0), 0, 0, true},              // 7 = 2^3 - 1
          {sl(r22, 12, 0, 3), 0, 0, true},              // band 11's 7
          {sl(r22, 12, 2, 3), io * io * io, 1.0, false}},   // band 11's 5
         "mixed blocks, partition row 0"},
        // compress 2 x 51: row 0, slen 1 (bands 0-3), 2 (4-7), 3 (8-11); slot 3 band + window
        {MPEG2_22K_JOINT | IS, SHORT_BLOCKS, 102, {{12, 1}, {12, 2}, {12, 3}},
         {{33, 5}, {34, 3}, {35, 7}, {16, 1}, {19, 2}, {14, 1}},
         {sl(r22, 11, 0, 2), sl(r22, 5, 1, 0)},
         {{sl(r22, 11, 0, 0), 0, 0, true},              // below window 0's bound
          {sl(r22, 12, 0, 0), 1.0, 1.0, false},         // position 0, not band 11's 5
          {sl(r22, 12, 0, 17), 1.0, 1.0, false},
          {sl(r22, 5, 1, 1), 0, 0, true},               // below window 1's bound
          {sl(r22, 6, 1, 0), 1.0, io, false},           // 2
          {sl(r22, 11, 1, 41), io * io, 1.0, false},    // 3
          {sl(r22, 12, 1, 0), io * io, 1.0, false},     // band 11's 3
          {sl(r22, 4, 2, 0), io, 1.0, false},           // 1
          {sl(r22, 11, 2, 0), 0, 0, true},              // 7 = 2^3 - 1
          {sl(r22, 12, 2, 17), 0, 0, true}},            // band 11's 7
         "short blocks: window 0 ends in band 11, window 1 in band 5, window 2 silent"},
        // MPEG-2.5 at 8 kHz, intensity_scale 1, the same layout
        {MPEG25_8K_JOINT | IS | MS, SHORT_BLOCKS, 103, {{12, 1}, {12, 2}, {12, 3}},
         {{35, 7}, {33, 4}, {34, 1}},
         {sl(r8, 11, 2, 1), sl(r8, 10, 0, 0), sl(r8, 2, 1, 3)},
         {{sl(r8, 11, 2, 0), 0, 0, true},               // below window 2's bound: its 7 is no position
          {sl(r8, 12, 2, 0), 1.0, 1.0, false},          // position 0
          {sl(r8, 12, 2, 25), 1.0, 1.0, false},
          {sl(r8, 10, 0, 1), 0, 0, true},
          {sl(r8, 11, 0, 0), 1.0, i1 * i1, false},      // 4
          {sl(r8, 12, 0, 25), 1.0, i1 * i1, false},     // band 11's 4
          {sl(r8, 3, 1, 0), 1.0, 1.0, false},           // 0
          {sl(r8, 12, 1, 3), i1, 1.0, false}},          // band 11's 1
         "MPEG-2.5 short blocks with mid/side: window 2 ends in band 11, window 0 in band 10"},
        // mixed, row 0 as above: window 2 ends in band 11, window 0 in band 4, window 1 silent
        {MPEG2_22K_JOINT | IS | MS, MIXED_BLOCKS, 102, {{6, 1}, {15, 2}, {12, 3}},
         {{21 + 3 * 3 + 2, 6}, {21 + 3 * 3 + 0, 4}, {21 + 3 * 3 + 1, 7}, {6 + 3 * 2 + 0, 1}},
         {sl(r22, 11, 2, 5), sl(r22, 4, 0, 0)},
         {{0, 0, 0, true}, {35, 0, 0, true},            // the long part lies below the bound
          {sl(r22, 11, 2, 0), 0, 0, true},
          {sl(r22, 12, 2, 0), 1.0, 1.0, false},         // position 0, not band 11's 6
          {sl(r22, 12, 2, 17), 1.0, 1.0, false},
          {sl(r22, 5, 0, 0), io, 1.0, false},           // 1
          {sl(r22, 12, 0, 9), 1.0, io * io, false},     // band 11's 4
          {sl(r22, 11, 1, 0), 0, 0, true},              // 7 = 2^3 - 1
          {sl(r22, 12, 1, 9), 0, 0, true}},             // band 11's 7 passes on
         "mixed blocks with mid/side: window 2 ends in band 11, window 0 in band 4"},
        // MPEG-2.5 at 12 kHz: six long bands as at 22.05 kHz, the same layout
        {MPEG25_12K_JOINT | IS, MIXED_BLOCKS, 102, {{6, 1}, {15, 2}, {12, 3}},
         {{21 + 3 * 3 + 1, 3}, {21 + 3 * 3 + 0, 2}, {21 + 3 * 3 + 2, 5}, {6 + 3 * 0 + 2, 3}},
         {5, sl(r12, 11, 1, 39)},
         {{0, 0, 0, true},
          {sl(r12, 11, 1, 0), 0, 0, true},
          {sl(r12, 12, 1, 0), 1.0, 1.0, false},         // position 0, not band 11's 3
          {sl(r12, 12, 1, 17), 1.0, 1.0, false},
          {sl(r12, 3, 0, 0), 1.0, 1.0, false},          // 0
          {sl(r12, 3, 2, 0), 0, 0, true},               // 3 = 2^2 - 1
          {sl(r12, 11, 0, 0), 1.0, io, false},          // 2
          {sl(r12, 12, 0, 17), 1.0, io, false},         // band 11's 2
          {sl(r12, 12, 2, 0), io * io * io, 1.0, false}},   // band 11's 5
         "MPEG-2.5 mixed blocks: window 1 ends in band 11, the others are silent"},
    };
    for (const layout_case& c : cases) {
        auto ls = stereo_state(c.header, c.kind);
        granule_info& gi = ls->l3.granule[0][1];
        gi.scalefac_compress = c.compress;
        std::vector<int> bits;
        for (const auto& run : c.runs) bits.insert(bits.end(), run.first, run.second);
        std::vector<int> value(bits.size(), 0);
        for (const auto& v : c.values) value[v.first] = v.second;
        bit_writer w;
        int total = 0;
        for (size_t s = 0; s < bits.size(); ++s) {
            w.put((uint32_t)value[s], bits[s]);
            total += bits[s];
        }
        buffer_reader br;
        br.load(w.bytes);
        read_scalefactors(&br.reader, ls.get(), 0, 1);
        ASSERT_EQ(gi.part2_length, total) << c.why;
        for (int i : c.right) set_right(ls.get(), i, 1.0f);
        intensity_stereo(ls.get(), 0);
        for (int i : c.right) check_lines(ls.get(), {{i, 0, 0, true}}, 1.0f, c.why);
        check_lines(ls.get(), c.want, 0.0f, c.why);
    }
}

namespace {
// IMDCT, window and overlap-add of one subband from their definitions, in double.
void reference_imdct(const double* X, int block_type, double* z)
{
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < 36; ++i) z[i] = 0.0;
    if (block_type != 2) {
        for (int i = 0; i < 36; ++i) {
            double x = 0.0;
            for (int k = 0; k < 18; ++k) x += X[k] * std::cos(pi / 72.0 * (2 * i + 19) * (2 * k + 1));
            double w;
            if (block_type == 0 || (block_type == 1 && i < 18) || (block_type == 3 && i >= 18))
                w = std::sin(pi / 36.0 * (i + 0.5));
            else if (block_type == 1)
                w = i < 24 ? 1.0 : i < 30 ? std::sin(pi / 12.0 * (i - 18 + 0.5)) : 0.0;
            else
                w = i < 6 ? 0.0 : i < 12 ? std::sin(pi / 12.0 * (i - 6 + 0.5)) : 1.0;
            z[i] = x * w;
        }
        return;
    }
    for (int win = 0; win < 3; ++win)
        for (int i = 0; i < 12; ++i) {
            double y = 0.0;
            for (int k = 0; k < 6; ++k) y += X[3 * k + win] * std::cos(pi / 24.0 * (2 * i + 7) * (2 * k + 1));
            z[6 + 6 * win + i] += y * std::sin(pi / 12.0 * (i + 0.5));
        }
}
}  // namespace

TEST(Layer3Hybrid, MatchesTheTransformDefinitionsOverTwoGranules)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-1000.0, 1000.0);
    // block type, mixed: a mixed start or stop block transforms subbands 0
    // and 1 with the normal window (type 0), the rest with its own
    const int kinds[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {3, 1}};
    for (const auto& kind : kinds) {
        const int block_type = kind[0], mixed = kind[1];
        layer3_channel c;
        std::memset(&c, 0, sizeof c);
        granule_info gi = granule_info();
        gi.window_switching_flag = block_type != 0;
        gi.block_type = block_type;
        gi.mixed_block_flag = mixed;
        double expected_overlap[32][18] = {};
        for (int gr = 0; gr < 2; ++gr) {
            double X[576];
            for (int i = 0; i < 576; ++i) (&c.lines[0][0])[line_slot(i)] = (float)(X[i] = u(rng));
            c.zero_subbands = 0;
            hybrid_synthesis(&c, &gi, 0, gr);
            for (int s = 0; s < 32; ++s) {
                double z[36];
                reference_imdct(X + 18 * s, mixed && s < 2 ? 0 : block_type, z);
                for (int i = 0; i < 18; ++i) {
                    double v = z[i] + expected_overlap[s][i];
                    if ((s & 1) && (i & 1)) v = -v;   // frequency inversion
                    ASSERT_NEAR(c.samples[18 * gr + i][s], v, 2e-3 * (1.0 + std::fabs(v)))
                        << "block type " << block_type << " mixed " << mixed << " subband " << s << " sample " << i;
                    expected_overlap[s][i] = z[18 + i];
                }
            }
        }
    }
}

TEST(Layer3Hybrid, SubbandsAboveTheKeptBandAreZeroWhenDownSampling)
{
    for (int block_type : {0, 2}) {
        layer3_channel c;
        std::memset(&c, 0, sizeof c);
        for (int k = 0; k < 18; ++k)
            for (int s = 0; s < 32; ++s) {
                c.lines[k][s] = 100.0f;
                c.overlap[k][s] = 50.0f;
            }
        granule_info gi = granule_info();
        gi.window_switching_flag = block_type == 2;
        gi.block_type = block_type;
        hybrid_synthesis(&c, &gi, 1, 0);
        for (int s = 16; s < 32; ++s)
            for (int i = 0; i < 18; ++i) {
                ASSERT_EQ(c.samples[i][s], 0.0f) << "block type " << block_type << " subband " << s;
                ASSERT_EQ(c.overlap[i][s], 0.0f);
            }
        EXPECT_NE(c.samples[0][0], 0.0f);
    }
}

TEST(Layer3Hybrid, AllZeroGranuleReleasesTheOverlapOnce)
{
    layer3_channel c;
    std::memset(&c, 0, sizeof c);
    for (int i = 0; i < 18; ++i)
        for (int s = 0; s < 32; ++s) c.overlap[i][s] = 1.0f;
    c.zero_subbands = 32;
    granule_info gi = granule_info();
    hybrid_synthesis(&c, &gi, 0, 0);
    EXPECT_EQ(c.samples[0][5], 1.0f);
    EXPECT_EQ(c.samples[1][5], -1.0f);   // odd subband, odd sample
    hybrid_synthesis(&c, &gi, 0, 0);
    for (int s = 0; s < 32; ++s)
        for (int i = 0; i < 18; ++i) ASSERT_EQ(c.samples[i][s], 0.0f);
}

// Alias reduction and the hybrid filterbank, a vector of subbands at a time,
// against the one-subband routines on every SIMD target: the same lines,
// time samples and overlap, bit for bit, over two granules.
TEST(Layer3Hybrid, AliasAndTransformEqualThePlainOnesOnEveryTarget)
{
    struct hybrid_case {
        int block_type, mixed, zero_subbands, shift;
        const char* why;
    } cases[] = {
        {0, 0, 0, 0, "long blocks, every subband transformed"},
        {0, 0, 20, 0, "long blocks, 13 subbands transformed, the rest tailed"},
        {1, 0, 5, 1, "start block at half rate"},
        {3, 0, 32, 0, "stop block, all lines zero"},
        {0, 0, 3, 2, "quarter rate: fewer kept subbands than non-zero ones"},
        {2, 0, 0, 0, "short blocks"},
        {2, 0, 0, 2, "short blocks at quarter rate"},
        {2, 1, 0, 0, "mixed blocks"},
        {2, 1, 0, 1, "mixed blocks at half rate"},
        {1, 1, 0, 0, "mixed start block"},
        {3, 1, 12, 0, "mixed stop block, 21 subbands transformed"},
        {3, 1, 31, 2, "mixed stop block at quarter rate, subband 0 transformed"},
    };
    for (const hybrid_case& c : cases) {
        granule_info gi = granule_info();
        gi.window_switching_flag = c.block_type != 0;
        gi.block_type = c.block_type;
        gi.mixed_block_flag = c.mixed;
        std::mt19937 rng(c.block_type * 100 + c.zero_subbands * 3 + c.shift);
        std::uniform_real_distribution<float> u(-1000.0f, 1000.0f);
        // lines as the Huffman stage leaves them: zero from the zero subbands on
        float lines[2][576], overlap[32][18];
        for (auto& granule : lines)
            for (int i = 0; i < 576; ++i) granule[i] = i / 18 < 32 - c.zero_subbands ? u(rng) : 0.0f;
        for (auto& row : overlap)
            for (float& v : row) v = u(rng);

        plain::channel want;
        std::memcpy(want.overlap, overlap, sizeof overlap);
        float want_lines[2][576], want_samples[2][18][32];
        for (int gr = 0; gr < 2; ++gr) {
            std::memcpy(want.lines, lines[gr], sizeof want.lines);
            want.zero_subbands = c.zero_subbands;
            plain::alias_reduce(want, &gi);
            std::memcpy(want_lines[gr], want.lines, sizeof want.lines);
            plain::hybrid_synthesis(want, &gi, c.shift);
            std::memcpy(want_samples[gr], want.samples, sizeof want.samples);
        }

        forEachSimdTarget([&](const std::string& target) {
            std::unique_ptr<layer3_channel> ch(new layer3_channel());
            for (int s = 0; s < 32; ++s)
                for (int i = 0; i < 18; ++i) ch->overlap[i][s] = overlap[s][i];
            for (int gr = 0; gr < 2; ++gr) {
                for (int i = 0; i < 576; ++i) (&ch->lines[0][0])[line_slot(i)] = lines[gr][i];
                ch->zero_subbands = c.zero_subbands;
                alias_reduce(ch.get(), &gi);
                for (int i = 0; i < 576; ++i)
                    ASSERT_EQ(line(*ch, i), want_lines[gr][i]) << c.why << " on " << target << ", line " << i;
                hybrid_synthesis(ch.get(), &gi, c.shift, gr);
                for (int i = 0; i < 18; ++i)
                    for (int s = 0; s < 32; ++s)
                        ASSERT_EQ(ch->samples[18 * gr + i][s], want_samples[gr][i][s])
                            << c.why << " on " << target << ", granule " << gr << " sample " << i << " subband " << s;
            }
            for (int s = 0; s < 32; ++s)
                for (int i = 0; i < 18; ++i)
                    ASSERT_EQ(ch->overlap[i][s], want.overlap[s][i]) << c.why << " on " << target << ", overlap " << s;
        });
    }
}

// The table-driven Huffman stage against the walk of the code trees, bit by
// bit, on random bits: every table, region split, block kind and band table
// row, budgets that run short or long, data that ends early.
TEST(Layer3Spectrum, EqualsTheTreeWalkOnRandomGranules)
{
    const uint32_t headers[9] = {0xFFF380C0, 0xFFF384C0, 0xFFF388C0, 0xFFFB90C0, 0xFFFB94C0,
                                 0xFFFB98C0, 0xFFE390C0, 0xFFE394C0, 0xFFE398C0};   // by band table row
    std::mt19937 rng(17);
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    for (int row = 0; row < 9; ++row)
        for (int round = 0; round < 200; ++round) {
            auto ls = make_state(headers[row]);
            ASSERT_EQ(band_table_row(&ls->header), row);
            ls->l3.mid_side = pick(2);
            ls->l3.mid_side_steps = 2 * ls->l3.mid_side;
            granule_info& gi = ls->l3.granule[0][0];
            gi = granule_info();
            gi.big_values = pick(5) == 0 ? 288 : pick(289);
            gi.global_gain = pick(256);
            gi.scalefac_scale = pick(2);
            gi.count1table_select = pick(2);
            gi.preflag = pick(2);
            for (int& t : gi.table_select) t = pick(32);
            for (int& v : gi.scalefac_l) v = pick(16);
            for (auto& band : gi.scalefac_s)
                for (int& v : band) v = pick(16);
            const int kind = pick(3);
            if (kind == LONG_BLOCKS) {
                const int r0 = pick(16), r1 = pick(8);
                gi.region1_start = long_band_bounds[row][r0 + 1];
                gi.region2_start = r0 + r1 + 2 < 22 ? long_band_bounds[row][r0 + r1 + 2] : 576;
            } else {
                gi.window_switching_flag = 1;
                gi.block_type = 2;
                gi.mixed_block_flag = kind == MIXED_BLOCKS;
                for (int& v : gi.subblock_gain) v = pick(8);
                gi.region1_start = 36;
                gi.region2_start = 576;
            }
            std::vector<unsigned char> data(pick(2049));
            for (unsigned char& b : data) b = (unsigned char)(pick(4) ? rng() : rng() & rng() & rng());
            buffer_reader b;
            b.load(data);
            const unsigned part2_start = (unsigned)pick(300);
            b.reader.bit_position = part2_start + (unsigned)pick(60);
            gi.part2_3_length = (int)(b.reader.bit_position - part2_start) + pick(4000);

            float want[576];
            int want_zero = -1;
            const unsigned want_end = plain::decode_spectrum(&b.reader, ls.get(), 0, 0, part2_start, want, &want_zero);
            decode_spectrum(&b.reader, ls.get(), 0, 0, part2_start);
            const layer3_channel& c = ls->l3.channel[0];
            for (int i = 0; i < 576; ++i)
                ASSERT_EQ(line(c, i), want[i]) << "row " << row << " round " << round << " line " << i;
            ASSERT_EQ(c.zero_subbands, want_zero) << "row " << row << " round " << round;
            ASSERT_EQ(b.reader.bit_position, want_end) << "row " << row << " round " << round;
        }
}
