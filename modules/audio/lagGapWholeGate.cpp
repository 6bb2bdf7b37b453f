// amdf = lagGapWholeGate(frame, maxShift, method): AMDF of one frame rounded
// to integer samples, with integer sums (method 2 divides with truncation).
#include "audioArgs.h"

namespace {

// Turns one frame into a column of maxShift lag values. The shift settings are resolved against
// the frame length first; then the rounded copy feeds frame2amdf, whose 64-bit sums become doubles
// only at the output.
enum { IN_FRAME, IN_MAXSHIFT, IN_METHOD };
enum { OUT_AMDF };

const char* const kUsage =
    "%s requires 1 input arguments.\n"
    "Usage: amdf = %s(frame, method)\n"
    "\tThis function is synchronized with frame2amdf.m.\n"
    "\tNote that the input frame must be a vector of integers!\n";

void body(gate::Args& args) {
  if (args.nrhs < 1) gate::failUsage(kUsage);
  const audioargs::Samples frame = audioargs::channel(args.in(IN_FRAME), "frame", true);
  audioargs::warnIfNotIntegers(frame, "Input frame signals are all <= 1! Perhaps you should use wavReadInt.m instead?");
  const audioargs::Shift shift = audioargs::shiftArgs(args, IN_MAXSHIFT, IN_METHOD, frame.len);

  // The range check comes before the copy because converting a double outside the range of int is
  // undefined in C++.
  audioargs::checkIntRange(frame, "frame");
  std::vector<int> ints = audioargs::intCopy(frame);
  std::vector<long long> sums(static_cast<size_t>(shift.maxShift));
  frame2amdf(ints.data(), frame.len, sums.data(), shift.maxShift, shift.method);

  double* amdf = gate::outLongMatrix(args, OUT_AMDF, shift.maxShift, 1);
  for (int i = 0; i < shift.maxShift; i++) amdf[i] = static_cast<double>(sums[i]);
}

}  // namespace

GATE_MODULE(body)
