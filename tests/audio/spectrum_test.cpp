// Magnitude spectra: worked cases, a direct DFT as reference, the bits of the
// one-frame-at-a-time loop on every SIMD target, and the lengths the
// routines refuse.
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "audio.h"
#include "audioTestUtil.h"
#include "plainFft.h"
#include "sameBits.h"
#include "simdTargets.h"
#include "spectrumkernels.h"

namespace {

// |DFT| over N points of x (zero beyond its end), in long double.
std::vector<double> dftMagnitude(const std::vector<double>& x, int N) {
  std::vector<double> mag(N);
  for (int k = 0; k < N; k++) {
    std::complex<long double> sum = 0;
    for (size_t t = 0; t < x.size(); t++)
      sum += (long double)x[t] * std::polar(1.0L, -2.0L * (long double)M_PI * (long double)((t * k) % N) / N);
    mag[k] = (double)std::abs(sum);
  }
  return mag;
}

std::vector<double> randomWave(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-30000, 30000);
  std::vector<double> x(n);
  for (double& v : x) v = u(gen);
  return x;
}

// The frame-matrix spectrum one column at a time with the plain transform.
std::vector<double> plainFrameMagnitudes(const std::vector<double>& frames, int M, int N, int useHammingWin) {
  std::vector<float> real(M), imag(M), w(M);
  for (int i = 0; i < M; i++) w[i] = (float)hammingWeight(i, M);
  std::vector<double> out((size_t)M * N);
  for (int k = 0; k < N; k++) {
    for (int i = 0; i < M; i++) {
      real[i] = (float)frames[(size_t)k * M + i];
      imag[i] = 0;
      if (useHammingWin != 0) real[i] *= w[i];
    }
    plainFftComplex(real.data(), imag.data(), M);
    for (int i = 0; i < M; i++) {
      const double re = real[i], im = imag[i];
      out[(size_t)k * M + i] = std::sqrt(re * re + im * im);
    }
  }
  return out;
}

// The spectrogram one frame at a time with the plain transform.
std::vector<double> plainSpectrogram(const std::vector<double>& wave, int frameSize, int hop, int padded,
                                     int useHammingWin, int frames) {
  const size_t rows = (size_t)padded / 2 + 1;
  std::vector<double> out(rows * frames);
  for (int k = 0; k < frames; k++) {
    std::vector<double> real(padded, 0.0), imag(padded, 0.0);
    for (int i = 0; i < frameSize; i++) {
      real[i] = wave[(size_t)k * hop + i];
      if (useHammingWin != 0) real[i] *= hammingWeight(i, frameSize);
    }
    plainFftComplex(real.data(), imag.data(), padded);
    for (size_t i = 0; i < rows; i++) out[k * rows + i] = std::sqrt(real[i] * real[i] + imag[i] * imag[i]);
  }
  return out;
}

}  // namespace

TEST(Spectrogram, BitsOfThePlainLoopOnEverySimdTarget) {
  // padded lengths on lanes and past them (one frame at a time), frames
  // shorter than a vector and not a whole number of vectors, frame counts
  // around the lane counts, and Inf and NaN in some frames
  struct Case {
    int frameSize, overlap, padded, frames;
  };
  std::vector<Case> cases = {{1, 0, 2, 3}, {3, 1, 4, 9}, {5, 2, 8, 17}, {16, 8, 16, 8}, {100, 40, 128, 6},
                             {256, 128, 256, 33}, {37, 0, 512, 5}};
  for (int padded = 1024; padded <= 4 * spectrumkernels::kLaneSpectrogramMax; padded *= 2)
    cases.push_back({256, 128, padded, padded <= spectrumkernels::kLaneSpectrogramMax ? 9 : 3});
  forEachSimdTarget([&](const std::string& target) {
    for (const Case& c : cases) {
      const int hop = c.frameSize - c.overlap, len = (c.frames - 1) * hop + c.frameSize;
      std::vector<double> wave = randomWave(len, c.padded + c.frames);
      if (c.frames > 4) {
        wave[2 * hop] = std::numeric_limits<double>::infinity();
        wave[4 * hop + c.frameSize - 1] = std::numeric_limits<double>::quiet_NaN();
      }
      cAudio a;
      ASSERT_EQ(a.getFrameNum2(len, c.frameSize, c.overlap), c.frames);
      for (int win : {0, 1}) {
        std::vector<double> got((size_t)(c.padded / 2 + 1) * c.frames, -1.0);
        a.absSpectrogram(wave.data(), len, c.frameSize, c.overlap, c.padded, win, got.data());
        const size_t at = firstDifference(got, plainSpectrogram(wave, c.frameSize, hop, c.padded, win, c.frames));
        ASSERT_EQ(at, got.size()) << target << ": frame " << c.frameSize << " padded to " << c.padded << ", "
                                  << c.frames << " frames, window " << win << ", value " << at;
      }
    }
  });
}

TEST(Spectrogram, FramesAgainstDirectDft) {
  // frames of 100 samples, hop 60, padded to 128, with and without window
  const int len = 400, frameSize = 100, overlap = 40, padded = 128, rows = padded / 2 + 1;
  std::vector<double> wave = randomWave(len, 3);
  cAudio a;
  const int frames = a.getFrameNum2(len, frameSize, overlap);
  ASSERT_EQ(frames, 6);
  for (int win : {0, 1, 2}) {
    std::vector<double> out((size_t)rows * frames, -1.0);
    a.absSpectrogram(wave.data(), len, frameSize, overlap, padded, win, out.data());
    for (int k = 0; k < frames; k++) {
      std::vector<double> frame(wave.begin() + k * 60, wave.begin() + k * 60 + frameSize);
      if (win)
        for (int i = 0; i < frameSize; i++) frame[i] *= 0.54 - 0.46 * std::cos(2 * M_PI * i / (frameSize - 1));
      std::vector<double> want = dftMagnitude(frame, padded);
      double peak = 0;
      for (int i = 0; i < rows; i++) peak = std::max(peak, want[i]);
      for (int i = 0; i < rows; i++)
        EXPECT_NEAR(out[(size_t)k * rows + i], want[i], 1e-12 * peak) << "window " << win << " frame " << k;
    }
  }
}

TEST(Spectrogram, WorkedCases) {
  cAudio a;
  // 512 samples, frames of 256 without overlap, padded to 512: 2 x 257.
  // The second frame is constant: 256 * 3 in bin 0, and the even bins of a
  // rectangle padded to twice its length are 0.
  std::vector<double> wave = randomWave(512, 5);
  for (int i = 256; i < 512; i++) wave[i] = 3;
  std::vector<double> out(257 * 2, -1.0);
  a.absSpectrogram(wave.data(), 512, 256, 0, 512, 0, out.data());
  EXPECT_NEAR(out[257], 768, 1e-9);
  for (int i = 2; i <= 256; i += 2) EXPECT_NEAR(out[257 + i], 0, 1e-9) << i;
  EXPECT_GT(out[257 + 1], 100);
  // frameSize equal to paddedSize: the constant frame is all in bin 0
  std::vector<double> once(129, -1.0);
  a.absSpectrogram(wave.data() + 256, 256, 256, 0, 256, 0, once.data());
  EXPECT_NEAR(once[0], 768, 1e-9);
  for (int i = 1; i <= 128; i++) EXPECT_NEAR(once[i], 0, 1e-9) << i;
  // a one-sample Hamming window weighs 0.08
  EXPECT_EQ(hammingWeight(0, 1), 0.08);
  std::vector<double> one = {10}, two(2, -1.0);
  a.absSpectrogram(one.data(), 1, 1, 0, 2, 1, two.data());
  EXPECT_NEAR(two[0], 0.8, 1e-15);
  EXPECT_NEAR(two[1], 0.8, 1e-15);
}

TEST(FrameMatrixSpectrum, SinglePrecisionAllBins) {
  const int M = 64, N = 3;
  std::vector<double> frames = randomWave(M * N, 9), out(M * N, -1.0);
  cAudio a;
  a.absFft4frameMat(frames.data(), M, N, 1, out.data());
  for (int k = 0; k < N; k++) {
    std::vector<double> frame(frames.begin() + k * M, frames.begin() + (k + 1) * M);
    for (int i = 0; i < M; i++) frame[i] *= 0.54 - 0.46 * std::cos(2 * M_PI * i / (M - 1));
    std::vector<double> want = dftMagnitude(frame, M);
    double peak = *std::max_element(want.begin(), want.end());
    for (int i = 0; i < M; i++) {
      EXPECT_NEAR(out[k * M + i], want[i], 1e-5 * peak) << "frame " << k << " bin " << i;
      if (i > 0) {
        EXPECT_NEAR(out[k * M + i], out[k * M + M - i], 1e-6 * peak) << "real frames are symmetric";
      }
    }
  }
}

TEST(FrameMatrixSpectrum, BitsOfThePlainLoopOnEverySimdTarget) {
  // every frame length transformed on lanes, frame counts around the lane
  // counts (short last batch), and one length past the lanes
  const int counts[] = {1, 3, 4, 5, 8, 15, 16, 17, 33};
  std::vector<int> lengths;
  for (int M = 2; M <= spectrumkernels::kLaneFftMax; M *= 2) lengths.push_back(M);
  std::mt19937 gen(21);
  std::uniform_real_distribution<double> u(-32768, 32767);
  forEachSimdTarget([&](const std::string& target) {
    for (int M : lengths)
      for (int N : counts) {
        if ((size_t)M * N > (1u << 18) && N != 1) continue;
        std::vector<double> frames((size_t)M * N);
        for (double& v : frames) v = std::nearbyint(u(gen)) + (N % 2 ? 0.0 : u(gen) / 65536);
        for (int win : {0, 1}) {
          std::vector<double> got((size_t)M * N, -1.0);
          cAudio().absFft4frameMat(frames.data(), M, N, win, got.data());
          const size_t at = firstDifference(got, plainFrameMagnitudes(frames, M, N, win));
          ASSERT_EQ(at, got.size()) << target << ": " << M << " x " << N << " window " << win << ", value " << at;
        }
      }
  });
  // frames longer than the lanes take, one at a time, on every target
  const int M = 2 * spectrumkernels::kLaneFftMax, N = 3;
  std::vector<double> frames((size_t)M * N);
  for (double& v : frames) v = u(gen);
  const std::vector<double> want = plainFrameMagnitudes(frames, M, N, 1);
  forEachSimdTarget([&](const std::string& target) {
    std::vector<double> got((size_t)M * N);
    cAudio().absFft4frameMat(frames.data(), M, N, 1, got.data());
    const size_t at = firstDifference(got, want);
    EXPECT_EQ(at, got.size()) << target << ": long frames, value " << at;
  });
}

TEST(FrameMatrixSpectrum, SpecialValuesStayInTheirFrame) {
  // Inf, NaN, float overflow and zeros in some frames of a batch: the other
  // lanes are untouched, and each frame gets what the plain loop gives it
  const int M = 64, N = 20;
  std::vector<double> frames((size_t)M * N);
  std::mt19937 gen(4);
  std::uniform_real_distribution<double> u(-1000, 1000);
  for (double& v : frames) v = u(gen);
  frames[3 * M + 5] = std::numeric_limits<double>::infinity();
  frames[7 * M + 0] = std::numeric_limits<double>::quiet_NaN();
  frames[11 * M + 9] = 1e39;  // beyond float
  std::fill(frames.begin() + 12 * M, frames.begin() + 13 * M, 0.0);
  forEachSimdTarget([&](const std::string& target) {
    std::vector<double> got((size_t)M * N);
    cAudio().absFft4frameMat(frames.data(), M, N, 1, got.data());
    const std::vector<double> want = plainFrameMagnitudes(frames, M, N, 1);
    const size_t at = firstDifference(got, want);
    EXPECT_EQ(at, got.size()) << target << ": value " << at;
    for (int k : {2, 4, 6, 8, 10, 13})
      for (int i = 0; i < M; i++) ASSERT_TRUE(std::isfinite(got[(size_t)k * M + i])) << target << " frame " << k;
  });
}

TEST(Spectra, RefusedLengths) {
  cAudio a;
  std::vector<double> wave(1024, 1.0), out(1024 * 8, 0.0);
  EXPECT_EQ(fatalMessage([&] { a.absSpectrogram(wave.data(), 1024, 256, 0, 128, 1, out.data()); }),
            "Error: frameSize is larger than paddedSize (line 1618 of file lib/audio/audio)");
  for (int padded : {384, 100, 3})
    EXPECT_NE(fatalMessage([&] { a.absSpectrogram(wave.data(), 1024, 1, 0, padded, 1, out.data()); })
                  .find("must be a power of two"),
              std::string::npos)
        << padded;
  for (int size : {1, 6, 100})
    EXPECT_NE(fatalMessage([&] { a.absFft4frameMat(wave.data(), size, 2, 0, out.data()); }).find("power of two"),
              std::string::npos)
        << size;
  EXPECT_TRUE(isFftLength(2));
  EXPECT_TRUE(isFftLength(1 << 30));
  EXPECT_FALSE(isFftLength(1LL << 31));
  EXPECT_FALSE(isFftLength(1));
}
