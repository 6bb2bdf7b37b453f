// Sparse data file routines under AddressSanitizer: whole lines of any
// length, a file that changes between the two passes, a full disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "sparseRows.h"

namespace {

class SparseRowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sparseRowsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    for (const std::string& f : files) std::remove(f.c_str());
    rmdir(folder.c_str());
  }
  FILE* open(const std::string& name, const std::string& text) {
    const std::string path = folder + "/" + name;
    files.push_back(path);
    FILE* f = std::fopen(path.c_str(), "w+");
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
  }
  std::string folder;
  std::vector<std::string> files;
};

TEST_F(SparseRowsFiles, ReadsLinesOfAnyLength) {
  const std::string longLine(100000, 'x');
  FILE* f = open("lines.txt", "a\n" + longLine + "\n\nlast");
  LineReader in(f);
  EXPECT_STREQ(in.readline(), "a\n");
  EXPECT_EQ(std::string(in.readline()), longLine + "\n");
  EXPECT_STREQ(in.readline(), "\n");
  EXPECT_STREQ(in.readline(), "last");
  EXPECT_EQ(in.readline(), nullptr);
  std::fclose(f);
}

// A binary file: NUL bytes among many short lines. Reading it once asked
// for a buffer twice as large per line and ran out of memory.
TEST_F(SparseRowsFiles, LinesHoldingNulAreMalformed) {
  std::string binary = "1 1:1\n";
  for (int i = 0; i < 100; i++) binary += std::string("RI\0F\n", 5);
  FILE* f = open("binary.txt", binary);
  LineReader in(f);
  SparseRowsShape shape;
  EXPECT_EQ(countSparseRows(in, shape), "Wrong input format at line 2\n");
  std::fclose(f);
}

// The second pass reads a file other than the one the first pass counted.
TEST_F(SparseRowsFiles, SecondPassNeverWritesPastTheFirstPassCounts) {
  const std::string counted = "1 1:1 3:2\n2 2:5\n";
  const struct {
    const char* text;
    const char* message;
  } changed[] = {
      {"1 1:1 3:2\n2 2:5\n3 1:1\n", "Wrong input format at line 3\n"},  // a line more
      {"1 1:1 2:2 3:2\n2 2:5\n", "Wrong input format at line 2\n"},     // a pair more
      {"1 1:1 4:2\n2 2:5\n", "Wrong input format at line 1\n"},         // index past the rows
      {"1 0:1 3:2\n2 2:5\n", "Wrong input format at line 1\n"},         // index 0 not counted
      {"1 3:1 1:2\n2 2:5\n", "Wrong input format at line 1\n"},         // not increasing
      {"1 1:1 3:2\n", "Wrong input format at line 2\n"},                // a line fewer
      {"1 1:1\n2 2:5\n", "Wrong input format at line 3\n"},             // a pair fewer
  };
  FILE* first = open("counted.txt", counted);
  LineReader countIn(first);
  SparseRowsShape shape;
  ASSERT_EQ(countSparseRows(countIn, shape), "");
  std::fclose(first);
  ASSERT_EQ(shape.lineCount, 2u);
  ASSERT_EQ(shape.pairCount, 3u);
  ASSERT_EQ(shape.featureCount(), 3u);
  for (const auto& c : changed) {
    FILE* f = open("changed.txt", c.text);
    LineReader in(f);
    std::vector<double> labels(shape.lineCount), value(shape.pairCount);
    std::vector<int64_t> colStart(shape.lineCount + 1), row(shape.pairCount);
    EXPECT_EQ(fillSparseRows(in, shape, labels.data(), colStart.data(), row.data(), value.data()),
              c.message)
        << c.text;
    std::fclose(f);
  }
}

TEST(SparseRowsWriter, FullDiskIsReported) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const double labels[] = {1, 2};
  const int64_t colStart[] = {0, 1, 1};
  const int64_t row[] = {0};
  const double value[] = {0.5};
  EXPECT_EQ(writeSparseRows("/dev/full", labels, 2, colStart, row, value),
            "can't write output file /dev/full\n");
}

}  // namespace
