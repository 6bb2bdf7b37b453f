// Pitch-vector editing of cAudio (limitPitch, trimPitch, interp4pitchPeriod,
// bModifyPV, bGetPitch).
#ifndef VOXKIT_PITCHEDIT_H
#define VOXKIT_PITCHEDIT_H

#include <vector>

namespace audio_detail {

// Steps 1 to 8 of cAudio::bGetPitch: the pitch of every whole 256-sample
// frame of the wave brought to 8000 Hz and 8-bit range (frame i centred on
// sample 256 i + 127 of that wave), 0 where unvoiced; all zero when the
// first stage finds no voiced frame.
std::vector<double> gatedPitchAt8k(const std::vector<short>& wave, int fs, int nbits);

}  // namespace audio_detail

#endif
