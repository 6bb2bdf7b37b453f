// Row-pointer matrices, the fatal-error path and the small system routines.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "hostStub.h"
#include "privateFolder.h"
#include "utility.h"

namespace {

// An unopenable file gives an empty string rather than an error, so a log that was not written
// shows up as a text mismatch in the caller.
std::string readWhole(const char* path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(FisCreateMatrix, ZeroFilledSeparateRows) {
  EXPECT_EQ(fisCreateMatrix(0, 0, 8), nullptr);
  // The third argument is the element size in bytes, so 8 has to match the double the rows are
  // cast to.
  double** m = reinterpret_cast<double**>(fisCreateMatrix(2, 3, 8));
  ASSERT_NE(m, nullptr);
  EXPECT_NE(m[0], m[1]);
  for (int r = 0; r < 2; r++)
    for (int c = 0; c < 3; c++) EXPECT_EQ(m[r][c], 0.0);
  m[1][2] = 5;  // rows are writable and separate
  EXPECT_EQ(m[0][2], 0.0);
  fisFreeMatrix(reinterpret_cast<void**>(m), 2);
  // A null matrix must be accepted whatever row count comes with it.
  fisFreeMatrix(nullptr, 4);
}

TEST(FisCreateMatrix, FailedAllocationRaisesThroughTheHost) {
  try {
    // One row would need (2^31 - 1)^2, about 4.6e18 bytes, which the system cannot supply, so the
    // allocation has to fail.
    fisCreateMatrix(2, INT_MAX, INT_MAX);
    FAIL() << "no error raised";
  } catch (const HostError& e) {
    EXPECT_STREQ(e.what(), "Error in fisCreateMatrix!");
  }
  // Zero rows and columns give null, but a negative row count is an error.
  EXPECT_THROW(fisCreateMatrix(-1, 3, 8), HostError);
}

TEST(MatCreate, FailedAllocationTakesTheFatalPath) {
  float** m = reinterpret_cast<float**>(matCreate(2, 4, sizeof(float)));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m[1][3], 0.0f);
  matFree(m, 2);
  EXPECT_EQ(matCreate(0, 0, 4), nullptr);
  try {
    // The same impossible size as for fisCreateMatrix, but this failure arrives as a const char*
    // instead of a HostError.
    matCreate(2, INT_MAX, INT_MAX);
    FAIL() << "no error";
  } catch (const char* msg) {
    EXPECT_STREQ(msg, "Error in matrixCreate!");
  }
}

TEST(MatFree, ReportsRowsAndMatricesAlreadyFree) {
  float** m = reinterpret_cast<float**>(matCreate(3, 2, sizeof(float)));
  std::free(m[1]);
  // The pointer must be nulled after the free: matFree recognises a freed row by its null pointer,
  // and a stale one would be freed twice.
  m[1] = nullptr;
  hostStubOutput().clear();
  matFree(m, 3);
  EXPECT_EQ(hostStubOutput(), "Error in matFree(): row 1 is already free!\n");
  hostStubOutput().clear();
  matFree(nullptr, 3);
  EXPECT_EQ(hostStubOutput(), "Error in matrixFree(): given matrix is already free!\n");
}

// Formats a message in a local buffer that is gone once the exception leaves.
[[noreturn]] void failWithLocalBuffer(int line) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "Bad thing (line %d of %s)", line, "lib/utility/utility");
  myExit(buf);
}

void scribbleOnTheStack() {
  // volatile keeps the compiler from dropping writes whose result is not used.
  volatile char junk[256];
  for (int i = 0; i < 256; i++) junk[i] = 'x';
  (void)junk[0];
}

// The error log goes to a folder of the test's own, which no other process
// writes.
class PrivateErrorLog : public ::testing::Test {
 protected:
  std::string log() const { return folder_.errorLog(); }

  PrivateFolder folder_{"utility_fatal"};
};

TEST_F(PrivateErrorLog, MyExitWritesTheLogPrintsItsPathAndThrowsAReadableCopy) {
  hostStubOutput().clear();
  // The pointer is read after its handler has ended, so the text must outlive both the throwing
  // frame and the exception object.
  const char* caught = nullptr;
  try {
    myExit("abc");
  } catch (const char* msg) {
    caught = msg;
  }
  ASSERT_NE(caught, nullptr);
  EXPECT_STREQ(caught, "abc");
  EXPECT_EQ(readWhole(log().c_str()), "Error: abc\n");
  EXPECT_EQ(hostStubOutput(), "\nSaved error log at " + log() + "...\n");

  try {
    failWithLocalBuffer(42);
  } catch (const char* msg) {
    caught = msg;
  }
  // Overwrites the stack area the local buffer occupied, so a dangling pointer cannot pass by
  // still finding the old text there.
  scribbleOnTheStack();
  EXPECT_STREQ(caught, "Bad thing (line 42 of lib/utility/utility)");
  EXPECT_EQ(readWhole(log().c_str()), "Error: Bad thing (line 42 of lib/utility/utility)\n");  // overwritten
}

TEST_F(PrivateErrorLog, MyExitfFormatsMessagesOfAnyLength) {
  const std::string longPart(3000, 'x');
  try {
    myExitf("%s: %d", longPart.c_str(), 7);
    FAIL() << "no error";
  } catch (const char* msg) {
    EXPECT_EQ(std::string(msg), longPart + ": 7");
  }
  EXPECT_EQ(readWhole(log().c_str()), "Error: " + longPart + ": 7\n");
}

TEST(MyExit, TheLogIsTmpErrorLogByDefault) {
  hostStubOutput().clear();
  // Without the fixture the default path applies. Tests with a private folder may run earlier in
  // this process, so that folder's path must not stay in force after them.
  EXPECT_THROW(myExit("abc"), const char*);
  EXPECT_EQ(hostStubOutput(), "\nSaved error log at /tmp/error.log...\n");
}

TEST(MyExit, ShowErrorMsgTakesTheSamePath) {
  try {
    showErrorMsg("via showErrorMsg");
    FAIL();
  } catch (const char* msg) {
    EXPECT_STREQ(msg, "via showErrorMsg");
  }
}

TEST(FisError, RaisesTheMessage) {
  try {
    fisError("raised");
    FAIL();
  } catch (const HostError& e) {
    EXPECT_STREQ(e.what(), "raised");
  }
}

TEST(SystemRoutines, TempDirPauseAndSleep) {
  char dir[16];
  getTempDir(dir);
  EXPECT_STREQ(dir, "/tmp");

  FILE* in = std::tmpfile();
  std::fputs("q\n", in);
  // A stream opened for update needs repositioning between writing and reading, and the read has
  // to start at the q.
  std::rewind(in);
  FILE* saved = stdin;
  stdin = in;
  hostStubOutput().clear();
  // EXPECT rather than ASSERT, because an early return would leave stdin pointing at the temporary
  // file.
  EXPECT_EQ(pauseForInput(), 'q');
  stdin = saved;
  std::fclose(in);
  EXPECT_EQ(hostStubOutput(), "Hit RETURN to continue ...\n");

  // std::clock counts processor time, not elapsed time, so this passes only if the sleep keeps the
  // processor busy; a wait in the scheduler would hardly advance it.
  std::clock_t start = std::clock();
  utility::sleep(0.02f);
  EXPECT_GE(std::clock() - start, 0.02 * CLOCKS_PER_SEC);
}
}  // namespace
