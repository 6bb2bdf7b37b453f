#include "mfccFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio.h"

const MFCCBAND mfccBandTable[mfccBandCount] = {
    {1, 3, 5},    {3, 5, 7},    {5, 7, 9},    {7, 9, 11},   {9, 11, 13},  {11, 13, 15}, {13, 15, 17},
    {15, 17, 19}, {17, 19, 21}, {19, 21, 23}, {23, 27, 31}, {27, 31, 35}, {31, 35, 40}, {35, 40, 46},
    {40, 46, 55}, {46, 55, 61}, {55, 61, 70}, {61, 70, 81}, {70, 81, 93}, {81, 93, 108}};

int mfccRows(const MFCCPARAM& mp) {
  const int dim = mp.cepsNum + mp.useEnergy;
  return mp.useDelta == 1 ? 2 * dim : dim;
}

void mfccFrameBlocking(const double* signal, int n, double* frames, int frameSize, int overlap) {
  cAudio audio;
  const int F = audio.getFrameNum(n, frameSize, overlap);
  const long long hop = frameSize - overlap;
  for (int j = 0; j < F; j++)
    for (int k = 0; k < frameSize; k++) {
      const long long at = j * hop + k - overlap;
      frames[static_cast<size_t>(j) * frameSize + k] = at >= 0 && at < n ? signal[at] : 0;
    }
}

void mfccLogEnergy(const double* frames, int frameSize, int F, double* energies) {
  for (int j = 0; j < F; j++) {
    const double* x = frames + static_cast<size_t>(j) * frameSize;
    double sum = 0;
    for (int k = 0; k < frameSize; k++) sum += x[k] * x[k];
    energies[j] = std::log10(sum / frameSize);
  }
}

void mfccHammingWindowing(double* windowed, const double* frames, int frameSize, int F) {
  std::vector<double> w(frameSize, 1.0);
  for (int k = 0; k < frameSize / 2; k++) w[k] = w[frameSize - 1 - k] = hammingWeight(k, frameSize);
  for (size_t i = 0; i < static_cast<size_t>(frameSize) * F; i++) windowed[i] = frames[i] * w[i % frameSize];
}

void mfccTriBandFilter(const double* magnitudes, int frameSize, int F, double* bands, int tbfNum) {
  for (int j = 0; j < F; j++) {
    const double* M = magnitudes + static_cast<size_t>(j) * frameSize - 1;  // M[1] is bin 0
    for (int b = 0; b < tbfNum; b++) {
      const int L = mfccBandTable[b].left, C = mfccBandTable[b].centre, R = mfccBandTable[b].right;
      double S = 0;
      for (int k = L; k <= C; k++) S += static_cast<double>(k - L) / (C - L) * M[k];
      for (int k = C + 1; k <= R; k++) S += (1 - static_cast<double>(k - C) / (R - C)) * M[k];
      bands[static_cast<size_t>(j) * tbfNum + b] = std::log(S * S);
    }
  }
}

std::vector<double> mfccCosines(int tbfNum, int cepsNum) {
  const double pi = 3.14159265358979323846;
  // The angles of m and m + 4 tbfNum differ by whole turns: the rows below
  // that period serve every m.
  const int rows = std::min(cepsNum + 1, 4 * tbfNum);
  std::vector<double> w(static_cast<size_t>(rows) * tbfNum);
  for (int m = 0; m < rows; m++)
    for (int i = 0; i < tbfNum; i++) w[static_cast<size_t>(m) * tbfNum + i] = std::cos(pi * m * (i + 0.5) / tbfNum);
  return w;
}

void mfccDct(const double* bands, int tbfNum, int F, double* cepstra, int cepsNum) {
  mfccDct(bands, tbfNum, F, cepstra, cepsNum, mfccCosines(tbfNum, cepsNum));
}

void mfccDct(const double* bands, int tbfNum, int F, double* cepstra, int cepsNum, const std::vector<double>& w) {
  const int period = 4 * tbfNum;
  for (int m = 1; m <= cepsNum; m++) {
    const double* wm = w.data() + static_cast<size_t>(m % period) * tbfNum;
    for (int j = 0; j < F; j++) {
      const double* e = bands + static_cast<size_t>(j) * tbfNum;
      double c = 0;
      for (int i = 0; i < tbfNum; i++) c += e[i] * wm[i];
      cepstra[static_cast<size_t>(j) * cepsNum + m - 1] = c;
    }
  }
}

void mfccDeltaAppend(const double* features, double* out, int dim, int F) {
  const size_t rows = 2 * static_cast<size_t>(dim);
  auto f = [&](int r, long long t) { return t >= 0 && t < F ? features[static_cast<size_t>(t) * dim + r] : 0.0; };
  for (int t = 0; t < F; t++)
    for (int r = 0; r < dim; r++) {
      out[t * rows + r] = f(r, t);
      out[t * rows + dim + r] = (f(r, t + 1) - f(r, t - 1) + 2 * (f(r, t + 2) - f(r, t - 2))) / 10;
    }
}

void mfccWave2featuresPlain(const double* y, int n, const MFCCPARAM& mp, double* out) {
  cAudio audio;
  const int frameSize = mp.frameSize;
  // 1. Pre-emphasis of a copy, as one sequence.
  std::vector<double> signal(y, y + n);
  double b[] = {1, -0.95}, a[] = {1};
  audio.filter(b, 2, a, 1, signal.data(), n);
  // 2. Frames, their log energies and the windowed frames.
  const int F = audio.getFrameNum(n, frameSize, mp.overlap);
  const size_t cells = static_cast<size_t>(frameSize) * F;
  std::vector<double> frames(cells), windowed(cells), magnitudes(cells), energies(F);
  mfccFrameBlocking(signal.data(), n, frames.data(), frameSize, mp.overlap);
  mfccLogEnergy(frames.data(), frameSize, F, energies.data());
  mfccHammingWindowing(windowed.data(), frames.data(), frameSize, F);
  // 3. Magnitudes of the frames windowed a second time, single precision.
  audio.absFft4frameMat(windowed.data(), frameSize, F, 1, magnitudes.data());
  for (double& m : magnitudes) m = static_cast<float>(m);
  // 4. Band values and cepstra.
  std::vector<double> bands(static_cast<size_t>(mp.tbfNum) * F), cepstra(static_cast<size_t>(mp.cepsNum) * F);
  mfccTriBandFilter(magnitudes.data(), frameSize, F, bands.data(), mp.tbfNum);
  mfccDct(bands.data(), mp.tbfNum, F, cepstra.data(), mp.cepsNum);
  // 5. Features: the cepstra, then the log energy.
  const int dim = mp.cepsNum + mp.useEnergy;
  std::vector<double> features(static_cast<size_t>(dim) * F);
  for (int j = 0; j < F; j++) {
    for (int m = 0; m < mp.cepsNum; m++)
      features[static_cast<size_t>(j) * dim + m] = cepstra[static_cast<size_t>(j) * mp.cepsNum + m];
    if (mp.useEnergy == 1) features[static_cast<size_t>(j) * dim + mp.cepsNum] = energies[j];
  }
  // 6. The output, with or without deltas.
  if (mp.useDelta == 1)
    mfccDeltaAppend(features.data(), out, dim, F);
  else
    std::copy(features.begin(), features.end(), out);
}

namespace {

// Samples of frames in one block: the transforms get many frames at once
// while the block's work stays within a few hundred kilobytes.
const int blockSamples = 1 << 14;

// Sample t of the pre-emphasised signal: the sums of cAudio::filter with
// b = {1, -0.95} and a = {1}, from 0 in increasing k.
inline double emphasised(const double* y, long long t) {
  double sum = 0;
  sum += 1.0 * y[t];
  if (t >= 1) sum += -0.95 * y[t - 1];
  return sum;
}

}  // namespace

void mfccWave2features(const double* y, int n, const MFCCPARAM& mp, double* out) {
  cAudio audio;
  const int frameSize = mp.frameSize, overlap = mp.overlap, tbfNum = mp.tbfNum, cepsNum = mp.cepsNum;
  const int F = audio.getFrameNum(n, frameSize, overlap);
  const int dim = cepsNum + mp.useEnergy;
  const size_t rows = static_cast<size_t>(mfccRows(mp));
  const long long hop = frameSize - overlap;
  const int block = std::max(1, std::min(F, blockSamples / frameSize));
  const size_t cells = static_cast<size_t>(frameSize) * block;
  std::vector<double> frames(cells), windowed(cells), magnitudes(cells), energies(block);
  std::vector<double> bands(static_cast<size_t>(tbfNum) * block), cepstra(static_cast<size_t>(cepsNum) * block);
  const std::vector<double> cosines = mfccCosines(tbfNum, cepsNum);
  // Feature r of frame t, 0 beyond both ends: from the rows already written.
  auto feature = [&](int r, long long t) { return t >= 0 && t < F ? out[static_cast<size_t>(t) * rows + r] : 0.0; };
  int deltaFrom = 0;  // the first frame whose deltas are still to be written
  auto deltasBefore = [&](int end) {
    for (; deltaFrom < end; deltaFrom++) {
      const int t = deltaFrom;
      for (int r = 0; r < dim; r++)
        out[t * rows + dim + r] =
            (feature(r, t + 1) - feature(r, t - 1) + 2 * (feature(r, t + 2) - feature(r, t - 2))) / 10;
    }
  };
  for (int first = 0; first < F; first += block) {
    const int count = std::min(block, F - first);
    // 1. The block's frames of the pre-emphasised signal, 0 outside it.
    for (int j = 0; j < count; j++) {
      double* frame = frames.data() + static_cast<size_t>(j) * frameSize;
      const long long start = (first + j) * hop - overlap;
      for (int k = 0; k < frameSize; k++) {
        const long long at = start + k;
        frame[k] = at >= 0 && at < n ? emphasised(y, at) : 0;
      }
    }
    // 2. Log energies, windowed frames, single-precision magnitudes.
    mfccLogEnergy(frames.data(), frameSize, count, energies.data());
    mfccHammingWindowing(windowed.data(), frames.data(), frameSize, count);
    audio.absFft4frameMat(windowed.data(), frameSize, count, 1, magnitudes.data());
    for (size_t i = 0; i < static_cast<size_t>(frameSize) * count; i++)
      magnitudes[i] = static_cast<float>(magnitudes[i]);
    // 3. Band values and cepstra.
    mfccTriBandFilter(magnitudes.data(), frameSize, count, bands.data(), tbfNum);
    mfccDct(bands.data(), tbfNum, count, cepstra.data(), cepsNum, cosines);
    // 4. The features straight into their columns of the output.
    for (int j = 0; j < count; j++) {
      double* column = out + static_cast<size_t>(first + j) * rows;
      std::copy(cepstra.data() + static_cast<size_t>(j) * cepsNum, cepstra.data() + static_cast<size_t>(j + 1) * cepsNum,
                column);
      if (mp.useEnergy == 1) column[cepsNum] = energies[j];
    }
    // 5. Deltas of the frames whose two neighbours on each side are written.
    if (mp.useDelta == 1) deltasBefore(first + count - 2);
  }
  if (mp.useDelta == 1) deltasBefore(F);
}
