// [computedOutput, parameters] = adaptiveSolverStep(observation,
// targetOutput, lambda): as adaptiveSolver, also returning the n x len
// parameter matrix after the update.
#include "regressionGate.h"

namespace {

enum { IN_OBSERVATION, IN_TARGET, IN_LAMBDA, IN_COUNT };
enum { OUT_COMPUTED, OUT_PARAMETERS, OUT_COUNT };

void body(gate::Args& args) {
  if (args.nrhs < IN_LAMBDA || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT)
    gate::failUsage(regress::updateUsage);
  const regress::Update u = regress::update(args, IN_OBSERVATION, IN_TARGET, IN_LAMBDA);

  double* output = gate::outMatrix(args, OUT_COMPUTED, u.len, 1);
  double* parameters = gate::outLongMatrix(args, OUT_PARAMETERS, u.n, u.len);
  output[0] = adaptiveSolverStep(u.observation, u.n, u.target, u.len, u.lambda, parameters);
}

}  // namespace

GATE_MODULE(body)
