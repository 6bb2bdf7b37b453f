// Vector helpers, medians by counting, look-ups, runs and set cover,
// row-pointer matrices and the fatal-error path.
#include "utility.h"

#include <climits>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

static const char* const SOURCE_PATH = "lib/utility/utility";

// ---------------------------------------------------------------------------
// Fatal-error path
// ---------------------------------------------------------------------------

void getTempDir(char* dir) { std::strcpy(dir, "/tmp"); }

static std::string errorLogPath() {
#ifdef _WIN32
  const char* temp = std::getenv("temp");
  std::string dir = temp != NULL ? temp : ".";
  std::time_t now = std::time(NULL);
  std::tm* t = std::localtime(&now);
  char name[64];
  std::strftime(name, sizeof name, "error_%Y%m%d_%H%M%S.log", t);
  return dir + "/" + name;
#else
  char dir[16];
  getTempDir(dir);
  return std::string(dir) + "/" + "error.log";
#endif
}

void myExit(const char* msg) {
  // The thrown pointer refers to one of a few held copies, so it stays
  // readable after unwinding even if another error follows shortly.
  static thread_local std::string held[4];
  static thread_local int next = 0;
  std::string text = msg != NULL ? msg : "";

  std::string path = errorLogPath();
  FILE* fp = std::fopen(path.c_str(), "w");
  if (fp != NULL) {
    mexPrintf("\nSaved error log at %s...\n", path.c_str());
    std::fprintf(fp, "Error: %s\n", text.c_str());
    std::fclose(fp);
  }

  std::string& slot = held[next];
  next = (next + 1) % 4;
  slot = std::move(text);
  throw static_cast<const char*>(slot.c_str());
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

void fatalAt(const std::string& what, int line) {
  std::string msg = what + " (line " + std::to_string(line) + " of " + SOURCE_PATH + ")";
  myExit(msg.c_str());
}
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
    if (m[i] == NULL && cols != 0 && elemSize != 0) {
      for (int k = 0; k < i; k++) std::free(m[k]);
      std::free(m);
      return NULL;
    }
  }
  return m;
}

void** fisCreateMatrix(int rows, int cols, int elemSize) {
  if (rows == 0 && cols == 0) return NULL;
  void** m = createRows(rows, cols, elemSize);
  if (m == NULL && rows != 0) fisError("Error in fisCreateMatrix!");
  return m;
}

void fisFreeMatrix(void** m, int rows) {
  if (m == NULL) return;
  for (int i = 0; i < rows; i++) std::free(m[i]);
  std::free(m);
}

void** matCreate(int rows, int cols, int elemSize) {
  if (rows == 0 && cols == 0) return NULL;
  void** m = createRows(rows, cols, elemSize);
  if (m == NULL && rows != 0) showErrorMsg("Error in matrixCreate!");
  return m;
}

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

// ---------------------------------------------------------------------------
// Vector helpers
// ---------------------------------------------------------------------------

void packCharIndex(double* v, int n) {
  int count = 0;
  for (int i = 0; i < n; i++)
    if (v[i] != -1) v[count++] = v[i];
  for (int i = count; i < n; i++) v[i] = -1;
}

// Halves away from zero; std::round, since x + 0.5 itself rounds up for the
// largest double below 0.5.
int myRound(double x) {
  if (std::isnan(x)) return 0;
  const double y = std::round(x);
  if (y >= 2147483647.0) return INT_MAX;
  if (y <= -2147483648.0) return INT_MIN;
  return static_cast<int>(y);
}

int myRound(float x) { return myRound(static_cast<double>(x)); }

// Halves of b are added in 64 bits so that no intermediate overflows.
int intDiv(int a, int b) {
  long long half = b / 2;
  if (a <= 0) return static_cast<int>((static_cast<long long>(a) - half) / b);
  return static_cast<int>((static_cast<long long>(a) + half) / b);
}

void double2intVec(const double* in, int n, int* out) {
  for (int i = 0; i < n; i++) out[i] = myRound(in[i]);
}

void int2doubleVec(const int* in, int n, double* out) {
  for (int i = 0; i < n; i++) out[i] = in[i];
}

// ---------------------------------------------------------------------------
// Median by counting and comparators
// ---------------------------------------------------------------------------

int vecMedianByCounting(const int* v, int n, int* hist, int histLen) {
  if (n < 1 || histLen < 1) {
    for (int i = 0; i < n; i++) {
      mexPrintf("Out of bound!\n");
      mexPrintf("vec[%d]=%d, histVecLen=%d\n", i, v[i], histLen);
    }
    return 0;
  }
  for (int i = 0; i < histLen; i++) hist[i] = 0;
  for (int i = 0; i < n; i++) {
    int bin = v[i];
    if (bin < 0 || bin > histLen - 1) {
      mexPrintf("Out of bound!\n");
      mexPrintf("vec[%d]=%d, histVecLen=%d\n", i, v[i], histLen);
      bin = bin < 0 ? 0 : histLen - 1;
    }
    hist[bin]++;
  }
  // Every value has a bin, so the running sum reaches the target by the last bin.
  int target = n / 2 + 1;
  int sum = 0, i = 0, a = 0;
  for (; i < histLen - 1; i++) {
    sum += hist[i];
    if (sum >= target) break;
    if (hist[i] > 0) a = i;
  }
  if (n % 2 == 1 || hist[i] > 1) return i;
  return (i + a) / 2;
}

static int signOfDifference(double d) {
  if (d == 0) return 0;
  if (d < 0) return -1;
  return 1;
}

int sortFunction(const void* a, const void* b) {
  return signOfDifference(*static_cast<const double*>(a) - *static_cast<const double*>(b));
}

int doubleSortFunction(const void* a, const void* b) { return sortFunction(a, b); }

int floatSortFunction(const void* a, const void* b) {
  return signOfDifference(*static_cast<const float*>(a) - *static_cast<const float*>(b));
}

int intSortFunction(const void* a, const void* b) {
  int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Table look-ups
// ---------------------------------------------------------------------------

double tableLookupByDirectMapping(const double* table, int n, double x, double xMin, double xMax, double step) {
  if (x <= xMin) return table[0];
  if (x >= xMax) return table[n - 1];
  if (n < 2) return table[0];
  // The cell index stays within the table, so table[f + 1] exists.
  double cell = (x - xMin) / step;
  int f;
  if (!(cell >= 0))
    f = 0;
  else if (cell >= n - 2)
    f = n - 2;
  else
    f = static_cast<int>(cell);
  double base = xMin + f * step;
  return ((base + step - x) * table[f] + (x - base) * table[f + 1]) / step;
}

int tableLookupByRangeSearch(const int* bounds, int n, int x, int base, int reverse) {
  int slot = sortedSlotLookup(bounds, n, x);
  if (reverse) return base + n - slot;
  return base + slot;
}

// ---------------------------------------------------------------------------
// Runs and greedy set cover
// ---------------------------------------------------------------------------

void segmentPrint(const SEGMENT* segment, int n) {
  for (int i = 0; i < n; i++)
    mexPrintf("i=%d: begin=%d, end=%d, duration=%d, valid=%d\n", i, segment[i].begin, segment[i].end,
              segment[i].duration, segment[i].valid);
}

// Entries below 1 are empty slots.
static int labelOf(double entry) { return entry >= 1 ? static_cast<int>(entry) : 0; }

// The scratch memory depends on the matrix size only, never on the size of
// the largest label.
int setCover(double* labels, int rows, int cols, int maxPick, int* pick, double* coverage) {
  if (maxPick <= 0) return 0;
  // 1. Picks and coverage start at 0 and 1, even when there is no row; then
  // the largest label.
  for (int k = 0; k < maxPick; k++) {
    pick[k] = 0;
    coverage[k] = 1;
  }
  if (rows <= 0) return 0;
  if (cols < 0) cols = 0;
  const size_t total = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  auto at = [rows](int r, int c) { return r + static_cast<size_t>(rows) * c; };

  double largest = 0;
  for (size_t e = 0; e < total; e++)
    if (labels[e] > largest) largest = labels[e];
  if (largest > 2147483647.0)
    utility_detail::fatalAt("Error in setCover: label " + std::to_string(largest) + " does not fit an int", 300);
  const int L = static_cast<int>(largest);

  std::vector<char> uncovered;
  std::vector<int> covered;
  std::vector<int> rowLabels;
  try {
    uncovered.assign(total, 0);
    rowLabels.reserve(cols);
  } catch (const std::bad_alloc&) {
    utility_detail::fatalAt("Error in setCover: not enough memory for a " + std::to_string(rows) + " x " +
                                std::to_string(cols) + " label matrix",
                            312);
  }

  // 2. Each row becomes its distinct labels in ascending order, then zeros.
  for (int r = 0; r < rows; r++) {
    rowLabels.clear();
    for (int c = 0; c < cols; c++) {
      int label = labelOf(labels[at(r, c)]);
      if (label != 0) rowLabels.push_back(label);
    }
    std::sort(rowLabels.begin(), rowLabels.end());
    rowLabels.erase(std::unique(rowLabels.begin(), rowLabels.end()), rowLabels.end());
    for (int c = 0; c < cols; c++) labels[at(r, c)] = c < static_cast<int>(rowLabels.size()) ? rowLabels[c] : 0;
  }

  // 3. Every label in the matrix starts uncovered.
  for (size_t e = 0; e < total; e++) uncovered[e] = labels[e] != 0;

  int count = 0;
  for (;;) {
    // 4. The row with the most uncovered labels wins; the lowest row on ties.
    int winner = -1, winnerCount = 0;
    for (int r = 0; r < rows; r++) {
      int n = 0;
      for (int c = 0; c < cols; c++) n += uncovered[at(r, c)];
      if (n > winnerCount) {
        winner = r;
        winnerCount = n;
      }
    }
    if (winner < 0) break;

    // 5. Record the pick and the labels it covers, in ascending order.
    pick[count] = winner;
    size_t newFrom = covered.size();
    for (int c = 0; c < cols; c++)
      if (uncovered[at(winner, c)]) covered.push_back(static_cast<int>(labels[at(winner, c)]));
    coverage[count] = static_cast<double>(covered.size()) / L;
    count++;

    // 6. Stop when everything is covered or the picks are used up; otherwise
    // the labels just covered are covered wherever they occur.
    if (static_cast<int>(covered.size()) == L || count == maxPick) break;
    std::vector<int>::const_iterator first = covered.begin() + newFrom, last = covered.end();
    for (size_t e = 0; e < total; e++)
      if (uncovered[e] && std::binary_search(first, last, static_cast<int>(labels[e]))) uncovered[e] = 0;
  }
  return count;
}
