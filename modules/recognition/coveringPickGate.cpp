// [picks, coverage] = coveringPickGate(sets, maxPick): greedy set cover over
// the rows of a label matrix; 1-based rows in the order picked, and the
// share of labels covered after each pick.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gateKit.h"
#include "utility.h"

namespace {

enum { IN_SETS, IN_MAXPICK, IN_COUNT };
enum { OUT_PICKS, OUT_COVERAGE };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::fail("Usage: [picks, coverage] = " + gate::moduleName() + "(sets, maxPick)");
  const mxArray* sets = args.in(IN_SETS);
  size_t n = 0;
  const double* labels = gate::array(sets, "sets", n, 0);
  gate::checkedProduct(n, 1, "sets");
  for (size_t i = 0; i < n; i++)
    if (!(labels[i] >= 0 && labels[i] <= 2147483647.0 && labels[i] == std::floor(labels[i])))
      gate::fail("sets must hold non-negative whole numbers that fit an int.");
  const long long maxPick = gate::exactWhole(args.in(IN_MAXPICK), "maxPick", 0, 2147483647LL);

  const int rows = static_cast<int>(mxGetM(sets));
  const int cols = static_cast<int>(mxGetN(sets));
  // Every pick is a different row, so no more than rows picks can be made.
  const int room = static_cast<int>(std::min<long long>(maxPick, rows));
  std::vector<double> copy(labels, labels + n);
  std::vector<int> picks(room > 0 ? room : 1);
  std::vector<double> coverage(room > 0 ? room : 1);
  const int k = setCover(copy.data(), rows, cols, room, picks.data(), coverage.data());

  double* outPicks = gate::outMatrix(args, OUT_PICKS, k, 1);
  for (int i = 0; i < k; i++) outPicks[i] = picks[i] + 1;
  if (double* outCoverage = gate::outMatrix(args, OUT_COVERAGE, k, 1))
    std::copy(coverage.begin(), coverage.begin() + k, outCoverage);
}

}  // namespace

GATE_MODULE(body)
