// output = lagNormWholeGate(frame, maxShift, method): NSDF of one frame
// rounded to integer samples.
#include "audioArgs.h"

namespace {

// Computes the normalised lag values on whole samples, with shiftArgs settling the lag count
// before the frame is rounded and checked.
enum { IN_FRAME, IN_MAXSHIFT, IN_METHOD };
enum { OUT_NSDF };

const char* const kUsage =
    "%s requires 1 input arguments.\n"
    "Usage: output = %s(frame, method)\n"
    "\tThis function is synchronized with frame2nsdf.m.\n"
    "\tNote that the input frame must be a vector of integers!\n";

void body(gate::Args& args) {
  if (args.nrhs < 1) gate::failUsage(kUsage);
  const audioargs::Samples frame = audioargs::channel(args.in(IN_FRAME), "frame", true);
  audioargs::warnIfNotIntegers(frame, "Input frame signals are all <= 1! Perhaps you should use wavReadInt.m instead?\n");
  const audioargs::Shift shift = audioargs::shiftArgs(args, IN_MAXSHIFT, IN_METHOD, frame.len);
  std::vector<int> ints = audioargs::intCopy(frame);
  // The check reads the rounded ints, the values frame2nsdf works on, so it belongs between the
  // copy and that call.
  audioargs::checkExactSums(ints);

  // NSDF values are fractions, so the routine writes doubles straight into the output.
  double* nsdf = gate::outLongMatrix(args, OUT_NSDF, shift.maxShift, 1);
  frame2nsdf(ints.data(), frame.len, nsdf, shift.maxShift, shift.method);
}

}  // namespace

GATE_MODULE(body)
