// The decoder's tables against the standard's tables in the test data files,
// and the computed tables against their formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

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
