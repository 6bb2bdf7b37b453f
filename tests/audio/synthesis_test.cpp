// Tone synthesis from a pitch contour and from notes, and pitch vectors
// from notes.
#include <cmath>
#include <string>
#include <vector>

#include "audio.h"
#include "audioTestUtil.h"

namespace {

double tone(int j, int P) { return 0.8 * std::sin(6.28318530717958 / P * j); }

// Whole periods of P from each start in order; zeros elsewhere.
void expectPeriods(const std::vector<double>& out, int P, const std::vector<int>& starts, const char* why) {
  std::vector<double> want(out.size(), 0.0);
  for (int s : starts)
    for (int j = 0; j < P; j++) want[s + j] = tone(j, P);
  EXPECT_EQ(out, want) << why;
}

std::vector<int> everyPeriod(int from, int to, int P) {
  std::vector<int> v;
  for (int s = from; s + P <= to; s += P) v.push_back(s);
  return v;
}

}  // namespace

TEST(Synthesis, ContourOfWholePeriods) {
  cAudio a;
  EXPECT_EQ(tonePeriod(69, 8000), 18);  // 18.18 rounded
  // 10 frames of pitch 69 at 100 per second and 8000 Hz: 44 whole periods,
  // the 45th would pass the end
  std::vector<double> pitch(10, 69), out(800, -1.0);
  a.pitch2wave(pitch.data(), 10, 100, 8000, out.data(), 800);
  expectPeriods(out, 18, everyPeriod(0, 800, 18), "constant contour");
  // frame 3 silent: the period that began at 234 runs to 251; silence to 319
  pitch[3] = 0;
  a.pitch2wave(pitch.data(), 10, 100, 8000, out.data(), 800);
  std::vector<int> starts = everyPeriod(0, 252, 18), rest = everyPeriod(320, 800, 18);
  starts.insert(starts.end(), rest.begin(), rest.end());
  expectPeriods(out, 18, starts, "a silent frame after a period that runs into it");
}

TEST(Synthesis, NotesStartAtTheirSample) {
  cAudio a;
  std::vector<double> pitch = {69, 0}, duration = {0.5, 0.5}, out(8000, -1.0);
  a.note2wave(pitch.data(), 2, duration.data(), 8000, out.data(), 8000);
  // periods at 0, 18, ..., 3996; the last runs to 4013, silence from 4014
  expectPeriods(out, 18, everyPeriod(0, 4014, 18), "two notes");
}

TEST(Synthesis, OddPitchValuesAreSilenceOrStop) {
  cAudio a;
  struct Case { double pitch; const char* why; };
  const Case cases[] = {
      {std::nan(""), "NaN: period 0, silence"},
      {1e6, "so high that the period rounds to 0: silence"},
      {-1e6, "so low that the period saturates: no period fits"},
  };
  for (const Case& c : cases) {
    std::vector<double> pitch = {c.pitch, c.pitch}, out(100, -1.0);
    a.pitch2wave(pitch.data(), 2, 1, 50, out.data(), 100);
    EXPECT_EQ(out, std::vector<double>(100, 0.0)) << c.why;
  }
}

TEST(Synthesis, MoreFramesThanSamplesEnds) {
  // 100 frames per second at 50 Hz: frames share start samples; silent
  // frames between them must still move on
  cAudio a;
  std::vector<double> pitch(100, 0.0), out(50, -1.0);
  for (int i = 0; i < 100; i += 7) pitch[i] = 20;  // about 26 Hz: period 2
  a.pitch2wave(pitch.data(), 100, 100, 50, out.data(), 50);
  for (double v : out) EXPECT_TRUE(v == 0 || std::fabs(v) <= 0.8);
}

TEST(Synthesis, PitchVectorFromNotes) {
  cAudio a;
  struct Case { std::vector<double> note; int noteLen, pvLen; std::vector<double> pv; std::string printed; const char* why; };
  const Case cases[] = {
      {{60, 0.1, 62, 0.2}, 4, 6, {60, 60, 62, 62, 62, 62},
       "noteCumulatedTime=0.100000\nnoteCumulatedTime=0.300000\n", "2 x 0.05 reaches 0.1: the second note starts"},
      {{60, 0.1, 62, 0.2}, 4, 9, {60, 60, 62, 62, 62, 62, 62, 62, 62},
       "noteCumulatedTime=0.100000\nnoteCumulatedTime=0.300000\n", "past the last note its pitch continues"},
      {{60, 0.01, 62, 0.01, 64, 0.5}, 6, 4, {60, 62, 64, 64},
       "noteCumulatedTime=0.010000\nnoteCumulatedTime=0.020000\nnoteCumulatedTime=0.520000\n",
       "one note per step: short notes delay the rest"},
      {{60, 0.1, 62}, 3, 4, {60, 60, 60, 60}, "noteCumulatedTime=0.100000\n", "an odd count: one whole note"},
      {{}, 0, 2, {0, 0}, "", "no notes"},
  };
  for (const Case& c : cases) {
    std::vector<double> note = c.note, pv(c.pvLen, -1.0);
    hostStubOutput().clear();
    a.note2pv(note.data(), c.noteLen, 0.05, pv.data(), c.pvLen);
    EXPECT_EQ(pv, c.pv) << c.why;
    EXPECT_EQ(hostStubOutput(), c.printed) << c.why;
  }
}
