// Test-only module: kitProbe(k) makes the body end in the way numbered k,
// so the test can see what the kit's wrapper turns each into.
#include <new>
#include <stdexcept>
#include <vector>

#include "gateKit.h"

namespace {

void body(gate::Args& args) {
  const int k = gate::intScalar(args.in(0), "k", 0, 5);
  std::vector<double> scratch(1000, 1.0);  // unwound on every error path
  switch (k) {
    case 1: throw "library message";                         // the fatal path's throw
    case 2: throw std::bad_alloc();
    case 3: throw std::length_error("vector");
    case 4: gate::fail("host error text");                   // Octave's own error passes through
    case 5: gate::failUsage("Usage: y = %s(k)");
    default: break;
  }
  for (int slot = 0; slot < 3; slot++) gate::outScalar(args, slot, scratch[0] + slot);
}

}  // namespace

GATE_MODULE(body)
