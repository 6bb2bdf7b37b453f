// ashod = slopeSumGate(vec, diffOrder): absolute sum of the diffOrder-th
// differences of a vector of doubles.
#include "audioArgs.h"

namespace {

enum { IN_VEC, IN_ORDER };
enum { OUT_ASHOD };

void body(gate::Args& args) {
  if (args.nrhs < 2) gate::failUsage("Usage: ashod = %s(vec, diffOrder)");
  const audioargs::Samples vec = audioargs::channel(args.in(IN_VEC), "vec", true);
  const int diffOrder = audioargs::wholeInt(args.in(IN_ORDER), "diffOrder");

  std::vector<double> copy = audioargs::doubleCopy(vec);
  const double ashod = frame2ashod(copy.data(), vec.len, diffOrder);

  gate::outScalar(args, OUT_ASHOD, ashod);
}

}  // namespace

GATE_MODULE(body)
