// vec2 = neighbourMeanGate(vec1): three-point local average (weights 1/4,
// 1/2, 1/4) of the rounded samples, over all elements in column order; the
// two end values stay.
#include "audioArgs.h"

namespace {

enum { IN_VEC1, IN_COUNT };
enum { OUT_VEC2 };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("Usage: vec2 = %s(vec1)");
  const mxArray* in = args.in(IN_VEC1);
  const audioargs::Samples vec1 = audioargs::samples(in, "vec1", true);

  // The samples rounded to ints as they are read, the sums straight into
  // the output.
  double* vec2 = gate::outLongSized(args, OUT_VEC2, in);
  cAudio().localAverage(vec1.data, vec1.len, vec2);
}

}  // namespace

GATE_MODULE(body)
