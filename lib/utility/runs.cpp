// Runs and greedy set cover.
#include "runs.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <string>
#include <vector>

void segmentPrint(const SEGMENT* segment, int n) {
  for (int i = 0; i < n; i++)
    mexPrintf("i=%d: begin=%d, end=%d, duration=%d, valid=%d\n", i, segment[i].begin, segment[i].end,
              segment[i].duration, segment[i].valid);
}

// Entries below 1 are empty slots.
static int labelOf(double entry) { return entry >= 1 ? static_cast<int>(entry) : 0; }

// The scratch memory depends on the matrix size only, never on the size of
// the largest label.
int setCover(double* labels, int rows, int cols, int maxPick, int* pick, double* coverage) {
  if (maxPick <= 0) return 0;
  // 1. Picks and coverage start at 0 and 1, even when there is no row; then
  // the largest label.
  for (int k = 0; k < maxPick; k++) {
    pick[k] = 0;
    coverage[k] = 1;
  }
  if (rows <= 0) return 0;
  if (cols < 0) cols = 0;
  const size_t total = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  auto at = [rows](int r, int c) { return r + static_cast<size_t>(rows) * c; };

  double largest = 0;
  for (size_t e = 0; e < total; e++)
    if (labels[e] > largest) largest = labels[e];
  if (largest > 2147483647.0)
    utility_detail::fatalAt("Error in setCover: label " + std::to_string(largest) + " does not fit an int", 300);
  const int L = static_cast<int>(largest);

  std::vector<char> uncovered;
  std::vector<int> covered;
  std::vector<int> rowLabels;
  try {
    uncovered.assign(total, 0);
    rowLabels.reserve(cols);
  } catch (const std::bad_alloc&) {
    utility_detail::fatalAt("Error in setCover: not enough memory for a " + std::to_string(rows) + " x " +
                                std::to_string(cols) + " label matrix",
                            312);
  }

  // 2. Each row becomes its distinct labels in ascending order, then zeros.
  for (int r = 0; r < rows; r++) {
    rowLabels.clear();
    for (int c = 0; c < cols; c++) {
      int label = labelOf(labels[at(r, c)]);
      if (label != 0) rowLabels.push_back(label);
    }
    std::sort(rowLabels.begin(), rowLabels.end());
    rowLabels.erase(std::unique(rowLabels.begin(), rowLabels.end()), rowLabels.end());
    for (int c = 0; c < cols; c++) labels[at(r, c)] = c < static_cast<int>(rowLabels.size()) ? rowLabels[c] : 0;
  }

  // 3. Every label in the matrix starts uncovered.
  for (size_t e = 0; e < total; e++) uncovered[e] = labels[e] != 0;

  int count = 0;
  for (;;) {
    // 4. The row with the most uncovered labels wins; the lowest row on ties.
    int winner = -1, winnerCount = 0;
    for (int r = 0; r < rows; r++) {
      int n = 0;
      for (int c = 0; c < cols; c++) n += uncovered[at(r, c)];
      if (n > winnerCount) {
        winner = r;
        winnerCount = n;
      }
    }
    if (winner < 0) break;

    // 5. Record the pick and the labels it covers, in ascending order.
    pick[count] = winner;
    size_t newFrom = covered.size();
    for (int c = 0; c < cols; c++)
      if (uncovered[at(winner, c)]) covered.push_back(static_cast<int>(labels[at(winner, c)]));
    coverage[count] = static_cast<double>(covered.size()) / L;
    count++;

    // 6. Stop when everything is covered or the picks are used up; otherwise
    // the labels just covered are covered wherever they occur.
    if (static_cast<int>(covered.size()) == L || count == maxPick) break;
    std::vector<int>::const_iterator first = covered.begin() + newFrom, last = covered.end();
    for (size_t e = 0; e < total; e++)
      if (uncovered[e] && std::binary_search(first, last, static_cast<int>(labels[e]))) uncovered[e] = 0;
  }
  return count;
}
