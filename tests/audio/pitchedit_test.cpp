// Pitch-vector editing: range limit, voiced stretch, interpolation, compact
// pitch vectors, and pitch from samples against Praat on espeak-ng speech.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "audio.h"
#include "audioTestUtil.h"
#include "privateFolder.h"

namespace {

// The compact vector as a std::vector; frees out.
std::vector<int> take(int* out, int outLen) {
  std::vector<int> v(out, out + outLen);
  // The library hands over a buffer that the caller must release with free, not delete. After this
  // call the caller's pointer must not be read until another call has set it.
  std::free(out);
  return v;
}

// A voiced stretch between pauses at fs: harmonics of f0 under a smooth
// envelope, amplitude peak at full 16-bit scale times gain.
std::vector<short> hum(int fs, double f0, double seconds, double gain) {
  // The samples start at 0, so the 0.3 s skipped below at either end stays silent.
  std::vector<short> x((size_t)(seconds * fs), 0);
  for (size_t i = 0; i < x.size(); i++) {
    double t = (double)i / fs;
    if (t < 0.3 || t > seconds - 0.3) continue;
    // Half a sine period runs from 0 up to 1 and back to 0 over the voiced part, so the hum starts
    // and stops without a jump. The formula needs seconds above 0.6.
    double env = std::sin(M_PI * (t - 0.3) / (seconds - 0.6));
    double v = 0;
    for (int h = 1; h <= 5; h++) v += std::sin(2 * M_PI * h * f0 * t) / h;
    // The five harmonics add up to at most about 1.58, so at gain 1 the peak is near 23700 and the
    // cast to short cannot overflow.
    x[i] = (short)std::lround(gain * 15000 * env * v);
  }
  return x;
}

}  // namespace

TEST(PitchEdit, LimitPitchClearsOutOfRange) {
  cAudio a;
  std::vector<double> p = {0, 30, 34, 80, 81, std::nan(""), -5, 33.99, 80.01};
  a.limitPitch(p.data(), (int)p.size(), 34, 80);
  // Both limits are inclusive: 34 and 80 stay, while 33.99 and 80.01 become 0. Entries are cleared
  // in place and not removed, so each index still refers to the same frame.
  const std::vector<double> want = {0, 0, 34, 80, 0, 0, 0, 0, 0};
  EXPECT_EQ(p, want);  // NaN is out of every range
}

TEST(PitchEdit, TrimPitchFindsTheVoicedStretch) {
  struct Case {
    std::vector<double> pitch;
    int begin, end;
  };
  // begin and end are the first and last nonzero places, both inclusive, and zeros between them
  // belong to the stretch. Without any pitch the result is begin = n and end = n - 1, so end -
  // begin + 1 gives the length 0 there too.
  const Case cases[] = {
      {{0, 0, 5, 0, 6, 0}, 2, 4},        {{0, 0, 0, 0, 0, 0}, 6, 5}, {{0, 0, 0, 0, 0, 7}, 5, 5},
      {{7, 0, 0}, 0, 0},                  {{1, 2}, 0, 1},             {{}, 0, -1},
  };
  cAudio a;
  for (const Case& c : cases) {
    std::vector<double> p = c.pitch;
    // Both start from a value that is no valid result, which shows that the call sets them even
    // for an empty vector.
    int begin = -9, end = -9;
    a.trimPitch(p.data(), (int)p.size(), begin, end);
    EXPECT_EQ(begin, c.begin) << testing::PrintToString(c.pitch);
    EXPECT_EQ(end, c.end) << testing::PrintToString(c.pitch);
  }
}

TEST(PitchEdit, InterpolationAndNearestValue) {
  struct Case {
    std::vector<double> time, pitch;
    double t, want;
    const char* why;
  };
  // A pitch of 0 means unvoiced, so it must not be mixed into a line: between 60 and 0 a quarter
  // of the way along, interpolation would give 45, a pitch that was never there. Only when both
  // neighbours are nonzero is the value linear, as in 60 + 0.25 * 10 = 62.5.
  const Case cases[] = {
      {{0, 10}, {60, 70}, 2.5, 62.5, "linear between two pitches"},
      {{0, 10}, {60, 0}, 2.5, 60, "a zero on one side: the nearer value"},
      {{0, 10}, {60, 0}, 5, 0, "a tie takes the right value"},
      {{0, 10}, {60, 0}, 7.5, 0, "nearer to the zero"},
      {{0, 10}, {60, 70}, -1, 60, "before the first time"},
      {{0, 10}, {60, 70}, 10, 70, "at the last time"},
      {{0, 10}, {60, 70}, 11, 70, "after the last time"},
      {{0, 1, 3, 7}, {50, 52, 0, 58}, 0.5, 51, "inside a longer vector: linear"},
      {{0, 1, 3, 7}, {50, 52, 0, 58}, 1, 52, "at a time: that pitch"},
      {{0, 1, 3, 7}, {50, 52, 0, 58}, 1.5, 52, "inside a longer vector: the nearer of 52 and 0"},
      {{0, 1, 3, 7}, {50, 52, 0, 58}, 5, 58, "inside a longer vector: a tie takes the right"},
      {{5}, {61}, 0, 61, "one time"},
  };
  cAudio a;
  for (const Case& c : cases) {
    std::vector<double> time = c.time, pitch = c.pitch;
    EXPECT_DOUBLE_EQ(a.interp4pitchPeriod(time.data(), (int)time.size(), pitch.data(), c.t), c.want) << c.why;
  }
  PrivateFolder folder("audio_pitchedit");
  // With no points there is no nearest value to return, so an empty vector is fatal rather than 0.
  EXPECT_NE(fatalMessage([&] { a.interp4pitchPeriod(NULL, 0, NULL, 1); }).find("n=0"), std::string::npos);
}

TEST(PitchEdit, CompactPitchVector) {
  struct Case {
    std::vector<double> pitch;
    std::vector<int> want;
    const char* why;
  };
  // The steps are clear, trim, then scale. In the first case 33 falls below the range and becomes
  // 0, the stretch is places 1 to 3, and 62.7 is truncated to 62 before the factor of 10, giving
  // 620 and not 627.
  const Case cases[] = {
      {{0, 62.7, 33, 60, 0}, {620, 0, 600}, "33 is cleared but stays inside the stretch"},
      {{0, 0, 0}, {}, "no pitch"},
      {{}, {}, "empty"},
      {{std::nan(""), 45.99, 81, 80, 0}, {450, 0, 800}, "NaN cleared outside the stretch, 81 inside it; truncation"},
  };
  cAudio a;
  for (const Case& c : cases) {
    const std::vector<double> before = c.pitch;
    int* out = NULL;
    int outLen = -1;
    EXPECT_TRUE(a.bModifyPV(c.pitch, out, outLen));
    // Even a result of length 0 comes with a buffer, so the caller can release it the same way in
    // both cases.
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(take(out, outLen), c.want) << c.why;
  }
}

TEST(PitchEdit, FromSamplesResamplesAndReducesFirst) {
  // At 16 kHz and 16 bits both steps are announced, and the result is that
  // of the wave brought to 8000 Hz and 8-bit range by hand, which announces
  // nothing.
  cAudio a;
  // Two seconds give 32000 samples, of which the middle 1.4 s are voiced.
  const std::vector<short> x16 = hum(16000, 220, 2.0, 1.0);
  // The captured output is cleared before each run, since the checks below look at what that one
  // call printed.
  hostStubOutput().clear();
  int* out = NULL;
  int outLen = 0;
  ASSERT_TRUE(a.bGetPitch(x16, out, outLen, 16000, 16));
  const std::vector<int> got16 = take(out, outLen);
  const std::string said = hostStubOutput();
  EXPECT_NE(said.find("fs=16000 ===> Resample to have fs=8000\n"), std::string::npos) << said;
  EXPECT_NE(said.find("nbits=16 ===> Convert from nbits=16 to 8!\n"), std::string::npos) << said;

  std::vector<int> in(x16.begin(), x16.end());
  const int n8 = (int)waveResampleLength((long long)in.size(), 16000, 8000);
  std::vector<int> y(n8);
  a.waveResample(in.data(), (int)in.size(), 16000, 8000, y.data(), n8);
  std::vector<short> x8(n8);
  // Division truncates toward zero, so magnitudes below 256 vanish on both sides; an arithmetic
  // shift would turn -1 into -1 instead of 0. The result lies in -128 to 127.
  for (int i = 0; i < n8; i++) x8[i] = (short)(y[i] / 256);
  hostStubOutput().clear();
  ASSERT_TRUE(a.bGetPitch(x8, out, outLen, 8000, 8));
  EXPECT_EQ(hostStubOutput(), "");
  EXPECT_EQ(take(out, outLen), got16);

  // 220 Hz is 57.0 semitones: 570 on the voiced frames
  ASSERT_GT(got16.size(), 20u);
  int near = 0;
  // Ten units are one semitone. The margin is needed because of the truncation: an estimate of
  // 56.99 is stored as 560.
  for (int v : got16) near += std::abs(v - 570) <= 10;
  EXPECT_GE(near, (int)got16.size() * 9 / 10) << testing::PrintToString(got16);
}

// Two outcomes are kept apart: a wave without voicing succeeds with an empty vector, while a wave
// too short for one frame, or an unusable fs or nbits, is fatal.
TEST(PitchEdit, FromSamplesWithoutVoicingOrFrames) {
  PrivateFolder folder("audio_pitchedit");
  cAudio a;
  int* out = NULL;
  int outLen = -1;
  // silence: the first stage finds nothing, so the result is empty
  ASSERT_TRUE(a.bGetPitch(std::vector<short>(8000, 0), out, outLen, 8000, 8));
  EXPECT_EQ(take(out, outLen), std::vector<int>());
  // a hum below 256 in magnitude: nothing is left of it in 8-bit range,
  // while as 8-bit samples it is tracked
  const std::vector<short> faint = hum(16000, 220, 2.0, 0.007);
  ASSERT_LT(*std::max_element(faint.begin(), faint.end()), 256);
  ASSERT_TRUE(a.bGetPitch(faint, out, outLen, 16000, 16));
  EXPECT_EQ(take(out, outLen), std::vector<int>());
  ASSERT_TRUE(a.bGetPitch(faint, out, outLen, 16000, 8));
  EXPECT_GT(take(out, outLen).size(), 20u);
  // exactly one frame after resampling: 511 samples at 16 kHz give 256
  ASSERT_TRUE(a.bGetPitch(std::vector<short>(511, 0), out, outLen, 16000, 16));
  EXPECT_EQ(take(out, outLen), std::vector<int>());
  struct Case {
    int len, fs, nbits;
    const char* message;
  };
  // The frame length is checked after resampling: 509 samples at 16 kHz are long enough as given
  // but come to fewer than 256 at 8000 Hz.
  const Case cases[] = {
      {255, 8000, 8, "no whole frame of 256"},  {509, 16000, 16, "no whole frame of 256"},
      {0, 8000, 16, "no whole frame of 256"},   {1000, 0, 16, "fs=0 must be positive"},
      {1000, -8000, 16, "fs=-8000 must be positive"}, {1000, 8000, 12, "nbits=12 must be 8 or 16"},
  };
  for (const Case& c : cases)
    EXPECT_NE(fatalMessage([&] { a.bGetPitch(std::vector<short>(c.len, 0), out, outLen, c.fs, c.nbits); })
                  .find(c.message),
              std::string::npos)
        << c.len << " " << c.fs << " " << c.nbits;
}

TEST(PitchEdit, FromSamplesAgreesWithPraatOnSpeech) {
  for (const char* tool : {"espeak-ng", "sox", "praat"})
    if (!toolInstalled(tool)) GTEST_SKIP() << tool << " is not installed";
  struct Sentence {
    const char* voice;
    int pitch;
    const char* text;
  };
  const Sentence sentences[] = {
      {"en-us", 50, "The quick brown fox jumps over the lazy dog."},
      {"en-us+f3", 70, "She sells sea shells by the sea shore, every summer."},
      {"en+m3", 30, "Numbers like seven, eleven and twenty nine are easy."},
  };
  PrivateFolder folder("audio_pitchedit");
  const std::string raw = folder.file("raw.wav"), wav = folder.file("speech.wav"), pcm = folder.file("speech.pcm"),
                    praat = folder.file("praat.txt");
  cAudio a;
  for (const Sentence& s : sentences) {
    SCOPED_TRACE(s.voice);
    // a 16 kHz, 16-bit recording, and its samples
    const std::string make =
        "espeak-ng -v " + std::string(s.voice) + " -p " + std::to_string(s.pitch) + " -s 150 -w " + shellQuoted(raw) +
        " " + shellQuoted(s.text) + " && sox " + shellQuoted(raw) + " -r 16000 -b 16 -c 1 " + shellQuoted(wav) +
        " && sox " + shellQuoted(wav) + " -t raw -e signed-integer -b 16 -L " + shellQuoted(pcm) +
        " && praat --no-pref-files --run " + shellQuoted(PRAAT_PITCH_SCRIPT) + " " + shellQuoted(wav) + " " +
        shellQuoted(praat) + " 50 800";
    // The commands are joined with &&, so a step that fails stops the chain and makes the status
    // nonzero.
    ASSERT_EQ(std::system(folder.withHome(make + " >/dev/null 2>&1").c_str()), 0) << make;
    std::ifstream in(pcm, std::ios::binary);
    std::vector<short> wave;
    // The bytes must be unsigned: a negative low byte would be sign-extended and overwrite the
    // high byte. Joining them by hand reads little-endian samples on a host of either byte order.
    unsigned char b[2];
    while (in.read((char*)b, 2)) wave.push_back((short)(b[0] | b[1] << 8));
    std::vector<double> t, f0;
    std::ifstream pt(praat);
    for (double tt, ff; pt >> tt >> ff;) {
      t.push_back(tt);
      f0.push_back(ff);
    }
    // The frame matching below takes the time step from t[1] - t[0], so at least two entries must
    // be there.
    ASSERT_GT(t.size(), 10u);

    hostStubOutput().clear();
    int* out = NULL;
    int outLen = 0;
    ASSERT_TRUE(a.bGetPitch(wave, out, outLen, 16000, 16));
    const std::vector<int> compact = take(out, outLen);
    EXPECT_NE(hostStubOutput().find("fs=16000 ===> Resample to have fs=8000\n"), std::string::npos);
    EXPECT_NE(hostStubOutput().find("nbits=16 ===> Convert from nbits=16 to 8!\n"), std::string::npos);

    // The compact vector runs from the first to the last frame whose gated
    // pitch lies in 34 .. 90; that places its entries in time.
    const std::vector<double> frames = audio_detail::gatedPitchAt8k(wave, 16000, 16);
    auto inRange = [](double p) { return p >= 34 && p <= 90; };
    int begin = -1, end = -1;
    for (int i = 0; i < (int)frames.size(); i++)
      if (inRange(frames[i])) {
        if (begin < 0) begin = i;
        end = i;
      }
    ASSERT_GE(begin, 0);
    // This has to hold before the loop, which pairs compact[k] with frames[begin + k].
    ASSERT_EQ((int)compact.size(), end - begin + 1);
    for (size_t k = 0; k < compact.size(); k++) {
      const double p = frames[begin + k];
      // The cast binds before the multiplication, so 62.7 gives 620. Frames out of range inside
      // the stretch are expected as 0.
      EXPECT_EQ(compact[k], inRange(p) ? (int)p * 10 : 0) << k;
    }

    // Frame i (256 samples at 8000 Hz) is centred at (256 i + 127.5)/8000 s
    // and compared with Praat's nearest frame, on the compact scale: whole
    // semitones x 10, truncated. The pitch before truncation is shown beside.
    int both = 0, within = 0, withinBeforeTruncation = 0;
    for (size_t k = 0; k < compact.size(); k++) {
      const double centre = (256.0 * (begin + k) + 127.5) / 8000;
      // Praat's times are taken as evenly spaced, so the index follows from one division. It can
      // be negative or past the end when a centre lies outside Praat's span.
      const long j = std::lround((centre - t[0]) / (t[1] - t[0]));
      // The bounds of j are tested before f0[j] is read. Frames that either side calls unvoiced
      // are left out, so only pitch values are compared, not voicing decisions.
      if (compact[k] == 0 || j < 0 || j >= (long)t.size() || f0[j] <= 0) continue;
      // Hz to semitones with 440 Hz at 69, the scale of the library's pitch: 220 Hz gives 57.
      const double q = 12 * std::log2(f0[j] / 440) + 69;
      both++;
      // Comparing truncated values is the looser of the two measures: 57.0 and 58.9 become 570 and
      // 580 and count as close, although they are 1.9 apart.
      within += std::abs(compact[k] - 10 * (int)std::floor(q)) <= 10;
      withinBeforeTruncation += std::fabs(frames[begin + k] - q) <= 1;
    }
    std::printf("%-9s %zu frames, %d voiced by both; within one semitone: %.1f%% (before truncation %.1f%%)\n",
                s.voice, compact.size(), both, 100.0 * within / (both > 0 ? both : 1),
                100.0 * withinBeforeTruncation / (both > 0 ? both : 1));
    // Without this minimum the next check would pass for a voice with no common frames, since 0 >=
    // 0.9 * 0.
    EXPECT_GE(both, 20);
    EXPECT_GE(within, 0.9 * both);
  }
}
