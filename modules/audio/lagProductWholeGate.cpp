// acf = lagProductWholeGate(frame, maxShift, method, useMeanSubtraction): ACF
// of one frame rounded to integer samples, with exact integer sums.
#include "audioArgs.h"

namespace {

// Computes lag products in 64-bit integers and converts them to doubles only at the output. The
// frame is rounded first, checkExactSums then looks at the rounded values, and frame2acf sums them
// last.
enum { IN_FRAME, IN_MAXSHIFT, IN_METHOD, IN_MEANSUB };
enum { OUT_ACF };

const char* const kUsage =
    "%s requires 1 input arguments.\n"
    "Usage: acf = %s(frame, maxShift, method, useMeanSubtraction)\n"
    "\tThis function is synchronized with frame2acf.m.\n"
    "\tNote that the input frame must be a vector of integers!\n";

void body(gate::Args& args) {
  if (args.nrhs < 1) gate::failUsage(kUsage);
  const audioargs::Samples frame = audioargs::channel(args.in(IN_FRAME), "frame", true);
  audioargs::warnIfNotIntegers(
      frame, "Input frame signals are all <=1 in lagProductWholeGate()! Perhaps you should use wavReadInt.m instead?\n");
  const audioargs::Shift shift = audioargs::shiftArgs(args, IN_MAXSHIFT, IN_METHOD, frame.len);
  // An omitted flag means 1 here but 0 in lagProductGate, so the same call without it can give
  // different values from the two gateways.
  int useMeanSubtraction = 1;
  if (args.given(IN_MEANSUB)) useMeanSubtraction = audioargs::wholeInt(args.in(IN_MEANSUB), "useMeanSubtraction");
  std::vector<int> ints = audioargs::intCopy(frame);
  audioargs::checkExactSums(ints);

  // One product can already exceed a 32-bit int: 50000 * 50000 is 2500000000, above 2147483647.
  std::vector<long long> sums(static_cast<size_t>(shift.maxShift));
  frame2acf(ints.data(), frame.len, sums.data(), shift.maxShift, shift.method, useMeanSubtraction);

  double* acf = gate::outLongMatrix(args, OUT_ACF, shift.maxShift, 1);
  for (int i = 0; i < shift.maxShift; i++) acf[i] = static_cast<double>(sums[i]);
}

}  // namespace

GATE_MODULE(body)
