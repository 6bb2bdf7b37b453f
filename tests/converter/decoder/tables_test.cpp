// The decoder's tables against the standard's tables in the test data files,
// and the computed tables against their formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "decoder_internal.h"
#include "tables.h"

namespace {

const std::string table_dir = MPEG_TABLE_DIR;

std::vector<std::vector<std::string>> records(const std::string& file)
{
    std::vector<std::vector<std::string>> out;
    std::ifstream in(table_dir + "/" + file);
    EXPECT_TRUE(in.is_open()) << "cannot read " << table_dir << "/" << file;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> r;
        std::string f;
        while (fields >> f) r.push_back(f);
        if (!r.empty() && r[0][0] != '#') out.push_back(r);
    }
    return out;
}

// Walks a code tree with the given bits; returns the leaf and the bits used,
// or -1 when the walk leaves the tree or does not end on the last bit.
int walk(const int16_t* tree, const std::string& bits, int* used)
{
    int i = 0;
    *used = 0;
    while (tree[i] < 0) {
        if (*used >= (int)bits.size()) return -1;
        i += bits[(*used)++] == '1' ? 1 - tree[i] : 1;
    }
    return tree[i];
}

const int rate_rows[9] = {44100, 48000, 32000, 22050, 24000, 16000, 11025, 12000, 8000};
int row_of_rate(int rate)
{
    // rows of the program: 3 * mpeg_version + rate_index
    static const std::map<int, int> rows = {{22050, 0}, {24000, 1}, {16000, 2}, {44100, 3}, {48000, 4},
                                            {32000, 5}, {11025, 6}, {12000, 7}, {8000, 8}};
    return rows.at(rate);
}

}  // namespace

TEST(DecoderTables, HuffmanTreesDecodeEveryCodeWordOfTheDataFiles)
{
    int table = -1, checked = 0;
    std::map<int, int> codes_per_table, own_codes;
    for (const auto& r : records("huffman-big-values.txt")) {
        if (r[0] == "table") {
            table = std::stoi(r[1]);
            EXPECT_EQ(huffman_linbits[table], std::stoi(r[3])) << "table " << table;
            if (r.size() > 4 && r[4] == "empty") {
                int used;
                EXPECT_EQ(walk(huffman_trees[table], "", &used), 0) << "empty table " << table << " yields (0,0)";
            }
            if (r.size() > 5) {
                EXPECT_EQ(huffman_trees[table], huffman_trees[std::stoi(r[5])]);
            }
            continue;
        }
        int used;
        int leaf = walk(huffman_trees[table], r[3], &used);
        EXPECT_EQ(leaf, std::stoi(r[0]) * 16 + std::stoi(r[1])) << "table " << table << " code " << r[3];
        EXPECT_EQ(used, std::stoi(r[2]));
        ++own_codes[table];
        ++checked;
    }
    EXPECT_EQ(checked, 1378);
    // A complete prefix code of n words has a tree of 2n - 1 entries: no entry is unreachable.
    for (const auto& [t, n] : own_codes) {
        int entries = 0, leaves = 0;
        for (int i = 0; leaves < n && i < 4 * n; ++i, ++entries)
            if (huffman_trees[t][i] >= 0) ++leaves;
        EXPECT_EQ(entries, 2 * n - 1) << "table " << t;
    }
}

TEST(DecoderTables, Count1TreesDecodeEveryCodeWord)
{
    int which = 0;
    for (const auto& r : records("huffman-count1.txt")) {
        if (r[0] == "table") {
            which = r[1] == "A" ? 32 : 33;
            continue;
        }
        int used;
        EXPECT_EQ(walk(huffman_trees[which], r[6], &used), std::stoi(r[0])) << "count1 " << which << " " << r[6];
        EXPECT_EQ(used, std::stoi(r[5]));
    }
}

TEST(DecoderTables, StandardTablesEqualTheDataFiles)
{
    int n = 0;
    for (const auto& r : records("synthesis-window.txt")) {
        EXPECT_EQ(synthesis_window_numerator[std::stoi(r[0])], std::stoi(r[1])) << "D[" << r[0] << "]";
        ++n;
    }
    EXPECT_EQ(n, 512);

    for (const auto& r : records("scalefactor-bands.txt")) {
        int row = row_of_rate(std::stoi(r[1]));
        const int16_t* bounds = r[0] == "long" ? long_band_bounds[row] : short_band_bounds[row];
        ASSERT_EQ(r.size(), r[0] == "long" ? 25u : 16u);
        for (size_t i = 2; i < r.size(); ++i) EXPECT_EQ(bounds[i - 2], std::stoi(r[i])) << r[0] << " " << r[1];
    }
    (void)rate_rows;

    for (const auto& r : records("bitrates.txt")) {
        int i = std::stoi(r[0]);
        auto v = [&](int col) { return std::max(0, std::stoi(r[col])); };
        // rows 3 * version + layer - 1: MPEG-2 0-2, MPEG-1 3-5, MPEG-2.5 6-8
        EXPECT_EQ(bitrate_kbps[3][i], v(1));
        EXPECT_EQ(bitrate_kbps[4][i], v(2));
        EXPECT_EQ(bitrate_kbps[5][i], v(3));
        for (int base : {0, 6}) {
            EXPECT_EQ(bitrate_kbps[base + 0][i], v(4));
            EXPECT_EQ(bitrate_kbps[base + 1][i], v(5));
            EXPECT_EQ(bitrate_kbps[base + 2][i], v(5));
        }
    }

    static const std::map<std::string, int> kinds = {{"long", 0}, {"short", 1}, {"mixed", 2}};
    for (const auto& r : records("layer3-scalefactor-lengths.txt")) {
        if (r[0] == "slen") {
            int c = std::stoi(r[1]);
            EXPECT_EQ(mpeg1_slen[c][0], std::stoi(r[2]));
            EXPECT_EQ(mpeg1_slen[c][1], std::stoi(r[3]));
        } else {
            int row = std::stoi(r[1]);
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ(nr_of_sfb_block[row / 3][kinds.at(r[2])][row % 3][p], std::stoi(r[3 + p]))
                    << "row " << row << " " << r[2];
        }
    }
}

TEST(DecoderTables, ComputedTablesFollowTheirFormulas)
{
    const layer3_tables& t = get_layer3_tables();
    EXPECT_EQ(t.pow43[0], 0.0f);
    EXPECT_EQ(t.pow43[8], 16.0f);
    EXPECT_NEAR(t.pow43[8206], std::pow(8206.0, 4.0 / 3.0), 0.02);   // float of the double value
    EXPECT_EQ(t.gain[GAIN_CENTRE - 210], 1.0f);          // global_gain 210, no scalefactor
    EXPECT_EQ(t.gain[GAIN_CENTRE - 210 + 4], 0.5f);      // one step of 2^(-1/4) per entry
    EXPECT_NEAR(t.gain[GAIN_CENTRE - 210 + 2], std::sqrt(0.5), 1e-7);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(t.cs[i] * t.cs[i] + t.ca[i] * t.ca[i], 1.0, 1e-6);
    EXPECT_NEAR(t.ca[0], -0.6 / std::sqrt(1.36), 1e-7);
    // the long window of block type 1 ends in zeros, type 3 starts with them
    EXPECT_EQ(t.window_long[1][35], 0.0f);
    EXPECT_EQ(t.window_long[3][0], 0.0f);
    EXPECT_EQ(t.window_long[1][20], 1.0f);
    const synthesis_tables& s = get_synthesis_tables();
    EXPECT_EQ(s.window[256], 75038 / 2.0f);   // 32768 * D[256]
}

// The generated tables (tables_derived.cpp) against the formulas and the
// look-up construction, computed here at run time, bit for bit.
namespace {

void layer3_formulas(layer3_tables& t)
{
    const double pi = 3.14159265358979323846;
    for (int x = 0; x < POW43_SIZE; ++x)
        t.pow43[x] = (float)std::pow((double)x, 4.0 / 3.0);
    for (int i = -256; i < 256; ++i)
        t.gain[GAIN_CENTRE + i] = (float)std::pow(2.0, -(i + 210) / 4.0);
    for (int k = 0; k < 18; ++k)
        t.dct4_scale[k] = (float)(0.5 / std::cos(pi * (2 * k + 1) / 72.0));
    for (int k = 0; k < 9; ++k)
        t.dct18_scale[k] = (float)(0.5 / std::cos(pi * (2 * k + 1) / 36.0));
    for (int m = 0; m < 9; ++m)
        for (int k = 0; k < 5; ++k)
            t.dct9_cos[m][k] = (float)std::cos(pi * (2 * k + 1) * m / 18.0);
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 6; ++k)
            t.imdct_short_cos[i][k] = (float)std::cos(pi * (2 * i + 7) * (2 * k + 1) / 24.0);
    for (int i = 0; i < 36; ++i) {
        double normal = std::sin(pi * (2 * i + 1) / 72.0);
        double start, stop;
        if (i < 18) start = normal;
        else if (i < 24) start = 1.0;
        else if (i < 30) start = std::sin(pi * (2 * (i - 18) + 1) / 24.0);
        else start = 0.0;
        if (i < 6) stop = 0.0;
        else if (i < 12) stop = std::sin(pi * (2 * (i - 6) + 1) / 24.0);
        else if (i < 18) stop = 1.0;
        else stop = normal;
        t.window_long[0][i] = (float)normal;
        t.window_long[1][i] = (float)start;
        t.window_long[2][i] = (float)normal;
        t.window_long[3][i] = (float)stop;
    }
    for (int i = 0; i < 12; ++i)
        t.window_short[i] = (float)std::sin(pi * (2 * i + 1) / 24.0);
    static const double c[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
    for (int i = 0; i < 8; ++i) {
        double s = std::sqrt(1.0 + c[i] * c[i]);
        t.cs[i] = (float)(1.0 / s);
        t.ca[i] = (float)(c[i] / s);
    }
    // MPEG-1: ratio tan(p pi / 12); left ratio / (1 + ratio), right 1 / (1 + ratio)
    for (int p = 0; p < 7; ++p) {
        if (p == 6) {
            t.intensity[p][0] = 1.0f;
            t.intensity[p][1] = 0.0f;
            continue;
        }
        const double ratio = std::tan(p * pi / 12.0);
        t.intensity[p][0] = (float)(ratio / (1.0 + ratio));
        t.intensity[p][1] = (float)(1.0 / (1.0 + ratio));
    }
    // MPEG-2/2.5: io = 2^(-1/4) (scale 0) or 2^(-1/2) (scale 1); position 0
    // both 1, odd p left io^((p + 1) / 2), even p right io^(p / 2)
    for (int scale = 0; scale < 2; ++scale)
        for (int p = 0; p < 32; ++p) {
            const double io = std::pow(2.0, scale ? -0.5 : -0.25);
            double left = 1.0, right = 1.0;
            if (p & 1)
                left = std::pow(io, (p + 1) / 2);
            else
                right = std::pow(io, p / 2);
            t.intensity_lsf[scale][p][0] = (float)left;
            t.intensity_lsf[scale][p][1] = (float)right;
        }
}

void synthesis_formulas(synthesis_tables& t)
{
    const double pi = 3.14159265358979323846;
    for (int n = 32, offset = 0; n >= 2; offset += n / 2, n /= 2)
        for (int k = 0; k < n / 2; ++k)
            t.dct_scale[offset + k] = (float)(0.5 / std::cos(pi * (2 * k + 1) / (2.0 * n)));
    for (int i = 0; i < 512; ++i)
        t.window[i] = (float)(synthesis_window_numerator[i] / 2.0);
    // even taps read V_j of the block 2i back, odd taps V_{32+j} of the
    // block 2i + 1 back; V_i = x[16 + i], V_{16+m} = -V_{16-m},
    // V_{32+j} = -x[16 - j], V_{48+m} = V_{48-m}
    for (int j = 0; j < 32; ++j) {
        float even_sign = 1.0f;
        if (j < 16) {
            t.source[j][0] = 16 + j;
            t.source[j][1] = 16 - j;
        } else {
            t.source[j][0] = j == 16 ? -1 : 48 - j;
            t.source[j][1] = j - 16;
            even_sign = j == 16 ? 0.0f : -1.0f;
        }
        for (int i = 0; i < 8; ++i) {
            t.tap[j][2 * i] = even_sign * t.window[64 * i + j];
            t.tap[j][2 * i + 1] = -t.window[64 * i + 32 + j];
        }
    }
}

// The look-up table of `node` of `tree` indexed by `width` bits, appended to
// entries; its offset. Subtables by node, one each.
int huffman_table(std::vector<huffman_entry>& entries, const int16_t* tree, int node, int width,
                  std::map<int, int>& subtables)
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
            if (known == subtables.end())
                known = subtables.emplace(i, huffman_table(entries, tree, i, HUFFMAN_SUB_BITS, subtables)).first;
            e = huffman_entry{known->second, (uint8_t)width, 0};
        }
        entries[offset + p] = e;
    }
    return offset;
}

}  // namespace

TEST(DecoderTables, FormulaTablesAreTheFormulasBitForBit)
{
    static layer3_tables l3;
    layer3_formulas(l3);
    EXPECT_EQ(std::memcmp(&l3, &get_layer3_tables(), sizeof l3), 0);
    for (int x = 0; x < POW43_SIZE; ++x) ASSERT_EQ(l3.pow43[x], layer3_data.pow43[x]) << "pow43 " << x;
    for (int i = 0; i < 512; ++i) ASSERT_EQ(l3.gain[i], layer3_data.gain[i]) << "gain " << i;
    static synthesis_tables s;
    synthesis_formulas(s);
    EXPECT_EQ(std::memcmp(&s, &get_synthesis_tables(), sizeof s), 0);
}

TEST(DecoderTables, LookupTablesAreTheirConstruction)
{
    // Huffman: one table set per distinct tree
    std::vector<huffman_entry> entries;
    std::map<const int16_t*, int> roots;
    for (int t = 0; t < 32; ++t) {
        auto known = roots.find(huffman_trees[t]);
        if (known == roots.end()) {
            std::map<int, int> subtables;
            known = roots.emplace(huffman_trees[t], huffman_table(entries, huffman_trees[t], 0, HUFFMAN_ROOT_BITS, subtables)).first;
        }
        EXPECT_EQ(huffman_root[t], known->second) << "table " << t;
    }
    ASSERT_EQ((size_t)huffman_entry_count, entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const huffman_entry& e = huffman_entries[i];
        ASSERT_TRUE(e.value == entries[i].value && e.bits == entries[i].bits && e.leaf == entries[i].leaf) << "entry " << i;
    }

    // count1 quadruples by the next 10 bits
    for (int t = 0; t < 2; ++t) {
        const int16_t* tree = huffman_trees[32 + t];
        for (int p = 0; p < 1024; ++p) {
            int i = 0, used = 0;
            while (tree[i] < 0) i += ((p >> (9 - used++)) & 1) ? 1 - tree[i] : 1;
            const int nonzero = tree[i] & 15;
            int negative = 0;
            for (int j = 3; j >= 0; --j)
                if ((nonzero >> j) & 1) negative |= ((p >> (9 - used++)) & 1) << j;
            ASSERT_EQ(count1_entries[t][p], (uint16_t)(used | nonzero << 4 | negative << 8)) << t << " " << p;
        }
    }

    // the value orders follow the decoder's band walk
    for (int row = 0; row < 9; ++row)
        for (int kind = 0; kind < 3; ++kind) {
            const value_order& o = value_orders[row][kind];
            band_segment seg[MAX_BAND_SEGMENTS];
            const int segments = band_layout(row, kind, seg);
            int v = 0;
            for (int g = 0; g < segments; ++g)
                for (int k = 0; k < seg[g].count && v < 576; ++k, ++v) {
                    ASSERT_EQ(o.slot[v], line_slot(seg[g].position + k * seg[g].step)) << row << " " << kind << " " << v;
                    ASSERT_EQ(o.segment[v], g) << row << " " << kind << " " << v;
                }
            EXPECT_EQ(o.covered, v) << row << " " << kind;
        }
}
