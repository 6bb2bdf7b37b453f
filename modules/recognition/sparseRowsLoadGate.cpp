// [label_vector, instance_matrix] = sparseRowsLoadGate('filename'): a sparse
// labelled data file as a label column and a sparse matrix with one instance
// per row. Problems, running out of memory included, are printed and give
// 0 x 0 outputs.
#include <cstdio>
#include <memory>
#include <new>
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
// element count; one column per line until the host transposes it. Returns
// "" or the problem.
std::string read_problem(const gate::Args& args, const std::string& name) {
  std::string problem;
  std::unique_ptr<FILE, CloseFile> file(openSparseRows(name.c_str(), problem));
  if (!file) return problem;
  // A read error (a failing disk) is no end of file.
  auto readError = [&](std::string found) {
    if (found.empty() && std::ferror(file.get())) found = "can't read input file " + name + "\n";
    return found;
  };
  LineReader in(file.get());
  SparseRowsShape shape;
  problem = readError(countSparseRows(in, shape));
  if (!problem.empty()) return problem;
  if (shape.featureCount() > maxSparseColumns)
    return "Error: index " + std::to_string(shape.maxIndex) + " is too large: at most " +
           std::to_string(maxSparseColumns) + " columns\n";
  std::rewind(file.get());
  sparseGate::HostArray labels(mxCreateDoubleMatrix(shape.lineCount, 1, mxREAL));
  sparseGate::HostArray columns(
      mxCreateSparse(shape.featureCount(), shape.lineCount, shape.pairCount, mxREAL));
  problem = readError(fillSparseRows(in, shape, mxGetPr(labels.get()), mxGetJc(columns.get()),
                                     mxGetIr(columns.get()), mxGetPr(columns.get())));
  if (!problem.empty()) return problem;
  file.reset();
  sparseGate::HostArray instances(gate::callHost("transpose", columns.get()));
  if (!instances) return "Error: cannot transpose problem\n";
  args.setOut(OUT_LABELS, labels.release());
  args.setOut(OUT_INSTANCES, instances.release());
  return "";
}

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT || args.nlhs != OUT_COUNT) {
    sparseGate::say(gate::usage(usageText));
    return sparseGate::emptyOutputs(args);
  }
  std::string name;
  if (!sparseGate::fileName(args, IN_FILENAME, name)) return sparseGate::emptyOutputs(args);

  std::string problem;
  try {
    problem = read_problem(args, name);
  } catch (const std::bad_alloc&) {
    problem = "Error: out of memory\n";
  }
  if (!problem.empty()) {
    sparseGate::say(problem);
    sparseGate::emptyOutputs(args);
  }
}

}  // namespace

GATE_MODULE(body)
