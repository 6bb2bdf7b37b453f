// Pitch tracking by dynamic programming.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "audio.h"
#include "audioTestUtil.h"

namespace {

// Everything one tracking call hands back.
struct Track {
  int n = 0;
  std::vector<double> pitch, clarity, pfMat;
  std::vector<int> period;
  PTPARAM prm;
};

enum Runner { TWICE, ONCE };

// The wave and the parameters are taken by value, so a run cannot disturb the caller's copies.
// What the tracker writes into its parameter record is handed back in prm.
Track track(std::vector<int> wave, PTPARAM prm, Runner runner = TWICE) {
  cAudio a;
  Track t;
  int frameNum = a.getFrameNum2((int)wave.size(), prm.frameSize, prm.overlap);
  // The buffers start with marks that show which entries were written. Lags start at -2 because -1
  // is itself a result, the lag of a frame without pitch. The vectors keep their full length, so
  // only the first n pitches count when zeros are cut.
  t.pitch.assign(frameNum, -1);
  t.clarity.assign(frameNum, -1);
  t.pfMat.assign((size_t)prm.pfLen * frameNum, -1);
  t.period.assign(frameNum, -2);
  auto run = runner == TWICE ? ptByDpOverPf : ptByDpOverPfOnce;
  t.n = run(wave.data(), (int)wave.size(), prm, t.pitch.data(), t.clarity.data(), t.pfMat.data(), t.period.data());
  t.prm = prm;
  return t;
}

PTPARAM defaults(int fs, PF_TYPE type) {
  cAudio a;
  PTPARAM prm;
  a.ptParamSet(&prm, fs, 16, type, NULL);
  return prm;
}

// Turns the frequency fs / lag into semitones with 440 Hz at 69: lag 40 at 8 kHz is 200 Hz, about
// 55.35. Some tests compare this with the tracker's pitch by EXPECT_EQ, so even a change in the
// order of operations or the digits of ln 2 can make them fail.
double semitoneOfPeriod(int fs, int lag) { return 12 * std::log((double)fs / lag / 440) / 0.69314718055995 + 69; }

bool allFinite(const std::vector<double>& v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// Candidate list of one frame from (lag, value) pairs.
struct Frame {
  std::vector<PPCITEM> items;
  explicit Frame(std::vector<std::pair<int, double>> c) {
    // The last two values are only starting contents. No test expects -7 back, so it stands out if
    // it is left in place.
    for (auto& p : c) items.push_back({p.first, p.second, -7, 0});
  }
};

// The lists point into the items of the frames and own nothing. The frames must outlive them and
// must not gain items, and what the dynamic programming writes stays in the frames when the lists
// are built again.
std::vector<STRUCT_A> lists(std::vector<Frame>& frames) {
  std::vector<STRUCT_A> A;
  for (Frame& f : frames) A.push_back({(int)f.items.size(), -1, f.items.data()});
  return A;
}

}  // namespace

TEST(PitchScale, Conversions) {
  cAudio a;
  EXPECT_FLOAT_EQ(a.pitch2freq(69), 440);
  EXPECT_FLOAT_EQ(a.pitch2freq(81), 880);
  // Zero and negative input gives 0 in both directions, the value that stands for no pitch,
  // instead of reaching a logarithm or a power.
  EXPECT_EQ(a.pitch2freq(0), 0);
  EXPECT_EQ(a.pitch2freq(-3), 0);
  EXPECT_FLOAT_EQ(a.freq2pitch(440), 69);
  EXPECT_FLOAT_EQ(a.freq2pitch(220), 57);
  EXPECT_EQ(a.freq2pitch(-1), 0);
  EXPECT_EQ(a.freq2pitch(0), 0);
  // 84 and 30 are the ends of the default pitch range. They set the lag limits the tests below
  // rely on: at 8 kHz, 8000 / 1046.5 = 7.64 and 8000 / 46.25 = 172.97, used as 8 and 173.
  EXPECT_NEAR(a.pitch2freq(84), 1046.5, 0.05);
  EXPECT_NEAR(a.pitch2freq(30), 46.25, 0.005);
}

TEST(DynamicProgramming, TwoFrameWorkedExample) {
  PTPARAM prm = defaults(8000, ACF);
  // With these settings a step costs the plain difference of the lags, so the totals can be
  // checked by hand.
  prm.dpMethod = 1;
  prm.dpPosDiffOrder = 1;
  prm.pfWeight = 1;
  prm.indexDiffWeight = 1;
  std::vector<Frame> frames = {Frame({{40, 100}, {80, 90}}), Frame({{41, 50}})};
  std::vector<STRUCT_A> A = lists(frames);
  double pitch[2];
  A2pitchByDp(A.data(), 2, prm, pitch);
  EXPECT_EQ(A[0].ppc[0].totalDist, 100);
  EXPECT_EQ(A[0].ppc[1].totalDist, 90);
  EXPECT_EQ(A[0].ppc[0].prevIndex, -1);
  EXPECT_EQ(A[1].ppc[0].prevIndex, 0);  // 100 - 1 beats 90 - 39
  // The path from lag 40 gives 100 - 1 + 50 = 149, the one from lag 80 only 90 - 39 + 50 = 101.
  EXPECT_EQ(A[1].ppc[0].totalDist, 149);
  EXPECT_EQ(A[0].bestPeriod, 40);
  EXPECT_EQ(A[1].bestPeriod, 41);
  EXPECT_NEAR(pitch[0], 55.35, 0.005);
  EXPECT_NEAR(pitch[1], 54.92, 0.005);
}

TEST(DynamicProgramming, TiesGoToTheLowerIndex) {
  // The two types search in opposite directions, AMDF for the smallest total and ACF for the
  // largest, so the tie rule is checked for both.
  for (PF_TYPE type : {AMDF, ACF}) {
    PTPARAM prm = defaults(8000, type);
    prm.dpMethod = 1;
    prm.pfWeight = 1;
    prm.indexDiffWeight = 1;
    double pitch[2];
    // lag 40 is 10 away from both 30 and 50, which have the same value
    std::vector<Frame> frames = {Frame({{30, 10}, {50, 10}}), Frame({{40, 5}})};
    std::vector<STRUCT_A> A = lists(frames);
    A2pitchByDp(A.data(), 2, prm, pitch);
    EXPECT_EQ(A[1].ppc[0].prevIndex, 0) << type;
    EXPECT_EQ(A[0].bestPeriod, 30) << type;
    // two end candidates with equal totals: the first one wins
    std::vector<Frame> ends = {Frame({{30, 10}, {50, 10}}), Frame({{35, 5}, {45, 5}})};
    // Lag 35 is 5 away from 30 and lag 45 is 5 away from 50, so both end candidates have an
    // equally cheap predecessor and equal totals. Tracing back from 35 then leads to 30.
    A = lists(ends);
    A2pitchByDp(A.data(), 2, prm, pitch);
    EXPECT_EQ(A[1].ppc[0].totalDist, A[1].ppc[1].totalDist) << type;
    EXPECT_EQ(A[1].bestPeriod, 35) << type;
    EXPECT_EQ(A[0].bestPeriod, 30) << type;
  }
}

TEST(DynamicProgramming, PitchDifferenceCostAndUnknownType) {
  PTPARAM prm = defaults(8000, ACF);  // dpMethod 2: cost in tenths of semitones
  std::vector<Frame> frames = {Frame({{40, 1000}, {80, 1000}}), Frame({{79, 1000}})};
  std::vector<STRUCT_A> A = lists(frames);
  double pitch[2];
  A2pitchByDp(A.data(), 2, prm, pitch);
  // The values are all equal, so the jump decides: 80 to 79 is about 0.2 semitone, 40 to 79 about
  // 11.8.
  EXPECT_EQ(A[0].bestPeriod, 80);  // an octave costs far more than lag 80 -> 79
  prm.pfType = (PF_TYPE)4;
  A = lists(frames);
  EXPECT_EQ(fatalMessage([&] { A2pitchByDp(A.data(), 2, prm, pitch); }),
            "Unknown ptParam.pfType=4 (line 872 of file lib/audio/audio)");
  Frame none({});
  std::vector<STRUCT_A> empty = {{0, -1, none.items.data()}};
  // The type is valid again here, so the failure comes from the empty candidate list and not from
  // the type.
  prm.pfType = ACF;
  EXPECT_NE(fatalMessage([&] { A2pitchByDp(empty.data(), 1, prm, pitch); }), "");
}

TEST(Candidates, LocalOptimaWithinThePitchRange) {
  PTPARAM prm = defaults(8000, ACF);  // lags 8 .. 173 are plausible
  std::vector<double> pf(128, 0.0);
  for (int lag : {5, 20, 40, 100}) pf[lag] = 1;  // 5 is too short a period
  std::vector<int> ppc(128);
  int count = pf2ppc(pf.data(), 128, prm, ppc.data());
  EXPECT_EQ(std::vector<int>(ppc.begin(), ppc.begin() + count), (std::vector<int>{20, 40, 100}));
  prm.pfType = AMDF;
  // Turning the curve upside down makes each peak a dip, so AMDF, which looks for minima, must
  // find the same lags.
  for (double& v : pf) v = 1 - v;
  count = pf2ppc(pf.data(), 128, prm, ppc.data());
  EXPECT_EQ(std::vector<int>(ppc.begin(), ppc.begin() + count), (std::vector<int>{20, 40, 100}));
  std::vector<int> intPf(128, 0);
  intPf[30] = 9;
  prm.pfType = ACF;
  count = pf2ppc(intPf.data(), 128, prm, ppc.data());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ppc[0], 30);
  prm.dpUseLocalOptim = 0;  // every lag in range
  // 8000 / 440 = 18.18, and both ends of the range become 18. The curve has no peak there, so the
  // lag is returned only because local optima are not asked for.
  prm.maxPitch = prm.minPitch = 69;  // 440 Hz: lag 18 only
  count = pf2ppc(pf.data(), 128, prm, ppc.data());
  EXPECT_EQ(count, 1);
  EXPECT_EQ(ppc[0], 18);
  prm.dpUseLocalOptim = 1;
  prm.pfType = (PF_TYPE)7;
  EXPECT_EQ(fatalMessage([&] { pf2ppc(pf.data(), 128, prm, ppc.data()); }),
            "Unknown ptParam.pfType=7 (line 694 of file lib/audio/audio)");
}

TEST(PitchTracker, SineOf200HzAt8kHz) {
  std::vector<int> wave = intSine(16000, 8000, 200, 10000);
  Track t = track(wave, defaults(8000, ACF));
  // 16000 samples hold 62.5 frames of 256, and the half frame is not counted.
  ASSERT_EQ(t.n, 62);
  // 8000 / 200 is exactly 40, so the period is a whole lag and the pitch can be compared for
  // equality.
  const double expected = semitoneOfPeriod(8000, 40);
  EXPECT_NEAR(expected, 55.35, 0.005);
  int voiced = 0;
  for (int i = 0; i < t.n; i++) {
    if (t.pitch[i] == 0) continue;
    voiced++;
    EXPECT_EQ(t.pitch[i], expected) << i;
    EXPECT_EQ(t.period[i], 40) << i;
  }
  // Frames with pitch 0 are skipped above, so without this count a tracker that found nothing
  // would pass.
  EXPECT_GE(voiced, 55);
  // the second pass searched 24 semitones around the median pitch
  EXPECT_FLOAT_EQ(t.prm.minPitch, (float)expected - 12);
  EXPECT_FLOAT_EQ(t.prm.maxPitch, (float)expected + 12);
  EXPECT_TRUE(allFinite(t.clarity));
  EXPECT_TRUE(allFinite(t.pfMat));
}

TEST(PitchTracker, PeriodRangeOfOnePass) {
  std::vector<int> wave = intSine(4000, 8000, 200, 10000);
  Track t = track(wave, defaults(8000, ACF), ONCE);
  EXPECT_EQ(t.prm.minPeriod, 8);    // 1046.5 Hz
  EXPECT_EQ(t.prm.maxPeriod, 127);  // 173 lowered to pfLen - 1
  EXPECT_EQ(t.prm.minPitch, 30);    // one pass leaves the pitch range
}

TEST(PitchTracker, TonesOfKnownSemitones) {
  struct Case { int fs; PF_TYPE type; double semitone; };
  // Pitches whose period lies within 0.1 semitone of a whole lag, short
  // enough that the ACF's decay over a 256-sample frame does not pull the peak
  // to a shorter lag. At 16 kHz the ACF defaults take every lag as a
  // candidate, which favours the shortest plausible lag (ShortestLagAt16kHz);
  // the AMDF of a pure tone dips equally deep at every multiple of its period,
  // so at 16 kHz some tones lock onto a multiple (57 and 67 semitones do).
  const Case cases[] = {
      {8000, ACF, 48}, {8000, ACF, 51.49}, {8000, ACF, 55.35}, {8000, ACF, 59.21}, {8000, ACF, 63.49},
      {8000, ACF, 65}, {8000, AMDF, 45}, {8000, AMDF, 48}, {8000, AMDF, 55.35},
      {16000, AMDF, 50}, {16000, AMDF, 60},
  };
  cAudio a;
  for (const Case& c : cases) {
    // 1.5 s of tone between 0.5 s of silence on either side
    std::vector<int> wave(c.fs * 5 / 2, 0);
    std::vector<int> tone = intSine(c.fs * 3 / 2, c.fs, a.pitch2freq((float)c.semitone), 8000, 0.7);
    std::copy(tone.begin(), tone.end(), wave.begin() + c.fs / 2);
    Track t = track(wave, defaults(c.fs, c.type));
    int voiced = 0;
    for (int i = 0; i < t.n; i++)
      if (t.pitch[i] != 0) {
        voiced++;
        // The tolerance covers the rounding of the period to a whole lag: semitone 48 is 130.81
        // Hz, a period of 61.16 samples at 8 kHz, and lag 61 lies 0.04 semitone above it.
        EXPECT_NEAR(t.pitch[i], c.semitone, 0.1) << c.fs << " " << c.type << " frame " << i;
      }
    // Counts the frame steps that fit in the 1.5 s of tone. At 8 kHz with steps of 256 samples
    // that is 46, of which at least 32 must be voiced; the rest leaves room for the edges.
    int toneFrames = (int)(1.5 * c.fs / (t.prm.frameSize - t.prm.overlap));
    EXPECT_GE(voiced, toneFrames * 7 / 10) << c.fs << " " << c.type << " " << c.semitone;
  }
}

// Documents the 16 kHz ACF defaults (every lag a candidate, method 1): the
// ACF still rising toward lag 0 outweighs the true period of a low tone.
TEST(PitchTracker, ShortestLagAt16kHzWithAcfDefaults) {
  cAudio a;
  std::vector<int> wave = intSine(32000, 16000, a.pitch2freq(45), 8000, 0.7);
  PTPARAM prm = defaults(16000, ACF);
  // A single pass keeps the default pitch range, so minPeriod is still the shortest lag of that
  // range. A second pass would move it to fit the median.
  Track once = track(wave, prm, ONCE);
  for (int i = 0; i < once.n; i++)
    if (once.pitch[i] != 0) {
      EXPECT_EQ(once.period[i], once.prm.minPeriod) << i;
    }
  prm.dpUseLocalOptim = 1;  // with local maxima as candidates the tone is found
  Track local = track(wave, prm);
  int voiced = 0;
  for (int i = 0; i < local.n; i++)
    if (local.pitch[i] != 0) {
      voiced++;
      EXPECT_NEAR(local.period[i], 16000 / a.pitch2freq(45), 3) << i;  // 145.45, pulled short by the decay
    }
  EXPECT_GT(voiced, local.n / 2);
}

TEST(PitchTracker, ToneBurstInSilence) {
  const int fs = 8000;
  std::vector<int> wave(3 * fs, 0);
  std::vector<int> tone = intSine(fs, fs, 200, 10000);
  std::copy(tone.begin(), tone.end(), wave.begin() + fs);  // 1 s to 2 s
  for (PF_TYPE type : {ACF, AMDF}) {
    Track t = track(wave, defaults(fs, type));
    ASSERT_EQ(t.n, 93);
    int voiced = 0;
    for (int i = 0; i < t.n; i++) {
      int first = i * 256, last = first + 255;
      // Frame 30 ends at sample 7935 and frame 63 starts at 16128, so frames up to 30 and from 63
      // on hold only silence. Frames 31 and 62 straddle an edge and may go either way, but if
      // voiced they must still give the exact pitch.
      bool outside = last < fs || first >= 2 * fs;
      if (outside) {
        EXPECT_EQ(t.pitch[i], 0) << "frame " << i;
      }
      if (t.pitch[i] != 0) {
        voiced++;
        EXPECT_EQ(t.pitch[i], semitoneOfPeriod(fs, 40)) << "frame " << i;
      }
    }
    EXPECT_GE(voiced, 25) << type;
    EXPECT_TRUE(allFinite(t.pfMat));
    EXPECT_TRUE(allFinite(t.clarity));
  }
}

TEST(PitchTracker, NoVoicedFrameKeepsTheFirstPass) {
  struct Case { const char* why; std::vector<int> wave; };
  std::mt19937 rng(3);
  std::vector<int> constant(16000, 700);
  const Case cases[] = {
      {"digital silence", std::vector<int>(16000, 0)},
      {"a constant: no volume segment and a zero matrix", constant},
      {"shorter than one frame", std::vector<int>(200, 1000)},
      {"empty", std::vector<int>()},
  };
  for (PF_TYPE type : {ACF, AMDF})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.why);
      PTPARAM prm = defaults(8000, type);
      // Drops any text collected by earlier runs.
      hostStubOutput().clear();
      Track twice = track(c.wave, prm);
      Track once = track(c.wave, prm, ONCE);
      for (double p : twice.pitch) EXPECT_EQ(p, 0);
      EXPECT_TRUE(allFinite(twice.pitch));
      EXPECT_TRUE(allFinite(twice.clarity));
      EXPECT_TRUE(allFinite(twice.pfMat));
      EXPECT_EQ(twice.prm.minPitch, 30);  // no second pass
      EXPECT_EQ(twice.prm.maxPitch, 84);
      // With no voiced frame there is no median to centre a second pass on, so every output must
      // equal that of a single pass.
      EXPECT_EQ(twice.n, once.n);
      EXPECT_EQ(twice.pitch, once.pitch);
      EXPECT_EQ(twice.clarity, once.clarity);
      EXPECT_EQ(twice.pfMat, once.pfMat);
      EXPECT_EQ(twice.period, once.period);
    }
}

TEST(PitchTracker, NoSegmentWarns) {
  std::vector<int> constant(16000, 700);
  // The comparison below covers the whole collected text, so leftovers from another test would
  // break it. It also means that the warning must appear once and alone.
  hostStubOutput().clear();
  track(constant, defaults(8000, ACF), ONCE);
  EXPECT_EQ(hostStubOutput(), "Warning: Cannot find any segment after epdByVol! (line 1086 of file lib/audio/audio)");
}

// The two passes share one pitch-function matrix; the outcome must be that
// of two complete passes, the second around the median of the first.
TEST(PitchTracker, SharedMatrixGivesTheResultOfTwoFullPasses) {
  std::mt19937 rng(11);
  std::normal_distribution<double> noise(0, 300);
  for (int fs : {8000, 16000})
    for (PF_TYPE type : {ACF, AMDF})
      for (int cut : {0, 1}) {
        // a gliding tone with pauses and noise
        std::vector<int> wave(fs * 2);
        double phase = 0;
        for (size_t i = 0; i < wave.size(); i++) {
          double t = (double)i / fs;
          // Adding up the phase sample by sample makes the frequency glide from 150 to 310 Hz over
          // the 2 s. Multiplying the changing frequency by t instead would sweep twice as fast.
          phase += 2 * M_PI * (150 + 80 * t) / fs;
          double on = (t > 0.3 && t < 0.9) || t > 1.2 ? 1 : 0;
          wave[i] = (int)std::lround(on * 9000 * std::sin(phase) + noise(rng));
        }
        PTPARAM prm = defaults(fs, type);
        prm.cutLeadingTrailingZero = cut;
        SCOPED_TRACE(testing::Message() << fs << " " << type << " cut " << cut);
        Track twice = track(wave, prm);
        Track first = track(wave, prm, ONCE);
        // The median is narrowed to float before the range is built, because minPitch is compared
        // for equality below and double arithmetic could differ in the last bits.
        float med = (float)getPitchMedian(first.pitch.data(), first.n);
        // A median of 0 would mean no voiced frame and no second pass, which would leave nothing
        // to compare.
        ASSERT_NE(med, 0);
        // Starts from the record the first pass left behind, so only the pitch range differs.
        PTPARAM second = first.prm;
        second.minPitch = med - 0.5f * second.pitchRangeMax;
        second.maxPitch = med + 0.5f * second.pitchRangeMax;
        Track expect = track(wave, second, ONCE);
        EXPECT_EQ(twice.n, expect.n);
        EXPECT_EQ(twice.pitch, expect.pitch);
        EXPECT_EQ(twice.clarity, expect.clarity);
        EXPECT_EQ(twice.pfMat, expect.pfMat);
        EXPECT_EQ(twice.period, expect.period);
        EXPECT_EQ(twice.prm.minPitch, second.minPitch);
        EXPECT_EQ(twice.prm.minPeriod, expect.prm.minPeriod);
        EXPECT_EQ(twice.prm.maxPeriod, expect.prm.maxPeriod);
        // without the optional outputs the pitch is the same
        std::vector<double> pitch(twice.pitch.size());
        PTPARAM bare = prm;
        int n = ptByDpOverPf(wave.data(), (int)wave.size(), bare, pitch.data(), NULL, NULL, NULL);
        EXPECT_EQ(n, twice.n);
        // Only the first n entries are compared: beyond them this buffer still holds its zeros,
        // while the one inside track started at -1.
        EXPECT_EQ(std::vector<double>(pitch.begin(), pitch.begin() + n),
                  std::vector<double>(twice.pitch.begin(), twice.pitch.begin() + n));
      }
}

TEST(PitchTracker, CutLeadingAndTrailingZeros) {
  const int fs = 8000;
  std::vector<int> wave(3 * fs, 0);
  std::vector<int> tone = intSine(fs, fs, 200, 10000);
  std::copy(tone.begin(), tone.end(), wave.begin() + fs);
  PTPARAM prm = defaults(fs, ACF);
  Track full = track(wave, prm);
  prm.cutLeadingTrailingZero = 1;
  Track cut = track(wave, prm);
  // The two loops below have no bounds check and rely on the tone giving at least one voiced
  // frame.
  int first = 0, last = full.n - 1;
  while (full.pitch[first] == 0) first++;
  while (full.pitch[last] == 0) last--;
  EXPECT_EQ(cut.n, last - first + 1);
  // The kept pitches move to the front of the array, so cut.pitch[0] is the pitch of frame first.
  EXPECT_EQ(std::vector<double>(cut.pitch.begin(), cut.pitch.begin() + cut.n),
            std::vector<double>(full.pitch.begin() + first, full.pitch.begin() + last + 1));
  // The lags and clarities stay at their original frames, so cut.pitch[i] belongs with
  // cut.period[first + i].
  EXPECT_EQ(cut.period, full.period);  // not shifted
  EXPECT_EQ(cut.clarity, full.clarity);
  Track silent = track(std::vector<int>(fs, 0), prm);
  // Silence has no voiced frame to keep, so the cut removes all of it.
  EXPECT_EQ(silent.n, 0);
}

TEST(PitchTracker, OneFrameFindsNoRun) {
  std::vector<int> wave = intSine(256, 8000, 200, 10000);
  PTPARAM prm = defaults(8000, ACF);
  // Both gates are off, so neither the volume nor the clarity can be what sets the single frame to
  // 0.
  prm.useVolThreshold = 0;
  prm.useClarityThreshold = 0;
  Track t = track(wave, prm);
  ASSERT_EQ(t.n, 1);
  EXPECT_EQ(t.pitch[0], 0);
  // -1 was written by the tracker. An untouched entry would still be -2.
  EXPECT_EQ(t.period[0], -1);
}

TEST(PitchTracker, RefusesParametersItCannotRun) {
  struct Case { const char* why; void (*change)(PTPARAM&); const char* expect; };
  // Each change breaks one rule and starts from fresh defaults. The lag case also switches to
  // AMDF, because with ACF lags past the frame are accepted.
  const Case cases[] = {
      {"overlap = frameSize", [](PTPARAM& p) { p.overlap = p.frameSize; }, "must be larger than overlap"},
      {"negative overlap", [](PTPARAM& p) { p.overlap = -10; }, "must be larger than overlap"},
      {"AMDF lags past the frame", [](PTPARAM& p) { p.pfType = AMDF; p.pfLen = p.frameSize + 1; },
       "must not exceed frameSize"},
      {"no lag", [](PTPARAM& p) { p.pfLen = 0; }, "must be at least 1"},
  };
  std::vector<int> wave = intSine(4000, 8000, 200, 10000);
  std::vector<double> pitch(100);
  for (const Case& c : cases) {
    PTPARAM prm = defaults(8000, ACF);
    c.change(prm);
    EXPECT_NE(fatalMessage([&] { ptByDpOverPf(wave.data(), 4000, prm, pitch.data(), NULL, NULL, NULL); })
                  .find(c.expect),
              std::string::npos)
        << c.why;
    // For the single pass only the refusal itself is checked, not its wording.
    EXPECT_NE(fatalMessage([&] { ptByDpOverPfOnce(wave.data(), 4000, prm, pitch.data(), NULL, NULL, NULL); }), "")
        << c.why;
  }
}

TEST(PitchTracker, UnknownTypeFailsInTheMatrix) {
  std::vector<int> wave = intSine(4000, 8000, 200, 10000);
  PTPARAM prm = defaults(8000, ACF);
  prm.pfType = (PF_TYPE)2;
  std::vector<double> pitch(100);
  // The wording differs from the "Unknown ptParam.pfType" of the candidate and path steps, which
  // shows that the run stops earlier, while the matrix is computed.
  EXPECT_EQ(fatalMessage([&] { ptByDpOverPf(wave.data(), 4000, prm, pitch.data(), NULL, NULL, NULL); }),
            "Unknown pfType=2 (line 496 of file lib/audio/audio)");
}

TEST(PitchTracker, MedianAndDump) {
  std::vector<double> p = {0, 60, 0, 62, 64};
  // Zeros are left out before the middle is taken: 60, 62, 64 gives 62, while counting the two
  // zeros would give 60.
  EXPECT_EQ(getPitchMedian(p.data(), 5), 62);
  EXPECT_EQ(getPitchMedian(p.data(), 2), 60);
  // The caller's array must keep its order, since its entries are the pitches of successive
  // frames.
  EXPECT_EQ(p, (std::vector<double>{0, 60, 0, 62, 64}));
  std::vector<double> none(3, 0.0);
  EXPECT_EQ(getPitchMedian(none.data(), 3), 0);
  EXPECT_EQ(getPitchMedian(none.data(), 0), 0);

  std::vector<Frame> frames = {Frame({{40, 100.7}, {80, 90.2}})};
  std::vector<STRUCT_A> A = lists(frames);
  A[0].ppc[0].totalDist = 123.9;
  A[0].ppc[1].totalDist = -4.5;
  hostStubOutput().clear();
  cAudio().printA(A.data(), 1);
  // The values are printed as whole numbers cut toward zero: 123.9 becomes 123, so nothing is
  // rounded, and -4.5 becomes -4, not -5.
  EXPECT_EQ(hostStubOutput(),
            "A[0].ppcLen=2\n\tppc[0]: pfValue=100, totalDist=123\n\tppc[1]: pfValue=90, totalDist=-4\n");
}
