// The recursive least-squares update as the row-pointer matrix steps, one
// call per row, and the fit over a Vandermonde matrix of std::pow: the
// routines regression.cpp had before its fixed-size update, kept with an
// estimate of their own as the bit-for-bit oracle of adaptiveSolverBulk and
// polyfit.
#ifndef VOXKIT_PLAINREGRESSION_H
#define VOXKIT_PLAINREGRESSION_H

namespace plain {
double adaptiveSolverStep(const double* a, int n, const double* b, int len, double lambda, double* Pout);
void adaptiveSolverBulk(const double* A, int rows, int cols, const double* B, int bCols, double lambda,
                        double* X);
void polyfit(const double* x, int n, const double* y, int order, double* coef);
// Drops the estimate.
void adaptiveSolverReset();
}  // namespace plain

#endif
