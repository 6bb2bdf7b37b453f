// Complex FFT: worked cases, padding, agreement with Octave's fft and a
// direct DFT, and the bits of the plain stage-by-stage transform at every
// length on every SIMD target.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "hostStub.h"
#include "octaveOracle.h"
#include "plainFft.h"
#include "simdTargets.h"
#include "utility.h"

namespace {

const double PI = 3.14159265358979323846;

// Direct DFT in long double of re + i im over N points (the rest zero).
std::vector<std::complex<long double>> directDft(const std::vector<double>& re, const std::vector<double>& im, int N) {
  std::vector<std::complex<long double>> X(N);
  for (int k = 0; k < N; k++)
    for (size_t t = 0; t < re.size(); t++) {
      long double angle = -2.0L * PI * static_cast<long double>((t * k) % N) / N;
      X[k] += std::complex<long double>(re[t], im[t]) * std::polar(1.0L, angle);
    }
  return X;
}

template <class T>
struct Signal {
  std::vector<T> re, im;
};

// Random signal of n values with room for the padded length.
template <class T>
Signal<T> randomSignal(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1000, 1000);
  int N = 2;
  while (N < n) N *= 2;
  Signal<T> s{std::vector<T>(N, T(99)), std::vector<T>(N, T(-99))};  // padding must be overwritten
  for (int t = 0; t < n; t++) {
    s.re[t] = static_cast<T>(u(gen));
    s.im[t] = static_cast<T>(u(gen));
  }
  return s;
}

struct WorkedCase {
  int n;
  std::vector<double> re, im;      // input
  std::vector<double> Xre, Xim;    // expected output
  std::string message;             // what is printed
  const char* why;
};

TEST(FftComplex, WorkedCases) {
  std::vector<double> cosine(8), sine(8);
  for (int t = 0; t < 8; t++) {
    cosine[t] = std::cos(2 * PI * t / 8);
    sine[t] = std::sin(2 * PI * t / 8);
  }
  const std::vector<double> zero8(8, 0.0);
  std::vector<double> bin1(8, 0.0);
  bin1[1] = 8;
  const WorkedCase cases[] = {
      {8, std::vector<double>(8, 1.0), zero8, {8, 0, 0, 0, 0, 0, 0, 0}, zero8, "", "all ones: only bin 0"},
      {8, cosine, sine, bin1, zero8, "", "e^(2 pi i t/8) lands in bin 1: the exponent is negative"},
      {8, {1, 0, 0, 0, 0, 0, 0, 0}, zero8, std::vector<double>(8, 1.0), zero8, "", "impulse: every bin 1"},
      {1, {3, 0}, {-2, 0}, {3, 3}, {-2, -2}, "\nuse 2 point fft", "one value is padded to two"},
      {2, {5, 2}, {1, -1}, {7, 3}, {0, 2}, "", "two points: sum and difference"},
  };
  for (const WorkedCase& c : cases) {
    std::vector<double> re = c.re, im = c.im;
    hostStubOutput().clear();
    fftComplex(re.data(), im.data(), c.n);
    EXPECT_EQ(hostStubOutput(), c.message) << c.why;
    for (size_t k = 0; k < c.Xre.size(); k++) {
      EXPECT_NEAR(re[k], c.Xre[k], 1e-12) << c.why << ", bin " << k;
      EXPECT_NEAR(im[k], c.Xim[k], 1e-12) << c.why << ", bin " << k;
    }
  }
}

TEST(FftComplex, PaddedLengthEqualsTheTransformOfThePaddedVector) {
  Signal<double> s = randomSignal<double>(5, 1);
  std::vector<double> padRe = s.re, padIm = s.im;
  for (int t = 5; t < 8; t++) padRe[t] = padIm[t] = 0;
  hostStubOutput().clear();
  fftComplex(s.re.data(), s.im.data(), 5);
  EXPECT_EQ(hostStubOutput(), "\nuse 8 point fft");  // no trailing newline
  hostStubOutput().clear();
  fftComplex(padRe.data(), padIm.data(), 8);
  EXPECT_EQ(hostStubOutput(), "");
  for (int k = 0; k < 8; k++) {
    EXPECT_EQ(s.re[k], padRe[k]) << k;
    EXPECT_EQ(s.im[k], padIm[k]) << k;
  }
}

TEST(FftComplex, AgreesWithOctaveFft) {
  if (!octaveAvailable()) GTEST_SKIP() << "octave-cli not found";
  const int lengths[] = {1, 2, 3, 4, 7, 16, 100, 512, 1024};
  std::string script;
  std::vector<Signal<double>> signals;
  for (int n : lengths) {
    signals.push_back(randomSignal<double>(n, n));
    std::vector<double> re(signals.back().re.begin(), signals.back().re.begin() + n);
    std::vector<double> im(signals.back().im.begin(), signals.back().im.begin() + n);
    int N = static_cast<int>(signals.back().re.size());
    script += "X = fft(" + octaveVector(re) + " + 1i * " + octaveVector(im) + ", " + std::to_string(N) +
              ", 2); printf('%.17g\\n', [real(X); imag(X)]);\n";
  }
  std::vector<double> expected = octaveValues(script);
  size_t at = 0;
  for (size_t c = 0; c < signals.size(); c++) {
    Signal<double>& s = signals[c];
    int N = static_cast<int>(s.re.size());
    fftComplex(s.re.data(), s.im.data(), lengths[c]);
    ASSERT_LE(at + 2 * N, expected.size());
    double scale = 1000.0 * N;  // the size of the largest bin
    for (int k = 0; k < N; k++, at += 2) {
      EXPECT_NEAR(s.re[k], expected[at], 1e-12 * scale) << "n=" << lengths[c] << " bin " << k;
      EXPECT_NEAR(s.im[k], expected[at + 1], 1e-12 * scale) << "n=" << lengths[c] << " bin " << k;
    }
  }
  EXPECT_EQ(at, expected.size());
}

TEST(FftComplex, FloatInstanceAgreesWithADirectDft) {
  const int lengths[] = {1, 4, 6, 64, 256};
  for (int n : lengths) {
    Signal<float> s = randomSignal<float>(n, 100 + n);
    std::vector<double> re(s.re.begin(), s.re.begin() + n), im(s.im.begin(), s.im.begin() + n);
    int N = static_cast<int>(s.re.size());
    std::vector<std::complex<long double>> X = directDft(re, im, N);
    fftComplex(s.re.data(), s.im.data(), n);
    double scale = 1000.0 * N;
    for (int k = 0; k < N; k++) {
      EXPECT_NEAR(s.re[k], static_cast<double>(X[k].real()), 1e-5 * scale) << "n=" << n << " bin " << k;
      EXPECT_NEAR(s.im[k], static_cast<double>(X[k].imag()), 1e-5 * scale) << "n=" << n << " bin " << k;
    }
  }
}

// The cached factors give the bits of the factors computed inside the loops,
// for every stage: each length is transformed by the plain routine and by
// fftComplex with one table reused over several signals, padded lengths too.
template <class T>
void expectPlainBits(const char* type) {
  std::vector<int> lengths;
  for (int n = 1; n <= 64; n++) lengths.push_back(n);
  for (int N = 128; N <= (1 << 16); N *= 2) lengths.insert(lengths.end(), {N - 3, N});
  for (int n : lengths) {
    const long long N = fftLength(n);
    const FftFactors<T> factors(N);
    for (unsigned seed = 0; seed < 3; seed++) {
      Signal<T> plain = randomSignal<T>(n, 1000 * n + seed), cached = plain;
      hostStubOutput().clear();
      plainFftComplex(plain.re.data(), plain.im.data(), n);
      const std::string plainMessage = hostStubOutput();
      hostStubOutput().clear();
      fftComplex(cached.re.data(), cached.im.data(), n, factors);
      EXPECT_EQ(hostStubOutput(), plainMessage) << type << " n=" << n;
      ASSERT_EQ(0, std::memcmp(plain.re.data(), cached.re.data(), N * sizeof(T))) << type << " n=" << n;
      ASSERT_EQ(0, std::memcmp(plain.im.data(), cached.im.data(), N * sizeof(T))) << type << " n=" << n;
    }
  }
}

TEST(FftComplex, CachedFactorsGiveThePlainBits) {
  expectPlainBits<float>("float");
  expectPlainBits<double>("double");
}

// The same bits, or NaN in both places.
template <class T>
size_t firstDifferentPlace(const std::vector<T>& a, const std::vector<T>& b) {
  for (size_t i = 0; i < a.size(); i++)
    if (!(std::isnan(a[i]) && std::isnan(b[i])) && std::memcmp(&a[i], &b[i], sizeof(T)) != 0) return i;
  return a.size();
}

// Inputs that reach every branch of the block order and of the bit
// reversal: random values, a short frame padded with zeros (the spectrogram's
// case, where most butterflies see zeros of either sign), and values that
// overflow, Inf, NaN and subnormals among ordinary ones.
template <class T>
Signal<T> kindOfSignal(int kind, int N, unsigned seed) {
  Signal<T> s = randomSignal<T>(N, seed);
  if (kind == 1)
    for (int t = 0; t < N; t++) {
      if (t >= 256) s.re[t] = t % 3 == 0 ? T(-0.0) : T(0);
      s.im[t] = 0;
    }
  if (kind == 2) {
    const T special[] = {std::numeric_limits<T>::infinity(), -std::numeric_limits<T>::infinity(),
                         std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::max(),
                         std::numeric_limits<T>::denorm_min(), T(-0.0)};
    for (int t = 0; t < N; t += 1 + N / 16) {
      s.re[t] = special[t % 6];
      s.im[(t * 7 + 3) % N] = special[(t + 2) % 6];
    }
  }
  return s;
}

// Every power of two from 2 to 2^maxLog, on every SIMD target the machine
// runs: the block-by-block passes and the tiled bit reversal give the bits
// of the plain stage-by-stage transform (random inputs at every length,
// zeros and special values up to 2^16).
template <class T>
void expectPlainBitsOnEveryTarget(const char* type, int maxLog) {
  for (int k = 1; k <= maxLog; k++) {
    const int N = 1 << k;
    const FftFactors<T> factors(N);
    for (int kind = 0; kind < 3; kind++) {
      if (kind > 0 && k > 16) continue;
      const Signal<T> input = kindOfSignal<T>(kind, N, 31 * k + kind);
      Signal<T> plain = input;
      plainFftComplex(plain.re.data(), plain.im.data(), N);
      forEachSimdTarget([&](const std::string& target) {
        Signal<T> fast = input;
        fftComplex(fast.re.data(), fast.im.data(), N, factors);
        const size_t re = firstDifferentPlace(plain.re, fast.re), im = firstDifferentPlace(plain.im, fast.im);
        ASSERT_TRUE(re == fast.re.size() && im == fast.im.size())
            << type << " on " << target << ", N=" << N << ", input " << kind << ": re from " << re << ", im from "
            << im;
      });
    }
  }
}

TEST(FftComplex, EveryLengthGivesThePlainBitsOnEverySimdTarget) {
  expectPlainBitsOnEveryTarget<float>("float", 22);
  expectPlainBitsOnEveryTarget<double>("double", 22);
}

TEST(FftComplex, RefusesLengthsOutsideTheContract) {
  double re[2] = {1, 2}, im[2] = {0, 0};
  for (int n : {0, -4}) {
    try {
      fftComplex(re, im, n);
      FAIL() << "n=" << n << " accepted";
    } catch (const char* msg) {
      EXPECT_NE(std::string(msg).find("n=" + std::to_string(n)), std::string::npos) << msg;
    }
  }
  EXPECT_EQ(re[0], 1);  // nothing written
  EXPECT_EQ(re[1], 2);
  EXPECT_THROW(fftComplex(re, im, (1 << 30) + 1), const char*);
  // factors made for another length
  double re8[8] = {}, im8[8] = {};
  EXPECT_THROW(fftComplex(re8, im8, 8, FftFactors<double>(4)), const char*);
  EXPECT_THROW(fftComplex(re8, im8, 3, FftFactors<double>(8)), const char*);
}
}  // namespace
