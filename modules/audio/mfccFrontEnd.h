// MFCC front end of cepstrumFeatureGate: pre-emphasis, frame blocking, log
// energy, Hamming window, magnitude spectra, a fixed triangular band filter
// bank, cosine transform and deltas. Frames are stored one per column.
#ifndef VOXKIT_MFCCFRONTEND_H
#define VOXKIT_MFCCFRONTEND_H

#include <vector>

// One triangular band: 1-based positions in a frame's column of magnitudes
// (position 1 is FFT bin 0), the same for every sample rate and frame size.
struct MFCCBAND {
  int left, centre, right;
};
const int mfccBandCount = 20;
extern const MFCCBAND mfccBandTable[mfccBandCount];

// The six fields of the mp structure.
struct MFCCPARAM {
  int frameSize;  // a power of two, at least the right edge of the last band used
  int overlap;    // 0 .. frameSize - 1
  int tbfNum;     // bands used: 1 .. mfccBandCount
  int cepsNum;    // coefficients c1 .. c_cepsNum: 0 or more (also above tbfNum)
  int useEnergy;  // 1: the log energy as the last feature row
  int useDelta;   // 1: delta rows after the features
};

// Rows of the output: (cepsNum + useEnergy), doubled with deltas.
int mfccRows(const MFCCPARAM& mp);

// frames (frameSize x F, F = cAudio::getFrameNum): frame j, place k holds
// signal[j*hop + k - overlap], 0 outside the signal.
void mfccFrameBlocking(const double* signal, int n, double* frames, int frameSize, int overlap);
// log10 of each frame's mean square; -Inf for a frame of zeros.
void mfccLogEnergy(const double* frames, int frameSize, int F, double* energies);
// Each frame times the Hamming window, computed for the first half and mirrored.
void mfccHammingWindowing(double* windowed, const double* frames, int frameSize, int F);
// Natural log of the square of each band's triangle-weighted magnitude sum.
void mfccTriBandFilter(const double* magnitudes, int frameSize, int F, double* bands, int tbfNum);
// The cosines of mfccDct: row r (r = 0 .. min(cepsNum + 1, 4 tbfNum) - 1)
// holds cos(pi r (i + 0.5) / tbfNum), i = 0 .. tbfNum - 1; they repeat with
// period 4 tbfNum in r.
std::vector<double> mfccCosines(int tbfNum, int cepsNum);
// c_m = sum_j bands_j cos(pi m (j + 0.5) / tbfNum), m = 1 .. cepsNum.
void mfccDct(const double* bands, int tbfNum, int F, double* cepstra, int cepsNum);
// The same with the cosines of mfccCosines(tbfNum, cepsNum).
void mfccDct(const double* bands, int tbfNum, int F, double* cepstra, int cepsNum, const std::vector<double>& cosines);
// out (2 dim x F): the features, then their deltas
// (f[t+1] - f[t-1] + 2 (f[t+2] - f[t-2])) / 10 with 0 beyond both ends.
void mfccDeltaAppend(const double* features, double* out, int dim, int F);

// The whole front end over y (n samples): out receives mfccRows(mp) x F
// values, F = cAudio::getFrameNum(n, frameSize, overlap). mp must be checked.
// A block of frames at a time: beside out it holds a few frames' work.
void mfccWave2features(const double* y, int n, const MFCCPARAM& mp, double* out);
// The same values with every step over all frames at once (each step's
// result for the whole signal held until the next step).
void mfccWave2featuresPlain(const double* y, int n, const MFCCPARAM& mp, double* out);

#endif
