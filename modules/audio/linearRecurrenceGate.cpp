// out = linearRecurrenceGate(b, a, x): x filtered from rest by
// y[i] = sum b[k] x[i-k] - sum over k >= 1 of a[k] y[i-k] (a(1) is taken as
// 1). A row x is one signal, as filter has it; otherwise each column of x is
// one signal, and no state passes from one column to the next.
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
  const int length = rows == 1 ? cols : rows;
  const int signals = rows == 1 ? 1 : cols;

  double* out = gate::outLongMatrix(args, OUT_OUT, rows, cols);
  for (int j = 0; j < signals; j++) {
    const size_t start = static_cast<size_t>(j) * length;
    filterInto(b.data, b.len, a.data, a.len, x + start, out + start, length);
  }
}

}  // namespace

GATE_MODULE(body)
