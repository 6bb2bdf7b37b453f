// acf = lagProductGate(frame, maxShift, method, useMeanSubtraction): ACF of
// one frame of doubles.
#include "audioArgs.h"

namespace {

enum { IN_FRAME, IN_MAXSHIFT, IN_METHOD, IN_MEANSUB };
enum { OUT_ACF };

const char* const kUsage =
    "%s requires 1 input arguments.\n"
    "Usage: acf = %s(frame, maxShift, method)\n"
    "\tThis function is synchronized with frame2acf.m.\n";

void body(gate::Args& args) {
  if (args.nrhs < 1) gate::failUsage(kUsage);
  const audioargs::Samples frame = audioargs::channel(args.in(IN_FRAME), "frame", true);
  const audioargs::Shift shift = audioargs::shiftArgs(args, IN_MAXSHIFT, IN_METHOD, frame.len);
  int useMeanSubtraction = 0;
  if (args.given(IN_MEANSUB)) useMeanSubtraction = audioargs::wholeInt(args.in(IN_MEANSUB), "useMeanSubtraction");

  // The routine subtracts the mean in place: it gets a copy.
  std::vector<double> copy = audioargs::doubleCopy(frame);
  double* acf = gate::outLongMatrix(args, OUT_ACF, shift.maxShift, 1);
  frame2acf(copy.data(), frame.len, acf, shift.maxShift, shift.method, useMeanSubtraction);
}

}  // namespace

GATE_MODULE(body)
