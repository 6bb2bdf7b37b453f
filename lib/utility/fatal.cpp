// Fatal-error path, row-pointer matrices and the small system routines.
#include "fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

// Turns fatal errors into a log entry and a thrown C string, and allocates and frees matrices held
// as arrays of row pointers. The formatting and located variants build their text and pass it to
// myExit, which writes the log before it throws. Matrix creation reports a failed allocation
// through a handler chosen by the caller, so both creators share one allocation path. The log
// folder is state shared by the whole program, while the thrown texts are kept per thread.
static const char* const SOURCE_PATH = "lib/utility/utility";

// ---------------------------------------------------------------------------
// Fatal-error path
// ---------------------------------------------------------------------------

void getTempDir(char* dir) { std::strcpy(dir, "/tmp"); }

// Set by tests through utility_detail::setErrorLogFolder.
static std::string& errorLogFolder() {
  // Constructed on first use and returned by reference, so the setter assigns to the same string
  // that errorLogPath reads.
  static std::string folder;
  return folder;
}

static std::string errorLogPath() {
  const std::string& folder = errorLogFolder();
#ifdef _WIN32
  const char* temp = std::getenv("temp");
  std::string dir = !folder.empty() ? folder : temp != NULL ? temp : ".";
  std::time_t now = std::time(NULL);
  std::tm* t = std::localtime(&now);
  char name[64];
  std::strftime(name, sizeof name, "error_%Y%m%d_%H%M%S.log", t);
  return dir + "/" + name;
#else
  char dir[16];
  getTempDir(dir);
  return (!folder.empty() ? folder : std::string(dir)) + "/" + "error.log";
#endif
}

void myExit(const char* msg) {
  // The thrown pointer refers to one of a few held copies, so it stays
  // readable after unwinding even if another error follows shortly.
  static thread_local std::string held[4];
  static thread_local int next = 0;
  // Copied before any slot is overwritten, since msg may itself point into one of the held
  // strings.
  std::string text = msg != NULL ? msg : "";

  std::string path = errorLogPath();
  FILE* fp = std::fopen(path.c_str(), "w");
  // A log that cannot be opened is skipped; the throw below happens either way.
  if (fp != NULL) {
    mexPrintf("\nSaved error log at %s...\n", path.c_str());
    std::fprintf(fp, "Error: %s\n", text.c_str());
    std::fclose(fp);
  }

  std::string& slot = held[next];
  // The four slots are reused in turn: a thread's fifth error overwrites the text of its first.
  next = (next + 1) % 4;
  slot = std::move(text);
  throw static_cast<const char*>(slot.c_str());
}

void myExitf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list again;
  // The measuring pass uses up ap, so the formatting pass needs its own copy.
  va_copy(again, ap);
  int n = std::vsnprintf(NULL, 0, fmt, ap);
  va_end(ap);
  std::string text(n > 0 ? n : 0, '\0');
  // n leaves out the terminator, so "abc" gives n = 3 and a size of 4; a negative n from a failed
  // format leaves the message empty.
  if (n > 0) std::vsnprintf(&text[0], n + 1, fmt, again);
  va_end(again);
  myExit(text.c_str());
}

void showErrorMsg(const char* msg) { myExit(msg); }

void fisError(const char* msg) {
  mexErrMsgTxt(msg);
  myExit(msg);  // the host's error exit does not return
}

namespace utility_detail {
void endCallWithError(const char* msg) {
  mexPrintf("%s", msg);
  mexErrMsgTxt(msg);
  myExit(msg);  // the host's error exit does not return
}

// what is passed as an argument, not as the format, so percent signs in it are printed as they
// stand.
void fatalAt(const std::string& what, int line) { myExitf("%s (line %d of %s)", what.c_str(), line, SOURCE_PATH); }

void setErrorLogFolder(const std::string& folder) { errorLogFolder() = folder; }
}  // namespace utility_detail

int pauseForInput() {
  mexPrintf("Hit RETURN to continue ...\n");
  return std::getchar();
}

namespace utility {
void sleep(float seconds) {
  std::clock_t start = std::clock();
  double ticks = seconds * static_cast<double>(CLOCKS_PER_SEC);
  while (static_cast<double>(std::clock() - start) < ticks) {
  }
}
}  // namespace utility

// ---------------------------------------------------------------------------
// Row-pointer matrices
// ---------------------------------------------------------------------------

// Zero-filled row pointers and rows; NULL when any allocation fails (the
// rows already made are released).
static void** createRows(int rows, int cols, int elemSize) {
  void** m = static_cast<void**>(std::calloc(rows, sizeof(void*)));
  if (m == NULL && rows != 0) return NULL;
  for (int i = 0; i < rows; i++) {
    m[i] = std::calloc(cols, elemSize);
    // calloc may return NULL for a size of zero, so only a NULL for a non-empty row counts as
    // failure.
    if (m[i] == NULL && cols != 0 && elemSize != 0) {
      // Row i failed, so just rows 0 to i - 1 are released before the pointer array.
      for (int k = 0; k < i; k++) std::free(m[k]);
      std::free(m);
      return NULL;
    }
  }
  return m;
}

// NULL for 0 x 0; a failed allocation ends through fail(message).
static void** createMatrix(int rows, int cols, int elemSize, void (*fail)(const char*), const char* message) {
  if (rows == 0 && cols == 0) return NULL;
  void** m = createRows(rows, cols, elemSize);
  // Both handlers passed in throw, so a failed allocation never reaches the return; with rows 0 a
  // NULL is a valid result.
  if (m == NULL && rows != 0) fail(message);
  return m;
}

void** fisCreateMatrix(int rows, int cols, int elemSize) {
  return createMatrix(rows, cols, elemSize, fisError, "Error in fisCreateMatrix!");
}

void fisFreeMatrix(void** m, int rows) {
  if (m == NULL) return;
  for (int i = 0; i < rows; i++) std::free(m[i]);
  std::free(m);
}

void** matCreate(int rows, int cols, int elemSize) {
  return createMatrix(rows, cols, elemSize, showErrorMsg, "Error in matrixCreate!");
}

// Unlike fisFreeMatrix, reports a NULL matrix or row through the host and goes on; the NULL that
// matCreate gives for 0 x 0 also prints the message.
void matFree(float** m, int rows) {
  if (m == NULL) {
    mexPrintf("Error in matrixFree(): given matrix is already free!\n");
    return;
  }
  for (int i = 0; i < rows; i++) {
    if (m[i] == NULL) {
      mexPrintf("Error in matFree(): row %d is already free!\n", i);
      continue;
    }
    std::free(m[i]);
    m[i] = NULL;
  }
  std::free(m);
}
