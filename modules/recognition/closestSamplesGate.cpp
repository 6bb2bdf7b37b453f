// [nnIndex, nnDistance] = closestSamplesGate(mat1, mat2, method, nnCount,
// skipIndex): for every column of mat1, the nnCount nearest columns of mat2
// (1-based, nearest first, the lower column first among equals) by L1
// (method 1) or Euclidean (method 2, the default) distance, leaving out the
// columns numbered in skipIndex.
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "neighbourGate.h"

namespace {

enum { IN_MAT1, IN_MAT2, IN_METHOD, IN_NN_COUNT, IN_SKIP_INDEX, IN_COUNT };
enum { OUT_NN_INDEX, OUT_NN_DISTANCE, OUT_COUNT };

const char* const usageText =
    "Usage:\n\t[nnIndex, nnDistance]=%s(mat1, mat2, method, nnCount, skipIndex)\n";

void body(gate::Args& args) {
  if (args.nrhs < IN_METHOD || args.nrhs > IN_COUNT || args.nlhs > OUT_COUNT)
    gate::failUsage(usageText);
  const double methodValue = args.given(IN_METHOD) ? neighbour::methodInput(args.in(IN_METHOD)) : 2;
  const long long nnCount =
      args.given(IN_NN_COUNT)
          ? gate::wholeScalar(args.in(IN_NN_COUNT), "nnCount", -(1LL << 53), INT_MAX)
          : 1;
  if (nnCount < 1) gate::fail("Error: nnCount (" + std::to_string(nnCount) + ") is too small!\n");
  const neighbour::Columns query = neighbour::columns(args.in(IN_MAT1), neighbour::MAT1);
  const neighbour::Columns data = neighbour::columns(args.in(IN_MAT2), neighbour::MAT2);
  const int method = neighbour::method(methodValue);
  neighbour::sameRows(query, data);
  gate::checkedProduct(nnCount, query.num, "nnCount x columns of mat1", neighbour::maxCells);
  const double* skipIndex = nullptr;
  size_t skipCount = 0;
  if (args.given(IN_SKIP_INDEX)) {
    skipIndex = gate::array(args.in(IN_SKIP_INDEX), "skipIndex", skipCount, 0);
    const std::string counts = "The length of skipIndex (" + std::to_string(skipCount) + ")";
    if (skipCount >= static_cast<uint64_t>(data.num))
      gate::fail("Error: " + counts + " is greater than or equal to dataNum2 (" +
                 std::to_string(data.num) + ")!\n");
    if (static_cast<uint64_t>(data.num) < nnCount + skipCount)
      gate::fail("Error: " + counts + " plus nnCount (" + std::to_string(nnCount) +
                 ") is greater than dataNum2 (" + std::to_string(data.num) + ")!\n");
  }

  std::vector<unsigned char> skip(skipIndex != nullptr ? data.num : 0);
  for (size_t k = 0; k < skipCount; k++) {
    const double v = skipIndex[k];
    if (v >= 1 && v <= data.num && v == std::trunc(v)) skip[static_cast<size_t>(v) - 1] = 1;
  }
  // The outputs start as zeros, the index rows of columns that do not
  // qualify included.
  double* nnIndex = gate::outLongMatrix(args, OUT_NN_INDEX, nnCount, query.num);
  double* nnDistance = gate::outLongMatrix(args, OUT_NN_DISTANCE, nnCount, query.num);
  nearestColumnTables(query.data, query.num, data.data, data.num, query.dim, method,
                      static_cast<int>(nnCount), skip.empty() ? nullptr : skip.data(), nnIndex,
                      nnDistance);
}

}  // namespace

GATE_MODULE(body)
