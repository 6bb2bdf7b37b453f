// Sparse data file routines under AddressSanitizer: whole lines of any
// length, tokens that are not pairs, comments, a file that changes between
// the two passes, files that are not regular, a full disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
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

// Both passes over an open file: the problem, or "" and what was read.
struct Parsed {
  std::string problem;
  SparseRowsShape shape;
  std::vector<double> labels, value;
  std::vector<int64_t> colStart, row;
};

Parsed parse(FILE* f) {
  Parsed p;
  LineReader in(f);
  p.problem = countSparseRows(in, p.shape);
  if (!p.problem.empty()) return p;
  std::rewind(f);
  p.labels.resize(p.shape.lineCount);
  p.colStart.resize(p.shape.lineCount + 1);
  p.row.resize(p.shape.pairCount);
  p.value.resize(p.shape.pairCount);
  p.problem = fillSparseRows(in, p.shape, p.labels.data(), p.colStart.data(), p.row.data(),
                             p.value.data());
  return p;
}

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

// After the label every token must be index:value, up to a '#'. Blanks,
// tabs and end-of-line characters separate the tokens.
TEST_F(SparseRowsFiles, TokensAfterTheLabelArePairsUpToAComment) {
  const struct {
    const char* text;
    const char* message;
    std::vector<double> value;  // what a good file holds
    const char* why;
  } cases[] = {
      {"1 0.25 0.5 0.75\n", "Wrong input format at line 1\n", {}, "a dense line"},
      {"1 3:0.5 4\n", "Wrong input format at line 1\n", {}, "last token without a colon"},
      {"1 1:1\n2 3:0.5 4", "Wrong input format at line 2\n", {}, "the same without a line break"},
      {"1 1:1\n2 :5\n", "Wrong input format at line 2\n", {}, "a pair without an index"},
      {"1 1:1 : 2:2\n", "Wrong input format at line 1\n", {}, "a lone colon"},
      {"1 1:0.5:2\n", "Wrong input format at line 1\n", {}, "a second colon in the value"},
      {"1 1 :2\n", "Wrong input format at line 1\n", {}, "a blank before the colon"},
      {"1 1: 2\n", "Wrong input format at line 1\n", {}, "a blank after the colon"},
      {"1 1:1\n# note\n", "Empty line at line 2\n", {}, "a line holding only a comment"},
      {"1 1:1 3:2 # 4:x y\n2 2:5\n", "", {1, 2, 5}, "comment after the pairs"},
      {"1 1:1#2:2\n2#x\n", "", {1}, "comment right after a token"},
      {"1 1:1\r\n2\r\n3 2:4 \r\n", "", {1, 4}, "CR LF line ends"},
      {"1\t1:1 \t 2:2\v\n", "", {1, 2}, "runs of blanks and tabs"},
  };
  for (const auto& c : cases) {
    FILE* f = open("tokens.txt", c.text);
    const Parsed p = parse(f);
    std::fclose(f);
    EXPECT_EQ(p.problem, c.message) << c.why;
    if (p.problem.empty()) {
      EXPECT_EQ(p.value, c.value) << c.why;
    }
  }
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

// Only regular files are read: a device or a FIFO would be read forever
// or wait forever for a writer.
TEST_F(SparseRowsFiles, OnlyRegularFilesAreOpened) {
  std::fclose(open("regular.txt", "1 1:1\n"));
  const std::string fifo = folder + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  files.push_back(fifo);
  const struct {
    std::string name;
    std::string problem;
  } cases[] = {
      {folder + "/regular.txt", ""},
      {folder + "/missing.txt", "can't open input file " + folder + "/missing.txt\n"},
      {folder, "can't read input file " + folder + "\n"},
      {fifo, "can't read input file " + fifo + "\n"},
      {"/dev/zero", "can't read input file /dev/zero\n"},
  };
  for (const auto& c : cases) {
    std::string problem;
    FILE* f = openSparseRows(c.name.c_str(), problem);
    EXPECT_EQ(f != nullptr, c.problem.empty()) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name;
    if (f != nullptr) {
      EXPECT_EQ(parse(f).problem, "") << c.name;
      std::fclose(f);
    }
  }
  // Nobody reads the FIFO: writing to it fails instead of waiting.
  const double label = 1;
  const int64_t colStart[] = {0, 0};
  EXPECT_EQ(writeSparseRows(fifo.c_str(), &label, 1, colStart, nullptr, nullptr),
            "can't open output file " + fifo + "\n");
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
