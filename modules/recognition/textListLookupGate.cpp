// index = textListLookupGate(cellStr, str [, method]): 1-based positions of
// str in a cell array of strings, by linear (0) or binary (1) search.
#include <algorithm>
#include <string>
#include <vector>

#include "gateKit.h"

namespace {

enum { IN_LIST, IN_STR, IN_METHOD };
enum { OUT_INDEX };

const char* const kUsage =
    "Wrong usage!\nUsage 1: index = %s(cellStr, str)\nUsage 2: index = %s(cellStr, str, method)\n"
    "\tmethod = 0 for linear search (default)\n"
    "\tmethod = 1 for binary search (in which the cellStr should be SORTED first)";

std::vector<int> linearSearch(const std::vector<std::string>& list, const std::string& str) {
  std::vector<int> found;
  for (size_t i = 0; i < list.size(); i++)
    if (list[i] == str) found.push_back(static_cast<int>(i) + 1);
  return found;
}

std::vector<int> binarySearch(const std::vector<std::string>& list, const std::string& str) {
  std::vector<int> found;
  long lo = 0, hi = static_cast<long>(list.size()) - 1;
  while (lo <= hi) {
    const long mid = (lo + hi) / 2;
    if (list[mid] == str) {
      for (long i = mid; i >= 0 && list[i] == str; i--) found.push_back(static_cast<int>(i) + 1);
      std::reverse(found.begin(), found.end());
      for (long i = mid + 1; i < static_cast<long>(list.size()) && list[i] == str; i++)
        found.push_back(static_cast<int>(i) + 1);
      break;
    }
    const std::string& e = list[mid];
    const size_t common = std::min(e.size(), str.size());
    const int cmp = e.compare(0, common, str, 0, common);
    if (cmp < 0 || (cmp == 0 && e.size() < str.size()))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return found;
}

void body(gate::Args& args) {
  if (args.nrhs != 2 && args.nrhs != 3) gate::failUsage(kUsage);
  if (args.nlhs > 1) gate::fail("There should be only one output.");
  if (!mxIsCell(args.in(IN_LIST))) gate::fail("The first input must be a cell string.");
  const std::string str = gate::text(args.in(IN_STR), "str", "The second input must be a string.");
  const std::vector<std::string> list =
      gate::textList(args.in(IN_LIST), "cellStr", "The first input must be a cell string.");
  bool binary = false;
  if (args.nrhs == 3) {
    const mxArray* m = args.in(IN_METHOD);
    binary = gate::isRealDouble(m) && mxGetNumberOfElements(m) > 0 && mxGetPr(m)[0] == 1.0;
  }

  const std::vector<int> found = binary ? binarySearch(list, str) : linearSearch(list, str);

  double* out = gate::outMatrix(args, OUT_INDEX, 1, found.size());
  std::copy(found.begin(), found.end(), out);
}

}  // namespace

GATE_MODULE(body)
