// [optimValue, dpPath, dpTable] = gridPathScoreGate(dpMat, penalty,
// initProb, endState) or gridPathScoreGate(dpMat, transProbMat, initProb,
// endState): the best-scoring path through a grid of scores, one state
// (column) per stage (row).
#include <memory>

#include "alignGate.h"

namespace {

// The closing entry of each enum equals the number of slots before it, which body compares with
// the argument counts: exactly 4 inputs, at most 3 outputs.
enum { IN_DP_MAT, IN_TRANSITION, IN_INIT_PROB, IN_END_STATE, IN_COUNT };
enum { OUT_OPTIM_VALUE, OUT_DP_PATH, OUT_DP_TABLE, OUT_COUNT };

const char* const usageText =
    "%s requires 4 input arguments and 1~3 output arguments.\n"
    "Usage 1: [optimValue, dpPath, dpTable] = %s(dpMat, penalty, initProb, endState)\n"
    "Usage 2: [optimValue, dpPath, dpTable] = %s(dpMat, transProbMat, initProb, endState)";

// Sizes are settled from dpMat first, since endState, initProb and a transition matrix are
// measured against its column count.
void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT || args.nlhs > OUT_COUNT) {
    mexPrintf("nrhs=%d, nlhs=%d\n", args.nrhs, args.nlhs);
    gate::failUsage(usageText);
  }
  if (!mxIsLogical(args.in(IN_END_STATE))) gate::fail("endState is not logical!");
  const mxArray* dpMatArg = args.in(IN_DP_MAT);
  const double* dpMat = gate::doubles(dpMatArg, "dpMat");
  if (mxGetM(dpMatArg) == 0 || mxGetN(dpMatArg) == 0)
    gate::fail("dpMat must have at least one stage (row) and one state (column).");
  // The cell count is checked on the unnarrowed sizes, ahead of the casts to int below.
  gate::checkedProduct(mxGetM(dpMatArg), mxGetN(dpMatArg), "dpMat", align::maxCells);
  const int rows = static_cast<int>(mxGetM(dpMatArg));
  const int cols = static_cast<int>(mxGetN(dpMatArg));
  size_t n = 0;
  const mxLogical* marks = gate::logicals(args.in(IN_END_STATE), "endState", n, cols);
  const mxArray* transitionArg = args.in(IN_TRANSITION);
  // One element selects the penalty form; otherwise cols x cols values are asked for, 16 with four
  // columns.
  const bool byPenalty = gate::count(transitionArg) == 1;
  double penalty = 0;
  const double* trans = nullptr;
  if (byPenalty)
    penalty = gate::scalar(transitionArg, "penalty");
  else
    trans = gate::array(transitionArg, "transProbMat", n,
                        static_cast<size_t>(cols) * static_cast<size_t>(cols));
  const double* initProb = gate::array(args.in(IN_INIT_PROB), "initProb", n, cols);

  std::unique_ptr<bool[]> endState(new bool[cols]);
  for (int j = 0; j < cols; j++) endState[j] = marks[j];
  RowMatrix<double> table(rows, cols);
  const bool wantPath = args.wants(OUT_DP_PATH);
  // Room for 2 x (rows + cols) ints, 14 for 3 rows and 4 columns. When no path is wanted one
  // element remains, so path.data() still points at an int.
  std::vector<int> path(wantPath ? 2 * (static_cast<size_t>(rows) + cols) : 1);
  int pathLen = 0;
  double optimValue = 0;
  {
    // Every cell of map is copied in; the routine starts table and prev
    // itself. Both go before the table output is made.
    RowMatrix<double> map(rows, cols);
    // The input is stored column by column and map is indexed row first: with 3 rows, row 1 of
    // column 2 comes from dpMat[1 + 2 * 3], element 7.
    for (int i = 0; i < rows; i++)
      for (int j = 0; j < cols; j++) map.rows()[i][j] = dpMat[i + static_cast<size_t>(j) * rows];
    // prev has no cells when no path is wanted; the routine learns this from the same wantPath
    // flag.
    RowMatrix<POSITION> prev(wantPath ? rows : 0, wantPath ? cols : 0);
    optimValue = byPenalty ? dpOverMap01(map.rows(), rows, cols, table.rows(), penalty, initProb,
                                         endState.get(), wantPath, path.data(), &pathLen, prev.rows())
                           : dpOverMap02(map.rows(), rows, cols, table.rows(), trans, initProb,
                                         endState.get(), wantPath, path.data(), &pathLen, prev.rows());
  }

  gate::outScalar(args, OUT_OPTIM_VALUE, optimValue);
  align::returnPath(args, OUT_DP_PATH, path, pathLen);
  align::returnTable(args, OUT_DP_TABLE, table.rows(), rows, cols);
}

}  // namespace

GATE_MODULE(body)
