// output = lagNormGate(frame, maxShift, method): NSDF of one frame of doubles.
#include "audioArgs.h"

namespace {

enum { IN_FRAME, IN_MAXSHIFT, IN_METHOD };
enum { OUT_NSDF };

const char* const kUsage =
    "%s requires 1 input arguments.\n"
    "Usage: output = %s(frame, method)\n"
    "\tThis function is synchronized with frame2nsdf.m.\n";

void body(gate::Args& args) {
  if (args.nrhs < 1) gate::failUsage(kUsage);
  const audioargs::Samples frame = audioargs::channel(args.in(IN_FRAME), "frame", true);
  const audioargs::Shift shift = audioargs::shiftArgs(args, IN_MAXSHIFT, IN_METHOD, frame.len);

  double* nsdf = gate::outLongMatrix(args, OUT_NSDF, shift.maxShift, 1);
  // the routine only reads the frame
  frame2nsdf(const_cast<double*>(frame.data), frame.len, nsdf, shift.maxShift, shift.method);
}

}  // namespace

GATE_MODULE(body)
