// Gateway side of the sparse data file modules: they print their usage and
// problem texts instead of raising them, and answer with 0 x 0 outputs.
#ifndef VOXKIT_SPARSEROWSGATE_H
#define VOXKIT_SPARSEROWSGATE_H

#include <memory>
#include <string>

#include "gateKit.h"

namespace sparseGate {

// Sparse matrices hand their column starts and row numbers over as int64_t.
static_assert(sizeof(mwIndex) == sizeof(int64_t) && static_cast<mwIndex>(-1) < 0,
              "mwIndex is a signed 64-bit integer");

inline void say(const std::string& text) { mexPrintf("%s", text.c_str()); }

// A host array owned until it is handed to the caller.
struct DestroyArray {
  void operator()(mxArray* a) const { mxDestroyArray(a); }
};
using HostArray = std::unique_ptr<mxArray, DestroyArray>;

// Every output slot an empty 0 x 0 double matrix.
inline void emptyOutputs(const gate::Args& args) {
  for (int slot = 0; slot < args.outSlots(); slot++)
    args.setOut(slot, mxCreateDoubleMatrix(0, 0, mxREAL));
}

// The file name of input slot; prints the refusal and gives false for
// anything but a character row of at most 255 characters.
inline bool fileName(const gate::Args& args, int slot, std::string& name) {
  if (gate::fileName(args.in(slot), name)) return true;
  say("Error: the file name must be a character row of at most 255 characters\n");
  return false;
}

}  // namespace sparseGate

#endif
