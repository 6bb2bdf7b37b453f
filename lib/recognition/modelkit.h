// modelkit: Gaussian densities, Gaussian-mixture evaluation, the mixture-model
// and speaker-feature text files, and k-means vector quantisation.
//
// Data sets are one double array of dataNum vectors of dim values each,
// vector after vector (a host matrix with one vector per column).
#ifndef VOXKIT_MODELKIT_H
#define VOXKIT_MODELKIT_H

#include <cstdint>

// ---------------------------------------------------------------------------
// Densities and mixtures
// ---------------------------------------------------------------------------

// Gaussian mixture model. The arrays are separate malloc blocks owned by the
// record and released by gmmFree.
struct GMMPARAM {
  char fileName[100];
  char comment[100];
  char version[100];
  int32_t gmmType;  // 1 one variance per mixture, 2 diagonal, 3 full
  char name[100];
  int32_t dim;
  int32_t mixNum;
  double* mean;        // mixNum x dim, mixture after mixture
  double* covariance;  // mixNum: one variance per mixture
  double* weight;      // mixNum
  double* gConst;      // mixNum, as stored in the model file
  // mixNum x dim per-dimension variances, mixture after mixture, or nullptr.
  // When set, gmmEval uses these instead of covariance. The model file does
  // not hold them.
  double* diagVariance;
};

// Density with one variance shared by all dimensions.
double gaussian01(const double* x, int dim, const double* mean, const double* variance);
// Density with a diagonal covariance (dim variances).
double gaussian02(const double* x, int dim, const double* mean, const double* variances);
// Log densities; a gConst of exactly 0.0 means "compute the constant".
double gaussian01Log(const double* x, int dim, const double* mean, const double* variance,
                     double gConst);
double gaussian02Log(const double* x, int dim, const double* mean, const double* variances,
                     double gConst);
// ln(sum of exp(values)); -Inf for n <= 0.
double mixLogSum(const double* values, int n);
// logProb[i]: log likelihood of vector i under the mixture; mixProb[k + mixNum*i]:
// density of vector i under mixture k, without its weight (mixProb may be
// nullptr when the densities are not wanted).
void gmmEval(const double* data, int dim, int dataNum, const GMMPARAM& model,
             double* logProb, double* mixProb);
// Frees the arrays and clears the pointers (a second call does nothing).
void gmmFree(GMMPARAM& model);

// ---------------------------------------------------------------------------
// Model and speaker-feature text files
// ---------------------------------------------------------------------------

enum {
  MAX_SENTENCE_NUM_PER_PERSON = 100,
  MAX_MFCC_SIZE = 10000,
};

struct SENTENCEMFCC {
  int32_t frameNum;
  float mfcc[MAX_MFCC_SIZE];  // frameNum x feaDim, frame after frame
  int32_t reserved;
};

// A speaker's MFCC features (about 4 MB; provided by the caller).
struct SPEAKERMFCC {
  char fileName[100];
  char comment[100];
  char version[100];
  char personName[100];
  int32_t feaDim;
  int32_t sentenceNum;
  SENTENCEMFCC sentence[MAX_SENTENCE_NUM_PER_PERSON];
};

// Reads a tagged model file. Any fault prints what was found and ends through
// myExit, with the file closed and nothing left allocated.
void gmmRead(const char* path, GMMPARAM& model);
// Prints the model in the layout gmmRead reads.
void gmmPrint(const GMMPARAM& model);
// Prints a rows x cols column-major matrix row by row.
void printArray(const double* values, int rows, int cols);
// Reads a tagged speaker feature file; faults end as for gmmRead.
void speakerMfccRead(const char* path, SPEAKERMFCC& record);

// ---------------------------------------------------------------------------
// k-means vector quantisation
// ---------------------------------------------------------------------------

double squaredDistance(const double* a, const double* b, int dim);
// out[v * centerNum + k] = squaredDistance(vector v, centre k, dim) bit for
// bit, for the vecNum vectors at vec (vector after vector) and the centres
// stored dimension by dimension: element j of centre k at
// centerByDim[j * centerNum + k]. SIMD across the centres (runtime dispatch).
void centerDistances(const double* vec, int vecNum, int dim, const double* centerByDim,
                     int centerNum, double* out);
// Index of the first smallest value; minValue receives it.
int findVecMin(const double* values, int n, double* minValue);
// The first centerNum data vectors become the centres.
void initVqCenter(const double* data, int dim, int dataNum, double* center, int centerNum);
// One pass: assigns every vector to its nearest centre, moves each centre
// with members to their mean (a centre without members stays where it was)
// and returns the distortion before the move. work is not needed (kept for
// the callers).
double updateVqCenter(const double* data, int dim, int dataNum, double* center, int centerNum,
                      int* member, double* work, int* count);
// Passes until the relative change of the distortion falls below the double
// epsilon or maxIter passes are done; returns the number of passes.
int vqKmeans(const double* data, int dim, int dataNum, double* center, int centerNum,
             int* member, double* work, int* count, double* distortion, int maxIter,
             int printOpt);

#endif
