// The direct pitch tracker (plainTracker.cpp): the oracle of ptByDpOverPf.
#ifndef VOXKIT_PLAINTRACKER_H
#define VOXKIT_PLAINTRACKER_H

#include "audio.h"

namespace plain {
// As ptByDpOverPfOnce and ptByDpOverPfTwice, by the direct loops.
int plainPtByDpOverPfOnce(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                          int* period);
int plainPtByDpOverPfTwice(int* wave, int waveLen, PTPARAM& prm, double* pitch, double* clarity, double* pfMat,
                           int* period);
}  // namespace plain

#endif
