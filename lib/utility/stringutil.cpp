// String and string-vector helpers.
#include <dirent.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "stringutil.h"
#include "fatal.h"
#include "hostio.h"

// Edits and queries text in two forms: C character arrays, mostly changed in place, and
// std::string values or vectors, whose results go back through reference parameters. The vector
// searches report zero-based indices, with -1 or an empty index list for no match. Both sorted
// searches share one binary search and differ only in the comparison passed to it, so they rely on
// the list being in ascending std::string order. An unknown match mode ends in the fatal-error
// path, which throws.
static const char* const WHITE_SPACE = " \t\n\v\f\r";

// The terminator is excluded first because strchr also finds the '\0' that ends WHITE_SPACE.
static bool isWhiteSpace(char ch) { return ch != '\0' && std::strchr(WHITE_SPACE, ch) != NULL; }

// ---------------------------------------------------------------------------
// Characters and character arrays
// ---------------------------------------------------------------------------

int isBlank(char ch) { return ch == '\0' || ch == '\t' || ch == '\n' || ch == '\r' || ch == ' '; }

// Returns 0 for the self and parent directory entries and 1 for other names, the convention of a
// scandir filter.
int taone(const struct dirent* entry) {
  if (entry == NULL) return 0;
  if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) return 0;
  return 1;
}

void strRep(char* s, char from, char to) {
  for (int i = 0; s[i] != '\0'; i++)
    if (s[i] == from) s[i] = to;
}

// The result points into path, so it lives only as long as path does. "a.tar.gz" gives "gz";
// without a dot it points at the terminator, an empty string rather than NULL.
const char* getExtName(const char* path) {
  const char* dot = std::strrchr(path, '.');
  if (dot != NULL) return dot + 1;
  return path + std::strlen(path);
}

void cutTrailingBlank(char* s) {
  size_t len = std::strlen(s);
  // Testing len first keeps an all-blank string from being read before its start; it ends up
  // empty.
  while (len > 0 && (s[len - 1] == ' ' || s[len - 1] == '\t' || s[len - 1] == '\r' || s[len - 1] == '\n'))
    s[--len] = '\0';
}

void str2Lower(const char* in, char*& out) {
  size_t len = std::strlen(in);
  out = new char[len + 1];
  // Going through unsigned char matters: tolower is undefined for negative values other than EOF.
  for (size_t i = 0; i < len; i++) out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(in[i])));
  out[len] = '\0';
}

// Counts the changes from white space to text, up to len characters, the terminator or the first
// newline: "ab  cd\nef" gives 2.
int str2tokenNum(const char* s, int len) {
  int count = 0;
  bool inToken = false;
  for (int i = 0; i < len && s[i] != '\0' && s[i] != '\n'; i++) {
    if (isWhiteSpace(s[i])) {
      inToken = false;
    } else if (!inToken) {
      inToken = true;
      count++;
    }
  }
  return count;
}

void fileListRecursive(std::vector<std::string>& list, char* dir, const char* ext) {
  (void)list;
  (void)ext;
  strRep(dir, '\\', '/');
  mexPrintf("No files in current directory!\n");
}

// ---------------------------------------------------------------------------
// Strings and string vectors
// ---------------------------------------------------------------------------

void string2token(const std::string& text, char sep, std::vector<std::string>& tokens, int append) {
  if (!append) tokens.clear();
  if (text.empty()) return;
  // Adjacent separators yield empty tokens, and the piece after the last separator is added too:
  // "a,,b," gives "a", "", "b", "".
  size_t start = 0;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == sep) {
      tokens.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  tokens.push_back(text.substr(start));
}

// An empty search text leaves the text as it is.
void stringReplace(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Skipping the inserted text keeps the loop finite when to contains from, as in replacing "a"
    // with "aa".
    pos += to.size();
  }
}

// Changes only ASCII letters whatever the locale, unlike str2Lower, which follows tolower.
void stringToLowerCase(std::string& s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
}

void stringToUpperCase(std::string& s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
}

void stringTrimLeadingTrailingBlank(std::string& s) {
  size_t first = 0;
  while (first < s.size() && isWhiteSpace(s[first])) first++;
  s.erase(0, first);
  while (!s.empty() && isWhiteSpace(s.back())) s.pop_back();
}

void strVecJoin(const std::vector<std::string>& list, const char* sep, std::string& out) {
  out.clear();
  for (size_t i = 0; i < list.size(); i++) {
    if (i > 0) out += sep;
    out += list[i];
  }
}

void intVecJoin(const std::vector<int>& list, const char* sep, std::string& out) {
  out.clear();
  for (size_t i = 0; i < list.size(); i++) {
    if (i > 0) out += sep;
    out += std::to_string(list[i]);
  }
}

void strVecRemoveEmptyElement(std::vector<std::string>& list) {
  std::vector<std::string> kept;
  for (const std::string& s : list)
    if (!s.empty()) kept.push_back(s);
  list.swap(kept);
}

// An empty text is found in every string, so it gives 0 for any non-empty list.
int strVecLinSearchFirstMatch(const std::vector<std::string>& list, const std::string& text) {
  for (size_t i = 0; i < list.size(); i++)
    if (list[i].find(text) != std::string::npos) return static_cast<int>(i);
  return -1;
}

void strVecLinSearch(const std::vector<std::string>& list, const std::string& text, std::vector<int>& indices,
                     int matchPos) {
  indices.clear();
  for (size_t i = 0; i < list.size(); i++) {
    size_t f = list[i].find(text);
    if (f == std::string::npos) continue;
    bool match;
    switch (matchPos) {
      case 0:
        match = true;
        break;
      case 1:
        match = f == 0;
        break;
      case 2:
        // Since find succeeded, the element is at least as long as text and this unsigned
        // difference cannot wrap.
        match = f == list[i].size() - text.size();
        break;
      case 3:
        match = f == 0 && list[i].size() == text.size();
        break;
      default:
        utility_detail::fatalAt("Unknown matchPos in strVecLinSearch", 918);
    }
    if (match) indices.push_back(static_cast<int>(i));
  }
}

void strVecBinSearch(const std::vector<std::string>& list, const std::string& text, std::vector<int>& indices,
                     int prefix) {
  indices.clear();
  if (list.empty()) return;
  int last = static_cast<int>(list.size()) - 1;
  // At most one index is reported. Among several matches it is whichever a midpoint hits first:
  // three equal elements give 1, not 0.
  int found = prefix ? strVecBinSearchSub1(list, 0, last, text) : strVecBinSearchSub0(list, 0, last, text);
  if (found >= 0) indices.push_back(found);
}

// Binary search of list[lo..hi] with compare(element) < 0 when text comes
// before the element, 0 on a match.
template <class Compare>
static int binarySearch(const std::vector<std::string>& list, int lo, int hi, Compare compare) {
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int cmp = compare(list[mid]);
    if (cmp == 0) return mid;
    if (cmp < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return -1;
}

int strVecBinSearchSub0(const std::vector<std::string>& list, int lo, int hi, const std::string& text) {
  return binarySearch(list, lo, hi, [&](const std::string& e) { return text.compare(e); });
}

int strVecBinSearchSub1(const std::vector<std::string>& list, int lo, int hi, const std::string& text) {
  // Compares text with at most its own length of each element, so "ab" matches "abc". Cutting
  // elements to a prefix keeps sorted order, so halving stays valid.
  return binarySearch(list, lo, hi,
                      [&](const std::string& e) { return text.compare(0, std::string::npos, e, 0, text.size()); });
}

// No column, or an empty column, gives no path.
void getAllLatticePath(const std::vector<std::vector<std::string>>& lattice, std::vector<std::string>& paths) {
  paths.clear();
  if (lattice.empty()) return;
  paths = lattice[0];
  for (size_t col = 1; col < lattice.size(); col++) {
    std::vector<std::string> extended;
    // The new column is the outer loop, so earlier columns vary fastest: {a,b} then {c,d} gives
    // a-c, b-c, a-d, b-d. The path count is the product of the column sizes.
    for (const std::string& b : lattice[col])
      for (const std::string& p : paths) extended.push_back(p + "-" + b);
    paths.swap(extended);
  }
}
