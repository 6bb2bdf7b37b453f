// Table look-ups.
#include "lookup.h"

double tableLookupByDirectMapping(const double* table, int n, double x, double xMin, double xMax, double step) {
  if (x <= xMin) return table[0];
  if (x >= xMax) return table[n - 1];
  if (n < 2) return table[0];
  // The cell index stays within the table, so table[f + 1] exists.
  double cell = (x - xMin) / step;
  int f;
  // Negated so that a NaN cell also lands here: casting NaN to int is undefined.
  if (!(cell >= 0))
    f = 0;
  else if (cell >= n - 2)
    f = n - 2;
  else
    f = static_cast<int>(cell);
  double base = xMin + f * step;
  return ((base + step - x) * table[f] + (x - base) * table[f + 1]) / step;
}

int tableLookupByRangeSearch(const int* bounds, int n, int x, int base, int reverse) {
  // Slots run from 0 to n, and x equal to a bound takes the slot above it: bounds {10, 20} with x
  // 10 give 1.
  int slot = sortedSlotLookup(bounds, n, x);
  if (reverse) return base + n - slot;
  return base + slot;
}
