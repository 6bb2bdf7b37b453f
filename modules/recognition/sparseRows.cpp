#include "sparseRows.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

const char* const wrongFormat = "Wrong input format at line %llu\n";
const char* const emptyLine = "Empty line at line %llu\n";

std::string atLine(const char* format, uint64_t line) {
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<unsigned long long>(line));
  return text;
}

// An index token: a base-10 integer with nothing after it, above the line's
// previous index and at most maxSparseIndex.
bool readIndex(const char* token, int64_t previous, int64_t& index) {
  char* end;
  errno = 0;
  const long long v = std::strtoll(token, &end, 10);
  if (end == token || errno != 0 || *end != '\0' || v <= previous || v > maxSparseIndex)
    return false;
  index = v;
  return true;
}

// A value token: a number followed by nothing or white space.
bool readValue(const char* token, double& value) {
  char* end;
  errno = 0;
  value = std::strtod(token, &end);
  return end != token && errno == 0 &&
         (*end == '\0' || std::isspace(static_cast<unsigned char>(*end)));
}

enum class Pair { end, good, wrong };

// The next index:value pair of the line strtok is splitting: the end of
// the line, or a pair whose index is (or is not) readIndex's.
Pair nextPair(int64_t previous, int64_t& index, char*& valueToken) {
  char* indexToken = std::strtok(nullptr, ":");
  valueToken = std::strtok(nullptr, " \t");
  if (valueToken == nullptr) return Pair::end;
  return readIndex(indexToken, previous, index) ? Pair::good : Pair::wrong;
}

}  // namespace

char* LineReader::readline() {
  size_t len = 0;
  int c;
  nul_ = false;
  while ((c = getc_unlocked(file_)) != EOF) {
    if (len + 2 > line_.size()) line_.resize(2 * line_.size());
    line_[len++] = static_cast<char>(c);
    if (c == '\0') nul_ = true;
    if (c == '\n') break;
  }
  if (len == 0) return nullptr;
  line_[len] = '\0';
  return line_.data();
}

std::string countSparseRows(LineReader& in, SparseRowsShape& shape) {
  shape = SparseRowsShape();
  while (char* line = in.readline()) {
    shape.lineCount++;
    if (in.holdsNul()) return atLine(wrongFormat, shape.lineCount);
    if (std::strtok(line, " \t") == nullptr) continue;  // the label
    int64_t previous = -1, index;
    char* value;
    Pair pair;
    while ((pair = nextPair(previous, index, value)) == Pair::good) {
      shape.minIndex = std::min(shape.minIndex, index);
      shape.pairCount++;
      previous = index;
    }
    if (pair == Pair::wrong) return atLine(wrongFormat, shape.lineCount);
    shape.maxIndex = std::max(shape.maxIndex, previous);
  }
  return "";
}

std::string fillSparseRows(LineReader& in, const SparseRowsShape& shape, double* labels,
                           int64_t* colStart, int64_t* row, double* value) {
  uint64_t i = 0, k = 0;
  while (char* line = in.readline()) {
    if (i == shape.lineCount || in.holdsNul()) return atLine(wrongFormat, i + 1);
    colStart[i] = static_cast<int64_t>(k);
    char* label = std::strtok(line, " \t\n");
    if (label == nullptr) return atLine(emptyLine, i + 1);
    char* end;
    labels[i] = std::strtod(label, &end);
    if (*end != '\0') return atLine(wrongFormat, i + 1);
    int64_t previous = -1, index;
    char* valueToken;
    Pair pair;
    while ((pair = nextPair(previous, index, valueToken)) == Pair::good) {
      if (k == shape.pairCount || index < shape.minIndex || index > shape.maxIndex ||
          !readValue(valueToken, value[k]))
        return atLine(wrongFormat, i + 1);
      row[k++] = index - shape.minIndex;
      previous = index;
    }
    if (pair == Pair::wrong) return atLine(wrongFormat, i + 1);
    i++;
  }
  if (i != shape.lineCount || k != shape.pairCount) return atLine(wrongFormat, i + 1);
  colStart[i] = static_cast<int64_t>(k);
  return "";
}

std::string writeSparseRows(const char* name, const double* labels, uint64_t count,
                            const int64_t* colStart, const int64_t* row, const double* value) {
  FILE* f = std::fopen(name, "w");
  if (f == nullptr) return std::string("can't open output file ") + name + "\n";
  bool ok = true;
  for (uint64_t i = 0; ok && i < count; i++) {
    ok = std::fprintf(f, "%g", labels[i]) >= 0;
    for (int64_t k = colStart[i]; ok && k < colStart[i + 1]; k++)
      ok = std::fprintf(f, " %llu:%g", static_cast<unsigned long long>(row[k] + 1), value[k]) >= 0;
    ok = ok && std::fputc('\n', f) != EOF;
  }
  ok = !std::ferror(f) && ok;
  if (std::fclose(f) != 0) ok = false;
  if (!ok) return std::string("can't write output file ") + name + "\n";
  return "";
}
