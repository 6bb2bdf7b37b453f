// [minDist, newPitch, allDistance] = stretchMatchGate(pitch, stdPitch,
// lowerRatio, upperRatio, resolution, distType, distBound): distance of a
// pitch vector to a reference pitch vector, the query stretched over a range
// of ratios and shifted in level to fit the start of the reference.
#include <algorithm>

#include "stretchMatch.h"

namespace {

enum { IN_PITCH, IN_STD_PITCH, IN_LOWER_RATIO, IN_UPPER_RATIO, IN_RESOLUTION, IN_DIST_TYPE, IN_DIST_BOUND, IN_COUNT };
enum { OUT_MIN_DIST, OUT_NEW_PITCH, OUT_ALL_DISTANCE, OUT_COUNT };

const char* const usageText =
    "Usage: [minDist, newPitch, allDistance] = %s(pitch, stdPitch, lowerRatio, upperRatio, resolution, distType, "
    "distBound)";

void body(gate::Args& args) {
  if (args.nrhs < IN_LOWER_RATIO || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT) gate::failUsage(usageText);
  const double lowerRatio = stretch::ratio(args, IN_LOWER_RATIO, "lowerRatio", 0.4);
  const double upperRatio = stretch::ratio(args, IN_UPPER_RATIO, "upperRatio", 1.5);
  if (lowerRatio > upperRatio) gate::fail("lowerRatio must not be above upperRatio.");
  const int resolution =
      args.given(IN_RESOLUTION) ? gate::intScalar(args.in(IN_RESOLUTION), "resolution", 2, stretch::maxResolution) : 88;
  const int distType = stretch::distType(args, IN_DIST_TYPE);
  const double distBound = stretch::distBound(args, IN_DIST_BOUND);
  const stretch::Pitch pitch = stretch::pitch(args.in(IN_PITCH), "pitch", 1);
  const stretch::Pitch ref = stretch::pitch(args.in(IN_STD_PITCH), "stdPitch", 0);

  // Work buffers for the longest stretched length compared: the ratios run
  // until the first one longer than the reference.
  int longest = 0;
  for (int i = 0; i < resolution; i++) {
    const int L = linearScalingLen(pitch.len, lowerRatio, upperRatio, resolution, i);
    if (L > ref.len) break;
    longest = std::max(longest, L);
  }
  std::vector<double> unwanted, shift(resolution), work1(longest), work2(longest);
  double* dist = stretch::distanceRow(args, OUT_ALL_DISTANCE, resolution, unwanted);
  int best = 0;
  const double minDist = linearScaling(pitch.data, pitch.len, ref.data, ref.len, lowerRatio, upperRatio, resolution,
                                       distType, dist, shift.data(), work1.data(), work2.data(), best, distBound);

  // newPitch: the query stretched to the best ratio (length truncated) and
  // shifted; 1 x 0 when no ratio was compared.
  const int newLen =
      longest > 0 ? static_cast<int>(pitch.len * (lowerRatio + best * (upperRatio - lowerRatio) / (resolution - 1)))
                  : 0;
  double* newPitch = gate::outLongMatrix(args, OUT_NEW_PITCH, 1, static_cast<size_t>(newLen));
  if (newPitch != nullptr && newLen > 0) {
    vecResample(pitch.data, pitch.len, newPitch, newLen);
    vecMinus(newPitch, shift[best], newLen, newPitch);
  }
  gate::outScalar(args, OUT_MIN_DIST, minDist);
}

}  // namespace

GATE_MODULE(body)
