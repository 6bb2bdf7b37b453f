// computedOutput = adaptiveSolver(observation, targetOutput, lambda): one
// recursive least-squares update per call; element 1 of the len x 1 output
// is the updated model's first output for the observation. The estimate
// persists between calls until the module is cleared.
#include "regressionGate.h"

namespace {

enum { IN_OBSERVATION, IN_TARGET, IN_LAMBDA, IN_COUNT };
enum { OUT_COMPUTED, OUT_COUNT };

void body(gate::Args& args) {
  if (args.nrhs < IN_LAMBDA || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT)
    gate::failUsage(regress::updateUsage);
  const regress::Update u = regress::update(args, IN_OBSERVATION, IN_TARGET, IN_LAMBDA);

  double* output = gate::outMatrix(args, OUT_COMPUTED, u.len, 1);
  output[0] = adaptiveSolverStep(u.observation, u.n, u.target, u.len, u.lambda, nullptr);
}

}  // namespace

GATE_MODULE(body)
