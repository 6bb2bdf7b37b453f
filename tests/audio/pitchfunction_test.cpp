// Pitch functions (AMDF, ACF, NSDF), the pitch-function matrix and clarity.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "audio.h"
#include "audioTestUtil.h"
#include "octaveOracle.h"

namespace {

// Direct per-lag sums in Octave, written from the definitions.
const char* const OCTAVE_REFERENCE = R"(1;
function r = pfref(x, maxShift, method, kind, meanSub, isInt)
  n = numel(x);
  if meanSub
    mu = sum(x) / n;
    if isInt, mu = fix(mu); end
    x = x - mu;
  end
  r = zeros(1, maxShift);
  for i = 0:maxShift-1
    if method <= 2, L = n - i; elseif method == 3, L = n - maxShift; else L = maxShift; end
    L = max(L, 0);
    a = x(1:L); b = x(1+i:L+i);
    if strcmp(kind, 'amdf')
      v = sum(abs(a - b)); if method == 2, v = v / (n - i); end
    elseif strcmp(kind, 'acf')
      v = sum(a .* b); if method == 2, v = v / (n - i); end
    else
      p = sum(a .* b); m = sum(a .^ 2) + sum(b .^ 2);
      if m > 0, v = 2 * p / m; else v = p; end
    end
    r(i+1) = v;
  end
end
)";

// The values index KIND_NAME, whose strings the Octave function compares, so the two lists must
// keep the same order.
enum Kind { KIND_AMDF, KIND_ACF, KIND_NSDF };
const char* const KIND_NAME[] = {"amdf", "acf", "nsdf"};

struct PfCase {
  bool integer;  // int samples (else double)
  Kind kind;
  // method picks how many pairs are summed and whether the sum is divided, maxShift is the number
  // of lags from 0 on, and meanSub has an effect only for the ACF.
  int method, maxShift, meanSub;
};

// The frame is taken by value because frame2acf with meanSub set subtracts the mean in the buffer
// it is given; the shared test frames must stay unchanged from case to case.
template <class T>
std::vector<double> libraryPf(std::vector<T> frame, const PfCase& c) {
  std::vector<double> out(c.maxShift);
  int n = (int)frame.size();
  if (c.kind == KIND_AMDF) frame2amdf(frame.data(), n, out.data(), c.maxShift, c.method);
  else if (c.kind == KIND_ACF) frame2acf(frame.data(), n, out.data(), c.maxShift, c.method, c.meanSub);
  else frame2nsdf(frame.data(), n, out.data(), c.maxShift, c.method);
  return out;
}

}  // namespace

TEST(PitchFunction, WorkedExamples) {
  std::vector<int> f = {1, 3, 1, 3};
  std::vector<double> out(3);
  // At lag 1 the three pairs differ by 2 each, so method 1 gives 6. Method 2 divides by the n - i
  // = 3 pairs and gives 2.
  frame2amdf(f.data(), 4, out.data(), 3, 1);
  EXPECT_EQ(out, (std::vector<double>{0, 6, 0}));
  frame2amdf(f.data(), 4, out.data(), 3, 2);
  EXPECT_EQ(out, (std::vector<double>{0, 2, 0}));
  frame2acf(f.data(), 4, out.data(), 3, 1, 0);
  EXPECT_EQ(out, (std::vector<double>{20, 9, 10}));
  // NSDF is twice the product sum over the energy of both parts. At lag 1 that is 2 * 9 / (11 +
  // 19) = 0.6. Method 2 gives the same values because dividing both sums by the pair count changes
  // nothing.
  frame2nsdf(f.data(), 4, out.data(), 3, 1);
  EXPECT_EQ(out, (std::vector<double>{1, 0.6, 1}));
  frame2nsdf(f.data(), 4, out.data(), 3, 2);
  EXPECT_EQ(out, (std::vector<double>{1, 0.6, 1}));
  frame2acf(f.data(), 4, out.data(), 3, 1, 1);  // mean 2 removed in the caller's frame
  EXPECT_EQ(out, (std::vector<double>{4, -3, 2}));
  EXPECT_EQ(f, (std::vector<int>{-1, 1, -1, 1}));
  // A silent frame has no energy to divide by; the result is 0 for each lag and not NaN.
  std::vector<int> zero(4, 0);
  frame2nsdf(zero.data(), 4, out.data(), 3, 1);
  EXPECT_EQ(out, (std::vector<double>{0, 0, 0}));
  // methods 3 and 4 sum the same number of pairs for every lag
  std::vector<int> g = {1, 2, 3, 4};
  std::vector<double> two(2);
  // With n = 4 and maxShift = 2, method 3 sums n - maxShift = 2 pairs and method 4 sums maxShift =
  // 2 pairs, so both give the same result for this frame.
  frame2acf(g.data(), 4, two.data(), 2, 3, 0);
  EXPECT_EQ(two, (std::vector<double>{1 + 4, 2 + 6}));
  frame2acf(g.data(), 4, two.data(), 2, 4, 0);
  EXPECT_EQ(two, (std::vector<double>{1 + 4, 2 + 6}));
}

TEST(PitchFunction, AgreesWithDirectSumsInOctave) {
  if (!octaveAvailable()) GTEST_SKIP() << "octave-cli not available";
  // The fixed seed makes the frames, and so any failure, repeatable.
  std::mt19937 rng(7);
  // Even with the mean removed, 64 products of 16-bit samples stay far below 2^53. Octave's double
  // sums are therefore exact, which is what allows the integer cases to be compared for equality.
  std::uniform_int_distribution<int> loud(-32768, 32767);
  std::uniform_real_distribution<double> real(-1.5, 1.5);
  const int n = 64;
  std::vector<int> intFrame(n);
  for (int& x : intFrame) x = loud(rng);
  std::vector<double> dblFrame(n);
  for (double& x : dblFrame) x = real(rng);

  std::vector<PfCase> cases;
  for (bool integer : {true, false})
    for (Kind kind : {KIND_AMDF, KIND_ACF, KIND_NSDF})
      for (int method = 1; method <= 4; method++) {
        // Method 4 reads up to sample 2 * maxShift - 2, so its largest shift for 64 samples is 32,
        // which ends at index 62. The others run up to a shift of n, where method 3 has no pairs
        // left and yields zeros.
        std::vector<int> shifts = method == 4 ? std::vector<int>{(n + 1) / 2, 5} : std::vector<int>{n, 20};
        for (int maxShift : shifts)
          for (int meanSub : kind == KIND_ACF ? std::vector<int>{0, 1} : std::vector<int>{0})
            cases.push_back({integer, kind, method, maxShift, meanSub});
      }
  // The cases go into one script, so Octave starts only once. Its output is a flat list of values
  // in the order of the cases, which the loop below walks through again.
  std::string script = OCTAVE_REFERENCE;
  script += "xi = " + octaveVector(intFrame) + ";\nxd = " + octaveVector(dblFrame) + ";\n";
  for (const PfCase& c : cases) {
    char line[200];
    // snprintf reduces the doubled percent sign to one, so that Octave's own printf receives the
    // format. Seventeen significant digits bring a double back unchanged.
    std::snprintf(line, sizeof line, "printf('%%.17g\\n', pfref(%s, %d, %d, '%s', %d, %d));\n",
                  c.integer ? "xi" : "xd", c.maxShift, c.method, KIND_NAME[c.kind], c.meanSub, (int)c.integer);
    script += line;
  }
  std::vector<double> expected = octaveValues(script);
  size_t at = 0;
  for (const PfCase& c : cases) {
    std::vector<double> got = c.integer ? libraryPf(intFrame, c) : libraryPf(dblFrame, c);
    // Checked before reading, since a script that stopped early would leave the list short.
    ASSERT_LE(at + c.maxShift, expected.size());
    for (int i = 0; i < c.maxShift; i++) {
      double want = expected[at + i];
      SCOPED_TRACE(testing::Message() << KIND_NAME[c.kind] << (c.integer ? " int" : " double") << " method "
                                      << c.method << " maxShift " << c.maxShift << " meanSub " << c.meanSub
                                      << " lag " << i);
      // integer sums are exact; double sums may differ in the last bits
      if (c.integer) EXPECT_EQ(got[i], want);
      else EXPECT_NEAR(got[i], want, 1e-12 * (1 + std::fabs(want)));
    }
    at += c.maxShift;
  }
  // No value may be left over either; otherwise the cases and the output would be out of step.
  EXPECT_EQ(at, expected.size());
}

TEST(PitchFunction, LoudIntegerFramesSumPast32Bits) {
  // 640 samples at full scale: the energy is 640 * 32767^2, beyond 2^31
  std::vector<int> f(640);
  for (int i = 0; i < 640; i++) f[i] = i % 2 ? 32767 : -32767;
  std::vector<double> acf(2);
  // At lag 1 each sample meets one of opposite sign, so its 639 products are all negative.
  frame2acf(f.data(), 640, acf.data(), 2, 1, 0);
  EXPECT_EQ(acf[0], 640.0 * 32767 * 32767);
  EXPECT_EQ(acf[1], -639.0 * 32767 * 32767);
  // mean subtraction can double a sample's magnitude: products beyond 2^31
  std::vector<int> g(256, -32768);
  // The mean is -8323073 / 256, truncated to -32512. The first sample becomes 65279, and its
  // square, 4261347841, alone passes 2^31.
  g[0] = 32767;
  frame2acf(g.data(), 256, acf.data(), 1, 1, 1);
  long long mean = (32767LL - 255 * 32768LL) / 256;  // truncated
  long long d0 = 32767 - mean, d = -32768 - mean;
  EXPECT_EQ(acf[0], (double)(d0 * d0 + 255 * d * d));
  // the int-result instance returns exact values or refuses
  std::vector<int> small = {1000, -1000, 1000, -1000};
  std::vector<int> intAcf(2);
  // Method 2 divides before the result is stored: lag 0 is 4000000 / 4 and lag 1 is -3000000 / 3,
  // both well within an int.
  frame2acf(small.data(), 4, intAcf.data(), 2, 2, 0);
  EXPECT_EQ(intAcf, (std::vector<int>{1000000, -1000000}));
  std::vector<int> intAmdf(2);
  frame2amdf(small.data(), 4, intAmdf.data(), 2, 2);
  EXPECT_EQ(intAmdf, (std::vector<int>{0, 2000}));
  // The loud frame's energy does not fit the int result, so the call is fatal where a silent wrap
  // would give a plausible wrong number.
  EXPECT_NE(fatalMessage([&] { frame2acf(f.data(), 640, intAcf.data(), 2, 1, 0); }).find("exceeds the range"),
            std::string::npos);
}

TEST(PitchFunction, SinePeriodGivesAcfPeakAndAmdfDip) {
  const int P = 40;  // 200 Hz at 8 kHz
  std::vector<int> frame = intSine(256, 8000, 200, 12000, 0.3);
  for (int method = 1; method <= 4; method++) {
    // 128 is the largest shift method 4 allows here: its last read is sample 2 * 128 - 2 = 254 of
    // 256.
    int maxShift = method == 4 ? 128 : 100;
    // The ACF call removes the mean in the buffer it gets, so it works on a copy and the two calls
    // after it see the original samples.
    std::vector<int> copy = frame;
    std::vector<double> acf(maxShift), amdf(maxShift), nsdf(maxShift);
    frame2acf(copy.data(), 256, acf.data(), maxShift, method, 1);
    frame2amdf(frame.data(), 256, amdf.data(), maxShift, method);
    frame2nsdf(frame.data(), 256, nsdf.data(), maxShift, method);
    // The search runs over lags 20 to 60. Lag 0 has to stay out, since the AMDF is 0 and the ACF
    // is largest there, and so does lag 80, where the second period would compete.
    auto from = [](std::vector<double>& v) { return v.begin() + P / 2; };
    auto to = [](std::vector<double>& v) { return v.begin() + 3 * P / 2 + 1; };
    EXPECT_EQ(std::max_element(from(acf), to(acf)) - acf.begin(), P) << "method " << method;
    EXPECT_EQ(std::min_element(from(amdf), to(amdf)) - amdf.begin(), P) << "method " << method;
    EXPECT_EQ(std::max_element(from(nsdf), to(nsdf)) - nsdf.begin(), P) << "method " << method;
  }
}

TEST(PitchFunction, RefusesShiftsBeyondTheFrame) {
  std::vector<int> f = {1, 2, 3, 4, 5};
  std::vector<double> out(8);
  struct Case { int method, maxShift; bool refused; };
  // The frame has five samples. Method 2 with a shift of 6 would reach lag 5 and divide by 0;
  // method 4 reads up to index 4 for a shift of 3 but up to index 6 for a shift of 4.
  const Case cases[] = {
      {2, 5, false}, {2, 6, true},  // method 2 divides by n - i
      {4, 3, false}, {4, 4, true},  // method 4 reads up to 2*maxShift - 2
      {1, 8, false}, {3, 8, false}, // no pairs: 0, no division
  };
  for (const Case& c : cases) {
    std::vector<int> copy = f;
    bool refusedAmdf = fatalMessage([&] { frame2amdf(copy.data(), 5, out.data(), c.maxShift, c.method); }) != "";
    bool refusedAcf = fatalMessage([&] { frame2acf(copy.data(), 5, out.data(), c.maxShift, c.method, 0); }) != "";
    EXPECT_EQ(refusedAmdf, c.refused) << c.method << "/" << c.maxShift;
    EXPECT_EQ(refusedAcf, c.refused) << c.method << "/" << c.maxShift;
  }
  // From lag 5 on no two samples can be paired, so the sums are empty and the places are still
  // written as 0.
  frame2acf(f.data(), 5, out.data(), 8, 1, 0);
  EXPECT_EQ(out[5], 0);
  EXPECT_EQ(out[7], 0);
  // Method 4 is refused for the NSDF as well, because reading past the frame does not depend on
  // the kind of function.
  EXPECT_NE(fatalMessage([&] { frame2nsdf(f.data(), 5, out.data(), 4, 4); }), "");
  frame2nsdf(f.data(), 5, out.data(), 8, 2);  // NSDF never divides by n - i
}

TEST(PitchFunction, UnknownMethod) {
  std::vector<int> f = {1, 2, 3, 4};
  std::vector<double> out(2);
  struct Case { const char* text; std::function<void()> run; };
  // The three numbers, 5, 0 and 9, lie on both sides of the valid range 1 to 4.
  const Case cases[] = {
      {"Unknown method for frame2amdf()!\n", [&] { frame2amdf(f.data(), 4, out.data(), 2, 5); }},
      {"Unknown method for frame2acf()!\n", [&] { frame2acf(f.data(), 4, out.data(), 2, 0, 0); }},
      {"Unknown method for frame2nsdf()!\n", [&] { frame2nsdf(f.data(), 4, out.data(), 2, 9); }},
  };
  for (const Case& c : cases) {
    // The output is emptied for each case because the comparison below is with the full text, not
    // with a part of it.
    hostStubOutput().clear();
    EXPECT_NE(hostErrorMessage(c.run), "");
    EXPECT_EQ(hostStubOutput(), c.text);
  }
}

TEST(PfMatrix, ColumnsArePerFrameFunctions) {
  std::vector<int> wave = intSine(1000, 8000, 300, 9000);
  // The pattern added to the second half makes the frames unlike each other, so a column computed
  // from the wrong frame would not match.
  for (int i = 500; i < 1000; i++) wave[i] += (i % 7) * 300;  // frames differ
  const std::vector<int> original = wave;
  const int frameSize = 256, overlap = 100, pfLen = 80;
  cAudio a;
  int frameNum = a.getFrameNum2(1000, frameSize, overlap);
  // The hop is 256 - 100 = 156, and (1000 - 100) / 156 = 5.8 leaves five whole frames. The loop
  // below uses the same hop to cut its frames.
  ASSERT_EQ(frameNum, 5);
  for (PF_TYPE type : {AMDF, ACF}) {
    // The matrix is stored column by column: the pfLen values of frame i start at i * pfLen.
    std::vector<double> mat(pfLen * frameNum);
    wave2pfMat(wave.data(), 1000, frameSize, overlap, pfLen, type, 1, mat.data());
    EXPECT_EQ(wave, original);  // the wave is never changed
    for (int i = 0; i < frameNum; i++) {
      std::vector<int> frame(wave.begin() + i * 156, wave.begin() + i * 156 + frameSize);
      std::vector<double> col(pfLen);
      if (type == AMDF) frame2amdf(frame.data(), frameSize, col.data(), pfLen, 1);
      else frame2acf(frame.data(), frameSize, col.data(), pfLen, 1, 1);
      EXPECT_EQ(std::vector<double>(mat.begin() + i * pfLen, mat.begin() + (i + 1) * pfLen), col) << i;
    }
  }
}

TEST(PfMatrix, MethodsThreeAndFourFlipLateEnergy) {
  // one frame whose energy lies in its second half
  std::vector<double> wave(64, 0.0);
  for (int i = 40; i < 64; i++) wave[i] = (i % 3) - 1.0 + (i - 40) * 0.5;
  // Method 3 sums 64 - 10 = 54 pairs from the front of the frame at each lag, so the order of the
  // samples matters. The expected values come from the reversed frame because the energy lies late
  // and wave2pfMat turns such a frame round first.
  std::vector<double> reversed(wave.rbegin(), wave.rend());
  std::vector<double> mat(10), expect(10);
  wave2pfMat(wave.data(), 64, 64, 0, 10, AMDF, 3, mat.data());
  frame2amdf(reversed.data(), 64, expect.data(), 10, 3);
  EXPECT_EQ(mat, expect);
  wave2pfMat(wave.data(), 64, 64, 0, 10, AMDF, 1, mat.data());
  frame2amdf(wave.data(), 64, expect.data(), 10, 1);
  EXPECT_EQ(mat, expect);
}

TEST(PfMatrix, UnknownTypeAndShortWaves) {
  std::vector<int> wave(300, 5);
  std::vector<double> mat(100);
  // The type is looked at only when there is a frame to process, which is why the same invalid
  // value goes unnoticed in the shorter wave below.
  EXPECT_EQ(fatalMessage([&] { wave2pfMat(wave.data(), 300, 256, 0, 100, (PF_TYPE)5, 1, mat.data()); }),
            "Unknown pfType=5 (line 496 of file lib/audio/audio)");
  // no whole frame: no message, nothing written
  EXPECT_EQ(fatalMessage([&] { wave2pfMat(wave.data(), 200, 256, 0, 100, (PF_TYPE)5, 1, mat.data()); }), "");
  EXPECT_EQ(fatalMessage([&] { wave2pfMat(wave.data(), 100, 640, 480, 100, ACF, 1, mat.data()); }), "");
  // A hop of 0 is refused regardless, since the frame count is needed before any frame is handled.
  EXPECT_NE(fatalMessage([&] { wave2pfMat(wave.data(), 300, 256, 256, 100, ACF, 1, mat.data()); }), "");
}

TEST(Clarity, WorkedExamples) {
  cAudio a;
  PTPARAM prm;
  a.ptParamSet(&prm, 8000, 16, ACF, NULL);
  // The search range is set by hand to lags 1 to 5, small enough for the short functions written
  // out here.
  prm.minPeriod = 1;
  prm.maxPeriod = 5;
  std::vector<double> acf = {100, 50, 20, 30, 60, 40, 10};
  double clarity = -1;
  // The highest peak in the range is 60 at lag 4, so the frequency is 8000 / 4 = 2000 Hz, or 95.21
  // semitones. Clarity is the peak over the value at lag 0: 60 / 100 = 0.6.
  double pitch = pf2pitchClarity(acf.data(), 7, prm, &clarity);
  EXPECT_NEAR(pitch, 95.21, 0.005);
  EXPECT_EQ(pitch, a.freq2pitch(2000));
  EXPECT_DOUBLE_EQ(clarity, 0.6);
  EXPECT_EQ(pf2pitchClarity(acf.data(), 7, prm, (double*)NULL), pitch);  // clarity not wanted

  prm.pfType = AMDF;
  std::vector<double> amdf = {0, 40, 80, 60, 10, 50};
  // For the AMDF the best lag is the lowest dip, 10 at lag 4. Clarity is 1 minus the dip over the
  // largest value: 1 - 10 / 80 = 0.875.
  pitch = pf2pitchClarity(amdf.data(), 6, prm, &clarity);
  EXPECT_NEAR(pitch, 95.21, 0.005);
  EXPECT_DOUBLE_EQ(clarity, 0.875);
}

TEST(Clarity, DegenerateFunctions) {
  cAudio a;
  PTPARAM prm;
  a.ptParamSet(&prm, 8000, 16, ACF, NULL);
  double clarity = -1;
  // no search range
  prm.minPeriod = 5;
  prm.maxPeriod = 3;
  std::vector<double> acf = {100, 50, 20, 30, 60, 40, 10};
  EXPECT_EQ(pf2pitchClarity(acf.data(), 7, prm, &clarity), 0);
  EXPECT_EQ(clarity, 0);
  // pf[0] = 0 gives clarity 0
  prm.minPeriod = 1;
  prm.maxPeriod = 5;
  // The peak of 9 would be divided by pf[0] = 0, so clarity needs a defined value here.
  std::vector<double> zero0 = {0, 5, 1, 3, 9, 2, 1};
  pf2pitchClarity(zero0.data(), 7, prm, &clarity);
  EXPECT_EQ(clarity, 0);
  // a flat AMDF gives clarity 0
  prm.pfType = AMDF;
  // The largest value is 0 as well, which would make the ratio 0/0.
  std::vector<double> flat(7, 0.0);
  pf2pitchClarity(flat.data(), 7, prm, &clarity);
  EXPECT_EQ(clarity, 0);
  // a search range past the function is cut at its end
  prm.pfType = ACF;
  prm.maxPeriod = 1000;
  // The function has seven values, so reading up to lag 1000 would leave the buffer. After the cut
  // the peak at lag 4 is found as before, with the same pitch and clarity.
  double pitch = pf2pitchClarity(acf.data(), 7, prm, &clarity);
  EXPECT_EQ(pitch, a.freq2pitch(2000));
  EXPECT_DOUBLE_EQ(clarity, 0.6);
  prm.pfType = (PF_TYPE)3;
  EXPECT_EQ(fatalMessage([&] { pf2pitchClarity(acf.data(), 7, prm, &clarity); }),
            "Unknown ptParam.pfType=3 (line 553 of file lib/audio/audio)");
}
