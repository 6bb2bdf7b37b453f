// Prints seconds per minute of audio for the pitch-function matrix and the
// pitch tracker on a synthetic 10-minute 16 kHz, 16-bit voiced wave.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <algorithm>
#include <vector>

#include "audio.h"

namespace {

// Voiced stretches with a gliding pitch between short pauses, plus noise.
std::vector<int> makeWave(int fs, int seconds) {
  // The size_t cast makes the product 64-bit on common 64-bit platforms; 16000 Hz for 600 s gives
  // 9,600,000 samples.
  std::vector<int> wave((size_t)fs * seconds);
  // The fixed seed repeats the same noise on every run, so timings of different runs cover the
  // same input.
  std::mt19937 rng(1);
  std::normal_distribution<double> noise(0, 60);
  double phase = 0;
  for (size_t i = 0; i < wave.size(); i++) {
    double t = (double)i / fs;
    double cycle = std::fmod(t, 1.5);  // 1.2 s of voice, 0.3 s of pause
    double voiced = cycle < 1.2 ? 1 : 0;
    double f0 = 120 + 60 * std::sin(2 * M_PI * 0.3 * t);
    // The phase is summed sample by sample because f0 glides between 60 and 180 Hz; sin(2 pi f0 t)
    // with a changing f0 would give a different pitch. It also runs on through the pauses.
    phase += 2 * M_PI * f0 / fs;
    // The three amplitudes add up to at most 15000, which leaves the noise ample room within 16
    // bits. In a pause, as at t = 2.8 s (cycle 1.3), only the noise remains.
    double s = voiced * (9000 * std::sin(phase) + 4000 * std::sin(2 * phase) + 2000 * std::sin(3 * phase));
    wave[i] = (int)std::lround(s + noise(rng));
  }
  return wave;
}

// The same ACF matrix (method 1, integer mean removed) for the first minute
// of the wave, by per-lag sums over all frames at once in octave-cli. Prints
// Octave's seconds and the largest difference to the library's matrix.
void octaveReference(const std::vector<int>& wave, int fs, const PTPARAM& prm, const std::vector<double>& pfMat) {
  const char* octave = OCTAVE_CLI;
  if (access(octave, X_OK) != 0) {
    std::printf("  reference: octave-cli not found\n");
    return;
  }
  // The process id keeps the file names of benchmarks running at the same time in one folder
  // apart.
  std::string base = "bench_acf_" + std::to_string(getpid());
  std::string waveFile = base + ".i32", outFile = base + ".f64", script = base + ".m";
  auto cannotWrite = [&]() {
    std::remove(waveFile.c_str());
    std::remove(script.c_str());
    std::printf("  reference: cannot write its files in the current folder\n");
  };
  FILE* fp = std::fopen(waveFile.c_str(), "wb");
  // Exactly fs * 60 samples are read from the wave, so it must last at least a minute.
  bool written = fp != NULL && std::fwrite(wave.data(), sizeof(int), (size_t)fs * 60, fp) == (size_t)fs * 60;
  // Buffered data may reach the disk only at fclose, so its result counts as part of the write.
  if (fp != NULL && std::fclose(fp) != 0) written = false;
  fp = written ? std::fopen(script.c_str(), "w") : NULL;
  if (fp == NULL) return cannotWrite();
  // Each column of X is one frame: n = 640 with overlap 320 gives hop 320 and floor((960000 - 320)
  // / 320) = 2999 frames. fix truncates towards zero as C integer division does, so a mean of
  // -1.75 becomes -1. The clock starts after reading and framing and stops before the matrix is
  // written. Octave stores A by columns, so the file holds pfLen values per frame, frame after
  // frame.
  std::fprintf(fp,
               "fid = fopen('%s', 'r'); x = fread(fid, inf, 'int32')'; fclose(fid);\n"
               "n = %d; hop = %d; pfLen = %d;\n"
               "F = floor((numel(x) - (n - hop)) / hop);\n"
               "X = x((0:n-1)' + (0:F-1) * hop + 1);\n"
               "tic;\n"
               "X = X - fix(sum(X, 1) / n);\n"
               "A = zeros(pfLen, F);\n"
               "for i = 0:pfLen-1\n"
               "  A(i+1, :) = sum(X(1:n-i, :) .* X(1+i:n, :), 1);\n"
               "end\n"
               "printf('%%.6f %%d\\n', toc, F);\n"
               "fid = fopen('%s', 'w'); fwrite(fid, A, 'double'); fclose(fid);\n",
               waveFile.c_str(), prm.frameSize, prm.frameSize - prm.overlap, prm.pfLen, outFile.c_str());
  if (std::fclose(fp) != 0) return cannotWrite();
  std::string command = std::string(octave) + " --no-gui --norc --no-history --quiet " + script + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  double seconds = -1;
  int frames = 0;
  if (pipe != NULL) {
    if (std::fscanf(pipe, "%lf %d", &seconds, &frames) != 2) seconds = -1;
    // pclose waits for Octave to exit; the script writes its matrix after printing the time, so
    // the file must not be read earlier.
    pclose(pipe);
  }
  // Stays -1 in the printed line when the matrix cannot be read back in full.
  double maxDiff = -1;
  fp = std::fopen(outFile.c_str(), "rb");
  if (fp != NULL && seconds >= 0) {
    std::vector<double> ref((size_t)prm.pfLen * frames);
    if (std::fread(ref.data(), sizeof(double), ref.size(), fp) == ref.size()) {
      maxDiff = 0;
      // The same index serves both matrices because the reference's frames are the first ones of
      // the longer wave.
      for (size_t k = 0; k < ref.size(); k++) maxDiff = std::max(maxDiff, std::fabs(ref[k] - pfMat[k]));
    }
  }
  if (fp != NULL) std::fclose(fp);
  std::remove(waveFile.c_str());
  std::remove(outFile.c_str());
  std::remove(script.c_str());
  if (seconds < 0) {
    std::printf("  reference: octave-cli failed\n");
    return;
  }
  std::printf("  reference, octave-cli per-lag sums over all frames: %.3f s per minute of audio "
              "(largest difference to the library: %g)\n",
              seconds, maxDiff);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  const int fs = 16000, seconds = 600;
  const double minutes = seconds / 60.0;
  std::vector<int> wave = makeWave(fs, seconds);
  cAudio audio;
  for (PF_TYPE type : {ACF, AMDF}) {
    PTPARAM prm;
    audio.ptParamSet(&prm, fs, 16, type, NULL);
    int frameNum = audio.getFrameNum2((int)wave.size(), prm.frameSize, prm.overlap);
    std::vector<double> pfMat((size_t)prm.pfLen * frameNum);
    int method = type == AMDF ? 2 : 1;
    // Allocation and parameter setup stay outside the timed span.
    auto start = std::chrono::steady_clock::now();
    wave2pfMat(wave.data(), (int)wave.size(), prm.frameSize, prm.overlap, prm.pfLen, type, method, pfMat.data());
    double matSeconds = secondsSince(start);
    std::printf("%s, %d frames of %d samples (overlap %d), pfLen %d, %.0f minutes of audio:\n",
                type == ACF ? "ACF" : "AMDF", frameNum, prm.frameSize, prm.overlap, prm.pfLen, minutes);
    std::printf("  pitch-function matrix (wave2pfMat): %.3f s per minute of audio (%.2f s total)\n",
                matSeconds / minutes, matSeconds);
    // The script sums products, which matches ACF only. It runs before the tracker, which takes
    // pfMat as an output buffer.
    if (type == ACF) octaveReference(wave, fs, prm, pfMat);

    std::vector<double> pitch(frameNum), clarity(frameNum);
    std::vector<int> period(frameNum);
    start = std::chrono::steady_clock::now();
    int n = ptByDpOverPf(wave.data(), (int)wave.size(), prm, pitch.data(), clarity.data(), pfMat.data(),
                         period.data());
    double trackSeconds = secondsSince(start);
    int voiced = 0;
    // A pitch of 0 marks a frame without voice; only the n frames the tracker returned are
    // counted.
    for (int i = 0; i < n; i++) voiced += pitch[i] != 0;

    std::printf("  pitch tracking (ptByDpOverPf):      %.3f s per minute of audio (%.2f s total, %d voiced frames)\n",
                trackSeconds / minutes, trackSeconds, voiced);
  }
  return 0;
}
