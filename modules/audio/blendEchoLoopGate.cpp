// y = blendEchoLoopGate(x, prm): universal comb filter over x taken as one
// signal; prm.delay (samples), prm.bl, prm.fb, prm.ff.
#include "effectGate.h"

namespace {

void body(gate::Args& args) {
  effect::Signal s;
  const mxArray* prm = effect::callForm(args, s);
  UNICOMB_PRM comb;
  comb.delay = effect::delayLength(prm);
  comb.bl = effect::value(prm, "bl");
  comb.fb = effect::value(prm, "fb");
  comb.ff = effect::value(prm, "ff");

  double* y = effect::output(args);
  uniComb(s.x, s.n, y, comb);
}

}  // namespace

GATE_MODULE(body)
