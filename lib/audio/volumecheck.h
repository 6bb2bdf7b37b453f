// Volume checks and voicing of cAudio (isWaveSilence, waveVolumeCheck and
// its parameter file, volume2voiced, uvCut), and the length checks that the
// whole-wave routines share.
#ifndef VOXKIT_VOLUMECHECK_H
#define VOXKIT_VOLUMECHECK_H

#include <cstddef>

// Volume-check parameters. With no parameter file: 140, 30, 0.95, 0.005.
struct VOL_CHECK_PRM {
  float maxVolTh;               // too quiet when the loudest frame is below maxVolTh*320
  float minVolTh;               // too noisy when the quietest frame is above minVolTh*320
  float satAmpRatio;            // a sample beyond satAmpRatio*32768 in magnitude is saturated
  float satSampleCountRatioTh;  // limit of saturated samples per frame
};

// Voicing thresholds of cAudio::volume2voiced: the smallest volume plus the
// volume range divided by a ratio (truncated to int).
struct epdStruct {
  int reserved;         // not read by volume2voiced
  double volTh1Ratio;   // lower threshold, which grows the voiced runs
  double volTh2Ratio;   // upper threshold, which finds their cores
};

namespace audio_detail {

// The number of elements of a vector as an int; a longer vector is refused.
int waveLength(size_t n, const char* who);
// Refuses a wave of len samples that holds no whole frame (frameNum < 1).
void needWholeFrame(int frameNum, long long len, int frameSize, const char* who);
// Each run of marked frames (marks 0 or 1) grown down, then up, over the
// neighbours whose volume reaches lower.
void growMarkedRuns(const int* volume, int n, long long lower, int* marked);

}  // namespace audio_detail

#endif
