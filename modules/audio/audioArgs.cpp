/*
 * Turns MATLAB inputs into checked C++ values for audio modules and writes segment results back as
 * 1-based indices. Vectors become a pointer with an int length, while structure fields are
 * range-checked before they are narrowed. Parameter records are filled by the read functions and
 * judged separately by the check functions, so a caller needs both, in that order. volumeEdges
 * joins these steps into one run, from wave and sample rate through the record and the detector to
 * the outputs. Code after a gate::fail relies on that call not returning.
 */
#include "audioArgs.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "utility.h"

namespace audioargs {

namespace {
std::string named(const char* what, const char* text) { return std::string(what) + text; }
}  // namespace

// The result keeps the pointer from gate::array and makes no copy here, so it is usable only as
// long as that data is. The count is tested against INT_MAX before it is narrowed to int.
Samples samples(const mxArray* a, const char* what, bool allowEmpty) {
  size_t n = 0;
  const double* data = gate::array(a, what, n, allowEmpty ? 0 : 1);
  if (n > static_cast<size_t>(INT_MAX)) gate::fail(named(what, " has too many elements."));
  return Samples{data, static_cast<int>(n)};
}

// Only a real double array that is not a vector gets the stereo hint; other unsuitable inputs are
// left to the checks in samples.
Samples channel(const mxArray* a, const char* what, bool allowEmpty) {
  if (gate::isRealDouble(a) && !gate::isRealVector(a))
    gate::fail(named(what, " must be a vector (one channel): pass one channel of a stereo recording, "
                           "for example x(:, 1) or mean(x, 2)."));
  return samples(a, what, allowEmpty);
}

// An empty input gives an empty vector without calling double2intVec.
std::vector<int> intCopy(const Samples& s) {
  std::vector<int> out(static_cast<size_t>(s.len));
  if (s.len > 0) double2intVec(s.data, s.len, out.data());
  return out;
}

// The test is made on the rounded value: 2147483647.4 rounds to 2147483647 and passes,
// 2147483647.5 rounds to 2147483648 and is refused.
void checkIntRange(const Samples& s, const char* what) {
  for (int i = 0; i < s.len; i++) {
    const double r = std::round(s.data[i]);
    if (r < INT_MIN || r > INT_MAX)
      gate::fail(std::string(what) + " values must lie within the int range, -2147483648 to 2147483647.");
  }
}

std::vector<double> doubleCopy(const Samples& s) { return std::vector<double>(s.data, s.data + s.len); }

double largest(const Samples& s) { return vecMax(s.data, s.len); }
double smallest(const Samples& s) { return vecMin(s.data, s.len); }

int sampleRate(const mxArray* a, const char* what) { return gate::intScalar(a, what, 1, INT_MAX); }

int wholeInt(const mxArray* a, const char* what) { return gate::intScalar(a, what, INT_MIN, INT_MAX); }

// owner is a prefix for the message, such as "ptParam.". Since overlap stays below frameSize,
// successive frames advance by at least one sample: a frameSize of 256 allows overlaps from 0 to
// 255.
void checkFraming(long long frameSize, long long overlap, const char* owner) {
  if (frameSize < 1)
    gate::fail(std::string(owner) + "frameSize must be at least 1.");
  if (overlap < 0 || overlap >= frameSize)
    gate::fail(std::string(owner) + "overlap must be from 0 to frameSize - 1 (frameSize must be above overlap).");
}

// Without the optional inputs maxShift is n and method is 1. Method 4 needs 2 x maxShift - 1 to
// fit in n: for n = 5 a maxShift of 3 passes (5) and 4 fails (7). The default maxShift of n
// therefore fails for method 4 once n is above 1, so it has to be passed.
Shift shiftArgs(const gate::Args& args, int maxShiftSlot, int methodSlot, int n) {
  Shift s{n, 1};
  if (args.given(maxShiftSlot)) s.maxShift = gate::intScalar(args.in(maxShiftSlot), "maxShift", 0, n);
  if (args.given(methodSlot)) s.method = wholeInt(args.in(methodSlot), "method");
  if (s.method == 4 && 2LL * s.maxShift - 1 > n)
    gate::fail("maxShift must be at most (n + 1) / 2 = " + std::to_string((n + 1) / 2) +
               " for method 4 (n is the frame length).");
  return s;
}

// Treats the whole vector as one frame.
void checkExactSums(const std::vector<int>& frame) {
  checkExactSums(frame.data(), frame.size(), static_cast<int>(frame.size()), "frame");
}

// The bound 9.0e18 lies just under the long long limit of about 9.22e18, and the product is formed
// in double so that the test itself cannot overflow. A sample of -2147483648 is refused even with
// frameSize 1, as 2 x 2^62 is about 9.22e18.
void checkExactSums(const int* wave, size_t len, int frameSize, const char* what) {
  long long peak = 0;
  // Widened before the absolute value is taken, because the magnitude of INT_MIN does not fit in
  // an int.
  for (size_t i = 0; i < len; i++) peak = std::max(peak, std::llabs(static_cast<long long>(wave[i])));
  // Two stretches of squares are summed (NSDF), hence the factor 2.
  if (2.0 * static_cast<double>(frameSize) * static_cast<double>(peak) * static_cast<double>(peak) > 9.0e18)
    gate::fail(std::string(what) + " values are too large for exact integer sums.");
}

// Prints and carries on, unlike the refusals elsewhere. The length test keeps vecMax from being
// called on an empty frame.
void warnIfNotIntegers(const Samples& frame, const char* warning) {
  if (frame.len > 0 && largest(frame) <= 1) mexPrintf("%s", warning);
}

static const mxArray* fieldValue(const mxArray* s, const char* name) {
  // Existence is tested first so that an absent field gets its own message.
  if (gate::field(s, name) == nullptr) gate::fail("Field not exist!");
  return gate::numericField(s, name);
}

// Drops the fraction toward zero, 2.9 to 2 and -2.9 to -2. The range test precedes the cast
// because casting NaN or an out-of-range double to int is undefined.
int intField(const mxArray* s, const char* name) {
  const double v = mxGetPr(fieldValue(s, name))[0];
  if (std::isnan(v) || std::trunc(v) < INT_MIN || std::trunc(v) > INT_MAX)
    gate::fail(std::string("field '") + name + "' must be a number within the int range.");
  return static_cast<int>(std::trunc(v));
}

float floatField(const mxArray* s, const char* name) {
  const double v = mxGetPr(fieldValue(s, name))[0];
  // Finite doubles can still exceed the float range, hence the second test before narrowing.
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
    gate::fail(std::string("field '") + name + "' must be a finite number.");
  return static_cast<float>(v);
}

// The pitch-function type and the path-search fields, in their order.
static void readPathFields(const mxArray* s, PTPARAM& prm) {
  // Any int is accepted here; checkPfType is what limits the value to AMDF or ACF.
  prm.pfType = static_cast<PF_TYPE>(intField(s, "pfType"));
  prm.pfWeight = floatField(s, "pfWeight");
  prm.indexDiffWeight = floatField(s, "indexDiffWeight");
  prm.dpMethod = intField(s, "dpMethod");
  prm.dpPosDiffOrder = intField(s, "dpPosDiffOrder");
  prm.dpUseLocalOptim = intField(s, "dpUseLocalOptim");
}

// Reads and converts only. Limits between fields, such as pfLen against frameSize, are left to
// checkTracking.
void readTrackingFields(const mxArray* s, PTPARAM& prm) {
  gate::structure(s, "ptParam");
  prm.frameSize = intField(s, "frameSize");
  prm.overlap = intField(s, "overlap");
  prm.pfLen = intField(s, "pfLen");
  readPathFields(s, prm);
  prm.minPitch = floatField(s, "minPitch");
  prm.maxPitch = floatField(s, "maxPitch");
  prm.pitchRangeMax = floatField(s, "pitchRangeMax");
  prm.pitchDiffMax = floatField(s, "pitchDiffMax");
  prm.useVolThreshold = intField(s, "useVolThreshold");
  prm.useClarityThreshold = intField(s, "useClarityThreshold");
  prm.cutLeadingTrailingZero = intField(s, "cutLeadingTrailingZero");
  prm.medianFilterOrder = intField(s, "medianFilterOrder");
  prm.clarityRatio = floatField(s, "clarityRatio");
  prm.pfWeightedByClarity = intField(s, "pfWeightedByClarity");
  prm.useParabolicFit = intField(s, "useParabolicFit");
}

// Fields not read here, pfLen among them, keep whatever the caller had put in prm.
void readCandidateFields(const mxArray* s, PTPARAM& prm) {
  gate::structure(s, "ptParam");
  prm.frameSize = intField(s, "frameSize");
  prm.overlap = intField(s, "overlap");
  readPathFields(s, prm);
}

void checkPfType(int pfType, const char* owner) {
  if (pfType != AMDF && pfType != ACF) gate::fail(std::string(owner) + "pfType must be 0 (AMDF) or 1 (ACF).");
}

void checkPfLen(int pfLen, int frameSize, const char* owner) {
  if (pfLen < 1 || pfLen > frameSize)
    gate::fail(std::string(owner) + "pfLen must be from 1 to frameSize (" + std::to_string(frameSize) + ").");
}

// Framing is checked first, so frameSize is at least 1 by the time it serves as the upper limit
// for pfLen. With the volume gate on, fs = 62 is refused (62 / 62.5 truncates to 0) and 63 passes.
void checkTracking(const PTPARAM& prm, int fs) {
  checkFraming(prm.frameSize, prm.overlap, "ptParam.");
  checkPfType(prm.pfType, "ptParam.");
  // Lags beyond the frame sum over no pairs (the AMDF would divide by
  // frameSize - lag); refusing them also bounds the matrix.
  checkPfLen(prm.pfLen, prm.frameSize, "ptParam.");
  // Written as a negated comparison so that NaN is refused as well.
  if (!(prm.minPitch > 0)) gate::fail("ptParam.minPitch must be above 0.");
  if (!(prm.maxPitch > prm.minPitch)) gate::fail("ptParam.maxPitch must be above ptParam.minPitch.");
  // The volume gate frames the wave in fs / 62.5 samples.
  if (prm.useVolThreshold && static_cast<int>(fs / 62.5) < 1)
    gate::fail("fs is too small for the volume gate (useVolThreshold): its frame size would be 0.");
}

namespace {

// The ten end-point fields, in their order.
void readEpdFields(const mxArray* s, EPDPARAM& prm) {
  gate::structure(s, "epdParam");
  prm.frameSize = intField(s, "frameSize");
  prm.overlap = intField(s, "overlap");
  prm.volRatio = intField(s, "volRatio");
  prm.vhRatio = intField(s, "vhRatio");
  prm.diffOrder = intField(s, "diffOrder");
  prm.volWeight = floatField(s, "volWeight");
  prm.extendNum = intField(s, "extendNum");
  prm.minSegment = floatField(s, "minSegment");
  prm.maxSilBetweenWord = floatField(s, "maxSilBetweenWord");
  prm.minLastWordDuration = floatField(s, "minLastWordDuration");
}

// Refuses a record that the volume detectors cannot run with.
void checkEpd(const EPDPARAM& prm, bool structGiven) {
  // A bad default comes from fs, so the message blames fs; a bad frameSize from the structure
  // falls through to checkFraming, which names the field.
  if (!structGiven && prm.frameSize < 1)
    gate::fail("fs is too small: the default frame size (fs / 62.5) would be 0.");
  checkFraming(prm.frameSize, prm.overlap, "epdParam.");
  if (prm.volRatio == 0) gate::fail("epdParam.volRatio must not be 0.");
  if (prm.vhRatio == 0) gate::fail("epdParam.vhRatio must not be 0.");
}

// The end-point record of a volume module: defaults for fs, overwritten from
// the structure in the slot when it is given, then checked.
EPDPARAM epdParam(const gate::Args& args, int slot, int fs) {
  cAudio audio;
  EPDPARAM prm;
  audio.epdParamSet(fs, prm);
  const bool given = args.given(slot);
  // A given structure has to supply every field that readEpdFields asks for; an absent one is an
  // error and does not fall back to its default.
  if (given) readEpdFields(args.in(slot), prm);
  checkEpd(prm, given);
  return prm;
}

// Both outputs of a volume module: 1-based first and last sample (frame
// centres) and 1-based first and last frame; 1 x 0 each without a segment.
void segmentOutputs(const gate::Args& args, const SEGMENT* seg, int count, const EPDPARAM& prm, int sampleSlot,
                    int frameSlot) {
  cAudio audio;
  const size_t width = count > 0 ? 2 : 0;
  // The pointer is tested along with the count, so nothing is written when outMatrix gives null or
  // when the matrix is 1 x 0.
  if (double* out = gate::outMatrix(args, sampleSlot, 1, width); out && count > 0) {
    out[0] = audio.frame2sampleIndex(seg[0].begin, prm.frameSize, prm.overlap) + 1.0;
    out[1] = audio.frame2sampleIndex(seg[count - 1].end, prm.frameSize, prm.overlap) + 1.0;
  }
  if (double* out = gate::outMatrix(args, frameSlot, 1, width); out && count > 0) {
    // The span runs from the start of the first segment to the end of the last, ignoring gaps:
    // segments 3 to 10 and 15 to 20 give 4 and 21.
    out[0] = seg[0].begin + 1.0;
    out[1] = seg[count - 1].end + 1.0;
  }
}

// Frees a segment array of the detectors.
struct FreeSegments {
  // Lets unique_ptr release the array with free, where its default deleter would use delete.
  void operator()(SEGMENT* seg) const { std::free(seg); }
};

}  // namespace

void volumeEdges(const gate::Args& args, VolumeDetector detect, int ySlot, int fsSlot, int paramSlot,
                 int sampleSlot, int frameSlot) {
  const Samples y = channel(args.in(ySlot), "y", false);
  // Only the largest sample is examined, and the negated form also refuses a NaN maximum.
  if (!(largest(y) > 1))
    gate::fail("Input wave signals are not likely to be integers since all are within the range [-1 1]! "
               "Perhaps you should use wavReadInt.m instead?");
  const int fs = sampleRate(args.in(fsSlot));
  EPDPARAM prm = epdParam(args, paramSlot, fs);

  std::vector<int> ints = intCopy(y);
  int count = 0;
  cAudio audio;
  // seg takes ownership at once, so the array is freed on leaving the function. The detector
  // reports the number of segments through count.
  std::unique_ptr<SEGMENT, FreeSegments> seg((audio.*detect)(ints.data(), y.len, fs, prm, &count));

  segmentOutputs(args, seg.get(), count, prm, sampleSlot, frameSlot);
}

// Takes 0-based indices, a negative one meaning nothing was found: 0 and 99 give 1 and 100, while
// -1 in either place gives a 1 x 0 output.
void sampleBoundsOutput(const gate::Args& args, int slot, int first, int last) {
  const bool found = first >= 0 && last >= 0;
  double* out = gate::outMatrix(args, slot, 1, found ? 2 : 0);
  if (found) {
    out[0] = first + 1.0;
    out[1] = last + 1.0;
  }
}

}  // namespace audioargs
