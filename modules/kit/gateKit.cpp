/*
 * Runs a module's body behind one error boundary and gives it checked access to the host's arrays.
 * run wraps the raw argument lists in an Args; the body reads inputs through the checking
 * functions and writes results through the out functions, which skip slots the caller does not
 * want. A failed check ends in fail, which raises the host error and does not come back, so code
 * after a check may rely on it. Numeric and logical array inputs are handed out as pointers into
 * the host's own data, not copies.
 */
#include "gateKit.h"

#include <cmath>
#include <new>
#include <stdexcept>

namespace gate {

bool Args::given(int i) const {
  const mxArray* a = in(i);
  // An empty double, the [] of a call, counts as absent so that defaults apply; an empty array of
  // another class, such as '', counts as given and goes on to the checks.
  return a != nullptr && !(mxIsEmpty(a) && mxIsDouble(a));
}

// Takes over a in both cases: it lands in its slot or is destroyed, so the caller must not free it
// afterwards.
void Args::setOut(int slot, mxArray* a) const {
  if (wants(slot))
    plhs[slot] = a;
  else
    mxDestroyArray(a);
}

std::string moduleName() {
  const char* name = mexFunctionName();
  return name ? name : "module";
}

// Replaces each %s with the module name, however often it occurs. No printf formatting takes
// place, so a lone % is copied as it stands.
std::string usage(const char* format) {
  const std::string name = moduleName();
  std::string out;
  for (const char* p = format; *p; ++p) {
    // Reading p[1] is valid even at the last character, because the terminating zero follows it.
    if (p[0] == '%' && p[1] == 's') {
      out += name;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

void fail(const std::string& text) {
  mexErrMsgTxt(text.c_str());
  throw std::logic_error("host error returned");  // not reached
}

void failUsage(const char* format) { fail(usage(format)); }

bool isRealDouble(const mxArray* a) {
  return a != nullptr && mxIsDouble(a) && !mxIsComplex(a) && !mxIsSparse(a);
}

// Scalars and empty matrices count as vectors: 1 x 1, 0 x 0 and 0 x 5 pass, 2 x 3 does not.
bool isRealVector(const mxArray* a) {
  return isRealDouble(a) && mxGetNumberOfDimensions(a) == 2 && (mxGetM(a) <= 1 || mxGetN(a) <= 1);
}

// A real full double array of exactly these dimensions.
static bool hasDims(const mxArray* a, mwSize ndims, const mwSize* dims) {
  if (!isRealDouble(a) || mxGetNumberOfDimensions(a) != ndims) return false;
  const mwSize* got = mxGetDimensions(a);
  for (mwSize i = 0; i < ndims; i++)
    if (got[i] != dims[i]) return false;
  return true;
}

// Only a must be a real full double array; like just lends its dimensions.
bool isRealSized(const mxArray* a, const mxArray* like) {
  return hasDims(a, mxGetNumberOfDimensions(like), mxGetDimensions(like));
}

uint64_t count(const mxArray* a) {
  // For more than two dimensions mxGetN is the product of all but the first, so this still counts
  // every element: 2 x 3 x 4 gives 2 * 12 = 24.
  return static_cast<uint64_t>(mxGetM(a)) * static_cast<uint64_t>(mxGetN(a));
}

static void requireRealDouble(const mxArray* a, const char* what) {
  if (a == nullptr) fail(std::string(what) + " is missing.");
  if (!isRealDouble(a))
    fail(std::string(what) + " must be a real, full double array.");
}

const double* doubles(const mxArray* a, const char* what) {
  requireRealDouble(a, what);
  return mxGetPr(a);
}

// With minCount 0 an empty array passes and n is 0; the pointer must then not be read.
const double* array(const mxArray* a, const char* what, size_t& n, size_t minCount) {
  requireRealDouble(a, what);
  const uint64_t total = mxGetNumberOfElements(a);
  if (total < minCount)
    fail(std::string(what) + " must have at least " + std::to_string(minCount) +
            (minCount == 1 ? " element." : " elements."));
  n = static_cast<size_t>(total);
  return mxGetPr(a);
}

const double* vector(const mxArray* a, const char* what, size_t& n, size_t minCount) {
  requireRealDouble(a, what);
  if (!isRealVector(a)) fail(std::string(what) + " must be a vector.");
  return array(a, what, n, minCount);
}

const double* matrix(const mxArray* a, const char* what, int& rows, int& cols) {
  requireRealDouble(a, what);
  if (mxGetNumberOfDimensions(a) > 2) fail(std::string(what) + " must be a matrix.");
  // Each dimension must fit an int, but their product may not, so callers have to widen it before
  // indexing.
  if (mxGetM(a) > 2147483647ULL || mxGetN(a) > 2147483647ULL) fail(std::string(what) + " is too large.");
  rows = static_cast<int>(mxGetM(a));
  cols = static_cast<int>(mxGetN(a));
  return mxGetPr(a);
}

void requireFinite(const double* v, size_t n, const char* what) {
  for (size_t i = 0; i < n; i++)
    if (!std::isfinite(v[i])) fail(std::string(what) + " must not hold NaN or Inf.");
}

// Reads the first element and ignores any others. NaN and Inf pass, so callers with a range must
// test for them.
double scalar(const mxArray* a, const char* what) {
  size_t n = 0;
  return array(a, what, n, 1)[0];
}

// v truncated toward zero lies in lo..hi (NaN does not).
static bool wholeWithin(double v, long long lo, long long hi) {
  // Truncation comes before the comparison: with limits 1 and 5, 5.9 passes as 5 and 0.9 fails as
  // 0. Comparing as doubles keeps infinite values away from an integer cast.
  return !std::isnan(v) && std::trunc(v) >= static_cast<double>(lo) &&
         std::trunc(v) <= static_cast<double>(hi);
}

long long wholeScalar(const mxArray* a, const char* what, long long lo, long long hi) {
  const double v = scalar(a, what);
  if (!wholeWithin(v, lo, hi))
    fail(std::string(what) + " must be a number from " + std::to_string(lo) +
            " to " + std::to_string(hi) + ".");
  return static_cast<long long>(std::trunc(v));
}

int intScalar(const mxArray* a, const char* what, int lo, int hi) {
  return static_cast<int>(wholeScalar(a, what, lo, hi));
}

long long exactWhole(const mxArray* a, const char* what, long long lo, long long hi) {
  const double v = scalar(a, what);
  // Refuses 2.5, which wholeScalar would read as 2. NaN differs from itself and is refused here
  // too; an infinity equals its own truncation and is left to the range check.
  if (v != std::trunc(v))
    fail(std::string(what) + " must be a whole number.");
  return wholeScalar(a, what, lo, hi);
}

// Converts the first count elements, truncating each; fewer are refused by array, further ones are
// ignored.
std::vector<int> intValues(const mxArray* a, const char* what, size_t count, int lo, int hi) {
  size_t n = 0;
  const double* v = array(a, what, n, count);
  std::vector<int> out(count);
  for (size_t i = 0; i < count; i++) {
    if (!wholeWithin(v[i], lo, hi))
      fail(std::string(what) + " must hold numbers from " + std::to_string(lo) + " to " +
           std::to_string(hi) + ".");
    out[i] = static_cast<int>(std::trunc(v[i]));
  }
  return out;
}

// Infinities pass here, unlike in requireFinite.
void noNaN(const double* v, size_t n, const char* what) {
  for (size_t i = 0; i < n; i++)
    if (std::isnan(v[i])) fail(std::string(what) + " must not contain NaN.");
}

const mxArray* structure(const mxArray* a, const char* what) {
  if (a == nullptr) fail(std::string(what) + " is missing.");
  if (!mxIsStruct(a) || mxGetNumberOfElements(a) < 1)
    fail(std::string(what) + " must be a non-empty structure.");
  return a;
}

const mxArray* field(const mxArray* s, const char* name, size_t index) {
  // A null result covers a non-structure, an index past its elements, and a name that mxGetField
  // does not find, so callers need one test.
  if (s == nullptr || !mxIsStruct(s) || index >= mxGetNumberOfElements(s)) return nullptr;
  return mxGetField(s, static_cast<mwIndex>(index), name);
}

const mxArray* numericField(const mxArray* s, const char* name, size_t index) {
  const mxArray* f = field(s, name, index);
  if (f == nullptr)
    fail(std::string("field '") + name + "' is missing.");
  // Refusing empty fields lets callers read the first element without a length test, as delaySteps
  // does with its first step.
  if (!isRealDouble(f) || mxGetNumberOfElements(f) < 1)
    fail(std::string("field '") + name + "' must be a non-empty real double array.");
  return f;
}

std::string text(const mxArray* a, const char* what, const char* refusal) {
  if (a == nullptr || !mxIsChar(a))
    fail(refusal ? std::string(refusal)
                 : std::string(what) + (a ? " must be a string." : " is missing."));
  const size_t n = mxGetNumberOfElements(a);
  const mxChar* p = static_cast<const mxChar*>(mxGetData(a));
  std::string s(n, '\0');
  // Characters come in column order, so a char matrix of several rows is read down its columns.
  // Each code keeps only its low 8 bits, and zero characters stay in the string.
  for (size_t i = 0; i < n; i++) s[i] = static_cast<char>(p[i]);
  return s;
}

std::vector<std::string> textList(const mxArray* a, const char* what, const char* refusal) {
  const std::string message =
      refusal ? std::string(refusal) : std::string(what) + " must be a cell array of strings.";
  if (a == nullptr || !mxIsCell(a)) fail(message);
  const size_t n = mxGetNumberOfElements(a);
  std::vector<std::string> list;
  list.reserve(n);
  // Each element gets the message of the whole list, so a cell that holds a number is reported as
  // a list that is not all strings.
  for (size_t i = 0; i < n; i++)
    list.push_back(text(mxGetCell(a, static_cast<mwIndex>(i)), what, message.c_str()));
  return list;
}

// Answers false instead of raising an error, and name is then left unchanged. An empty
// two-dimensional char array passes and gives an empty name.
bool fileName(const mxArray* a, std::string& name, size_t maxLength) {
  if (a == nullptr || !mxIsChar(a) || mxGetNumberOfDimensions(a) != 2 ||
      (mxGetM(a) != 1 && !mxIsEmpty(a)) || mxGetNumberOfElements(a) > maxLength)
    return false;
  const std::string s = text(a, "file name");
  // Tested after the conversion, which can itself produce a zero byte: code 256 keeps only its low
  // 8 bits.
  if (s.find('\0') != std::string::npos) return false;
  name = s;
  return true;
}

const mxLogical* logicals(const mxArray* a, const char* what, size_t& n, size_t minCount) {
  if (a == nullptr) fail(std::string(what) + " is missing.");
  n = mxGetNumberOfElements(a);
  if (!mxIsLogical(a) || mxIsSparse(a) || n < minCount)
    fail(std::string(what) + " must be a full logical array with at least " +
         std::to_string(minCount) + (minCount == 1 ? " element." : " elements."));
  return mxGetLogicals(a);
}

size_t checkedProduct(uint64_t a, uint64_t b, const char* what, uint64_t limit) {
  // Dividing the limit avoids a product that could wrap around: with limit 100 and a = 7, 100 / 7
  // is 14, so b = 14 passes (98) and b = 15 is refused (105). Zero is excluded first because a is
  // the divisor.
  if (a != 0 && b > limit / a)
    fail(std::string(what) + " is too large.");
  return static_cast<size_t>(a * b);
}

// Returns null when the slot is not wanted; stretch::distanceRow uses the same answer from
// outLongMatrix to switch to its own buffer.
double* outMatrix(const Args& args, int slot, size_t m, size_t n) {
  if (!args.wants(slot)) return nullptr;
  mxArray* a = mxCreateDoubleMatrix(static_cast<mwSize>(m), static_cast<mwSize>(n), mxREAL);
  args.plhs[slot] = a;
  return mxGetPr(a);
}

namespace {
// A long output: the host's own zeros(dims), which it takes back as it is,
// or (should that fail) one made here.
double* longOutput(const Args& args, int slot, mwSize ndims, const mwSize* dims) {
  if (!args.wants(slot)) return nullptr;
  // zeros takes the dimensions as one row of doubles, so a single call serves any number of
  // dimensions.
  mxArray* size = mxCreateDoubleMatrix(1, ndims, mxREAL);
  for (mwSize i = 0; i < ndims; i++) mxGetPr(size)[i] = static_cast<double>(dims[i]);
  mxArray* a = callBuiltin("zeros", {size});
  mxDestroyArray(size);
  // Callers write by the dimensions they asked for, so an array of another size or class must not
  // get through.
  if (a != nullptr && !hasDims(a, ndims, dims)) {
    mxDestroyArray(a);  // not what was asked for (a caller's function named builtin)
    a = nullptr;
  }
  // Both ways give a zero-filled array, so callers see no difference.
  if (a == nullptr)  // the slower way, then
    a = mxCreateNumericArray(ndims, dims, mxDOUBLE_CLASS, mxREAL);
  args.plhs[slot] = a;
  return mxGetPr(a);
}
}  // namespace

double* outLongMatrix(const Args& args, int slot, size_t m, size_t n) {
  // Below longMatrixCells elements the array is created directly, without a call back into the
  // host.
  if (m * n < longMatrixCells) return outMatrix(args, slot, m, n);
  const mwSize dims[] = {static_cast<mwSize>(m), static_cast<mwSize>(n)};
  return longOutput(args, slot, 2, dims);
}

namespace {
// A new zero-filled double array with the size of like in the slot, or
// nullptr for a slot the caller lacks.
mxArray* newSized(const Args& args, int slot, const mxArray* like, mxComplexity complexity) {
  if (!args.wants(slot)) return nullptr;
  args.plhs[slot] =
      mxCreateNumericArray(mxGetNumberOfDimensions(like), mxGetDimensions(like), mxDOUBLE_CLASS, complexity);
  return args.plhs[slot];
}
}  // namespace

double* outSized(const Args& args, int slot, const mxArray* like) {
  mxArray* a = newSized(args, slot, like, mxREAL);
  return a ? mxGetPr(a) : nullptr;
}

double* outLongSized(const Args& args, int slot, const mxArray* like) {
  if (mxGetNumberOfElements(like) < longMatrixCells) return outSized(args, slot, like);
  return longOutput(args, slot, mxGetNumberOfDimensions(like), mxGetDimensions(like));
}

void outScalar(const Args& args, int slot, double value) {
  if (args.wants(slot)) args.plhs[slot] = mxCreateDoubleScalar(value);
}

// Sets both pointers in every case, to null when the slot is not wanted. Relies on separate
// storage for the real and imaginary parts.
void outComplexSized(const Args& args, int slot, const mxArray* like, double*& re, double*& im) {
  mxArray* a = newSized(args, slot, like, mxCOMPLEX);
  re = a ? mxGetPr(a) : nullptr;
  im = a ? mxGetPi(a) : nullptr;
}

namespace {
// The one output of function on in, or nullptr when it raised an error.
mxArray* callTrapped(const char* function, std::vector<mxArray*>& in) {
  mxArray* out[1] = {nullptr};
  // The trapping call returns an error as an exception object instead of ending the module, so
  // control comes back and callers can destroy their temporaries or take another way.
  mxArray* failure = mexCallMATLABWithTrap(1, out, static_cast<int>(in.size()), in.data(), function);
  if (failure != nullptr) {
    mxDestroyArray(failure);
    return nullptr;
  }
  return out[0];
}
}  // namespace

// The returned array belongs to the caller; null means the host function raised an error.
mxArray* callHost(const char* function, const mxArray* input) {
  std::vector<mxArray*> in{const_cast<mxArray*>(input)};  // the host only reads it
  return callTrapped(function, in);
}

mxArray* callBuiltin(const char* function, std::initializer_list<const mxArray*> inputs) {
  // builtin expects the function's name as its first input: callBuiltin("zeros", {size}) runs
  // builtin('zeros', size), which passes over a user's own function named zeros.
  std::vector<mxArray*> in{mxCreateString(function)};
  for (const mxArray* a : inputs) in.push_back(const_cast<mxArray*>(a));  // the host only reads them
  mxArray* out = callTrapped("builtin", in);
  // Only the name string was created here; the other inputs remain the caller's to destroy.
  mxDestroyArray(in[0]);
  return out;
}

void run(Body body, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
  std::string failure;
  try {
    Args args{nlhs, plhs, nrhs, prhs};
    body(args);
    // A body that ends normally leaves here, so the code after the handlers runs only on failure.
    return;
  } catch (const char* message) {
    // A std::string cannot be built from a null pointer, hence the fixed text.
    failure = message ? message : "library error";
  } catch (const std::bad_alloc&) {
    failure = "out of memory.";  // the host shows the module's name before it
  } catch (const std::length_error&) {
    failure = "requested size is too large.";
  }
  // Raised outside the handlers, so the caught exception is gone first.
  mexErrMsgTxt(failure.c_str());
}

}  // namespace gate
