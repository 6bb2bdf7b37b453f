// out = periodicityTableGate(wave, frameSize, overlap, pfLen, pfType, pfMethod):
// one pitch function (AMDF or ACF) per whole frame of a wave of doubles.
#include "audioArgs.h"

namespace {

enum { IN_WAVE, IN_FRAMESIZE, IN_OVERLAP, IN_PFLEN, IN_PFTYPE, IN_PFMETHOD, IN_COUNT };
enum { OUT_PFMAT };

const char* const kUsage =
    "Usage: out = %s(wave, frameSize, overlap, pfLen, pfType, pfMethod)\n\t pfType = 0 for AMDF, 1 for ACF\n";

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage(kUsage);
  const audioargs::Samples wave = audioargs::channel(args.in(IN_WAVE), "wave", true);
  const int frameSize = audioargs::wholeInt(args.in(IN_FRAMESIZE), "frameSize");
  const int overlap = audioargs::wholeInt(args.in(IN_OVERLAP), "overlap");
  const int pfLen = audioargs::wholeInt(args.in(IN_PFLEN), "pfLen");
  const int pfType = audioargs::wholeInt(args.in(IN_PFTYPE), "pfType");
  const int pfMethod = audioargs::wholeInt(args.in(IN_PFMETHOD), "pfMethod");
  audioargs::checkFraming(frameSize, overlap, "");
  audioargs::checkPfType(pfType, "");
  audioargs::checkPfLen(pfLen, frameSize, "");
  if (pfMethod == 4 && 2LL * pfLen - 1 > frameSize)
    gate::fail("pfLen must be at most (frameSize + 1) / 2 for method 4.");
  const int frameNum = cAudio().getFrameNum2(wave.len, frameSize, overlap);
  gate::checkedProduct(pfLen, frameNum, "pfLen times the frame count");

  double* pfMat = gate::outLongMatrix(args, OUT_PFMAT, pfLen, frameNum);
  // the routine only reads the wave (each frame is copied before its function)
  if (frameNum > 0)
    wave2pfMat(const_cast<double*>(wave.data), wave.len, frameSize, overlap, pfLen, static_cast<PF_TYPE>(pfType),
               pfMethod, pfMat);
}

}  // namespace

GATE_MODULE(body)
