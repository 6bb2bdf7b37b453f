// The fast tracker against the direct one (plainTracker.cpp): speech and
// tones at five sample rates, both pitch functions, with and without local
// optima as candidates; every output must be the same bits, under every SIMD
// target.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "audio.h"
#include "plainTracker.h"
#include "privateFolder.h"
#include "sameBits.h"
#include "simdTargets.h"

namespace {

const int kRates[] = {8000, 11025, 16000, 22050, 44100};

// Everything one tracking call hands back, and the record it leaves.
struct Outputs {
  int n = 0;
  std::vector<double> pitch, clarity, pfMat;
  std::vector<int> period;
  PTPARAM prm;
};

using Tracker = int (*)(int*, int, PTPARAM&, double*, double*, double*, int*);

// One call; without wantAll only the pitch is asked for.
Outputs track(Tracker tracker, std::vector<int> wave, PTPARAM prm, bool wantAll) {
  cAudio audio;
  Outputs o;
  int frameNum = audio.getFrameNum2((int)wave.size(), prm.frameSize, prm.overlap);
  o.pitch.assign(frameNum, -1);
  if (wantAll) {
    o.clarity.assign(frameNum, -1);
    o.period.assign(frameNum, -2);
    o.pfMat.assign((size_t)frameNum * prm.pfLen, -1);
  }
  o.n = tracker(wave.data(), (int)wave.size(), prm, o.pitch.data(), wantAll ? o.clarity.data() : nullptr,
                wantAll ? o.pfMat.data() : nullptr, wantAll ? o.period.data() : nullptr);
  o.pitch.resize(o.n);
  o.prm = prm;
  return o;
}

// What a tracking call writes into the caller's record.
void expectSameRecord(const PTPARAM& a, const PTPARAM& b, const std::string& what) {
  EXPECT_EQ(a.minPeriod, b.minPeriod) << what;
  EXPECT_EQ(a.maxPeriod, b.maxPeriod) << what;
  EXPECT_EQ(a.minPitch, b.minPitch) << what;
  EXPECT_EQ(a.maxPitch, b.maxPitch) << what;
}

void expectSame(const Outputs& fast, const Outputs& direct, const std::string& what) {
  EXPECT_EQ(fast.n, direct.n) << what;
  EXPECT_TRUE(sameBits(fast.pitch, direct.pitch)) << what << ": pitch";
  EXPECT_TRUE(sameBits(fast.clarity, direct.clarity)) << what << ": clarity";
  EXPECT_TRUE(sameBits(fast.pfMat, direct.pfMat)) << what << ": matrix";
  EXPECT_TRUE(sameBits(fast.period, direct.period)) << what << ": lags";
  expectSameRecord(fast.prm, direct.prm, what);
}

// Speech by espeak-ng at fs (two voices, one after the other), or an empty
// wave when espeak-ng or sox is missing.
std::vector<int> speech(int fs) {
  static PrivateFolder folder("pitchtrack_direct");
  static std::map<int, std::vector<int>> made;
  auto found = made.find(fs);
  if (found != made.end()) return found->second;
  std::vector<int> wave;
  std::string parts;
  const char* voices[][2] = {{"en-us+m3", "30"}, {"en-us+f3", "75"}};
  for (int v = 0; v < 2; v++) {
    std::string part = folder.file("voice" + std::to_string(v) + ".wav");
    std::string cmd = std::string("espeak-ng -v ") + voices[v][0] + " -p " + voices[v][1] + " -w " + shellQuoted(part) +
                      " 'Seven quiet voices sang over the river at night.' > /dev/null 2>&1";
    if (std::system(folder.withHome(cmd).c_str()) != 0) return made[fs] = {};
    parts += " " + shellQuoted(part);
  }
  std::string raw = folder.file("speech" + std::to_string(fs) + ".raw");
  std::string cmd = "sox" + parts + " -r " + std::to_string(fs) + " -b 16 -c 1 -e signed -t raw " + shellQuoted(raw) +
                    " > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return made[fs] = {};
  FILE* fp = std::fopen(raw.c_str(), "rb");
  short s;
  while (fp != nullptr && std::fread(&s, sizeof s, 1, fp) == 1) wave.push_back(s);
  if (fp != nullptr) std::fclose(fp);
  return made[fs] = wave;
}

// A gliding tone with two harmonics, pauses and noise, and a full-scale
// burst (sums the FFT bound refuses).
std::vector<int> tones(int fs) {
  std::mt19937 rng(fs);
  std::normal_distribution<double> noise(0, 200);
  std::vector<int> wave((size_t)fs * 5 / 2);
  double phase = 0;
  for (size_t i = 0; i < wave.size(); i++) {
    double t = (double)i / fs;
    phase += 2 * M_PI * (110 + 120 * t) / fs;
    double on = (t > 0.2 && t < 1.0) || (t > 1.3 && t < 2.3) ? 1 : 0;
    double x = on * (7000 * std::sin(phase) + 3000 * std::sin(2 * phase) + 1500 * std::sin(3 * phase));
    if (t > 1.6 && t < 1.8) x = std::sin(phase) > 0 ? 32767 : -32767;
    wave[i] = (int)std::lround(x + noise(rng));
  }
  return wave;
}

PTPARAM defaults(int fs, PF_TYPE type, int localOptima) {
  cAudio audio;
  PTPARAM prm;
  audio.ptParamSet(&prm, fs, 16, type, nullptr);
  prm.dpUseLocalOptim = localOptima;
  return prm;
}

class DirectTracker : public testing::TestWithParam<int> {};

void compareAtRate(const std::vector<int>& wave, int fs, const char* signal) {
  for (PF_TYPE type : {ACF, AMDF})
    for (int local : {0, 1}) {
      PTPARAM prm = defaults(fs, type, local);
      std::string what = std::string(signal) + " at " + std::to_string(fs) + " Hz, " +
                         (type == ACF ? "ACF" : "AMDF") + (local ? ", local optima" : ", every lag");
      Outputs direct = track(plain::plainPtByDpOverPfTwice, wave, prm, true);
      forEachSimdTarget([&](const std::string& target) {
        expectSame(track(ptByDpOverPf, wave, prm, true), direct, what + " on " + target);
      });
      // only the pitch asked for: the columns are computed twice, not kept
      Outputs bare = track(ptByDpOverPf, wave, prm, false);
      EXPECT_EQ(bare.n, direct.n) << what;
      EXPECT_TRUE(sameBits(bare.pitch, direct.pitch)) << what << ", pitch alone";
      expectSameRecord(bare.prm, direct.prm, what + ", pitch alone");
      // one pass
      expectSame(track(ptByDpOverPfOnce, wave, prm, true), track(plain::plainPtByDpOverPfOnce, wave, prm, true),
                 what + ", one pass");
    }
}

}  // namespace

TEST_P(DirectTracker, Speech) {
  std::vector<int> wave = speech(GetParam());
  if (wave.empty()) GTEST_SKIP() << "espeak-ng or sox not found";
  compareAtRate(wave, GetParam(), "speech");
}

TEST_P(DirectTracker, Tones) { compareAtRate(tones(GetParam()), GetParam(), "tones"); }

INSTANTIATE_TEST_SUITE_P(Rates, DirectTracker, testing::ValuesIn(kRates));

// Parameters the fast search handles apart: pitch jumps (dpMethod 2) over
// every lag, the absolute jump, a weight below 0, no jump cost, clarity not
// used, a cut of leading and trailing zeros and no gates.
TEST(DirectTracker, OtherParameters) {
  struct Case { const char* why; void (*change)(PTPARAM&); int scale = 1; };
  const Case cases[] = {
      {"pitch jumps over every lag", [](PTPARAM& p) { p.dpMethod = 2; p.dpUseLocalOptim = 0; }},
      {"absolute lag jump", [](PTPARAM& p) { p.dpPosDiffOrder = 1; }},
      {"negative jump weight", [](PTPARAM& p) { p.indexDiffWeight = -3; }},
      {"no jump cost", [](PTPARAM& p) { p.dpMethod = 0; }},
      {"no clarity weighting or gate", [](PTPARAM& p) { p.pfWeightedByClarity = 0; p.useClarityThreshold = 0; }},
      {"cut zeros, no volume gate", [](PTPARAM& p) { p.cutLeadingTrailingZero = 1; p.useVolThreshold = 0; }},
      {"lags past the frame", [](PTPARAM& p) { p.pfLen = p.frameSize + 40; }},
      {"huge jump weight", [](PTPARAM& p) { p.indexDiffWeight = 3e37f; }},
      // the volumes of the end-point detector are ints: no volume gate
      {"sums beyond double: the 64-bit loops", [](PTPARAM& p) { p.useVolThreshold = 0; }, 700},
      {"AMDF sums beyond double", [](PTPARAM& p) { p.useVolThreshold = 0; p.pfType = AMDF; }, 1 << 20},
  };
  for (const Case& c : cases) {
    std::vector<int> wave = tones(16000);
    for (int& x : wave) x *= c.scale;
    PTPARAM prm = defaults(16000, ACF, 0);
    c.change(prm);
    expectSame(track(ptByDpOverPf, wave, prm, true), track(plain::plainPtByDpOverPfTwice, wave, prm, true), c.why);
  }
}
