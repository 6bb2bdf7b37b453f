// Character-array and string helpers, string-vector searches, lattice paths
// and the numeric odds and ends.
#include <dirent.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "hostStub.h"
#include "utility.h"

namespace {
using Strings = std::vector<std::string>;

// Calls the character-array and std::string helpers on short literals and compares the edited
// text, the token list or the indices found. Output lists are often filled with an old value
// first, which shows whether a call replaces or extends them. Two kinds of side channel appear:
// errors thrown as const char* are caught by that type, and printed text is read from the shared
// hostStubOutput buffer, which has to be cleared before the call under test.
TEST(CharacterArrays, IsBlankStrRepAndCutTrailingBlank) {
  for (char ch : {'\0', '\t', '\n', '\r', ' '}) EXPECT_EQ(isBlank(ch), 1) << int(ch);
  // Vertical tab and form feed are not blank here, although stringTrimLeadingTrailingBlank strips
  // both.
  for (char ch : {'a', '\v', '\f', '0'}) EXPECT_EQ(isBlank(ch), 0) << int(ch);

  // strRep edits in place, so it needs a writable array and not a pointer to a literal.
  char s[] = "a.b.c";
  strRep(s, '.', '/');
  EXPECT_STREQ(s, "a/b/c");
  char t[] = "a.b.c";
  strRep(t, '.', '\0');  // ends the string at the first occurrence
  EXPECT_STREQ(t, "a");
  // The bytes behind the new terminator stay in memory as they were.
  EXPECT_EQ(t[2], 'b');

  char u[] = " x y \t\r\n \n";
  cutTrailingBlank(u);
  EXPECT_STREQ(u, " x y");
  char empty[] = "";
  cutTrailingBlank(empty);
  EXPECT_STREQ(empty, "");
}

// The search takes no notice of slashes, so a dot in a directory name counts when the file name
// has none.
TEST(GetExtName, AfterTheLastDotAnywhere) {
  const struct {
    const char *path, *ext;
  } cases[] = {{"dir.x/file", "x/file"}, {"name", ""}, {"a.b.c", "c"}, {".hidden", "hidden"}, {"end.", ""}};
  for (const auto& c : cases) EXPECT_STREQ(getExtName(c.path), c.ext) << c.path;
  const char* path = "name";
  // The result points into the argument and lives as long as it does. Without a dot it points at
  // the terminator, not to null.
  EXPECT_EQ(getExtName(path), path + 4);
}

// The function allocates the result and hands it over through the reference; the caller has to
// release it with delete[].
TEST(Str2Lower, NewArray) {
  char* out = nullptr;
  str2Lower("MiXeD 12", out);
  EXPECT_STREQ(out, "mixed 12");
  delete[] out;
}

TEST(Str2tokenNum, StopsAtTheFirstNewline) {
  const char* s = "two words \nthird";
  EXPECT_EQ(str2tokenNum(s, static_cast<int>(std::strlen(s))), 2);
  // Tabs separate tokens as well as spaces, and runs of blanks yield no empty tokens.
  EXPECT_EQ(str2tokenNum("  a\tbb  c ", 10), 3);
  EXPECT_EQ(str2tokenNum("abc def", 4), 1);  // only the first len characters
  EXPECT_EQ(str2tokenNum("", 0), 0);
}

// Only the exact names "." and ".." are refused, so "..." passes although it starts with a dot. A
// null entry gives 0.
TEST(Taone, SkipsDotEntries) {
  EXPECT_EQ(taone(nullptr), 0);
  dirent entry{};
  std::strcpy(entry.d_name, ".");
  EXPECT_EQ(taone(&entry), 0);
  std::strcpy(entry.d_name, "..");
  EXPECT_EQ(taone(&entry), 0);
  std::strcpy(entry.d_name, "...");
  EXPECT_EQ(taone(&entry), 1);
  std::strcpy(entry.d_name, "a.wav");
  EXPECT_EQ(taone(&entry), 1);
}

// The directory string is rewritten in place, hence the char array. The list is neither cleared
// nor extended, and the notice goes to the stub's buffer.
TEST(FileListRecursive, NormalisesSlashesAndListsNothing) {
  char dir[] = "C:\\data\\wav";
  Strings list = {"kept"};
  hostStubOutput().clear();
  fileListRecursive(list, dir, "wav");
  EXPECT_STREQ(dir, "C:/data/wav");
  EXPECT_EQ(list, Strings{"kept"});
  EXPECT_EQ(hostStubOutput(), "No files in current directory!\n");
}

// n separators give n + 1 tokens, so "," yields two empty ones; empty text is the exception and
// yields none. The last argument chooses between replacing the list (0) and appending to it (1).
TEST(String2token, EmptyPiecesAreKept) {
  const struct {
    const char* text;
    Strings tokens;
  } cases[] = {{"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {"a,", {"a", ""}},
               {",a", {"", "a"}},   {"", {}},                 {",", {"", ""}}};
  for (const auto& c : cases) {
    Strings tokens = {"old"};
    string2token(c.text, ',', tokens, 0);
    EXPECT_EQ(tokens, c.tokens) << '"' << c.text << '"';
  }
  Strings tokens = {"x"};
  string2token("a,b", ',', tokens, 1);
  EXPECT_EQ(tokens, (Strings{"x", "a", "b"}));
}

// In "aa" with a -> ab, searching the inserted text again would find a new "a" each time and never
// end. Matches do not overlap: "aaaa" holds two of "aa", giving "aa". An empty search text changes
// nothing.
TEST(StringReplace, InsertedTextIsNotSearchedAgain) {
  const struct {
    const char *text, *from, *to, *expected;
  } cases[] = {{"aaaa", "aa", "a", "aa"}, {"aa", "a", "ab", "abab"}, {"xyz", "q", "r", "xyz"},
               {"abc", "", "Z", "abc"},   {"", "a", "b", ""},       {"a-b-c", "-", "", "abc"}};
  for (const auto& c : cases) {
    std::string s = c.text;
    stringReplace(s, c.from, c.to);
    EXPECT_EQ(s, c.expected) << c.text << " " << c.from << "->" << c.to;
  }
}

TEST(StringCase, OnlyAsciiLetters) {
  // The byte 0xC4 lies outside ASCII and must pass through both conversions unchanged.
  std::string s = "Ab1-\xC4z";
  stringToLowerCase(s);
  EXPECT_EQ(s, "ab1-\xC4z");
  stringToUpperCase(s);
  EXPECT_EQ(s, "AB1-\xC4Z");
}

TEST(StringTrim, StandardWhiteSpaceAtBothEnds) {
  const struct {
    const char *in, *out;
  } cases[] = {{"  a b \t\n", "a b"}, {"", ""}, {" \v\f\r ", ""}, {"x", "x"}, {"\tx y", "x y"}};
  for (const auto& c : cases) {
    std::string s = c.in;
    stringTrimLeadingTrailingBlank(s);
    EXPECT_EQ(s, c.out) << '"' << c.in << '"';
  }
}

TEST(Join, SeparatorsBetweenNeighboursOnly) {
  std::string out = "old";
  strVecJoin({"a", "b", "c"}, ", ", out);
  EXPECT_EQ(out, "a, b, c");
  strVecJoin({}, ", ", out);
  EXPECT_EQ(out, "");
  intVecJoin({3, -1, 20}, "-", out);
  // The double dash is the separator followed by the minus sign of -1.
  EXPECT_EQ(out, "3--1-20");
  intVecJoin({}, "-", out);
  EXPECT_EQ(out, "");
}

TEST(StrVecRemoveEmptyElement, KeepsOrder) {
  Strings v = {"", "a", "", "b", ""};
  strVecRemoveEmptyElement(v);
  EXPECT_EQ(v, (Strings{"a", "b"}));
}

// Position 0 accepts the text anywhere, 1 at the start, 2 at the end and 3 as the whole element.
// Mode 2 goes by the first occurrence: in "abab" that is at 0, so element 0 is not listed.
TEST(StrVecLinSearch, MatchPositions) {
  const Strings list = {"abab", "xab", "ab", "cab"};
  const struct {
    int matchPos;
    std::vector<int> indices;
  } cases[] = {{0, {0, 1, 2, 3}}, {1, {0, 2}}, {2, {1, 2, 3}}, {3, {2}}};
  for (const auto& c : cases) {
    std::vector<int> indices = {99};
    strVecLinSearch(list, "ab", indices, c.matchPos);
    EXPECT_EQ(indices, c.indices) << "matchPos " << c.matchPos;
  }
  EXPECT_EQ(strVecLinSearchFirstMatch(list, "ca"), 3);
  EXPECT_EQ(strVecLinSearchFirstMatch(list, "zz"), -1);
  EXPECT_EQ(strVecLinSearchFirstMatch({}, "a"), -1);
  std::vector<int> indices = {1};
  strVecLinSearch({}, "a", indices, 0);
  EXPECT_TRUE(indices.empty());
}

// The mode is examined only once an element contains the text, so an unknown value goes unnoticed
// when nothing matches.
TEST(StrVecLinSearch, UnknownMatchPosFailsAtTheFirstContainingElement) {
  std::vector<int> indices;
  strVecLinSearch({"xx", "yy"}, "ab", indices, 7);  // nothing contains the text
  EXPECT_TRUE(indices.empty());
  try {
    strVecLinSearch({"xx", "ab"}, "ab", indices, 7);
    // Reached only if nothing was thrown.
    FAIL();
  } catch (const char* msg) {
    EXPECT_STREQ(msg, "Unknown matchPos in strVecLinSearch (line 918 of lib/utility/utility)");
  }
}

// Both searches rely on the list being sorted. With prefix 1 the element must begin with the text,
// so "ban" finds "banana", but "cherryx" is longer than "cherry" and finds nothing.
TEST(StrVecBinSearch, ExactAndPrefix) {
  const Strings list = {"apple", "banana", "cherry"};
  const struct {
    const char* text;
    int prefix;
    std::vector<int> indices;
  } cases[] = {{"banana", 0, {1}}, {"zebra", 0, {}}, {"aardvark", 0, {}}, {"ban", 1, {1}},
               {"ban", 0, {}},     {"cherry", 1, {2}}, {"cherryx", 1, {}}, {"a", 1, {0}}};
  for (const auto& c : cases) {
    std::vector<int> indices = {42};
    strVecBinSearch(list, c.text, indices, c.prefix);
    EXPECT_EQ(indices, c.indices) << c.text << " prefix " << c.prefix;
  }
  std::vector<int> indices = {42};
  strVecBinSearch({}, "a", indices, 0);
  EXPECT_TRUE(indices.empty());
  strVecBinSearch({}, "a", indices, 1);
  EXPECT_TRUE(indices.empty());
  // Byte order: a byte above 127 sorts after ASCII.
  EXPECT_EQ(strVecBinSearchSub0({"a", "z", "\xE9t\xE9"}, 0, 2, "\xE9t\xE9"), 2);
  // Sub1 matches prefixes and Sub0 whole strings, both over inclusive bounds. Low 2 with high 1 is
  // an empty range, so "cherry" is not found although it sits at 2.
  EXPECT_EQ(strVecBinSearchSub1(list, 0, 2, "che"), 2);
  EXPECT_EQ(strVecBinSearchSub0(list, 2, 1, "cherry"), -1);
}

// A path takes one entry from each column, joined by "-", so the count is the product of the
// column sizes: 2 * 2 = 4. One empty column makes it 0. No columns at all also give no path, not a
// single empty one.
TEST(GetAllLatticePath, FirstColumnVariesFastest) {
  Strings paths = {"old"};
  getAllLatticePath({{"a", "b"}, {"c", "d"}}, paths);
  EXPECT_EQ(paths, (Strings{"a-c", "b-c", "a-d", "b-d"}));
  getAllLatticePath({{"a"}, {"b"}, {"c", "d"}}, paths);
  EXPECT_EQ(paths, (Strings{"a-b-c", "a-b-d"}));
  getAllLatticePath({{"a", "b"}}, paths);
  EXPECT_EQ(paths, (Strings{"a", "b"}));
  getAllLatticePath({}, paths);
  EXPECT_TRUE(paths.empty());
  getAllLatticePath({{"a"}, {}, {"c"}}, paths);
  EXPECT_TRUE(paths.empty());
}

TEST(ReplaceZeroWithPrevOne, RepeatsTheLastNonZero) {
  double v[] = {3, 0, 0, 5, 0};
  replaceZeroWithPrevOne(v, 5);
  EXPECT_EQ(std::vector<double>(v, v + 5), (std::vector<double>{3, 3, 3, 5, 5}));
  // A leading zero has no earlier value to repeat, so it is an error and not left in place.
  double bad[] = {0, 1};
  try {
    replaceZeroWithPrevOne(bad, 2);
    FAIL();
  } catch (const char* msg) {
    EXPECT_STREQ(msg, "Wrong vector format (line 554 of lib/utility/utility)");
  }
}

// The third argument is the variance, not the standard deviation. For x = -2 the value is -(2.5 *
// 2.5) / 4 - log(4 * pi) / 2, about -2.828. The tolerance covers rounding in the reference, which
// goes through exp and back through log.
TEST(GaussianLog, LogOfTheNormalDensity) {
  const double pi = 3.14159265358979323846;
  for (double x : {-2.0, 0.0, 0.7, 5.0}) {
    double mu = 0.5, var = 2.0;
    double density = std::exp(-(x - mu) * (x - mu) / (2 * var)) / std::sqrt(2 * pi * var);
    EXPECT_NEAR(gaussianLog(x, mu, var), std::log(density), 1e-12) << x;
  }
}

TEST(EncodeXor, TwiceRestoresAndAnEmptyKeyIsRefused) {
  char buf[] = "secret text";
  const char key[] = {0x13, 0x7f, 0x01};
  encodeXor(buf, 11, key, 3);
  EXPECT_EQ(buf[0], 's' ^ 0x13);
  // The key repeats: position 4 uses key byte 4 % 3 = 1.
  EXPECT_EQ(buf[4], 'e' ^ 0x7f);
  encodeXor(buf, 11, key, 3);
  EXPECT_STREQ(buf, "secret text");
  EXPECT_THROW(encodeXor(buf, 11, key, 0), const char*);
  EXPECT_THROW(encodeXor(buf, 11, nullptr, 3), const char*);
  // Both refused calls must throw before touching the buffer.
  EXPECT_STREQ(buf, "secret text");
}
}  // namespace
