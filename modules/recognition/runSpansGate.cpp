// spans = runSpansGate(input): the runs of values > 0 as a 1 x runCount
// structure array with 1-based begin, end and duration.
#include <cstdlib>
#include <memory>

#include "gateKit.h"
#include "utility.h"

namespace {

// Checks the single input, lets segmentFind collect the runs, then copies each run into one
// element of a host structure array, turning 0-based positions into 1-based ones.
enum { IN_INPUT, IN_COUNT };
enum { OUT_SPANS };
// These values serve as field numbers, so their order must match that of names in body.
enum { FIELD_BEGIN, FIELD_END, FIELD_DURATION, FIELD_COUNT };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::fail(gate::moduleName() + " requires one input arguments.");
  size_t n = 0;
  const double* data = gate::array(args.in(IN_INPUT), "the input", n, 0);
  gate::checkedProduct(n, 1, "the input");

  int count = 0;
  // The run array is released with std::free, not delete, when body returns.
  std::unique_ptr<SEGMENT, void (*)(void*)> runs(
      segmentFind(data, static_cast<int>(n), &count), std::free);

  const char* names[FIELD_COUNT] = {"begin", "end", "duration"};
  // Without runs, count is 0: the result is a 1 x 0 structure array and the loop is skipped.
  const mwSize dims[2] = {1, static_cast<mwSize>(count)};
  mxArray* spans = mxCreateStructArray(2, dims, FIELD_COUNT, names);
  for (int k = 0; k < count; k++) {
    const SEGMENT& run = runs.get()[k];
    // A run at 0-based positions 2 to 4 gets begin 3 and end 5; duration is a length, so it is not
    // shifted.
    mxSetFieldByNumber(spans, k, FIELD_BEGIN, mxCreateDoubleScalar(run.begin + 1));
    mxSetFieldByNumber(spans, k, FIELD_END, mxCreateDoubleScalar(run.end + 1));
    mxSetFieldByNumber(spans, k, FIELD_DURATION, mxCreateDoubleScalar(run.duration));
  }
  args.setOut(OUT_SPANS, spans);
}

}  // namespace

GATE_MODULE(body)
