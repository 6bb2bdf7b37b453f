// [label_vector, instance_matrix] = sparseRowsLoadGate('filename'): a sparse
// labelled data file as a label column and a sparse matrix with one instance
// per row. Problems are printed and give 0 x 0 outputs.
#include <cstdio>
#include <memory>
#include <string>

#include "sparseRows.h"
#include "sparseRowsGate.h"

namespace {

enum { IN_FILENAME, IN_COUNT };
enum { OUT_LABELS, OUT_INSTANCES, OUT_COUNT };

const char* const usageText = "Usage: [label_vector, instance_matrix] = %s('filename');\n";

struct CloseFile {
  void operator()(FILE* f) const { std::fclose(f); }
};

// Two passes over the file, so that the matrix is made once with its exact
// element count; one column per line until the host transposes it.
void read_problem(const gate::Args& args, const std::string& name) {
  std::unique_ptr<FILE, CloseFile> file(std::fopen(name.c_str(), "r"));
  if (!file) {
    sparseGate::say("can't open input file " + name + "\n");
    return sparseGate::emptyOutputs(args);
  }
  // A read error (a folder, a failing disk) is no end of file.
  auto readError = [&](std::string problem) {
    if (problem.empty() && std::ferror(file.get())) problem = "can't read input file " + name + "\n";
    return problem;
  };
  LineReader in(file.get());
  SparseRowsShape shape;
  std::string problem = readError(countSparseRows(in, shape));
  if (!problem.empty()) {
    sparseGate::say(problem);
    return sparseGate::emptyOutputs(args);
  }
  std::rewind(file.get());
  mxArray* labels = mxCreateDoubleMatrix(shape.lineCount, 1, mxREAL);
  mxArray* columns = mxCreateSparse(shape.featureCount(), shape.lineCount, shape.pairCount, mxREAL);
  problem = readError(fillSparseRows(in, shape, mxGetPr(labels), mxGetJc(columns),
                                     mxGetIr(columns), mxGetPr(columns)));
  file.reset();
  mxArray* instances = problem.empty() ? gate::callHost("transpose", columns) : nullptr;
  mxDestroyArray(columns);
  if (instances == nullptr) {
    mxDestroyArray(labels);
    sparseGate::say(problem.empty() ? "Error: cannot transpose problem\n" : problem);
    return sparseGate::emptyOutputs(args);
  }
  args.setOut(OUT_LABELS, labels);
  args.setOut(OUT_INSTANCES, instances);
}

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT || args.nlhs != OUT_COUNT) {
    sparseGate::say(gate::usage(usageText));
    return sparseGate::emptyOutputs(args);
  }
  std::string name;
  if (!sparseGate::fileName(args, IN_FILENAME, name)) return sparseGate::emptyOutputs(args);

  read_problem(args, name);
}

}  // namespace

GATE_MODULE(body)
