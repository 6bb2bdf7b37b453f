// y = softEchoLoopGate(x, prm): feedback comb filter with a one-pole
// lowpass in its feedback path over x taken as one signal; prm.delay
// (samples), prm.a (lowpass), prm.g (feedback gain).
#include "effectGate.h"

namespace {

void body(gate::Args& args) {
  effect::Signal s;
  const mxArray* prm = effect::callForm(args, s);
  LPCOMB_PRM comb;
  comb.delay = effect::delayLength(prm);
  comb.a = effect::value(prm, "a");
  comb.g = effect::value(prm, "g");

  double* y = effect::output(args);
  lpComb(s.x, s.n, y, comb);
}

}  // namespace

GATE_MODULE(body)
