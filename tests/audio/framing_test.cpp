// Framing, rounding, frame flip and frame features of the audio library.
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "audio.h"
#include "audioTestUtil.h"

TEST(Framing, FrameCounts) {
  struct Case { int waveLen, frameSize, overlap, whole, partial; const char* why; };
  const Case cases[] = {
      {1000, 256, 0, 3, 4, "last frame partial"},
      {640, 640, 480, 1, 4, "exactly one whole frame"},
      {255, 256, 0, 0, 1, "wave shorter than one frame"},
      {400, 640, 480, 0, 3, "wave longer than overlap, shorter than a frame"},
      {100, 640, 480, 0, 1, "wave shorter than overlap: no frame, not a negative count"},
      {0, 256, 0, 0, 0, "empty wave"},
  };
  cAudio a;
  for (const Case& c : cases) {
    EXPECT_EQ(a.getFrameNum2(c.waveLen, c.frameSize, c.overlap), c.whole) << c.why;
    EXPECT_EQ(a.getFrameNum(c.waveLen, c.frameSize, c.overlap), c.partial) << c.why;
  }
}

TEST(Framing, RefusesFramingWithoutHop) {
  cAudio a;
  // The first three pairs leave a hop of 0 or less. The last has a hop of 257 and is refused all
  // the same: these two counters take no negative overlap, which is left to getFrameNum2WithGaps.
  for (auto fo : {std::pair<int, int>{256, 256}, {256, 300}, {0, 0}, {256, -1}}) {
    std::string msg = fatalMessage([&] { a.getFrameNum2(1000, fo.first, fo.second); });
    EXPECT_NE(msg.find("must be larger than overlap"), std::string::npos) << fo.first << "/" << fo.second;
    EXPECT_NE(fatalMessage([&] { a.getFrameNum(1000, fo.first, fo.second); }), "");
  }
}

TEST(Framing, SampleAndFrameIndices) {
  cAudio a;
  EXPECT_EQ(a.frame2sampleIndex(0, 256, 0), 127);
  // With a hop of 160, frame 2 starts at sample 320, and its centre is 320 + 640/2 - 1 = 639,
  // counted from 0.
  EXPECT_EQ(a.frame2sampleIndex(2, 640, 480), 639);
  EXPECT_EQ(a.sample2frameIndex(127, 256, 0), 0);
  // 383 = 256 + 127 is the exact centre of frame 1.
  EXPECT_EQ(a.sample2frameIndex(383, 256, 0), 1);
  EXPECT_EQ(a.sample2frameIndex(0, 256, 240), 0);  // -8 clamped
  // the centre of every frame maps back onto that frame
  for (int i = 0; i < 50; i++) EXPECT_EQ(a.sample2frameIndex(a.frame2sampleIndex(i, 640, 480), 640, 480), i);
}

TEST(Framing, Rounding) {
  cAudio a;
  // Halves go away from zero on both sides; adding 0.5 and rounding down would turn -2.5 into -2.
  EXPECT_EQ(a.myRound2(2.5f), 3);
  EXPECT_EQ(a.myRound2(-2.5f), -3);
  EXPECT_EQ(a.myRound2(0.0f), 0);
  EXPECT_EQ(a.myRound2(0.49f), 0);
  // beyond the int range it saturates, as myRound does
  EXPECT_EQ(a.myRound2(2147483648.0f), INT_MAX);
  EXPECT_EQ(a.myRound2(3e9f), INT_MAX);
  // -2^31 is INT_MIN itself and fits an int, so this is the last value before saturation on the
  // negative side, whereas +2^31 is already one past INT_MAX.
  EXPECT_EQ(a.myRound2(-2147483648.0f), INT_MIN);
  EXPECT_EQ(a.myRound2(-1e30f), INT_MIN);
  // Converting NaN to int is undefined in C++, so it needs a defined result of its own.
  EXPECT_EQ(a.myRound2(std::nanf("")), 0);
  // intDiv rounds to the nearest integer with halves away from zero, where plain integer division
  // would truncate 5 / 2 to 2. -1 / 4 = -0.25 still rounds to 0.
  EXPECT_EQ(a.intDiv(5, 2), 3);
  EXPECT_EQ(a.intDiv(-5, 2), -3);
  EXPECT_EQ(a.intDiv(-1, 4), 0);
  EXPECT_EQ(a.intDiv(INT_MAX, 2), 1073741824);  // no overflow in the half added
}

TEST(Framing, LocalAverageUsesOldLeftNeighbour) {
  cAudio a;
  std::vector<int> v = {4, 8, 4, 8};
  // The weights are a quarter, a half and a quarter. Place 1 becomes 4/4 + 8/2 + 4/4 = 6, and the
  // first and last samples keep their values because they lack a neighbour.
  a.localAverage(v.data(), 4);
  EXPECT_EQ(v, (std::vector<int>{4, 6, 6, 8}));
  std::vector<int> two = {5, 9};
  // Two samples are both ends, so there is nothing to average.
  a.localAverage(two.data(), 2);
  EXPECT_EQ(two, (std::vector<int>{5, 9}));
}

TEST(Framing, PackCharIndex) {
  cAudio a;
  std::vector<double> v = {3, -1, -1, 7, -1, 9};
  // Entries of -1 mark empty places. The others move to the front in their old order, and the
  // freed places at the end are filled with -1, so the length stays 6.
  a.packCharIndex(v.data(), 6);
  EXPECT_EQ(v, (std::vector<double>{3, 7, 9, -1, -1, -1}));
}

TEST(Framing, HammingWindowMatchesFormula) {
  cAudio a;
  std::vector<float> w(5, 1.0f);
  a.hammingWindowing(w.data(), 5);
  // 0.54 - 0.46*cos(2*pi*i/4): 0.08, 0.54, 1, 0.54, 0.08
  const float expected[] = {0.08f, 0.54f, 1.0f, 0.54f, 0.08f};
  for (int i = 0; i < 5; i++) EXPECT_NEAR(w[i], expected[i], 1e-6);
  std::vector<float> one(1, 2.0f);
  // With one sample the divisor n - 1 in the formula is 0, and 0/0 would put a NaN into the frame.
  // Only a finite result is required here, not a particular weight.
  a.hammingWindowing(one.data(), 1);
  EXPECT_TRUE(std::isfinite(one[0]));
}

TEST(Framing, FrameFlipReversesWhenSecondHalfDeviatesMore) {
  cAudio a;
  std::vector<int> f = {0, 0, 0, 9};  // mean 2.25 -> 2; halves 4 and 9
  a.frameFlip(f.data(), 4);
  EXPECT_EQ(f, (std::vector<int>{9, 0, 0, 0}));
  // The mean is 2 and both halves deviate by 1 + 1 = 2. A tie leaves the frame as it is; only a
  // strictly larger second half reverses it.
  std::vector<int> even = {1, 3, 3, 1};  // halves deviate equally
  a.frameFlip(even.data(), 4);
  EXPECT_EQ(even, (std::vector<int>{1, 3, 3, 1}));
  // The mean is 1.8 and is not truncated for doubles. The first two samples deviate by 3.6, the
  // last three by 0.8 + 1.8 + 6.2 = 8.8, so the frame is reversed.
  std::vector<double> d = {0, 0, 1, 0, 8};  // odd n: the middle belongs to the second half
  a.frameFlip(d.data(), 5);
  EXPECT_EQ(d, (std::vector<double>{8, 0, 1, 0, 0}));
  std::vector<float> g = {9, 0, 0, 0};
  a.frameFlip(g.data(), 4);
  EXPECT_EQ(g, (std::vector<float>{9, 0, 0, 0}));
}

TEST(Framing, BufferWithZeroPaddedStart) {
  cAudio a;
  std::vector<int> wave = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  ASSERT_EQ(a.getFrameNum(10, 4, 2), 5);
  // The fill value -7 occurs nowhere in the expected output, so a cell left unwritten shows up.
  std::vector<int> out(5 * 4, -7);
  // Here the overlap lies before the new samples: frame k holds samples 2k - 2 to 2k + 1, and the
  // two places before the wave begins are 0. Frame 4 therefore ends exactly at the last sample,
  // 10.
  a.bufferXXX(wave.data(), 10, 4, 2, out.data());
  EXPECT_EQ(out, (std::vector<int>{0, 0, 1, 2, 1, 2, 3, 4, 3, 4, 5, 6, 5, 6, 7, 8, 7, 8, 9, 10}));
  std::vector<int> start(3, -1);
  // Only starts of whole frames are written. A frame at 768 would run past sample 999, so three
  // entries are enough room.
  a.buffer2(1000, 256, 0, start.data());
  EXPECT_EQ(start, (std::vector<int>{0, 256, 512}));
}

TEST(Framing, ZeroCrossingsPerFrame) {
  cAudio a;
  std::vector<int> wave = {1, -1, 1, 0, -1, 1, 1, 1};
  std::vector<int> zcr(3, -1);
  // A crossing needs two adjacent samples of opposite sign. In the second frame the step from 1
  // through 0 to -1 counts nothing, and only -1 to 1 is counted.
  a.wave2zcr(wave.data(), 8, 4, 2, zcr.data());
  // frames {1,-1,1,0}, {1,0,-1,1}, {-1,1,1,1}: a zero never counts
  EXPECT_EQ(zcr, (std::vector<int>{2, 1, 1}));
}

TEST(Volume, MedianAbsoluteDeviation) {
  std::vector<int> wave = {1, 5, 3, 10, 0, 0, 0, 40};
  std::vector<int> volume(2);
  // Method 1 sums absolute deviations from the median, not the mean. In frame 1 the mean of 10
  // would give 30 + 30 = 60 instead of 40.
  wave2volume(wave.data(), 8, 4, 0, volume.data(), 1);
  // frame 0: median (3+5)/2 = 4 -> 3+1+1+6; frame 1: median 0 -> 40
  EXPECT_EQ(volume, (std::vector<int>{11, 40}));
}

TEST(Volume, SquaredDeviationIsExactOrRefused) {
  // 256 samples of +-a: the sum of squares is 256*a*a, past 2^31 for a = 2897
  auto frame = [](int amp) {
    std::vector<int> x(256);
    // An even number of samples with alternating sign has mean 0, so removing the mean leaves the
    // amplitudes unchanged.
    for (int i = 0; i < 256; i++) x[i] = i % 2 ? amp : -amp;
    return x;
  };
  std::vector<int> wave = frame(2896);
  int volume = 0;
  wave2volume(wave.data(), 256, 256, 0, &volume, 2);
  EXPECT_EQ(volume, 2147024896);
  // Method 3 is the natural log of the same sum, truncated to an int: about 21.49 becomes 21.
  wave2volume(wave.data(), 256, 256, 0, &volume, 3);
  EXPECT_EQ(volume, (int)std::log(2147024896.0f));

  wave = frame(2897);
  EXPECT_NE(fatalMessage([&] { wave2volume(wave.data(), 256, 256, 0, &volume, 2); }).find("exceeds the range"),
            std::string::npos);
  wave2volume(wave.data(), 256, 256, 0, &volume, 3);  // the log of the exact 64-bit sum
  EXPECT_EQ(volume, 21);

  std::vector<int> silent(256, 0);
  // The sum is 0 and its log is minus infinity, which no int can hold; INT_MIN stands for it.
  wave2volume(silent.data(), 256, 256, 0, &volume, 3);
  EXPECT_EQ(volume, INT_MIN);
}

TEST(Volume, UnknownMethodIsFatal) {
  std::vector<int> wave(256, 1);
  int volume;
  // The whole text is compared, so the line number and path inside the message are pinned along
  // with its wording.
  EXPECT_EQ(fatalMessage([&] { wave2volume(wave.data(), 256, 256, 0, &volume, 4); }),
            "Unknown volume method=4 (line 448 of file lib/audio/audio)");
}

TEST(HighOrderDifference, SumsPerOrder) {
  std::vector<int> f = {1, 2, 4, 7};
  // The result is the sum of the absolute differences of the given order. The first differences
  // are 1, 2, 3 with sum 6, and the second are 1, 1 with sum 2. Order 3 needs four samples, so
  // three samples give an empty sum of 0.
  EXPECT_EQ(frame2ashod(f.data(), 4, 1), 6);
  EXPECT_EQ(frame2ashod(f.data(), 4, 2), 2);
  EXPECT_EQ(frame2ashod(f.data(), 3, 3), 0);
  std::vector<double> d = {1, 2, 3, 4};
  EXPECT_EQ(frame2ashod(d.data(), 4, 1), 3.0);
  // order 5 kernel -1 5 -10 10 -5 1 on a single window
  std::vector<int> g = {1, 0, 0, 0, 0, 2};
  EXPECT_EQ(frame2ashod(g.data(), 6, 5), 1);
}

TEST(HighOrderDifference, IntegerSumIsExactOrRefused) {
  // order 5 on +-32767: every window adds 32 * 32767, past 2^31 after 2048 windows
  std::vector<int> f(3000);
  for (int i = 0; i < 3000; i++) f[i] = i % 2 ? 32767 : -32767;
  // n samples give n - order windows, here 1995, for a total of 2091845280, which still fits an
  // int. With 3000 samples the 2995 windows pass the limit and the int form refuses.
  EXPECT_EQ(frame2ashod(f.data(), 2000, 5), 1995 * 32 * 32767);
  EXPECT_NE(fatalMessage([&] { frame2ashod(f.data(), 3000, 5); }).find("exceeds the range"), std::string::npos);
  std::vector<double> d(f.begin(), f.end());
  EXPECT_EQ(frame2ashod(d.data(), 3000, 5), 2995.0 * 32 * 32767);
}

TEST(HighOrderDifference, UnsupportedOrder) {
  std::vector<int> f = {1, 2, 4, 7, 9, 9, 9};
  // Seven samples would be enough for one window of order 6, so it is the order and not the length
  // that is refused.
  for (int order : {0, -1, 6}) {
    hostStubOutput().clear();
    EXPECT_NE(hostErrorMessage([&] { frame2ashod(f.data(), 7, order); }), "") << order;
    EXPECT_EQ(hostStubOutput(), "Unsupported order!\n");
  }
}

TEST(Framing, MatCreate) {
  cAudio a;
  EXPECT_EQ(a.matCreate(0, 0, 4), nullptr);
  float** m = (float**)a.matCreate(2, 3, sizeof(float));
  ASSERT_NE(m, nullptr);
  for (int r = 0; r < 2; r++)
    for (int c = 0; c < 3; c++) EXPECT_EQ(m[r][c], 0.0f);
  matFree(m, 2);
}

TEST(Framing, FrameCountWithGaps) {
  // The fields are 64-bit because the last case has a hop of INT_MAX + INT_MAX = 4294967294, which
  // an int cannot hold.
  struct Case { long long waveLen, frameSize, overlap, whole; const char* why; };
  const Case cases[] = {
      {10, 4, 2, 4, "as getFrameNum2 for an overlap of 0 or more"},
      {10, 3, -2, 2, "frames at 0 and 5, two samples skipped between"},
      {10, 2, -1, 3, "the last frame ends at the last sample"},
      {3, 10, 8, 0, "wave shorter than the overlap: none, not a negative count"},
      {INT_MAX, INT_MAX, -(long long)INT_MAX, 1, "no overflow in 64 bits"},
  };
  cAudio a;
  for (const Case& c : cases) EXPECT_EQ(a.getFrameNum2WithGaps(c.waveLen, c.frameSize, c.overlap), c.whole) << c.why;
  EXPECT_EQ(a.getFrameNum2WithGaps(1000, 256, 128), a.getFrameNum2(1000, 256, 128));
  // The hop would be 0 + 1 = 1, yet an empty frame is refused; a positive hop alone is not enough.
  EXPECT_NE(fatalMessage([&] { a.getFrameNum2WithGaps(10, 0, -1); }), "");
  EXPECT_NE(fatalMessage([&] { a.getFrameNum2WithGaps(10, 4, 4); }), "");
}

TEST(Framing, LocalAverageIn64Bits) {
  cAudio a;
  const std::vector<int> v = {4, 8, 4, 8, -3, 5, 0};
  std::vector<long long> out(v.size());
  a.localAverage(v.data(), 7, out.data());
  std::vector<int> inPlace = v;
  a.localAverage(inPlace.data(), 7);
  EXPECT_EQ(out, std::vector<long long>(inPlace.begin(), inPlace.end()));
  // saturated samples: 536870912 + 1073741824 + 536870912 passes INT_MAX
  const std::vector<int> top = {INT_MAX, INT_MAX, INT_MAX};
  // The three terms are rounded separately, and each rounds up: 536870911.75 to 536870912 twice
  // and 1073741823.5 to 1073741824. Their sum is one past INT_MAX, hence the 64-bit output.
  a.localAverage(top.data(), 3, out.data());
  EXPECT_EQ(out[1], 2147483648LL);
  const std::vector<int> bottom = {INT_MIN, INT_MIN, INT_MIN};
  a.localAverage(bottom.data(), 3, out.data());
  EXPECT_EQ(out[1], -2147483648LL);  // rounded away from zero, still within an int
}

TEST(Framing, LocalAverageOfDoublesRoundsAsItReads) {
  // The double form: each sample rounded as double2intVec rounds it, the sums
  // as the int form gives them.
  cAudio a;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> v = {2.5, -2.5, 7.49, nan, 1e12, -1e12, 3e9, 0.5, -0.0, 9};
  // Running over the prefixes covers the empty vector and lengths 1 and 2, which have no interior
  // sample, and puts each value at the right end once.
  for (int n = 0; n <= (int)v.size(); n++) {
    std::vector<int> ints(n);
    if (n > 0) double2intVec(v.data(), n, ints.data());
    std::vector<long long> want(n);
    a.localAverage(ints.data(), n, want.data());
    std::vector<double> got(n, -1);
    a.localAverage(v.data(), n, got.data());
    for (int i = 0; i < n; i++) EXPECT_EQ(got[i], (double)want[i]) << n << " samples, place " << i;
  }
}
