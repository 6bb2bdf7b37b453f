// Test-only module: kitProbe(k) makes the body end in the way numbered k,
// so the test can see what the kit's wrapper turns each into; kitProbe(6)
// returns 1 .. 16384 in a 2 x 8192 matrix made by the host (a long output).
#include <new>
#include <stdexcept>
#include <vector>

#include "gateKit.h"

namespace {

void body(gate::Args& args) {
  const int k = gate::intScalar(args.in(0), "k", 0, 6);
  std::vector<double> scratch(1000, 1.0);  // unwound on every error path
  switch (k) {
    case 1: throw "library message";                         // the fatal path's throw
    case 2: throw std::bad_alloc();
    case 3: throw std::length_error("vector");
    case 4: gate::fail("host error text");                   // Octave's own error passes through
    case 5: gate::failUsage("Usage: y = %s(k)");
    case 6: {
      double* y = gate::outLongMatrix(args, 0, 2, gate::longMatrixCells / 2);
      for (size_t i = 0; i < gate::longMatrixCells; i++) y[i] = static_cast<double>(i + 1);
      return;
    }
    default: break;
  }
  for (int slot = 0; slot < 3; slot++) gate::outScalar(args, slot, scratch[0] + slot);
}

}  // namespace

GATE_MODULE(body)
