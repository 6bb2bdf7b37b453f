// y = multiEchoGate(x, prm): multi-tap delay line over x taken as one
// signal; prm.delay holds the step of each tap from the one before (the
// first at least 1, the others at least 0), prm.gain the weight of each.
#include <cmath>
#include <vector>

#include "effectGate.h"

namespace {

// The steps, each truncated toward zero; their sum is the ring length.
std::vector<int> delaySteps(const mxArray* prm) {
  const mxArray* f = gate::numericField(prm, "delay");
  const double* v = mxGetPr(f);
  const size_t count = gate::checkedProduct(mxGetNumberOfElements(f), 1, "prm.delay");
  std::vector<int> steps(count);
  long long total = 0;
  for (size_t j = 0; j < count; j++) {
    const double step = std::trunc(v[j]);
    if (!(step >= 0)) gate::fail("prm.delay must hold steps of 0 or more samples.");
    if (step > effect::maxDelay - total)
      gate::fail("The total delay (sum of prm.delay) must be at most " + std::to_string(effect::maxDelay) +
                 " samples.");
    steps[j] = static_cast<int>(step);
    total += steps[j];
  }
  // A first step of 0 would put a tap on the oldest sample of the line.
  if (steps[0] < 1) gate::fail("prm.delay(1) must be at least 1.");
  return steps;
}

void body(gate::Args& args) {
  effect::Signal s;
  const mxArray* prm = effect::callForm(args, s);
  std::vector<int> steps = delaySteps(prm);
  const mxArray* gainField = gate::numericField(prm, "gain");
  if (mxGetNumberOfElements(gainField) < steps.size())
    gate::fail("prm.gain must have at least as many elements as prm.delay.");

  TDL_PRM line;
  line.tapNum = static_cast<int>(steps.size());
  line.delay = steps.data();
  line.gain = mxGetPr(gainField);
  double* y = effect::output(args);
  tapDelayLine(s.x, s.n, y, line);
}

}  // namespace

GATE_MODULE(body)
