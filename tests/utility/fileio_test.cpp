// File writing and reading, tables, line readers and key=value files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "hostStub.h"
#include "privateFolder.h"
#include "utility.h"

namespace {
using Strings = std::vector<std::string>;

// A fresh folder per test, removed afterwards; it also receives the error log.
class FileTest : public ::testing::Test {
 protected:
  // The host output is shared by all tests in the process, so text left by an earlier one would
  // break the exact comparisons.
  void SetUp() override { hostStubOutput().clear(); }

  std::string path(const std::string& name) const { return folder_.file(name); }
  std::string make(const std::string& name, const std::string& content) const {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test reads it. Binary mode keeps carriage returns and zero bytes as given.
    std::ofstream(path(name), std::ios::binary) << content;
    return path(name);
  }
  static std::string contents(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Takes a plain function pointer, so the lambdas passed in cannot capture and receive the path
  // as their argument. Only const char* exceptions are caught; other types go on to the test. The
  // message is copied into the returned string, and a body that throws nothing gives a text that
  // no expected message equals.
  static std::string thrownBy(void (*body)(const char*), const std::string& p) {
    try {
      body(p.c_str());
    } catch (const char* msg) {
      return msg;
    }
    return "(nothing thrown)";
  }

  PrivateFolder folder_{"utility_fileio"};
};

TEST_F(FileTest, KeyValueFile) {
  std::string p = make("prm.txt",
                       "fs = 16000 % sample rate\n"
                       "  frameSize=512\n"
                       "% comment only\n"
                       "flag\n"
                       "a = b = c\n"
                       "\n"
                       "=5\n"
                       "x =\n"
                       "\tq\t=\t r \r\n");
  // Pairs are appended, so the old entries stay in front. The text from % on is dropped, the first
  // = splits the line, and blanks, tabs and the carriage return around both parts go: "a = b = c"
  // gives the value "b = c". A line without = adds nothing, while an empty key or value is kept.
  Strings keys = {"kept"}, values = {"old"};
  keyValuePairRead(p.c_str(), keys, values);
  EXPECT_EQ(keys, (Strings{"kept", "fs", "frameSize", "a", "", "x", "q"}));
  EXPECT_EQ(values, (Strings{"old", "16000", "512", "b = c", "5", "", "r"}));
}

TEST_F(FileTest, LineReaderSkipsEmptyAndCommentLines) {
  std::string p = make("lines.txt", "a\n\n#b\nc\r\nd");
  // Unlike the key=value reader, this one replaces what the vector held, so "old" must vanish.
  Strings lines = {"old"};
  fileRead(p.c_str(), lines, '#');
  EXPECT_EQ(lines, (Strings{"a", "c\r", "d"}));  // a carriage return stays
  // A zero character means that no line counts as a comment: "#b" is now kept, while the empty
  // line is still skipped.
  fileRead(p.c_str(), lines, '\0');
  EXPECT_EQ(lines, (Strings{"a", "#b", "c\r", "d"}));
}

TEST_F(FileTest, LineReaderWarnsAboutOverlongLines) {
  std::string longLine(100005, 'x');
  std::string p = make("long.txt", longLine + "\nend\n");
  Strings lines;
  fileRead(p.c_str(), lines, '\0');
  // The 100005 characters come back as pieces of 99999 and 6, and "end" is the third entry.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].size(), 99999u);
  EXPECT_EQ(lines[1], "xxxxxx");
  EXPECT_EQ(lines[2], "end");
  // The warning appears once for the overlong line. Its line number is part of the compared text,
  // so changing it in the message fails here.
  EXPECT_EQ(hostStubOutput(), "Warning: Array is likely too small for reading string from " + p +
                                  "!!! (line 715 of file lib/utility/utility)\n");
}

TEST_F(FileTest, TabSeparatedTable) {
  std::string p = make("table.txt", "1\t\t3\nx\ty\t\n\nz\n");
  // Each tab separates two fields, so two in a row enclose an empty field and one at the end adds
  // an empty last field. The empty line gives no row, and rows may differ in length.
  std::vector<Strings> table = fileRead(p.c_str());
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0], (Strings{"1", "", "3"}));
  EXPECT_EQ(table[1], (Strings{"x", "y", ""}));
  EXPECT_EQ(table[2], (Strings{"z"}));
}

TEST_F(FileTest, ReadTableByExtension) {
  std::string txt = make("t.txt", "1.5\n2.5\n");
  double d[3] = {0, 0, -1};
  readTable(txt.c_str(), d, 3);  // fewer values: the rest stays
  EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{1.5, 2.5, -1}));

  const int values[] = {7, -8, 9};
  // The file holds the raw bytes of the ints in the machine's own order. The explicit length is
  // needed because those bytes include zeros.
  std::string bin = make("t.BIN", std::string(reinterpret_cast<const char*>(values), sizeof values));
  int iv[3] = {0, 0, 0};
  readTable(bin.c_str(), iv, 3);
  EXPECT_EQ(std::vector<int>(iv, iv + 3), (std::vector<int>{7, -8, 9}));

  std::string itxt = make("i.TXT", "4\n5\n");
  readTable(itxt.c_str(), iv, 2);
  EXPECT_EQ(iv[0], 4);
  EXPECT_EQ(iv[1], 5);

  // An extension counts in all lower or all upper case, as t.BIN and i.TXT show, but mixed case is
  // refused.
  std::string mixed = make("t.Txt", "1\n");
  EXPECT_EQ(thrownBy([](const char* q) { double b[1]; readTable(q, b, 1); }, mixed),
            "Error in reading " + mixed +
                ": The only allowed extensions are \"txt\" and \"bin\" (line 624 of lib/utility/utility)");
  std::string bare = make("noext", "1\n");
  EXPECT_EQ(thrownBy([](const char* q) { int b[1]; readTable(q, b, 1); }, bare),
            "Error in reading " + bare +
                ": The only allowed extensions are \"txt\" and \"bin\" (line 614 of lib/utility/utility)");
}

TEST_F(FileTest, BinaryTablesRoundTripWithFileWrite) {
  const double values[] = {0.25, -1e300, 3};
  std::string p = path("d.bin");
  // fileWrite takes a size in bytes, here 3 * 8 = 24, whereas readBinTable takes the number of
  // elements.
  fileWrite(p.c_str(), values, static_cast<long>(sizeof values));
  double back[3];
  readBinTable(p.c_str(), back, 3);
  EXPECT_EQ(std::vector<double>(back, back + 3), std::vector<double>(values, values + 3));
  int iv[] = {1, 2};
  readTxtTable(make("i.txt", "10\n20\n").c_str(), iv, 2);
  EXPECT_EQ(iv[1], 20);
}

TEST_F(FileTest, WritersAndLogs) {
  std::string p = path("x.txt");
  fileWrite(p.c_str(), 0.5);
  fileWrite(p.c_str(), 2.25f);  // overwrites
  EXPECT_EQ(contents(p), "2.25\n");
  fileWrite(p.c_str(), std::vector<int>{3, -4});
  EXPECT_EQ(contents(p), "3\n-4\n");
  // Each string gets its own line, so the empty one leaves a blank line.
  fileWrite(p.c_str(), Strings{"a b", ""});
  EXPECT_EQ(contents(p), "a b\n\n");

  std::string log = path("log.txt");
  // logVar appends where fileWrite overwrites, so the repeated value appears twice. Floating-point
  // values get six decimals, integers none.
  logVar(1.5, log.c_str());
  logVar(1.5, log.c_str());
  logVar(0.25f, log.c_str());
  logVar(-7, log.c_str());
  EXPECT_EQ(contents(log), "1.500000\n1.500000\n0.250000\n-7\n");

  int v[] = {1, -2, 3};
  vecWrite(v, 3, p.c_str());
  // All values share one line, with a space after the last one too.
  EXPECT_EQ(contents(p), "1 -2 3 \n");
}

TEST_F(FileTest, VecWriteFailurePrintsAndEndsTheCall) {
  // The folder "missing" is never created, so opening the file for writing fails.
  std::string p = path("missing/x.txt");
  std::ostringstream captured;
  std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
  int v[] = {1};
  EXPECT_THROW(vecWrite(v, 1, p.c_str()), HostError);
  // Must come before the end of the test: captured is destroyed there, and std::cout would keep a
  // pointer to its dead buffer. EXPECT_THROW does not return early, so this line is reached even
  // when the check fails.
  std::cout.rdbuf(old);
  EXPECT_EQ(captured.str(), "Error: Cannot open \"" + p + "\"!\n");
  EXPECT_EQ(hostStubOutput(), "");  // printed once, to the standard output only
}

TEST_F(FileTest, StrVecPrintToFileOrConsole) {
  std::string p = path("list.txt");
  strVecPrint({"a", "b"}, "list", p.c_str());
  EXPECT_EQ(contents(p), "a\nb\n");
  // An empty path selects the console. The notice about an empty list goes to the host output, but
  // the elements of a filled one go to std::cout.
  strVecPrint({}, "none", "");
  EXPECT_EQ(hostStubOutput(), "none has zero element!\n");
  std::ostringstream captured;
  std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
  strVecPrint({"x", "y"}, "names", "");
  std::cout.rdbuf(old);
  EXPECT_EQ(captured.str(), "names[0] = x\nnames[1] = y\n");
}

TEST_F(FileTest, OpenFailureNamesTheWholePath) {
  // A 1500-character folder name is beyond the usual limit of 255 for one path component, and the
  // folder does not exist either, so the open fails.
  std::string longName = path(std::string(1500, 'd') + "/f.txt");  // longer than any fixed buffer
  EXPECT_EQ(thrownBy([](const char* q) { openFile(q, "r"); }, longName),
            "Cannot open file " + longName + " (line 100 of lib/utility/utility)");
  // The log holds the thrown message with "Error: " in front and a newline after it, also without
  // shortening the path.
  EXPECT_EQ(contents(folder_.errorLog()), "Error: Cannot open file " + longName + " (line 100 of lib/utility/utility)\n");
  std::string missing = path("missing.txt");
  EXPECT_THROW(getFileSize(missing.c_str()), const char*);
  EXPECT_THROW(getFileLineCount(missing.c_str()), const char*);
  Strings keys, values;
  EXPECT_THROW(keyValuePairRead(missing.c_str(), keys, values), const char*);
}

TEST_F(FileTest, GetLineInFileStripsOnlyARealNewline) {
  std::string p = make("g.txt", "first\n\nthird\nlast");
  // getLineInFile is given no buffer size, so the caller's array must have room for the line.
  char line[999];
  getLineInFile(p.c_str(), 1, line);
  EXPECT_STREQ(line, "first");
  getLineInFile(p.c_str(), 2, line);
  EXPECT_STREQ(line, "");
  getLineInFile(p.c_str(), 4, line);
  EXPECT_STREQ(line, "last");  // no newline: nothing is cut
  getLineInFile(p.c_str(), 0, line);
  EXPECT_STREQ(line, "");
  EXPECT_NE(thrownBy([](const char* q) { char l[999]; getLineInFile(q, 5, l); }, p).find("Cannot read line 5 of " + p),
            std::string::npos);
  std::string empty = make("empty.txt", "");
  EXPECT_THROW(getLineInFile(empty.c_str(), 1, line), const char*);
}

TEST_F(FileTest, SizesCountsAndExistence) {
  std::string two = make("two.txt", "a\nb\n");
  std::string open = make("open.txt", "a\nb");
  EXPECT_EQ(getFileLineCount(two.c_str()), 2);
  // A last line without a newline counts as well.
  EXPECT_EQ(getFileLineCount(open.c_str()), 2);
  std::string longLine = make("long.txt", std::string(2000, 'x') + "\n");
  // 2001 characters with the newline are read as 999 + 999 + 3, which makes three.
  EXPECT_EQ(getFileLineCount(longLine.c_str()), 3);  // once per 999 characters read
  std::string fits = make("fits.txt", std::string(998, 'x') + "\n");
  EXPECT_EQ(getFileLineCount(fits.c_str()), 1);  // 999 characters with the newline: one read
  std::string over = make("over.txt", std::string(999, 'x') + "\n");
  // One character more than the previous case: 1000 with the newline, read as 999 + 1.
  EXPECT_EQ(getFileLineCount(over.c_str()), 2);

  EXPECT_EQ(getFileSize(two.c_str()), 4);
  FILE* fp = std::fopen(two.c_str(), "r");
  // Moves off the start so the next checks can show that the size covers the whole file and that
  // the position is put back.
  std::fseek(fp, 1, SEEK_SET);
  EXPECT_EQ(getFileSize(fp), 4);
  EXPECT_EQ(std::ftell(fp), 1);
  std::fclose(fp);

  EXPECT_FALSE(fileExist(nullptr));
  EXPECT_TRUE(fileExist(two.c_str()));
  EXPECT_FALSE(fileExist(path("none").c_str()));
}

TEST_F(FileTest, WholeFileReaders) {
  // Without the explicit length the string would end at the zero byte and hold only "ab".
  std::string bytes("ab\0c\n", 5);
  std::string p = make("w.bin", bytes);
  long len = -1;
  char* data = fileRead(p.c_str(), len);
  ASSERT_EQ(len, 5);
  EXPECT_EQ(std::string(data, len), bytes);
  // The returned buffer belongs to the caller and is released with std::free.
  std::free(data);
  std::string text;
  fileRead(p.c_str(), text);
  EXPECT_EQ(text, bytes);

  std::vector<int> iv = {99};
  fileRead(make("n.txt", "1 2\n-3 x 4").c_str(), iv);
  // The old 99 is replaced, and reading stops at the first text that is not a number, so the 4
  // after x is not reached.
  EXPECT_EQ(iv, (std::vector<int>{1, 2, -3}));
  std::vector<float> fv;
  fileRead(make("f.txt", "0.5\n1e2 z").c_str(), fv);
  EXPECT_EQ(fv, (std::vector<float>{0.5f, 100.0f}));
}

TEST_F(FileTest, MyGetsReadsOneLineAndFailsAtTheEnd) {
  std::string p = make("stdin.txt", "hello world\n");
  // stdin stays on this file after the test, so a later test in the same process that reads stdin
  // must set up its own input.
  ASSERT_NE(std::freopen(p.c_str(), "r", stdin), nullptr);
  char line[256];
  myGets(line);
  // myGets keeps the newline, unlike getLineInFile.
  EXPECT_STREQ(line, "hello world\n");
  try {
    // The only line has been read, so this call meets the end of the file, which is an error
    // rather than an empty string.
    myGets(line);
    FAIL();
  } catch (const char* msg) {
    EXPECT_STREQ(msg, "Error reading string (line 9 of lib/utility/utility)");
  }
}
}  // namespace
