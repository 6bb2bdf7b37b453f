// Framing forms counted in 64 bits: whole frames for any overlap (gaps
// between frames included), and the local average without overflow.
#include "audio.h"

long long cAudio::getFrameNum2WithGaps(long long waveLen, long long frameSize, long long overlap) {
  if (frameSize < 1 || overlap >= frameSize)
    myExitf("getFrameNum2WithGaps: frameSize=%lld must be at least 1 and larger than overlap=%lld (line %d of file %s)",
            frameSize, overlap, 13, audio_detail::SOURCE);
  long long frameNum = (waveLen - overlap) / (frameSize - overlap);
  return frameNum > 0 ? frameNum : 0;
}

namespace {

// The local average over sample(i), the int sample i, in 64 bits.
template <class Sample, class Out>
void average(Sample v, int n, Out* out) {
  for (int i = 0; i < n; i++) out[i] = v(i);
  for (int i = 1; i < n - 1; i++)
    out[i] = (long long)intDiv(v(i - 1), 4) + intDiv(v(i), 2) + intDiv(v(i + 1), 4);
}

}  // namespace

void cAudio::localAverage(const int* v, int n, long long* out) {
  average([v](int i) { return v[i]; }, n, out);
}

void cAudio::localAverage(const double* v, int n, double* out) {
  average([v](int i) { return myRound(v[i]); }, n, out);
}
