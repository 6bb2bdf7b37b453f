// Shared gateway kit: argument checks, usage texts, output slots and the
// wrapper that turns library failures into host errors.
//
// A module reads:
//   enum { IN_X, IN_ORDER, IN_COUNT };
//   enum { OUT_Y };
//   static void body(gate::Args& args) { check; do the job; return results }
//   GATE_MODULE(body)
#ifndef VOXKIT_GATEKIT_H
#define VOXKIT_GATEKIT_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "mex.h"

namespace gate {

// The arrays of one call.
struct Args {
  int nlhs;
  mxArray** plhs;
  int nrhs;
  const mxArray** prhs;

  // The host has room for max(nlhs, 1) outputs.
  int outSlots() const { return nlhs > 1 ? nlhs : 1; }
  bool wants(int slot) const { return slot < outSlots(); }
  // Input i, or nullptr when the caller gave fewer.
  const mxArray* in(int i) const { return i < nrhs ? prhs[i] : nullptr; }
  // True when input i was given and is not [] (an optional input's default).
  bool given(int i) const;
  // Hands an array to the caller when the slot exists, else destroys it.
  void setOut(int slot, mxArray* a) const;
};

// The running module's name.
std::string moduleName();
// Every %s of the format replaced by the module's name.
std::string usage(const char* format);
// Raises the text as the host error; never returns. The host shows the
// module name before it.
[[noreturn]] void fail(const std::string& text);
// Raises usage(format).
[[noreturn]] void failUsage(const char* format);

// --- Checks. "what" names the argument in the error text. ---

// Real, full (not sparse) double array.
bool isRealDouble(const mxArray* a);
// A real full double array of two dimensions with one row or one column
// (any length, 0 included).
bool isRealVector(const mxArray* a);
// A real full double array with every dimension of like.
bool isRealSized(const mxArray* a, const mxArray* like);
// Rows times columns (all elements), as 64-bit.
uint64_t count(const mxArray* a);

// Data of a real full double array of any size; raises otherwise.
const double* doubles(const mxArray* a, const char* what);
// A real full double vector (one row or one column, or 1 x 1) with at
// least minCount elements; n receives the length.
const double* vector(const mxArray* a, const char* what, size_t& n, size_t minCount = 1);
// A real full double matrix whose row and column counts each fit an int.
const double* matrix(const mxArray* a, const char* what, int& rows, int& cols);
// A real full double array with at least minCount elements, any shape.
const double* array(const mxArray* a, const char* what, size_t& n, size_t minCount = 1);

// Refuses n values holding NaN or Inf: "<what> must not hold NaN or Inf."
void requireFinite(const double* v, size_t n, const char* what);

// First element of a real full double array with at least one element.
double scalar(const mxArray* a, const char* what);
// First element truncated toward zero, refused unless lo <= value <= hi
// (NaN and Inf refused).
long long wholeScalar(const mxArray* a, const char* what, long long lo, long long hi);
int intScalar(const mxArray* a, const char* what, int lo, int hi);
// As wholeScalar, but the value must already be a whole number.
long long exactWhole(const mxArray* a, const char* what, long long lo, long long hi);

// The first count elements of a real full double array (fewer refused),
// each truncated toward zero and refused unless lo <= value <= hi (NaN
// refused).
std::vector<int> intValues(const mxArray* a, const char* what, size_t count, int lo, int hi);
// Refuses a NaN among the n values.
void noNaN(const double* v, size_t n, const char* what);

// A structure array with at least one element.
const mxArray* structure(const mxArray* a, const char* what);
// Field of element index; nullptr when the structure has no such field.
const mxArray* field(const mxArray* s, const char* name, size_t index = 0);
// Field of element index that exists and is a non-empty real full double
// array; raises "field '<name>' ..." otherwise.
const mxArray* numericField(const mxArray* s, const char* name, size_t index = 0);

// Product of sizes, refused when it exceeds limit (default: what an int
// can index).
size_t checkedProduct(uint64_t a, uint64_t b, const char* what,
                      uint64_t limit = 2147483647ULL);

// A character array, its codes as the host stores them (one byte each).
// refusal, when given, is the whole text raised for anything else.
std::string text(const mxArray* a, const char* what, const char* refusal = nullptr);
// A cell array whose every element is a character array, in element order.
std::vector<std::string> textList(const mxArray* a, const char* what,
                                  const char* refusal = nullptr);
// A file name: a character row (or '') of at most maxLength characters and
// no NUL, so that it reaches the file system whole; false for anything else.
bool fileName(const mxArray* a, std::string& name, size_t maxLength = 255);
// A full logical array with at least minCount elements; n receives the count.
const mxLogical* logicals(const mxArray* a, const char* what, size_t& n, size_t minCount = 1);

// --- Outputs ---

// New zero-filled real m x n double matrix in the slot (when the caller
// has it); returns its data, or nullptr for a slot the caller lacks.
double* outMatrix(const Args& args, int slot, size_t m, size_t n);
// As outMatrix, for outputs that may be long: the host copies an array made
// here when the call returns (for a long signal that copy costs more than a
// simple routine over it), so from longMatrixCells elements on the matrix
// is the host's own zeros(m, n), which it takes back as it is (or, should
// that fail, one of outMatrix).
double* outLongMatrix(const Args& args, int slot, size_t m, size_t n);
const size_t longMatrixCells = 1 << 14;
// outMatrix and outLongMatrix for an output with the size of like: all its
// dimensions, so an N-D input gives an N-D output.
double* outSized(const Args& args, int slot, const mxArray* like);
double* outLongSized(const Args& args, int slot, const mxArray* like);
// New zero-filled complex double array with the size of like in the slot;
// re and im receive its two parts (nullptr for a slot the caller lacks).
void outComplexSized(const Args& args, int slot, const mxArray* like, double*& re, double*& im);
// New 1 x 1 double in the slot.
void outScalar(const Args& args, int slot, double value);

// --- Host functions ---

// The host function's one result for one input, or nullptr when the
// function raised an error (the error comes back here instead of ending
// the call).
mxArray* callHost(const char* function, const mxArray* input);
// The same for a function built into the host (through builtin, so not a
// caller's function of the same name) and any number of inputs, which it
// only reads.
mxArray* callBuiltin(const char* function, std::initializer_list<const mxArray*> inputs);

// --- The wrapper ---
using Body = void (*)(Args&);
// Runs the body; a library failure (a thrown message, std::bad_alloc,
// std::length_error) becomes a host error with the same text. The host's
// own errors pass through untouched.
void run(Body body, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

}  // namespace gate

#define GATE_MODULE(body)                                                     \
  void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) { \
    gate::run(body, nlhs, plhs, nrhs, prhs);                                  \
  }

#endif
