// [minDist, minIndex, allDistance] = stretchMatchSpareGate(scaledPitch,
// lengths, stdPitch, distType, distBound): distance of prepared stretched
// versions of a pitch vector (one per column, lengths(k) values used in
// column k) to a reference pitch vector, each shifted in level to fit it.
#include <algorithm>

#include "stretchMatch.h"

namespace {

enum { IN_SCALED_PITCH, IN_LENGTHS, IN_STD_PITCH, IN_DIST_TYPE, IN_DIST_BOUND, IN_COUNT };
enum { OUT_MIN_DIST, OUT_MIN_INDEX, OUT_ALL_DISTANCE, OUT_COUNT };
// A sixth and seventh input are accepted and ignored.
const int maxInputs = IN_COUNT + 2;

const char* const usageText =
    "Usage: [minDist, minIndex, allDistance] = %s(scaledPitch, lengths, stdPitch, distType, distBound)";

void body(gate::Args& args) {
  if (args.nrhs < IN_DIST_TYPE || args.nrhs > maxInputs || args.nlhs > OUT_COUNT) gate::failUsage(usageText);
  const int distType = stretch::distType(args, IN_DIST_TYPE);
  const double distBound = stretch::distBound(args, IN_DIST_BOUND);
  int room = 0, count = 0;
  const double* scaled = gate::matrix(args.in(IN_SCALED_PITCH), "scaledPitch", room, count);
  std::vector<int> lengths = gate::intValues(args.in(IN_LENGTHS), "lengths", static_cast<size_t>(count), 1, room);
  for (int k = 0; k < count; k++) gate::noNaN(scaled + static_cast<size_t>(k) * room, lengths[k], "scaledPitch");
  const stretch::Pitch ref = stretch::pitch(args.in(IN_STD_PITCH), "stdPitch", 0);

  // The versions compared, up to the first one longer than the reference,
  // are shifted in place: only they are copied, and the work buffer holds
  // the longest of them.
  int compared = 0, longest = 0;
  for (; compared < count && lengths[compared] <= ref.len; compared++) longest = std::max(longest, lengths[compared]);
  std::vector<double> rows(scaled, scaled + static_cast<size_t>(compared) * room);
  std::vector<double> unwanted, shift(count), work(longest);
  double* dist = stretch::distanceRow(args, OUT_ALL_DISTANCE, count, unwanted);
  SCALEDVECSET set = {0, 0, count, room, rows.data(), lengths.data()};
  int best = 0;
  const double minDist = linearScaling2(&set, ref.data, ref.len, distType, dist, shift.data(), work.data(),
                                        best, distBound);

  gate::outScalar(args, OUT_MIN_DIST, minDist);
  gate::outScalar(args, OUT_MIN_INDEX, compared > 0 ? best + 1.0 : 0.0);
}

}  // namespace

GATE_MODULE(body)
