// Volume checks and voicing: silence thresholds, the volume-check file and
// statuses, voicing with its side files, and the frame of sharpest spectral
// change against Octave.
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "audio.h"
#include "audioTestUtil.h"
#include "octaveOracle.h"
#include "privateFolder.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs each test in a fresh folder of its own (side files, parameter files,
// the error log and the oracle's script land there).
class InPrivateFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    home_ = cwd;
    ASSERT_EQ(chdir(folder_.path().c_str()), 0);
    hostStubOutput().clear();
  }
  void TearDown() override { ASSERT_EQ(chdir(home_.c_str()), 0); }
  void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }

  PrivateFolder folder_{"audio_volumecheck"};
  std::string home_;
};

// A wave of 160-sample blocks, block b holding 80 samples +A[b] then 80
// samples -A[b]: the median of two neighbouring blocks is 0, so the
// 320-sample frame k (overlap 160) has the volume 160*(A[k] + A[k+1]).
std::vector<int> blockWave(const std::vector<int>& amplitude) {
  std::vector<int> x;
  for (int a : amplitude) {
    x.insert(x.end(), 80, a);
    x.insert(x.end(), 80, -a);
  }
  return x;
}

// A wave of 16-bit samples with a few spikes.
std::vector<short> spikes(int len, const std::vector<std::pair<int, short>>& at) {
  std::vector<short> x(len, 0);
  for (const auto& s : at) x[s.first] = s.second;
  return x;
}

}  // namespace

using VolumeCheck = InPrivateFolder;
using Voicing = InPrivateFolder;
using SpectralCut = InPrivateFolder;

TEST_F(VolumeCheck, SilenceThresholdByRateAndDepth) {
  // The volume of a frame holding one spike of height h among zeros is h
  // (median 0); the threshold is compared with the loudest frame, strictly.
  struct Case {
    int fs, nbits, threshold, len;
    std::vector<std::pair<int, short>> at;
    bool silent;
    const char* why;
  };
  std::vector<std::pair<int, short>> minus255;
  for (int i = 0; i < 10; i++) minus255.push_back({i * 3, -255});
  const Case cases[] = {
      {8000, 16, 10, 512, {{300, 9 * 256 + 255}}, true, "8 kHz 16 bits: samples / 256, x = threshold"},
      {8000, 16, 10, 512, {{300, 10 * 256}}, false, "a loudest frame of exactly x is not silence"},
      {8000, 16, 10, 256, minus255, true, "division truncates toward zero: -255 gives 0, not -1"},
      {8000, 16, 10, 768, {{100, 5 * 256}, {600, 10 * 256}}, false, "the loudest frame decides"},
      {16000, 16, 1, 640, {{100, 639}}, true, "16 kHz: x = 640 * threshold, the remainder of 640/256 kept"},
      {16000, 16, 1, 640, {{100, 640}}, false, "16 kHz: 640 reaches x"},
      {8000, 8, 10, 256, {{7, 9}}, true, "8 bits: x = threshold * 256/256"},
      {8000, 8, 10, 256, {{7, -10}}, false, "8 bits: 10 reaches x"},
      {11025, 8, 3, 354, {{7, 4}}, true, "8 bits at 11025 Hz: x = 3 * 354/256 = 4.15 in double"},
      {11025, 8, 3, 354, {{7, 5}}, false, "8 bits at 11025 Hz: 5 reaches x"},
      {11025, 16, 2, 354, {{7, 707}}, true, "16 bits at 11025 Hz: x = 354 * 2"},
  };
  cAudio a;
  for (const Case& c : cases) {
    EXPECT_EQ(a.isWaveSilence(spikes(c.len, c.at), c.fs, c.nbits, c.threshold), c.silent) << c.why;
  }
}

TEST_F(VolumeCheck, SilenceRefusesWhatItCannotFrame) {
  cAudio a;
  EXPECT_NE(fatalMessage([&] { a.isWaveSilence(std::vector<short>(255, 0), 8000, 16, 10); }).find("no whole frame"),
            std::string::npos);
  EXPECT_NE(fatalMessage([&] { a.isWaveSilence(std::vector<short>(), 16000, 16, 10); }).find("no whole frame"),
            std::string::npos);
  EXPECT_NE(fatalMessage([&] { a.isWaveSilence(std::vector<short>(1000, 0), 8000, 12, 10); }).find("nbits=12"),
            std::string::npos);
}

TEST_F(VolumeCheck, ParameterFileSetsOnlyTheKeysItNames) {
  cAudio a;
  VOL_CHECK_PRM p = {1, 2, 3, 4};
  a.volCheckPrmRead(NULL, &p);
  EXPECT_EQ(p.maxVolTh, 140);
  EXPECT_EQ(p.minVolTh, 30);
  EXPECT_EQ(p.satAmpRatio, 0.95f);
  EXPECT_EQ(p.satSampleCountRatioTh, 0.005f);
  p = {1, 2, 3, 4};
  a.volCheckPrmRead("", &p);
  EXPECT_EQ(p.maxVolTh, 140);

  write("only.prm", "% a comment\n maxVolTh = 99.5  % tail\n\n");
  p = {1, 2, 3, 4};
  a.volCheckPrmRead("only.prm", &p);
  EXPECT_EQ(p.maxVolTh, 99.5f);
  EXPECT_EQ(p.minVolTh, 2);
  EXPECT_EQ(p.satAmpRatio, 3);
  EXPECT_EQ(p.satSampleCountRatioTh, 4);

  write("all.prm", "maxVolTh=10\nminVolTh=20\nsatAmpRatio=0.5\nsatSampleCountRatioTh=1e-3\n");
  a.volCheckPrmRead("all.prm", &p);
  EXPECT_EQ(p.minVolTh, 20);
  EXPECT_EQ(p.satAmpRatio, 0.5f);
  EXPECT_EQ(p.satSampleCountRatioTh, 0.001f);
}

TEST_F(VolumeCheck, ParameterFileErrors) {
  cAudio a;
  VOL_CHECK_PRM p = {1, 2, 3, 4};
  write("bad.prm", "maxVolTh=10\nmaxvolth=3\n");
  EXPECT_EQ(fatalMessage([&] { a.volCheckPrmRead("bad.prm", &p); }),
            "Error in parsing bad.prm, unknown key = maxvolth (line 31 in lib/audio/audio)");
  EXPECT_EQ(readAll(folder_.errorLog()),
            "Error: Error in parsing bad.prm, unknown key = maxvolth (line 31 in lib/audio/audio)\n");
  EXPECT_NE(fatalMessage([&] { a.volCheckPrmRead("missing.prm", &p); }).find("Cannot open file missing.prm"),
            std::string::npos);
}

TEST_F(VolumeCheck, PrintWritesFourLabelledLines) {
  cAudio a;
  VOL_CHECK_PRM p = {140, 30, 0.95f, 0.005f};
  testing::internal::CaptureStdout();
  a.volCheckPrmPrint(&p);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "volCheckPrm->maxVolTh=140 (line=38, file=lib/audio/audio)\n"
            "volCheckPrm->minVolTh=30 (line=39, file=lib/audio/audio)\n"
            "volCheckPrm->satAmpRatio=0.95 (line=40, file=lib/audio/audio)\n"
            "volCheckPrm->satSampleCountRatioTh=0.005 (line=41, file=lib/audio/audio)\n");
  EXPECT_EQ(hostStubOutput(), "");
}

TEST_F(VolumeCheck, StatusAtTheThresholds) {
  // Frames of 320 samples, overlap 160; block amplitudes a give frame volumes
  // 160*(a[k] + a[k+1]): 140,140 -> 44800 (loud enough), 30,30 -> 9600 (quiet
  // enough). Saturation: beyond 32768*0.95 = 31129.6 in magnitude; the
  // saturated samples go where they leave the quietest frame as it is.
  struct Case {
    std::vector<int> blocks;
    int satValue, satCount;
    int status;
    const char* why;
  };
  const std::vector<int> good = {30, 30, 30, 140, 140, 140, 30, 30};  // 7 frames
  const Case cases[] = {
      {good, 0, 0, 0, "loudest 44800, quietest 9600: acceptable"},
      {{30, 30, 139, 140, 30}, 0, 0, 1, "loudest 44640 < 44800: too quiet"},
      {{31, 30, 140, 140, 30, 31}, 0, 0, 2, "quietest 9760 > 9600: too noisy"},
      {{31, 31, 31, 31}, 0, 0, 2, "noisy is judged before quiet"},
      {good, 31130, 7, 3, "one saturated sample per frame"},
      {good, -31130, 7, 3, "negative samples count alike"},
      {{1, 1, 1, 1, 1, 1, 1, 1}, 31130, 7, 3, "saturation wins whatever the volumes"},
      {good, 31130, 6, 0, "fewer saturated samples than frames: s = 6/7 = 0"},
      {good, 31129, 7, 0, "31129 is not beyond 31129.6"},
  };
  cAudio a;
  for (const Case& c : cases) {
    std::vector<int> x = blockWave(c.blocks);
    for (int k = 0; k < c.satCount; k++) x[490 + 60 * k] = c.satValue;  // in the loud blocks 3 to 5
    EXPECT_EQ(a.waveVolumeCheck(x.data(), (int)x.size(), NULL), c.status) << c.why;
  }
}

TEST_F(VolumeCheck, FileNamingSomeKeysLeavesTheOthersAtTheDefaults) {
  cAudio a;
  // maxVolTh alone: 10 makes the quiet wave acceptable; minVolTh and the
  // saturation keys stay at 30, 0.95 and 0.005.
  write("max.prm", "maxVolTh=10\n");
  std::vector<int> quiet = blockWave({30, 30, 30, 60, 30});
  EXPECT_EQ(a.waveVolumeCheck(quiet.data(), (int)quiet.size(), NULL), 1);
  EXPECT_EQ(a.waveVolumeCheck(quiet.data(), (int)quiet.size(), "max.prm"), 0);
  std::vector<int> noisy = blockWave({31, 31, 31, 31});
  EXPECT_EQ(a.waveVolumeCheck(noisy.data(), (int)noisy.size(), "max.prm"), 2);
  std::vector<int> clipped = blockWave({30, 30, 30, 30, 30});
  for (int k = 0; k < 4; k++) clipped[160 * k] = 31130;
  EXPECT_EQ(a.waveVolumeCheck(clipped.data(), (int)clipped.size(), "max.prm"), 3);
  // a stricter saturation limit alone
  write("sat.prm", "satAmpRatio=0.5\n");
  std::vector<int> loud = blockWave({30, 30, 140, 140, 30});
  for (int pos : {330, 350, 490, 510}) loud[pos] = 20000;  // in the loud blocks
  EXPECT_EQ(a.waveVolumeCheck(loud.data(), (int)loud.size(), NULL), 0);
  EXPECT_EQ(a.waveVolumeCheck(loud.data(), (int)loud.size(), "sat.prm"), 3);
}

TEST_F(VolumeCheck, StatusOfMadeRecordings) {
  // Two seconds at 16 kHz: a syllable-like voiced burst between pauses, as
  // speech; the same at 1/100 (quiet); with steady noise of mean deviation
  // about 80 per sample (noisy); a sine clipped at full scale.
  const int fs = 16000, len = 2 * fs;
  std::mt19937 gen(17);
  std::normal_distribution<double> noise(0, 100);
  std::vector<int> speech(len, 0), quiet(len), noisy(len), clipped(len);
  for (int i = 0; i < len; i++) {
    double t = (double)i / fs;
    double env = (t > 0.4 && t < 1.4) ? std::sin(M_PI * (t - 0.4)) : 0;
    double v = env * (6000 * std::sin(2 * M_PI * 150 * t) + 3000 * std::sin(2 * M_PI * 450 * t));
    speech[i] = (int)std::lround(v);
    quiet[i] = (int)std::lround(v / 100);
    noisy[i] = (int)std::lround(v + noise(gen));
    double s = 1.5 * 32767 * std::sin(2 * M_PI * 440 * t);
    clipped[i] = (int)std::lround(std::max(-32768.0, std::min(32767.0, s)));
  }
  cAudio a;
  EXPECT_EQ(a.waveVolumeCheck(speech.data(), len, NULL), 0);
  EXPECT_EQ(a.waveVolumeCheck(quiet.data(), len, NULL), 1);
  EXPECT_EQ(a.waveVolumeCheck(noisy.data(), len, NULL), 2);
  EXPECT_EQ(a.waveVolumeCheck(clipped.data(), len, NULL), 3);
}

TEST_F(VolumeCheck, ARecordingShorterThanOneFrameIsRefused) {
  cAudio a;
  std::vector<int> x(320, 0);
  for (int len : {0, 100, 160, 319})
    EXPECT_NE(fatalMessage([&] { a.waveVolumeCheck(x.data(), len, NULL); }).find("no whole frame of 320"),
              std::string::npos)
        << len;
  EXPECT_EQ(a.waveVolumeCheck(x.data(), 320, NULL), 1);  // one frame, silent: too quiet
}

TEST_F(Voicing, ThresholdsGrowthAndSideFiles) {
  struct Case {
    std::vector<int> volume;
    double ratio1, ratio2;
    int th1, th2;
    std::vector<int> voiced;
    const char* why;
  };
  const Case cases[] = {
      {{0, 10, 60, 100, 40, 0}, 10, 2, 10, 50, {0, 1, 1, 1, 1, 0}, "cores 2-3 grown to 1-4"},
      {{50, 50, 100, 0}, 4, 1, 25, 100, {1, 1, 1, 0}, "growth down stops at the first frame"},
      {{0, 100, 50, 50}, 4, 1, 25, 100, {0, 1, 1, 1}, "growth up stops at the last frame"},
      {{0, 30, 90, 5, 0, 20, 95, 40, 0}, 5, 2.9, 19, 47, {0, 1, 1, 0, 0, 1, 1, 1, 0}, "two runs; ratios truncated"},
      {{7}, 10, 2, 7, 7, {1}, "one frame"},
      {{100, 0, 20, 0, 100}, 10, 2, 10, 50, {1, 0, 0, 0, 1}, "a quiet gap needs a core to grow"},
  };
  cAudio a;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    hostStubOutput().clear();
    epdStruct epd = {0, c.ratio1, c.ratio2};
    std::vector<int> volume = c.volume, voiced(volume.size(), -1);
    a.volume2voiced(volume.data(), (int)volume.size(), 16000, &epd, voiced.data());
    EXPECT_EQ(voiced, c.voiced);
    EXPECT_EQ(volume, c.volume);
    EXPECT_EQ(std::atoi(readAll("volTh1.txt").c_str()), c.th1);  // rewritten by every call
    EXPECT_EQ(std::atoi(readAll("volTh2.txt").c_str()), c.th2);
    int vmax = *std::max_element(volume.begin(), volume.end());
    int vmin = *std::min_element(volume.begin(), volume.end());
    EXPECT_EQ(hostStubOutput(), "volTh1=" + std::to_string(c.th1) + ", volTh2=" + std::to_string(c.th2) +
                                    ", maxVol=" + std::to_string(vmax) + ", minVol=" + std::to_string(vmin) + "\n");
  }
  EXPECT_EQ(readAll("volTh1.txt"), "10 \n");
}

TEST_F(Voicing, NothingToDoOrNoDivisor) {
  cAudio a;
  epdStruct epd = {0, 10, 2};
  int volume[3] = {0, 50, 100}, voiced[3] = {-1, -1, -1};
  a.volume2voiced(volume, 0, 8000, &epd, voiced);
  EXPECT_EQ(voiced[0], -1);
  EXPECT_FALSE(fileExist("volTh1.txt"));
  EXPECT_EQ(hostStubOutput(), "");
  for (double bad : {0.0, 0.99, -0.5, std::nan(""), 1e12}) {
    epd = {0, 10, bad};
    EXPECT_NE(fatalMessage([&] { a.volume2voiced(volume, 3, 8000, &epd, voiced); }).find("volTh2Ratio"),
              std::string::npos)
        << bad;
  }
  EXPECT_FALSE(fileExist("volTh2.txt"));
}

TEST_F(SpectralCut, AgreesWithOctave) {
  if (!octaveAvailable()) GTEST_SKIP() << "octave-cli is not available";
  // Noise whose level or colour changes at various frames; the index of the
  // largest change between frames two apart, among the first half.
  struct Case {
    int len, frameSize, overlap, changeAt;
    double before, after;
  };
  const Case cases[] = {
      {4000, 256, 128, 900, 300, 8000},  {4000, 256, 128, 2600, 8000, 200}, {6000, 512, 256, 1500, 100, 5000},
      {3000, 200, 50, 1200, 5000, 50},   {2000, 320, 160, 700, 2000, 2000},  {1280, 256, 0, 520, 50, 9000},
  };
  cAudio a;
  std::string script = "function k = cut(x, N, ov)\n"
                       "  hop = N - ov; F = floor((numel(x) - ov) / hop); P = zeros(257, F, 'single');\n"
                       "  w = 0.54 - 0.46 * cos(2 * pi * (0:N-1)' / (N - 1));\n"
                       "  for f = 1:F\n"
                       "    fr = single(x((f-1)*hop + (1:N))'); fr = single(double(fr) .* w);\n"
                       "    X = fft(fr, 512); P(:, f) = real(X(1:257)).^2 + imag(X(1:257)).^2;\n"
                       "  end\n"
                       "  d = sum(abs(P(:, 1:F-2) - P(:, 3:F)), 1);\n"
                       "  m = floor((F - 2) * 0.5 + 0.5); [~, k] = max(d(1:m)); k = k - 1;\n"
                       "end\n";
  std::vector<int> got;
  std::mt19937 gen(5);
  for (const Case& c : cases) {
    std::vector<int> x(c.len);
    std::normal_distribution<double> n(0, 1);
    double lowpass = 0;
    for (int i = 0; i < c.len; i++) {
      lowpass = 0.9 * lowpass + n(gen);  // a change of colour with the level
      x[i] = (int)std::lround(i < c.changeAt ? c.before * n(gen) : c.after * 0.3 * lowpass);
    }
    got.push_back(a.uvCut(x.data(), c.len, c.frameSize, c.overlap));
    script += "printf('%d\\n', cut(" + octaveVector(x) + ", " + std::to_string(c.frameSize) + ", " +
              std::to_string(c.overlap) + "));\n";
  }
  // an Octave script file must not begin with a function definition
  std::vector<double> want = octaveValues("1;\n" + script);
  ASSERT_EQ(want.size(), got.size());
  for (size_t k = 0; k < got.size(); k++) EXPECT_EQ(got[k], want[k]) << "case " << k;
  // the changes land at different frames, so the cases check the index
  EXPECT_NE(got[0], got[1]);
}

TEST_F(SpectralCut, FirstHalfOnlyTiesAndErrors) {
  cAudio a;
  // 5 frames of 256: the jump at frame 4 makes diff[2] the largest, but only
  // diff[0] and diff[1] are candidates; frame 3 differs from frame 1.
  std::vector<int> x(5 * 256, 0);
  for (int i = 3 * 256; i < 4 * 256; i++) x[i] = (i % 7) * 100;
  for (int i = 4 * 256; i < 5 * 256; i++) x[i] = (i % 5) * 20000;
  EXPECT_EQ(a.uvCut(x.data(), (int)x.size(), 256, 0), 1);
  std::vector<int> zero(5 * 256, 0);
  EXPECT_EQ(a.uvCut(zero.data(), (int)zero.size(), 256, 0), 0);  // a tie takes the first
  EXPECT_EQ(a.uvCut(zero.data(), 3 * 256, 256, 0), 0);            // three frames: one candidate
  EXPECT_EQ(fatalMessage([&] { a.uvCut(zero.data(), 1280, 513, 0); }),
            "Error: frameSize is larger than paddedSize (line 1673 of file lib/audio/audio)");
  EXPECT_NE(fatalMessage([&] { a.uvCut(zero.data(), 3 * 256 - 1, 256, 0); }).find("at least 3"), std::string::npos);
  EXPECT_NE(fatalMessage([&] { a.uvCut(zero.data(), 1280, 256, 256); }).find("overlap"), std::string::npos);
}
