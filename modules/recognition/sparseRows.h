// Sparse labelled data text files: one instance per line, a label and then
// index:value pairs with strictly increasing indices, e.g. "1 3:0.5 7:2",
// separated by white space; a '#' ends the line (a comment follows).
// The writer writes indices from 1 with "%g" values; the reader also
// accepts index 0, and reads labels and values as strtod does (inf and nan
// too, and numbers beyond a double's range as an infinity, a subnormal or
// 0), so whatever the writer wrote reads back. Problems come back as the
// text to show the user.
#ifndef VOXKIT_SPARSEROWS_H
#define VOXKIT_SPARSEROWS_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Whole lines of any length from an open file.
class LineReader {
 public:
  explicit LineReader(FILE* file) : file_(file), line_(1024) {}
  // The next line with its end-of-line character (a last line may lack
  // it), or nullptr at the end of the file; valid until the next call.
  char* readline();
  // Whether the line last read holds a NUL byte (the text then ends early).
  bool holdsNul() const { return nul_; }

 private:
  FILE* file_;
  std::vector<char> line_;  // its size is the line capacity
  bool nul_ = false;
};

// Largest index a line may hold.
const int64_t maxSparseIndex = 2147483647;
// Most columns of an instance matrix: its column starts, once transposed,
// stay within 2^27 entries (1 GiB), the bound of the other modules' tables.
const uint64_t maxSparseColumns = (1ULL << 27) - 1;

// The file opened for reading when it is a regular file; otherwise nullptr
// and the problem. A device or a FIFO is never read: the type is checked
// before the open, the open does not wait, and the open file is checked
// again (it may have been swapped in between).
FILE* openSparseRows(const char* name, std::string& problem);

// What the first pass over a file finds.
struct SparseRowsShape {
  uint64_t lineCount = 0;
  uint64_t pairCount = 0;
  int64_t minIndex = 1;  // below 1 only for an index 0
  int64_t maxIndex = 0;  // largest index of any line
  // Rows of the matrix with one column per line: index minIndex is row 0
  // when an index 0 occurs, else index 1 is.
  uint64_t featureCount() const {
    return static_cast<uint64_t>(minIndex >= 1 ? maxIndex : maxIndex - minIndex + 1);
  }
};

// Pass 1, from the file's current position to its end: every token after
// the label must be an index:value pair; checks the indices and counts
// lines and pairs. Returns "" or the problem.
std::string countSparseRows(LineReader& in, SparseRowsShape& shape);

// Pass 2 (after a rewind): labels (lineCount), colStart (lineCount + 1),
// row and value (pairCount) of the matrix with one column per line, row =
// index - minIndex. A file that no longer matches the shape is a problem,
// and nothing is written past the arrays. Returns "" or the problem.
std::string fillSparseRows(LineReader& in, const SparseRowsShape& shape, double* labels,
                           int64_t* colStart, int64_t* row, double* value);

// Writes count instances, instance i from column i of a column-compressed
// matrix (colStart, row, value): the label with "%g", then " row+1:value"
// per stored element. Returns "" or the problem (open, write or close).
// A FIFO without a reader is refused instead of waited for.
std::string writeSparseRows(const char* name, const double* labels, uint64_t count,
                            const int64_t* colStart, const int64_t* row, const double* value);

#endif
