// Runs of positive elements and greedy set cover.
#ifndef VOXKIT_UTILITY_RUNS_H
#define VOXKIT_UTILITY_RUNS_H

#include <cstdlib>
#include <string>

#include "fatal.h"

struct SEGMENT {
  int begin;
  int end;
  int duration;
  int valid;
};

// Runs of elements > 0; the array (malloc, freed by the caller) holds
// exactly *count records and is allocated even when there are none.
// Every element that is not > 0 (NaN too) is inactive, so each run has
// both a start and an end.
template <class T>
SEGMENT* segmentFind(const T* v, int n, int* count) {
  int runs = 0;
  for (int i = 0; i < n; i++)
    if (v[i] > 0 && (i == 0 || !(v[i - 1] > 0))) runs++;
  SEGMENT* segment = static_cast<SEGMENT*>(std::malloc(sizeof(SEGMENT) * (runs > 0 ? runs : 1)));
  if (segment == NULL) utility_detail::fatalAt("Error in segmentFind: out of memory", 533);
  int k = 0;
  for (int i = 0; i < n; i++) {
    if (v[i] > 0 && (i == 0 || !(v[i - 1] > 0))) segment[k].begin = i;
    if (v[i] > 0 && (i == n - 1 || !(v[i + 1] > 0))) segment[k++].end = i;
  }
  for (k = 0; k < runs; k++) {
    segment[k].duration = segment[k].end - segment[k].begin + 1;
    segment[k].valid = 1;
  }
  *count = runs;
  return segment;
}

void segmentPrint(const SEGMENT* segment, int n);

// Greedy cover of the labels 1..L by rows of a column-major label matrix
// (rewritten in place); returns the number of picks.
int setCover(double* labels, int rows, int cols, int maxPick, int* pick, double* coverage);

#endif
