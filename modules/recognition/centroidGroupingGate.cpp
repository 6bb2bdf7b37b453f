// [center, membership, distortion] = centroidGroupingGate(data, centerNum, plotOpt):
// k-means centres of the data columns. centerNum is a count (the first columns
// start as centres) or a matrix of initial centres, one per column.
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gateKit.h"
#include "modelkit.h"

namespace {

// Groups the data columns around k centres, and the centre output doubles as the working array.
// The body settles k and the starting centres from the second input, seeds the output with them,
// then lets vqKmeans work on it in place. The membership and distortion results come from scratch
// vectors and are written only when the caller has a slot for them.
enum { IN_DATA, IN_CENTER, IN_PLOT, IN_COUNT };
enum { OUT_CENTER, OUT_MEMBER, OUT_DISTORTION };

const char* const kUsage =
    "%s requires 2 or 3 input arguments.\n"
    "Usage: center = %s(data, centerNum, plotOpt)";

const int kMaxIter = 100;

void body(gate::Args& args) {
  // Check the arguments.
  if (args.nrhs < IN_PLOT) gate::failUsage(kUsage);
  const mxArray* dataArg = args.in(IN_DATA);
  int rows = 0, cols = 0;
  const double* data = gate::matrix(dataArg, "data", rows, cols);
  const uint64_t dim = rows, dataNum = cols;

  const mxArray* centerArg = args.in(IN_CENTER);
  const double* initial = nullptr;  // nullptr: start from the first data columns
  long long centerNum = 0;
  // A 1 x 1 input is read as a count even when data has one row, so a single initial centre of one
  // dimension cannot be given. With no data columns the upper bound is 0 and both branches refuse.
  if (gate::isRealDouble(centerArg) && mxGetNumberOfElements(centerArg) == 1) {
    centerNum = gate::wholeScalar(centerArg, "centerNum", 1, static_cast<long long>(dataNum));
  } else {
    initial = gate::doubles(centerArg, "centerNum (initial centres)");
    centerNum = static_cast<long long>(mxGetN(centerArg));
    if (mxGetM(centerArg) != dim || centerNum < 1 ||
        static_cast<uint64_t>(centerNum) > dataNum)
      gate::fail("Initial centres must be a matrix of as many rows as data and 1 to " +
                 std::to_string(dataNum) + " columns.");
  }
  const int plotOpt = args.nrhs > IN_PLOT && args.given(IN_PLOT)
                          ? gate::intScalar(args.in(IN_PLOT), "plotOpt", INT_MIN, INT_MAX)
                          : 0;
  // The k x dataNum membership matrix is built only on request, so its size limits only calls that
  // want it.
  if (args.wants(OUT_MEMBER))
    gate::checkedProduct(static_cast<uint64_t>(centerNum), dataNum, "centerNum x data columns");

  // Do the job in the centre output.
  const int d = static_cast<int>(dim), n = static_cast<int>(dataNum);
  const int k = static_cast<int>(centerNum);
  // Slot 0 exists even when nlhs is 0, so this pointer needs no null test, unlike the two outputs
  // below.
  double* center = gate::outMatrix(args, OUT_CENTER, dim, static_cast<size_t>(k));
  if (initial != nullptr)
    std::memcpy(center, initial, dim * static_cast<size_t>(k) * sizeof(double));
  else
    initVqCenter(data, d, n, center, k);
  // Holds a 0-based centre per column: with k = 3, column 2 in centre 1 sets element 1 + 3 * 2 = 7
  // of the membership matrix.
  std::vector<int> member(dataNum);
  std::vector<double> work(static_cast<size_t>(k));
  std::vector<int> count(static_cast<size_t>(k));
  std::vector<double> distortion(kMaxIter);
  const int passNum = vqKmeans(data, d, n, center, k, member.data(), work.data(), count.data(),
                               distortion.data(), kMaxIter, plotOpt);

  // Return the results.
  if (double* hit = gate::outLongMatrix(args, OUT_MEMBER, static_cast<size_t>(k), dataNum))
    for (uint64_t i = 0; i < dataNum; i++) hit[member[i] + static_cast<size_t>(k) * i] = 1.0;
  if (double* history = gate::outMatrix(args, OUT_DISTORTION, static_cast<size_t>(passNum), 1))
    std::memcpy(history, distortion.data(), static_cast<size_t>(passNum) * sizeof(double));
}

}  // namespace

GATE_MODULE(body)
