// [pitch, clarity, pfMat, period] = contourTrackGate(wave, fs, nbits, ptParam):
// pitch contour of a recording of integer samples by dynamic programming
// over per-frame pitch functions.
#include <algorithm>

#include "audioArgs.h"

namespace {

enum { IN_WAVE, IN_FS, IN_NBITS, IN_PARAM, IN_COUNT };
enum { OUT_PITCH, OUT_CLARITY, OUT_PFMAT, OUT_PERIOD };

const char* const kUsage =
    "Format error!\nUsage 1: out = %s(wave, fs, nbits)\nUsage 2: out = %s(wave, fs, nbits, ptParam)";

void body(gate::Args& args) {
  if (args.nrhs < IN_PARAM || args.nrhs > IN_COUNT) gate::failUsage(kUsage);
  const audioargs::Samples wave = audioargs::channel(args.in(IN_WAVE), "wave", false);
  if (!(audioargs::smallest(wave) < -1) && !(audioargs::largest(wave) > 1))
    gate::fail(
        "Error: The input wave should be transformed into integers in the range [-128, 127] or [-32768, 32767].\n");
  const int fs = audioargs::sampleRate(args.in(IN_FS));
  const int nbits = audioargs::wholeInt(args.in(IN_NBITS), "nbits");
  cAudio audio;
  PTPARAM prm;
  audio.ptParamSet(&prm, fs, nbits, ACF, nullptr);
  if (args.given(IN_PARAM)) audioargs::readTrackingFields(args.in(IN_PARAM), prm);
  audioargs::checkTracking(prm, fs);
  const int frameNum = audio.getFrameNum2(wave.len, prm.frameSize, prm.overlap);
  gate::checkedProduct(prm.pfLen, frameNum, "pfLen times the frame count");

  LargeBuffer<int> ints(wave.len);  // a long recording: no zero fill, huge pages where offered
  double2intVec(wave.data, wave.len, ints.data());
  // The ACF of a frame sums products of int samples in 64 bits.
  if (prm.pfType == ACF) audioargs::checkExactSums(ints.data(), ints.size(), prm.frameSize, "wave");
  std::vector<double> pitch(frameNum), clarity(frameNum);
  std::vector<int> period(frameNum, -1);
  double* pfMat = gate::outLongMatrix(args, OUT_PFMAT, prm.pfLen, frameNum);
  int n = 0;
  if (frameNum > 0) n = ptByDpOverPf(ints.data(), wave.len, prm, pitch.data(), clarity.data(), pfMat, period.data());

  double* outPitch = gate::outMatrix(args, OUT_PITCH, 1, n);
  std::copy(pitch.begin(), pitch.begin() + n, outPitch);
  if (double* out = gate::outMatrix(args, OUT_CLARITY, 1, n)) std::copy(clarity.begin(), clarity.begin() + n, out);
  if (double* out = gate::outMatrix(args, OUT_PERIOD, 1, frameNum))
    for (int i = 0; i < frameNum; i++) out[i] = period[i];
}

}  // namespace

GATE_MODULE(body)
