// End-point detection: by volume, characters, sentence and handset speech.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio.h"
#include "audioTestUtil.h"

namespace {

// Silence with stretches of +-amp alternating samples: a frame's median is 0
// where the stretch covers it evenly, so its volume is amp times its samples.
std::vector<int> bursts(int len, std::vector<std::pair<int, int>> ranges, int amp = 1000) {
  std::vector<int> wave(len, 0);
  for (auto r : ranges)
    for (int i = r.first; i <= r.second; i++) wave[i] = i % 2 ? amp : -amp;
  return wave;
}

// Frame ranges [first, last] of 128-sample frames (fs 8000 defaults) as samples.
std::vector<std::pair<int, int>> frameRanges(std::vector<std::pair<int, int>> frames) {
  std::vector<std::pair<int, int>> samples;
  for (auto f : frames) samples.push_back({f.first * 128, f.second * 128 + 127});
  return samples;
}

struct Segments {
  std::vector<std::pair<int, int>> list;
};

Segments run(SEGMENT* (cAudio::*detector)(int*, int, int, EPDPARAM&, int*), std::vector<int> wave,
             EPDPARAM prm, int fs = 8000) {
  cAudio a;
  int count = -1;
  SEGMENT* seg = (a.*detector)(wave.data(), (int)wave.size(), fs, prm, &count);
  Segments s;
  for (int i = 0; i < count; i++) {
    EXPECT_EQ(seg[i].valid, 1);
    EXPECT_EQ(seg[i].duration, seg[i].end - seg[i].begin + 1);
    s.list.push_back({seg[i].begin, seg[i].end});
  }
  std::free(seg);
  return s;
}

EPDPARAM epdDefaults(int fs = 8000) {
  EPDPARAM prm;
  cAudio().epdParamSet(fs, prm);
  return prm;
}

using Ranges = std::vector<std::pair<int, int>>;

}  // namespace

TEST(EpdParam, DefaultsAndDump) {
  cAudio a;
  EXPECT_EQ(epdDefaults(8000).frameSize, 128);
  EXPECT_EQ(epdDefaults(16000).frameSize, 256);
  EXPECT_EQ(epdDefaults(44100).frameSize, 705);
  EPDPARAM p = epdDefaults();
  hostStubOutput().clear();
  a.epdParamPrint(p);
  EXPECT_EQ(hostStubOutput(),
            "epdParam.frameSize=128\nepdParam.overlap=0\nepdParam.volRatio=10\nepdParam.vhRatio=10\n"
            "epdParam.diffOrder=4\nepdParam.volWeight=0.500000\nepdParam.extendNum=1\n"
            "epdParam.minSegment=0.050000\nepdParam.maxSilBetweenWord=0.700000\n"
            "epdParam.minLastWordDuration=0.100000\n");
  SEGMENT seg[2] = {{1, 2, 2, 1}, {5, 5, 1, 0}};
  hostStubOutput().clear();
  a.segmentPrint(seg, 2);
  EXPECT_EQ(hostStubOutput(),
            "i=0: begin=1, end=2, duration=2, valid=1\ni=1: begin=5, end=5, duration=1, valid=0\n");
}

// At 8000 Hz: segments of 3 frames or less are dropped; a last word of at most
// 6 frames more than 44 frames after the previous segment is dropped.
TEST(EpdByVol, SegmentRules) {
  struct Case { const char* why; Ranges loud; Ranges expected; };
  const Case cases[] = {
      {"3 frames dropped, 4 kept", {{10, 13}, {30, 32}, {50, 69}}, {{10, 13}, {50, 69}}},
      {"short last word 45 frames on: dropped", {{10, 40}, {85, 90}}, {{10, 40}}},
      {"short last word 44 frames on: kept", {{10, 40}, {84, 89}}, {{10, 40}, {84, 89}}},
      {"a longer last word is kept", {{10, 40}, {86, 92}}, {{10, 40}, {86, 92}}},
      {"a short word alone is kept", {{50, 55}}, {{50, 55}}},
      {"a dropped short segment is not the previous word", {{10, 40}, {60, 62}, {85, 90}}, {{10, 40}}},
  };
  for (const Case& c : cases) {
    std::vector<int> wave = bursts(120 * 128, frameRanges(c.loud));
    Segments s = run(&cAudio::epdByVol, wave, epdDefaults());
    EXPECT_EQ(s.list, c.expected) << c.why;
    Segments h = run(&cAudio::epdByVolHod, wave, epdDefaults());
    EXPECT_EQ(h.list, c.expected) << c.why << " (with differences)";
  }
}

TEST(EpdByVol, QuantilesOfFewFrames) {
  // 10 frames: k = 1, low and high are the smallest and largest volumes
  std::vector<int> wave = bursts(10 * 128, frameRanges({{2, 7}}));
  for (int i = 8 * 128; i < 9 * 128; i++) wave[i] = i % 2 ? 150 : -150;  // 15% of the loud volume
  EXPECT_EQ(run(&cAudio::epdByVol, wave, epdDefaults()).list, (Ranges{{2, 8}}));
  EPDPARAM p = epdDefaults();
  p.volRatio = 5;  // threshold at 20%: frame 8 falls out
  EXPECT_EQ(run(&cAudio::epdByVol, wave, p).list, (Ranges{{2, 7}}));
}

TEST(EpdByVol, NoSegment) {
  struct Case { const char* why; std::vector<int> wave; };
  const Case cases[] = {
      {"silence", std::vector<int>(8000, 0)},
      {"a constant", std::vector<int>(8000, 300)},
      {"shorter than one frame", std::vector<int>(100, 3000)},
      {"empty", std::vector<int>()},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(run(&cAudio::epdByVol, c.wave, epdDefaults()).list.empty()) << c.why;
    EXPECT_TRUE(run(&cAudio::epdByVolHod, c.wave, epdDefaults()).list.empty()) << c.why;
  }
}

TEST(EpdByVol, RefusesParametersBeforeRunning) {
  std::vector<int> wave = bursts(8000, {{1000, 3000}});
  struct Case { const char* why; void (*change)(EPDPARAM&); bool hod; const char* expect; };
  const Case cases[] = {
      {"volRatio 0", [](EPDPARAM& p) { p.volRatio = 0; }, false, "volRatio must not be 0"},
      {"vhRatio 0", [](EPDPARAM& p) { p.vhRatio = 0; }, true, "vhRatio must not be 0"},
      {"frameSize = overlap", [](EPDPARAM& p) { p.overlap = p.frameSize; }, false, "must be larger than overlap"},
      {"frameSize < overlap", [](EPDPARAM& p) { p.overlap = 300; }, true, "must be larger than overlap"},
      {"no frame", [](EPDPARAM& p) { p.frameSize = 0; }, false, "must be larger than overlap"},
  };
  cAudio a;
  for (const Case& c : cases) {
    EPDPARAM p = epdDefaults();
    c.change(p);
    int count = 0;
    std::string msg = fatalMessage([&] {
      SEGMENT* s = c.hod ? a.epdByVolHod(wave.data(), 8000, 8000, p, &count) : a.epdByVol(wave.data(), 8000, 8000, p, &count);
      std::free(s);
    });
    EXPECT_NE(msg.find(c.expect), std::string::npos) << c.why << ": " << msg;
  }
  EPDPARAM p = epdDefaults();
  p.diffOrder = 6;
  int count;
  hostStubOutput().clear();
  EXPECT_NE(hostErrorMessage([&] { std::free(a.epdByVolHod(wave.data(), 8000, 8000, p, &count)); }), "");
  EXPECT_EQ(hostStubOutput(), "Unsupported order!\n");
}

TEST(EpdByVol, HighOrderDifferencesPerFrame) {
  std::vector<int> wave = {1, 2, 4, 7, 0, 0, 0, 0, 1, -1, 1, -1};
  std::vector<int> ashod(3);
  cAudio().wave2ashod(wave.data(), 12, 4, 0, ashod.data(), 1);
  EXPECT_EQ(ashod, (std::vector<int>{6, 0, 6}));
}

TEST(EpdByVol2, TwoThresholds) {
  cAudio a;
  // a burst over samples 3200..6399 of frames of 512 with hop 320: frames 9
  // and 19 hold part of it, 10 to 18 all of it
  std::vector<int> wave = bursts(9600, {{3200, 6399}});
  int out[20];
  EXPECT_EQ(a.epdByVol2(wave.data(), 9600, 8000, out, 20), 2);
  EXPECT_EQ(out[0], 9);
  EXPECT_EQ(out[1], 19);
  // every frame loud: the first and the last frame
  std::vector<int> loud = bursts(9600, {{0, 9599}});
  EXPECT_EQ(a.epdByVol2(loud.data(), 9600, 8000, out, 20), 2);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 28);
  // no whole frame
  EXPECT_EQ(a.epdByVol2(wave.data(), 500, 8000, out, 20), 0);
}

TEST(EpdByVol2, EveryEndPointCanBeReturned) {
  cAudio a;
  Ranges loud;
  for (int k = 0; k < 12; k++) loud.push_back({2000 + k * 2560, 2000 + k * 2560 + 959});
  std::vector<int> wave = bursts(2000 + 12 * 2560 + 1000, loud);
  int count = -1;
  int* all = a.epdByVol2(wave.data(), (int)wave.size(), 8000, &count);
  ASSERT_EQ(count, 24);  // a begin and an end for each burst
  for (int k = 0; k + 1 < count; k++) EXPECT_LT(all[k], all[k + 1]);
  int capped[20];
  EXPECT_EQ(a.epdByVol2(wave.data(), (int)wave.size(), 8000, capped, 20), 20);
  for (int k = 0; k < 20; k++) EXPECT_EQ(capped[k], all[k]);
  std::free(all);
  int* none = a.epdByVol2(wave.data(), 100, 8000, &count);
  EXPECT_EQ(count, 0);
  std::free(none);
}

TEST(EpdByVolZcr, BurstInSilence) {
  cAudio a;
  std::vector<int> wave(20000, 0);
  std::vector<int> tone = intSine(4000, 8000, 300, 8000);
  std::copy(tone.begin(), tone.end(), wave.begin() + 8000);
  int begin = -5, end = -5;
  a.epdByVolZcr(wave.data(), 20000, 8000, &begin, &end);
  EXPECT_GE(begin, 8000 - 320);
  EXPECT_LE(begin, 8000 + 159);
  EXPECT_GE(end, 11999 - 159);
  EXPECT_LE(end, 11999 + 320);
  EXPECT_EQ((begin - 159) % 80, 0);  // frame centres
  EXPECT_EQ((end - 159) % 80, 0);
  a.epdByVolZcr(wave.data(), 300, 8000, &begin, &end);  // no whole frame
  EXPECT_EQ(begin, -1);
  EXPECT_EQ(end, -1);
}

TEST(VolumeThreshold, Table) {
  cAudio a;
  struct Case { int value, expected; };
  for (Case c : {Case{100, 512}, Case{200, 250}, Case{1000, 1250}, Case{3000, 512}}) {
    std::vector<int> v(5, c.value);
    EXPECT_EQ(a.getVolumeThreshold(v.data(), 5, 5, 4), c.expected) << c.value;
  }
  std::vector<int> v(3, 1000);
  EXPECT_NE(fatalMessage([&] { a.getVolumeThreshold(v.data(), 3, 5, 4); }).find("exceeds"), std::string::npos);
  EXPECT_NE(fatalMessage([&] { a.getVolumeThreshold(v.data(), 3, 3, 0); }).find("divisor"), std::string::npos);
  std::vector<int> big(5, 2000000000);  // the sum needs 64 bits
  EXPECT_EQ(a.getVolumeThreshold(big.data(), 5, 5, 4000000), 2500);
}

namespace {

// Character frames are 256 samples with a hop of 170; loud stretches of
// +-1000 (mean 0) make exactly the listed frames loud.
struct CharWave {
  std::vector<double> wave;
  explicit CharWave(int len) : wave(len, 0.0) {}
  CharWave& add(int first, int last, double amp = 1000) {
    for (int i = first; i <= last; i++) wave[i] = i % 2 ? amp : -amp;
    return *this;
  }
};

// Samples of frames first..last only (not shared with the neighbours).
std::pair<int, int> ownSamples(int first, int last) { return {170 * (first - 1) + 256, 170 * (last + 1) - 1}; }

std::vector<std::pair<double, double>> characters(std::vector<double> wave, int fs, int maxCount = 100) {
  std::vector<double> begin(maxCount, 7), end(maxCount, 7);
  int count = cAudio().charEndPointDetect(wave.data(), (int)wave.size(), fs, begin.data(), end.data(), maxCount);
  std::vector<std::pair<double, double>> out;
  for (int c = 0; c < count; c++) out.push_back({begin[c], end[c]});
  for (int c = count; c < maxCount; c++) {
    EXPECT_EQ(begin[c], -1);
    EXPECT_EQ(end[c], -1);
  }
  return out;
}

// Samples of a character of frames first..last.
std::pair<double, double> charSamples(int first, int last) { return {170.0 * first, 170.0 * (last + 1) + 85}; }

using Chars = std::vector<std::pair<double, double>>;

}  // namespace

TEST(CharEndPoint, SplittingAtGaps) {
  struct Case { const char* why; std::vector<std::pair<int, int>> loud; Chars expected; };
  const Case cases[] = {
      {"loud 3-5 and 9-10", {{3, 5}, {9, 10}}, {charSamples(3, 5), charSamples(9, 10)}},
      {"loud 3, 9, 10: the first gap is not examined", {{3, 3}, {9, 10}}, {charSamples(3, 10)}},
      {"loud 3 and 9: no split", {{3, 3}, {9, 9}}, {charSamples(3, 9)}},
      {"one loud frame", {{4, 4}}, {charSamples(4, 4)}},
  };
  for (const Case& c : cases) {
    CharWave w(3000);
    for (auto l : c.loud) w.add(ownSamples(l.first, l.second).first, ownSamples(l.first, l.second).second);
    EXPECT_EQ(characters(w.wave, 1000), c.expected) << c.why;  // fs 1000: no minimum length
  }
  EXPECT_EQ(charSamples(2, 4), std::make_pair(340.0, 935.0));
}

TEST(CharEndPoint, MinimumLengthWideningAndDuplicates) {
  // at 8000 Hz a character needs end - begin >= 5
  CharWave five(6000), six(6000);
  five.add(ownSamples(3, 7).first, ownSamples(3, 7).second).add(ownSamples(15, 20).first, ownSamples(15, 20).second);
  EXPECT_EQ(characters(five.wave, 8000), (Chars{charSamples(15, 20)}));
  six.add(ownSamples(3, 7).first, ownSamples(3, 7).second);
  EXPECT_EQ(characters(six.wave, 8000), Chars{});  // every character dropped
  // a frame 26 dB down next to a character widens it; 31 dB down does not
  CharWave wide(3000);
  wide.add(ownSamples(3, 5).first, ownSamples(3, 5).second).add(340, 509, 50);
  EXPECT_EQ(characters(wide.wave, 1000), (Chars{charSamples(2, 5)}));
  // two characters widened over quiet frames into the same range become one
  CharWave dup(3000);
  dup.add(ownSamples(3, 5).first, ownSamples(3, 5).second)
      .add(ownSamples(9, 10).first, ownSamples(9, 10).second)
      .add(ownSamples(6, 8).first, ownSamples(6, 8).second, 50);
  EXPECT_EQ(characters(dup.wave, 1000), (Chars{charSamples(3, 10)}));
}

TEST(CharEndPoint, MoreCharactersThanRoom) {
  CharWave w(6000);
  for (int f : {3, 9, 15, 21}) w.add(ownSamples(f, f + 1).first, ownSamples(f, f + 1).second);
  hostStubOutput().clear();
  EXPECT_EQ(characters(w.wave, 1000, 2), (Chars{charSamples(3, 4), charSamples(9, 10)}));
  EXPECT_EQ(hostStubOutput(), "Warning: some characters are not recorded due to limited length!\n");
  hostStubOutput().clear();
  EXPECT_EQ(characters(w.wave, 1000, 4).size(), 4u);
  EXPECT_EQ(hostStubOutput(), "");
}

TEST(CharEndPoint, NoSoundNoCharacter) {
  struct Case { const char* why; std::vector<double> wave; size_t expected; };
  const Case cases[] = {
      {"digital silence", std::vector<double>(4000, 0.0), 0},
      {"a constant", std::vector<double>(4000, 0.25), 0},
      {"255 samples: no frame", CharWave(255).add(0, 254).wave, 0},
      {"256 samples: one frame", CharWave(256).add(0, 255).wave, 1},
      {"empty", std::vector<double>(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(characters(c.wave, 1000).size(), c.expected) << c.why;
  std::vector<double> begin(1), end(1);
  std::vector<double> w(1000, 1.0);
  EXPECT_NE(fatalMessage([&] { cAudio().charEndPointDetect(w.data(), 1000, 8000, begin.data(), end.data(), 0); }),
            "");
}

TEST(CharEndPoint, MeanIsRemovedInPlace) {
  std::vector<double> w(600, 5.0);
  w[0] = 605;
  std::vector<double> begin(3), end(3);
  cAudio().charEndPointDetect(w.data(), 600, 8000, begin.data(), end.data(), 3);
  EXPECT_DOUBLE_EQ(w[0], 599);
  EXPECT_DOUBLE_EQ(w[1], -1);
}

TEST(SentenceEndPoint, FirstAndLastCharacter) {
  CharWave w(3000);
  w.add(ownSamples(3, 5).first, ownSamples(3, 5).second).add(ownSamples(9, 10).first, ownSamples(9, 10).second);
  int begin = -7, end = -7;
  cAudio().sentenceEndPointDetect(w.wave.data(), 3000, 1000, &begin, &end);
  EXPECT_EQ(begin, 510);
  EXPECT_EQ(end, 1955);
  // every character dropped (too short at 8000 Hz): no speech
  CharWave shortOnly(3000);
  shortOnly.add(ownSamples(3, 5).first, ownSamples(3, 5).second);
  cAudio().sentenceEndPointDetect(shortOnly.wave.data(), 3000, 8000, &begin, &end);
  EXPECT_EQ(begin, -1);
  EXPECT_EQ(end, -1);
  std::vector<double> silence(3000, 0.0);
  begin = end = 7;
  cAudio().sentenceEndPointDetect(silence.data(), 3000, 8000, &begin, &end);
  EXPECT_EQ(begin, -1);
  EXPECT_EQ(end, -1);
}

namespace {

// Handset frames are 256 samples with a hop of 128. Speech is a 200 Hz sine
// (few zero crossings); a quiet stretch of alternating samples sets zmax.
std::vector<double> handsetWave(int len, std::vector<std::pair<int, int>> speech, double amp = 0.3) {
  std::vector<double> w(len, 0.0);
  for (auto s : speech)
    for (int i = s.first; i <= s.second; i++) w[i] = amp * std::sin(2 * M_PI * 200 * i / 8000.0);
  for (int i = 14080; i <= 14975 && i < len; i++) w[i] = i % 2 ? 0.001 : -0.001;
  return w;
}

std::pair<double, double> handset(std::vector<double> wave, int fs = 8000, int nbits = 16) {
  double out[2] = {-9, -9};
  cAudio().endPointDetect4velmora(wave.data(), (int)wave.size(), fs, nbits, out);
  return {out[0], out[1]};
}

}  // namespace

TEST(HandsetEndPoint, ThreeHopsBeforeAndFourAfter) {
  // frames 20 to 100 hold speech: samples 2688 .. 12927
  EXPECT_EQ(handset(handsetWave(16000, {{2688, 12927}})), std::make_pair(2176.0, 13440.0));
  // the end is capped at the last sample
  EXPECT_EQ(handset(handsetWave(16000, {{2688, 15999}})).second, 15999.0);
}

TEST(HandsetEndPoint, RunAtSkipAndIslandsAreCleared) {
  // a run starting at frame 11 (0.2 s) is cleared, the next run (from frame
  // 49, which holds half a frame of it) stands
  std::vector<double> w = handsetWave(16000, {{0, 3967}, {6400, 12927}});
  EXPECT_EQ(handset(w).first, 128.0 * 49 + 128 - 512);
  // a two-frame island within the first second is cleared
  w = handsetWave(16000, {{3968, 4095}, {6400, 12927}});
  EXPECT_EQ(handset(w).first, 128.0 * 49 + 128 - 512);
  // a one-frame island too: frame 30 active, its neighbours below 15%
  w = handsetWave(16000, {{6400, 12927}});
  for (int i = 3904; i <= 4031; i++) w[i] = 0.4 * 0.3 * std::sin(2 * M_PI * 200 * i / 8000.0);
  EXPECT_EQ(handset(w).first, 128.0 * 49 + 128 - 512);
}

TEST(HandsetEndPoint, NoActiveFrameIsNoSpeech) {
  struct Case { const char* why; std::vector<double> wave; };
  const Case cases[] = {
      {"silence", std::vector<double>(16000, 0.0)},
      {"fewer frames than the skipped ones", handsetWave(1000, {{0, 999}})},
      {"no whole frame", handsetWave(200, {{0, 199}})},
      {"empty", std::vector<double>()},
      {"only a run at 0.2 s", handsetWave(16000, {{0, 13000}})},
  };
  for (const Case& c : cases) EXPECT_EQ(handset(c.wave), std::make_pair(-1.0, -1.0)) << c.why;
}

TEST(HandsetEndPoint, WaveIsScaledInPlace) {
  std::vector<double> w(1000, 0.5);
  double out[2];
  cAudio().endPointDetect4velmora(w.data(), 1000, 8000, 8, out);
  EXPECT_EQ(w[0], 64);
  EXPECT_EQ(w[999], 64);
}
