// bench_pitch_check WAVE.s16 FS [CONTOUR.f64]: tracks the pitch of a raw
// 16-bit mono recording with the fast tracker (ptByDpOverPf) and with the
// direct one of the test tree (whole matrix by direct sums, direct path
// search), prints both times and whether all four outputs (pitch, clarity,
// matrix, lags) are the same bits; with CONTOUR (raw doubles, as
// contourTrackGate gave them) also whether that contour is the direct one.
// Not a test: it prints and never fails on a number.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio.h"
#include "plainTracker.h"

namespace {

template <class T>
std::vector<T> readAll(const char* path) {
  std::vector<T> v;
  FILE* fp = std::fopen(path, "rb");
  if (fp == NULL) {
    std::fprintf(stderr, "cannot open %s\n", path);
    std::exit(1);
  }
  T x;
  while (std::fread(&x, sizeof x, 1, fp) == 1) v.push_back(x);
  std::fclose(fp);
  return v;
}

struct Outputs {
  int n = 0;
  std::vector<double> pitch, clarity, pfMat;
  std::vector<int> period;
  double seconds = 0;
};

using Tracker = int (*)(int*, int, PTPARAM&, double*, double*, double*, int*);

Outputs track(Tracker tracker, std::vector<int> wave, int fs) {
  cAudio audio;
  PTPARAM prm;
  audio.ptParamSet(&prm, fs, 16, ACF, nullptr);
  int frameNum = audio.getFrameNum2((int)wave.size(), prm.frameSize, prm.overlap);
  Outputs o;
  o.pitch.assign(frameNum, 0);
  o.clarity.assign(frameNum, 0);
  o.period.assign(frameNum, -1);
  o.pfMat.assign((size_t)frameNum * prm.pfLen, 0);
  auto start = std::chrono::steady_clock::now();
  o.n = tracker(wave.data(), (int)wave.size(), prm, o.pitch.data(), o.clarity.data(), o.pfMat.data(),
                o.period.data());
  o.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  o.pitch.resize(o.n);
  o.clarity.resize(o.n);
  return o;
}

template <class T>
bool sameBits(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s WAVE.s16 FS [CONTOUR.f64]\n", argv[0]);
    return 2;
  }
  std::vector<short> samples = readAll<short>(argv[1]);
  std::vector<int> wave(samples.begin(), samples.end());
  int fs = std::atoi(argv[2]);
  double seconds = (double)wave.size() / fs;
  Outputs fast = track(ptByDpOverPf, wave, fs);
  Outputs direct = track(plain::plainPtByDpOverPfTwice, wave, fs);
  std::printf("fast tracker, all four outputs: %.2f s (real-time factor %.4f)\n", fast.seconds,
              fast.seconds / seconds);
  std::printf("direct tracker, all four outputs: %.2f s (real-time factor %.4f)\n", direct.seconds,
              direct.seconds / seconds);
  bool same = fast.n == direct.n && sameBits(fast.pitch, direct.pitch) && sameBits(fast.clarity, direct.clarity) &&
              sameBits(fast.pfMat, direct.pfMat) && sameBits(fast.period, direct.period);
  std::printf("fast and direct: pitch, clarity, matrix and lags %s (%d frames)\n",
              same ? "identical" : "DIFFER", (int)direct.period.size());
  if (argc > 3) {
    std::vector<double> contour = readAll<double>(argv[3]);
    std::printf("contourTrackGate's contour and the direct one: %s\n",
                sameBits(contour, direct.pitch) ? "identical" : "DIFFER");
  }
  return 0;
}
