// out = linearRecurrenceGate(b, a, x): each column of x filtered from rest by
// y[i] = sum b[k] x[i-k] - sum over k >= 1 of a[k] y[i-k] (a(1) is taken as 1).
#include <algorithm>

#include "audioArgs.h"

namespace {

enum { IN_B, IN_A, IN_X, IN_COUNT };
enum { OUT_OUT };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("Usage: out = %s(b, a, x)");
  const audioargs::Samples b = audioargs::samples(args.in(IN_B), "b", true);
  const audioargs::Samples a = audioargs::samples(args.in(IN_A), "a", true);
  int rows = 0, cols = 0;
  const double* x = gate::matrix(args.in(IN_X), "x", rows, cols);

  std::vector<double> bCopy = audioargs::doubleCopy(b), aCopy = audioargs::doubleCopy(a);
  double* out = gate::outMatrix(args, OUT_OUT, rows, cols);
  std::copy(x, x + static_cast<size_t>(rows) * cols, out);
  cAudio audio;
  for (int j = 0; j < cols; j++)
    audio.filter(bCopy.data(), b.len, aCopy.data(), a.len, out + static_cast<size_t>(j) * rows, rows);
}

}  // namespace

GATE_MODULE(body)
