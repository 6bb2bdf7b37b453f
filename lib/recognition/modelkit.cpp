/*
 * Evaluates Gaussian densities and mixtures, loads and prints mixture models and speaker feature
 * files, and clusters vectors by k-means. Vectors lie one after another, so vector i starts at dim
 * * i; means and centres follow the same layout. gmmEval works on logarithms, taking each
 * component's log density and joining them through mixLogSum. Both file readers pull tags and
 * values in a fixed order from a TagReader, which ends the program on the first fault. vqKmeans
 * repeats updateVqCenter on centres that must already be filled in, for which initVqCenter serves.
 */
#include "modelkit.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "utility.h"

namespace {

const double kTwoPi = 6.28318530717958;
const double kLogTwoPi = 1.8378770664093445;

}  // namespace

// ---------------------------------------------------------------------------
// Densities and mixtures
// ---------------------------------------------------------------------------

double gaussian01(const double* x, int dim, const double* mean, const double* variance) {
  // One variance is shared by all dimensions, so the squared distance can be summed first and
  // divided once. The result is (2 pi v)^(-dim/2) * exp(-s / (2v)), and v must be above 0.
  double s = 0.0;
  for (int i = 0; i < dim; i++) {
    const double d = x[i] - mean[i];
    s += d * d;
  }
  const double v = *variance;
  return std::pow(kTwoPi * v, (-dim) * 0.5) * std::exp(s / (-2.0 * v));
}

// Density with a separate variance per dimension. The determinant of the diagonal covariance is
// the product p of the variances, and its power -0.5 enters the scale factor. The variances must
// be above 0, since each one divides.
double gaussian02(const double* x, int dim, const double* mean, const double* variances) {
  double s = 0.0;
  double p = 1.0;
  for (int i = 0; i < dim; i++) {
    const double d = x[i] - mean[i];
    s += d * d / (2.0 * variances[i]);
    p *= variances[i];
  }
  return std::exp(-s) * std::pow(kTwoPi, (-dim) * 0.5) * std::pow(p, -0.5);
}

// Logarithm of the density gaussian01 gives, computed without exp so that distant vectors keep a
// finite value where the density itself would underflow to 0. With dim 2, variance 1 and a squared
// distance of 4, gConst is 3.6758 and the result is -0.5 * 7.6758 = -3.8379.
double gaussian01Log(const double* x, int dim, const double* mean, const double* variance,
                     double gConst) {
  double s = 0.0;
  for (int i = 0; i < dim; i++) {
    const double d = x[i] - mean[i];
    s += d * d;
  }
  const double v = *variance;
  // A gConst of exactly 0 asks for the constant to be computed here; any other value is taken as
  // given, and must then be dim * log(2 pi v) for this same variance.
  if (gConst == 0.0) gConst = dim * std::log(kTwoPi * v);
  return -0.5 * (gConst + s / v);
}

// Log form of gaussian02. The halving is left to the last line, so s here is the plain
// variance-weighted distance, twice what gaussian02 sums. The product p is used only when gConst
// is 0 and the constant has to be derived.
double gaussian02Log(const double* x, int dim, const double* mean, const double* variances,
                     double gConst) {
  double s = 0.0;
  double p = 1.0;
  for (int i = 0; i < dim; i++) {
    const double d = x[i] - mean[i];
    s += d * d / variances[i];
    p *= variances[i];
  }
  if (gConst == 0.0) gConst = std::log(p) + dim * kLogTwoPi;
  return -0.5 * (gConst + s);
}

// Folds the values pairwise into log(sum of exp(values[i])). The larger term is taken out of the
// sum, so the exponent lo - hi is at most 0 and exp cannot overflow. For -1000 and -1000 the
// result is log(1 + 1) - 1000 = -999.307, although exp(-1000) itself underflows to 0. A term of
// minus infinity beside a finite one adds nothing.
double mixLogSum(const double* values, int n) {
  if (n <= 0) return -INFINITY;  // the log of an empty sum
  double acc = values[0];
  for (int i = 1; i < n; i++) {
    const double a = values[i];
    const double hi = acc < a ? a : acc;
    const double lo = acc < a ? acc : a;
    // Two equal infinities: the sum is that infinity (exp(lo - hi) would be NaN).
    if (std::isinf(hi) && lo == hi)
      acc = hi;
    else
      acc = std::log(std::exp(lo - hi) + 1.0) + hi;
  }
  return acc;
}

// Writes the log likelihood of each data vector to logProb and, when mixProb is not null, the
// density of every component to mixProb, one column of mixNum values per vector. Those densities
// do not include the mixture weights.
void gmmEval(const double* data, int dim, int dataNum, const GMMPARAM& model,
             double* logProb, double* mixProb) {
  const int mixNum = model.mixNum;
  const size_t mixCount = mixNum > 0 ? static_cast<size_t>(mixNum) : 0;
  const size_t step = dim > 0 ? static_cast<size_t>(dim) : 0;

  // The logs of the weights are taken once for all vectors. A weight of 0 becomes minus infinity,
  // which removes its component from the sum.
  std::vector<double> logWeight(mixCount);
  for (size_t k = 0; k < mixCount; k++) logWeight[k] = std::log(model.weight[k]);

  // One data column at a time: its log densities (in its column of mixProb,
  // or in column without one), their weighted log sum, then the densities.
  std::vector<double> terms(mixCount), column(mixProb == nullptr ? mixCount : 0);
  for (int i = 0; i < dataNum; i++) {
    const double* vec = data + step * i;
    double* cell = mixProb != nullptr ? mixProb + mixCount * i : column.data();
    for (int k = 0; k < mixNum; k++) {
      // Per-dimension variances take precedence when present; otherwise covariance[k] is the
      // single variance of component k. The 0.0 passed as gConst makes the density functions
      // derive the constant, so model.gConst is not read here.
      if (model.diagVariance != nullptr)
        cell[k] = gaussian02Log(vec, dim, model.mean + step * k, model.diagVariance + step * k, 0.0);
      else
        cell[k] = gaussian01Log(vec, dim, model.mean + step * k, &model.covariance[k], 0.0);
    }
    // This must come before the exp step below, because cell still holds log densities here. The
    // weighted terms go to a separate array to keep the weights out of mixProb.
    for (size_t k = 0; k < mixCount; k++) terms[k] = logWeight[k] + cell[k];
    logProb[i] = mixLogSum(terms.data(), mixNum);
    if (mixProb != nullptr)
      for (size_t k = 0; k < mixCount; k++) cell[k] = std::exp(cell[k]);
  }
}

// The arrays must come from the malloc family, as those of gmmRead do. The pointers are cleared
// afterwards, so a second call has nothing to free; dim and mixNum keep their values.
void gmmFree(GMMPARAM& model) {
  std::free(model.mean);
  std::free(model.covariance);
  std::free(model.weight);
  std::free(model.gConst);
  std::free(model.diagVariance);
  model.mean = model.covariance = model.weight = model.gConst = model.diagVariance = nullptr;
}

// ---------------------------------------------------------------------------
// Model and speaker-feature text files
// ---------------------------------------------------------------------------

namespace {

// These limits count characters without the closing NUL, so each destination buffer needs one
// more.
const size_t kTextMax = 99;     // comment, version, names
const size_t kTagMax = 103;     // a tag token
const size_t kNumberMax = 255;  // a number token

// A whitespace-separated token stream over one file, with every token bounded.
// Any fault prints its lines, closes the file, frees the model being filled
// (if any) and ends through myExit.
class TagReader {
 public:
  TagReader(const char* path, const char* kind) : path_(path), kind_(kind) {
    // Checked before the file is opened. The callers have already stored a shortened copy of the
    // path, so refusing longer names here means a successful read always leaves the full name in
    // the record.
    if (std::strlen(path) > kTextMax)
      fail("The " + kind_ + " file name is longer than " + std::to_string(kTextMax) +
           " characters: " + path_);
    fp_ = openFile(path, "r");
    size_ = getFileSize(fp_);
  }
  ~TagReader() { close(); }
  TagReader(const TagReader&) = delete;
  TagReader& operator=(const TagReader&) = delete;

  // Clearing the pointer lets fail, the readers and the destructor all call this without closing
  // the file twice.
  void close() {
    if (fp_ != nullptr) std::fclose(fp_);
    fp_ = nullptr;
  }
  // Model whose arrays are released on failure.
  void own(GMMPARAM* model) { model_ = model; }

  // Cleanup happens before myExit rather than being left to destructors. model_ is null until own
  // is called, so a fault in the constructor frees no model.
  [[noreturn]] void fail(const std::string& message) {
    close();
    if (model_ != nullptr) gmmFree(*model_);
    myExit(message.c_str());
  }

  // The next tag must be expected; otherwise "temp=<token>" and the
  // "Cannot find" line are printed and the read fails.
  void tag(const char* expected) {
    // The token is compared whole and with case, so a tag must be set apart from its value by
    // whitespace.
    char buf[kTagMax + 1];
    token(buf, kTagMax, expected);
    if (std::strcmp(buf, expected) != 0) {
      mexPrintf("temp=%s\n", buf);
      mexPrintf("Cannot find \"%s\"!\n", expected);
      fail(std::string("Cannot find \"") + expected + "\" in " + kind_ + " file " + path_);
    }
  }

  // The comment line: from the first non-blank character to the end of the
  // line; the blanks and line breaks after it are skipped.
  void commentLine(char* out) {
    // Unlike word, the text may contain blanks, because only a line break or the end of the file
    // closes it.
    skipSpace();
    size_t n = 0;
    int c;
    while ((c = std::getc(fp_)) != EOF && c != '\n') {
      if (n == kTextMax)
        fail("The comment in " + kind_ + " file " + path_ + " is longer than " +
             std::to_string(kTextMax) + " characters");
      out[n++] = static_cast<char>(c);
    }
    out[n] = '\0';
    skipSpace();
  }

  // One text token of at most 99 characters into out.
  void word(char* out, const char* tagName) {
    token(out, kTextMax, tagName);
    if (out[0] == '\0')
      fail(std::string("Missing value of \"") + tagName + "\" in " + kind_ + " file " + path_);
  }

  int32_t integer(const char* tagName) {
    char buf[kNumberMax + 1];
    token(buf, kNumberMax, tagName);
    // strtoll sets errno only on failure, so an older ERANGE would otherwise be taken for a fault
    // of this number. Text such as 12x fails because end stops at the x, and 3000000000 fits the
    // long long but fails the 32-bit limit.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(buf, &end, 10);
    if (buf[0] == '\0' || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
      badNumber(buf, tagName, 0);
    return static_cast<int32_t>(v);
  }

  // Count that must not be negative.
  int32_t count(const char* tagName) {
    const int32_t v = integer(tagName);
    if (v < 0)
      fail(std::string("Negative value ") + std::to_string(v) + " of \"" + tagName + "\" in " +
           kind_ + " file " + path_);
    return v;
  }

  // n doubles (or floats) after tagName, each a whole token.
  template <class T>
  void numbers(T* out, size_t n, const char* tagName) {
    char buf[kNumberMax + 1];
    for (size_t i = 0; i < n; i++) {
      token(buf, kNumberMax, tagName);
      char* end = nullptr;
      const T v = parse<T>(buf, &end);
      // The index passed on is one-based, since badNumber reads 0 as a tag with a single value.
      if (buf[0] == '\0' || *end != '\0') badNumber(buf, tagName, i + 1);
      out[i] = v;
    }
  }

  // Refuses a header that declares more values than the rest of the file
  // can hold (each value takes a character and a separator).
  void expectValues(uint64_t values) {
    // Counts the characters left after the current position. The text "1 2 3" has 5, and (5 + 1) /
    // 2 = 3 values is the most it can hold, the last one needing no separator. Tags still to come
    // are counted too, so this is an upper bound; the exact check is made as numbers reads each
    // token.
    const long pos = std::ftell(fp_);
    const uint64_t rest = (size_ > pos && pos >= 0) ? static_cast<uint64_t>(size_ - pos) : 0;
    if (values > (rest + 1) / 2)
      fail("The " + kind_ + " file " + path_ + " declares " + std::to_string(values) +
           " values but is too short to hold them");
  }

 private:
  template <class T>
  static T parse(const char* s, char** end);

  [[noreturn]] void badNumber(const char* found, const char* tagName, size_t index) {
    mexPrintf("temp=%s\n", found);
    std::string what = index == 0 ? std::string("the value of \"") + tagName + "\""
                                  : "value " + std::to_string(index) + " of \"" + tagName + "\"";
    mexPrintf("Cannot read %s!\n", what.c_str());
    fail("Cannot read " + what + " in " + kind_ + " file " + path_ +
         (found[0] == '\0' ? " (end of file)" : ""));
  }

  void skipSpace() {
    int c;
    while ((c = std::getc(fp_)) != EOF && std::isspace(c)) {
    }
    if (c != EOF) std::ungetc(c, fp_);
  }

  // Next whitespace-separated token of at most max characters; empty at the
  // end of the file.
  void token(char* out, size_t max, const char* tagName) {
    // The buffer must hold max + 1 characters. The whitespace that ends the token is pushed back,
    // which leaves the stream right behind the token for the next reader.
    skipSpace();
    size_t n = 0;
    int c;
    while ((c = std::getc(fp_)) != EOF && !std::isspace(c)) {
      if (n == max) {
        // Terminated here because the message below prints the part already read.
        out[n] = '\0';
        fail(std::string("A token longer than ") + std::to_string(max) + " characters (\"" +
             out + "...\") at \"" + tagName + "\" in " + kind_ + " file " + path_);
      }
      out[n++] = static_cast<char>(c);
    }
    if (c != EOF) std::ungetc(c, fp_);
    out[n] = '\0';
  }

  std::string path_;
  std::string kind_;
  FILE* fp_ = nullptr;
  long size_ = 0;
  // Not owned in normal use: only fail frees the arrays, and a finished read leaves them to the
  // caller.
  GMMPARAM* model_ = nullptr;
};

template <>
double TagReader::parse<double>(const char* s, char** end) {
  return std::strtod(s, end);
}
template <>
float TagReader::parse<float>(const char* s, char** end) {
  return std::strtof(s, end);
}

// strncpy adds no NUL when src fills the limit, hence the explicit one; dst must hold kTextMax + 1
// characters.
void copyText(char* dst, const char* src) {
  std::strncpy(dst, src, kTextMax);
  dst[kTextMax] = '\0';
}

// Zero-filled block of n doubles (at least one, so that success is visible).
double* zeroDoubles(uint64_t n) {
  return static_cast<double*>(std::calloc(n > 0 ? n : 1, sizeof(double)));
}

}  // namespace

// Fills model from a text file whose tags must appear in exactly this order. On success the caller
// owns the four arrays and releases them with gmmFree. diagVariance stays null, so gmmEval uses
// one variance per component.
void gmmRead(const char* path, GMMPARAM& model) {
  // The pointers are cleared before anything can fail, because fail passes the model to gmmFree.
  // Arrays the model held before are not released here, so the caller must free them first.
  model.mean = model.covariance = model.weight = model.gConst = model.diagVariance = nullptr;
  model.comment[0] = model.version[0] = model.name[0] = '\0';
  copyText(model.fileName, path);
  TagReader in(path, "model");
  in.own(&model);

  in.tag("<comment>");
  in.commentLine(model.comment);
  in.tag("<version>");
  in.word(model.version, "<version>");
  in.tag("<gmmType>");
  model.gmmType = in.integer("<gmmType>");
  in.tag("<name>");
  in.word(model.name, "<name>");
  in.tag("<dim>");
  model.dim = in.count("<dim>");
  in.tag("<mixNum>");
  model.mixNum = in.count("<mixNum>");

  // Both counts are non-negative 32-bit values, so their product cannot overflow 64 bits.
  const uint64_t mixNum = static_cast<uint64_t>(model.mixNum);
  const uint64_t meanCount = mixNum * static_cast<uint64_t>(model.dim);
  if (meanCount > static_cast<uint64_t>(INT32_MAX))
    in.fail("The model file " + std::string(path) + " declares " + std::to_string(meanCount) +
            " mean values, more than " + std::to_string(INT32_MAX));
  // Done before allocating, so a header with huge counts is refused by the file's own length. The
  // 3 * mixNum covers covariance, weight and gConst, and still limits mixNum when dim is 0.
  in.expectValues(meanCount + 3 * mixNum);

  model.mean = zeroDoubles(meanCount);
  model.covariance = zeroDoubles(mixNum);
  model.weight = zeroDoubles(mixNum);
  model.gConst = zeroDoubles(mixNum);
  if (!model.mean || !model.covariance || !model.weight || !model.gConst)
    in.fail("Out of memory reading the model file " + std::string(path));

  in.tag("<mean>");
  in.numbers(model.mean, meanCount, "<mean>");
  in.tag("<covariance>");
  in.numbers(model.covariance, mixNum, "<covariance>");
  in.tag("<weight>");
  in.numbers(model.weight, mixNum, "<weight>");
  in.tag("<gConst>");
  in.numbers(model.gConst, mixNum, "<gConst>");
  in.close();
}

// Prints tags and values in the order gmmRead expects, with one line of means per component. The
// %e format keeps six digits after the point, so the numbers are rounded.
void gmmPrint(const GMMPARAM& model) {
  mexPrintf("<comment>\n%s\n", model.comment);
  mexPrintf("<version>\n%s\n", model.version);
  mexPrintf("<gmmType>\n%d\n", model.gmmType);
  mexPrintf("<name>\n%s\n", model.name);
  mexPrintf("<dim>\n%d\n", model.dim);
  mexPrintf("<mixNum>\n%d\n", model.mixNum);
  const size_t dim = model.dim > 0 ? static_cast<size_t>(model.dim) : 0;
  mexPrintf("<mean>\n");
  for (int k = 0; k < model.mixNum; k++) {
    for (size_t j = 0; j < dim; j++) mexPrintf("%e ", model.mean[dim * k + j]);
    mexPrintf("\n");
  }
  const double* rows[] = {model.covariance, model.weight, model.gConst};
  const char* tags[] = {"<covariance>\n", "<weight>\n", "<gConst>\n"};
  for (int r = 0; r < 3; r++) {
    mexPrintf("%s", tags[r]);
    for (int k = 0; k < model.mixNum; k++) mexPrintf("%e ", rows[r][k]);
    mexPrintf("\n");
  }
}

// Values are stored column by column but printed row by row. With 2 rows, the element in row 1 and
// column 2 (from 0) is values[1 + 2 * 2] = values[5].
void printArray(const double* values, int rows, int cols) {
  for (int i = 0; i < rows; i++) {
    for (int j = 0; j < cols; j++)
      mexPrintf("%g ", values[i + static_cast<size_t>(rows) * j]);
    mexPrintf("\n");
  }
}

void speakerMfccRead(const char* path, SPEAKERMFCC& record) {
  record.comment[0] = record.version[0] = record.personName[0] = '\0';
  copyText(record.fileName, path);
  TagReader in(path, "speaker");

  in.tag("<comment>");
  in.commentLine(record.comment);
  in.tag("<version>");
  in.word(record.version, "<version>");
  in.tag("<feaDim>");
  record.feaDim = in.count("<feaDim>");
  in.tag("<personName>");
  in.word(record.personName, "<personName>");
  in.tag("<sentenceNum>");
  record.sentenceNum = in.count("<sentenceNum>");

  // The sentences go into an array inside the record, so the count must be checked before the loop
  // starts writing.
  if (record.sentenceNum > MAX_SENTENCE_NUM_PER_PERSON) {
    mexPrintf("MAX_SENTENCE_NUM_PER_PERSON too small!\n");
    in.fail("The speaker file " + std::string(path) + " holds " +
            std::to_string(record.sentenceNum) + " sentences, more than " +
            std::to_string(MAX_SENTENCE_NUM_PER_PERSON));
  }

  for (int s = 0; s < record.sentenceNum; s++) {
    SENTENCEMFCC& sentence = record.sentence[s];
    in.tag("<sentence>");
    // The sentence's number must be a valid integer but is not stored; the position in the file
    // decides the slot.
    in.integer("<sentence>");
    in.tag("<frameNum>");
    sentence.frameNum = in.count("<frameNum>");
    in.tag("<mfcc>");
    // Each size alone must fit too: with the other 0 the product says nothing.
    const uint64_t frames = static_cast<uint64_t>(sentence.frameNum);
    const uint64_t dim = static_cast<uint64_t>(record.feaDim);
    const uint64_t size = frames * dim;
    // Must precede the read below, which writes size values straight into the sentence's array.
    if (size > MAX_MFCC_SIZE || frames > MAX_MFCC_SIZE || dim > MAX_MFCC_SIZE) {
      mexPrintf("MAX_MFCC_SIZE too small!\n");
      in.fail("Sentence " + std::to_string(s + 1) + " of the speaker file " + std::string(path) +
              " declares " + std::to_string(frames) + " frames of " + std::to_string(dim) +
              " values (" + std::to_string(size) + " values), more than " +
              std::to_string(MAX_MFCC_SIZE));
    }
    in.numbers(sentence.mfcc, size, "<mfcc>");
  }
  in.close();
}

// ---------------------------------------------------------------------------
// k-means vector quantisation
// ---------------------------------------------------------------------------

double squaredDistance(const double* a, const double* b, int dim) {
  // Adds in index order from 0, as each lane of centerDistances does; the two agree to the last
  // bit only while both keep that order.
  double s = 0.0;
  for (int i = 0; i < dim; i++) {
    const double d = a[i] - b[i];
    s += d * d;
  }
  return s;
}

// Needs n of at least 1, since values[0] is read at once. The strict comparison keeps the first of
// equal minima.
int findVecMin(const double* values, int n, double* minValue) {
  int index = 0;
  double best = values[0];
  for (int i = 1; i < n; i++) {
    if (values[i] < best) {
      best = values[i];
      index = i;
    }
  }
  *minValue = best;
  return index;
}

// Takes the first centerNum data vectors as starting centres. dataNum is not consulted, so data
// must hold at least that many, and the two blocks must not overlap.
void initVqCenter(const double* data, int dim, int /*dataNum*/, double* center, int centerNum) {
  const size_t n = static_cast<size_t>(dim) * static_cast<size_t>(centerNum);
  std::memcpy(center, data, n * sizeof(double));
}

// One k-means pass: assign every vector, then move the centres. The returned distortion is
// measured against the centres as they were on entry. For the values 0, 2, 10 and centres 0, 10
// the members are 0, 0, 1, the result is 0 + 4 + 0 = 4, and the centres become 1 and 10; the next
// pass returns 2.
double updateVqCenter(const double* data, int dim, int dataNum, double* center, int centerNum,
                      int* member, double* /*work*/, int* count) {
  const size_t step = static_cast<size_t>(dim);

  // 1. Nearest centre of every vector; the first of equal distances wins.
  //    With the centres read dimension by dimension, one vector's squared
  //    distances to many centres come at once (centerDistances).
  std::vector<double> byDim(step * static_cast<size_t>(centerNum));
  // Transposes the centres so that the same dimension of neighbouring centres is adjacent in
  // memory, which is how centerDistances loads its lanes. It is rebuilt on each call because the
  // centres have moved.
  for (int k = 0; k < centerNum; k++)
    for (size_t j = 0; j < step; j++) byDim[j * centerNum + k] = center[step * k + j];
  // centerDistances handles vectors in pairs, so two at a time uses its fast path with little work
  // memory. An odd dataNum leaves a last batch of one.
  const int batch = 2;
  std::vector<double> batchWork(static_cast<size_t>(batch) * centerNum);
  double distortion = 0.0;
  for (int i0 = 0; i0 < dataNum; i0 += batch) {
    const int n = std::min(batch, dataNum - i0);
    centerDistances(data + step * i0, n, dim, byDim.data(), centerNum, batchWork.data());
    for (int i = i0; i < i0 + n; i++) {
      double m;
      member[i] = findVecMin(batchWork.data() + static_cast<size_t>(i - i0) * centerNum,
                             centerNum, &m);
      distortion += m;
    }
  }

  // 2. Members per centre.
  for (int k = 0; k < centerNum; k++) count[k] = 0;
  for (int i = 0; i < dataNum; i++) count[member[i]]++;

  // 3. Centres with members restart from zero and collect their members; a
  // centre without members keeps its place.
  for (int k = 0; k < centerNum; k++)
    if (count[k] > 0) std::fill(center + step * k, center + step * (k + 1), 0.0);
  // The sums are built in the centres themselves, which is possible only because step 1 has
  // finished with the old positions.
  for (int i = 0; i < dataNum; i++) {
    double* c = center + step * member[i];
    const double* vec = data + step * i;
    for (size_t j = 0; j < step; j++) c[j] += vec[j];
  }

  // 4. Mean of the members.
  for (int k = 0; k < centerNum; k++) {
    // Without this skip an empty centre would be divided by 0 and lose the place it is meant to
    // keep.
    if (count[k] == 0) continue;
    double* c = center + step * k;
    for (size_t j = 0; j < step; j++) c[j] /= count[k];
  }
  return distortion;
}

// Runs at most maxIter passes and returns how many were made, which is also the number of entries
// written to distortion; that array needs room for maxIter. On return member and count describe
// the assignment made before the last move of the centres.
int vqKmeans(const double* data, int dim, int dataNum, double* center, int centerNum,
             int* member, double* work, int* count, double* distortion, int maxIter,
             int printOpt) {
  double prev = 1000000.0;
  for (int i = 0; i < maxIter; i++) {
    const double d = updateVqCenter(data, dim, dataNum, center, centerNum, member, work, count);
    distortion[i] = d;
    if (printOpt == 1) mexPrintf("i = %d, distortion = %f\n", i, d);
    // The limit is 2^-52, the spacing of doubles at 1, so the loop ends early only when the
    // distortion repeats or changes in its last bit. The first pass is compared with the starting
    // value of prev, not with a measured distortion.
    if (std::fabs(prev - d) / prev < 2.220446049250313e-16) return i + 1;
    prev = d;
  }
  return maxIter > 0 ? maxIter : 0;
}
