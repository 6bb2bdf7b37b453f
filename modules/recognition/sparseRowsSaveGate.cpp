// sparseRowsSaveGate('filename', label_vector, instance_matrix): writes a
// label column and a sparse matrix with one instance per row as a sparse
// labelled data file. Problems are printed; every check runs before the
// file is opened.
#include <string>

#include "sparseRows.h"
#include "sparseRowsGate.h"

namespace {

enum { IN_FILENAME, IN_LABELS, IN_INSTANCES, IN_COUNT };

const char* const usageText = "Usage: %s('filename', label_vector, instance_matrix);\n";

// The host's transpose gives one column per instance; the labels hold one
// element per instance, whatever their shape.
void sparseRowsSaveGate(const std::string& name, const mxArray* labels, const mxArray* instances) {
  const sparseGate::HostArray columns(gate::callHost("transpose", instances));
  if (!columns) return sparseGate::say("Error: cannot transpose instance matrix\n");
  const size_t count = mxGetN(columns.get());
  if (gate::count(labels) != count)
    return sparseGate::say("Length of label vector does not match # of instances.\n");
  const std::string problem = writeSparseRows(name.c_str(), mxGetPr(labels), count, mxGetJc(columns.get()),
                                              mxGetIr(columns.get()), mxGetPr(columns.get()));
  if (!problem.empty()) sparseGate::say(problem);
}

void body(gate::Args& args) {
  if (args.nlhs > 0) {
    sparseGate::say(gate::usage(usageText));
    return sparseGate::emptyOutputs(args);
  }
  if (args.nrhs != IN_COUNT) return sparseGate::say(gate::usage(usageText));
  const mxArray* labels = args.in(IN_LABELS);
  const mxArray* instances = args.in(IN_INSTANCES);
  if (!mxIsDouble(labels) || !mxIsDouble(instances))
    return sparseGate::say("Error: label vector and instance matrix must be double\n");
  if (mxIsComplex(labels) || mxIsComplex(instances))
    return sparseGate::say("Error: label vector and instance matrix must be real\n");
  if (mxIsSparse(labels)) return sparseGate::say("Error: label vector must be full\n");
  std::string name;
  if (!sparseGate::fileName(args, IN_FILENAME, name)) return;
  if (!mxIsSparse(instances)) return sparseGate::say("Instance_matrix must be sparse\n");

  sparseRowsSaveGate(name, labels, instances);
}

}  // namespace

GATE_MODULE(body)
