// index = textListLookupGate(cellStr, str [, method]): 1-based positions of
// str in a cell array of strings, by linear (0) or binary (1) search.
#include <string>
#include <vector>

#include "gateKit.h"
#include "utility.h"

namespace {

enum { IN_LIST, IN_STR, IN_METHOD };
enum { OUT_INDEX };

const char* const kUsage =
    "Wrong usage!\nUsage 1: index = %s(cellStr, str)\nUsage 2: index = %s(cellStr, str, method)\n"
    "\tmethod = 0 for linear search (default)\n"
    "\tmethod = 1 for binary search (in which the cellStr should be SORTED first)";

// 0-based positions of every element equal to str. The binary search finds
// one of them in a sorted list; its equal neighbours join it.
std::vector<int> positions(const std::vector<std::string>& list, const std::string& str, bool binary) {
  std::vector<int> found;
  if (!binary) {
    strVecLinSearch(list, str, found, 3);
    return found;
  }
  strVecBinSearch(list, str, found, 0);
  if (found.empty()) return found;
  int first = found[0], last = found[0];
  while (first > 0 && list[first - 1] == str) first--;
  while (last + 1 < static_cast<int>(list.size()) && list[last + 1] == str) last++;
  found.clear();
  for (int i = first; i <= last; i++) found.push_back(i);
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

  const std::vector<int> found = positions(list, str, binary);

  double* out = gate::outMatrix(args, OUT_INDEX, 1, found.size());
  for (size_t k = 0; k < found.size(); k++) out[k] = found[k] + 1.0;
}

}  // namespace

GATE_MODULE(body)
