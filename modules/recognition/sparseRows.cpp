#include "sparseRows.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const wrongFormat = "Wrong input format at line %llu\n";
const char* const emptyLine = "Empty line at line %llu\n";

std::string atLine(const char* format, uint64_t line) {
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<unsigned long long>(line));
  return text;
}

// White space between tokens; an end-of-line character is white space too.
bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The next token of the line at cursor, ended in place, or nullptr at the
// end of the line; the cursor moves past it.
char* nextToken(char*& cursor) {
  while (isBlank(*cursor)) cursor++;
  if (*cursor == '\0') return nullptr;
  char* token = cursor;
  while (*cursor != '\0' && !isBlank(*cursor)) cursor++;
  if (*cursor != '\0') *cursor++ = '\0';
  return token;
}

// The line up to its first '#': a comment runs to the end of the line.
void cutComment(char* line) {
  if (char* hash = std::strchr(line, '#')) *hash = '\0';
}

// An index: a base-10 integer with nothing after it, above the line's
// previous index and at most maxSparseIndex.
bool readIndex(const char* text, int64_t previous, int64_t& index) {
  char* end;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || errno != 0 || *end != '\0' || v <= previous || v > maxSparseIndex)
    return false;
  index = v;
  return true;
}

// A label or a value: a number and nothing after it. One too small or too
// large for a double is what strtod makes of it (a subnormal, 0 or an
// infinity), so that every "%g" the writer wrote reads back.
bool readNumber(const char* text, double& value) {
  char* end;
  value = std::strtod(text, &end);
  return end != text && *end == '\0';
}

enum class Pair { end, good, wrong };

// The next token of the line at cursor as an index:value pair: the end of
// the line, a token whose index is readIndex's (valueText then holds what
// follows the colon), or any other token.
Pair nextPair(char*& cursor, int64_t previous, int64_t& index, char*& valueText) {
  char* token = nextToken(cursor);
  if (token == nullptr) return Pair::end;
  char* colon = std::strchr(token, ':');
  if (colon == nullptr) return Pair::wrong;
  *colon = '\0';
  valueText = colon + 1;
  return readIndex(token, previous, index) ? Pair::good : Pair::wrong;
}

// The descriptor, made blocking again, as a stream; closes it on failure.
FILE* blockingStream(int fd, const char* mode) {
  const int flags = fcntl(fd, F_GETFL);
  FILE* f = flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ? nullptr
                                                                         : fdopen(fd, mode);
  if (f == nullptr) close(fd);
  return f;
}

}  // namespace

FILE* openSparseRows(const char* name, std::string& problem) {
  const std::string cannotOpen = std::string("can't open input file ") + name + "\n";
  const std::string cannotRead = std::string("can't read input file ") + name + "\n";
  struct stat st;
  if (stat(name, &st) != 0) {
    problem = cannotOpen;
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    problem = cannotRead;
    return nullptr;
  }
  const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd == -1) {
    problem = cannotOpen;
    return nullptr;
  }
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    problem = cannotRead;
    return nullptr;
  }
  FILE* f = blockingStream(fd, "r");
  if (f == nullptr) problem = cannotOpen;
  return f;
}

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
    cutComment(line);
    char* cursor = line;
    if (nextToken(cursor) == nullptr) continue;  // the label
    int64_t previous = -1, index;
    char* value;
    Pair pair;
    while ((pair = nextPair(cursor, previous, index, value)) == Pair::good) {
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
    cutComment(line);
    char* cursor = line;
    char* label = nextToken(cursor);
    if (label == nullptr) return atLine(emptyLine, i + 1);
    if (!readNumber(label, labels[i])) return atLine(wrongFormat, i + 1);
    int64_t previous = -1, index;
    char* valueToken;
    Pair pair;
    while ((pair = nextPair(cursor, previous, index, valueToken)) == Pair::good) {
      if (k == shape.pairCount || index < shape.minIndex || index > shape.maxIndex ||
          !readNumber(valueToken, value[k]))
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
  // Without waiting: a FIFO nobody reads fails to open.
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
  FILE* f = fd == -1 ? nullptr : blockingStream(fd, "w");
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
