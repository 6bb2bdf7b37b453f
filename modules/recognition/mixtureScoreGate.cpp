// [logProb, mixProb] = mixtureScoreGate(data, gmmParam): log likelihood of each
// data column under a Gaussian mixture given as a structure array (fields mu,
// sigma, w; one element per mixture), and each mixture's own density.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "gateKit.h"
#include "modelkit.h"

namespace {

enum { IN_DATA, IN_GMM, IN_COUNT };
enum { OUT_LOGPROB, OUT_MIXPROB };

const char* const kUsage =
    "%s requires 2 input arguments.\n"
    "Usage: logProb = %s(data, gmmParam)";

// One mixture as the caller gave it.
struct Mixture {
  const double* mu;
  const double* sigma;
  bool perDim;  // sigma holds one variance per dimension
  double w;
};

// Releases the model's arrays however the call ends.
struct ModelHolder {
  GMMPARAM model{};
  ~ModelHolder() { gmmFree(model); }
};

double* zeroDoubles(uint64_t n) {
  void* p = std::calloc(n > 0 ? n : 1, sizeof(double));
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<double*>(p);
}

void body(gate::Args& args) {
  // Check the arguments.
  if (args.nrhs < IN_COUNT) gate::failUsage(kUsage);
  const mxArray* dataArg = args.in(IN_DATA);
  int rows = 0, cols = 0;
  const double* data = gate::matrix(dataArg, "data", rows, cols);
  const uint64_t dim = rows, dataNum = cols;

  const mxArray* gmm = gate::structure(args.in(IN_GMM), "gmmParam");
  const uint64_t mixNum = mxGetNumberOfElements(gmm);  // every element, whatever the orientation
  gate::checkedProduct(mixNum, dim, "gmmParam (mixtures x dimensions)");
  gate::checkedProduct(mixNum, dataNum, "mixtures x data columns");

  std::vector<Mixture> mix(mixNum);
  for (uint64_t k = 0; k < mixNum; k++) {
    const mxArray* mu = gate::numericField(gmm, "mu", k);
    const mxArray* sigma = gate::numericField(gmm, "sigma", k);
    const mxArray* w = gate::numericField(gmm, "w", k);
    const std::string which = "gmmParam(" + std::to_string(k + 1) + ")";
    if (gate::count(mu) != dim)
      gate::fail(which + ".mu must hold " + std::to_string(dim) + " values (one per row of data).");
    const uint64_t s = gate::count(sigma);
    if (s != 1 && s != dim) {
      if (s == dim * dim) gate::fail("Full covariance matrix is not supported!");
      gate::fail("Unknown covariance type!");
    }
    mix[k] = Mixture{mxGetPr(mu), mxGetPr(sigma), s != 1, mxGetPr(w)[0]};
  }

  // Do the job.
  double* logProb = gate::outLongMatrix(args, OUT_LOGPROB, 1, dataNum);
  double* mixProb = gate::outLongMatrix(args, OUT_MIXPROB, mixNum, dataNum);  // nullptr when not wanted

  ModelHolder holder;
  GMMPARAM& model = holder.model;
  std::strcpy(model.comment, "Converted from MATLAB");
  std::strcpy(model.version, "0.0.0");
  std::strcpy(model.name, "This is the name of the GMM");
  model.dim = static_cast<int32_t>(dim);
  model.mixNum = static_cast<int32_t>(mixNum);
  model.mean = zeroDoubles(mixNum * dim);
  model.covariance = zeroDoubles(mixNum);
  model.weight = zeroDoubles(mixNum);
  model.gConst = zeroDoubles(mixNum);
  bool anyPerDim = false;
  for (uint64_t k = 0; k < mixNum; k++) {
    std::memcpy(model.mean + dim * k, mix[k].mu, dim * sizeof(double));
    model.covariance[k] = mix[k].sigma[0];
    model.weight[k] = mix[k].w;
    anyPerDim = anyPerDim || mix[k].perDim;
  }
  model.gmmType = mix[mixNum - 1].perDim ? 2 : 1;
  if (anyPerDim) {
    // Every mixture gets dim variances; a one-variance mixture repeats its own.
    model.diagVariance = zeroDoubles(mixNum * dim);
    for (uint64_t k = 0; k < mixNum; k++)
      for (uint64_t j = 0; j < dim; j++)
        model.diagVariance[dim * k + j] = mix[k].perDim ? mix[k].sigma[j] : mix[k].sigma[0];
  }

  gmmPrint(model);
  mexPrintf("Here0\n");
  gmmEval(data, model.dim, static_cast<int>(dataNum), model, logProb, mixProb);
  mexPrintf("Here1\n");
  gmmFree(model);
  mexPrintf("Here2\n");
  // Results are already in the outputs.
}

}  // namespace

GATE_MODULE(body)
