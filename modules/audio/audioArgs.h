// Argument helpers shared by the audio gateways: waves, sample rates,
// framing, and the PTPARAM / EPDPARAM records filled from structures.
#ifndef VOXKIT_AUDIOARGS_H
#define VOXKIT_AUDIOARGS_H

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "audio.h"
#include "gateKit.h"

namespace audioargs {

// A real, full double array read as one vector of samples.
struct Samples {
  const double* data;
  int len;
};

// Every element of a real, full double array, in column order; at most what
// an int can count. allowEmpty = false refuses an empty array.
Samples samples(const mxArray* a, const char* what, bool allowEmpty);
// As samples, for the one wave or frame of a module: an array with more
// than one row and more than one column (a stereo recording) is refused
// with the hint to pass one channel.
Samples channel(const mxArray* a, const char* what, bool allowEmpty);
// Rounded int copy (half away from zero).
std::vector<int> intCopy(const Samples& s);

// Refuses samples whose rounded value lies outside the int range, which
// intCopy would clamp.
void checkIntRange(const Samples& s, const char* what);
// Working copy of the doubles.
std::vector<double> doubleCopy(const Samples& s);
// Largest and smallest sample; the array must not be empty.
double largest(const Samples& s);
double smallest(const Samples& s);

// A sample rate: the first element truncated, at least 1.
int sampleRate(const mxArray* a, const char* what = "fs");
// Any int: the first element truncated toward zero.
int wholeInt(const mxArray* a, const char* what);

// Refuses framing that the routines cannot step through.
void checkFraming(long long frameSize, long long overlap, const char* owner);

// Fields of a parameter structure (element 0): "Field not exist!" when
// missing; the value must be a non-empty real double.
int intField(const mxArray* s, const char* name);
float floatField(const mxArray* s, const char* name);

// maxShift (default n) and method (default 1) of the single-frame modules,
// from their slots; a shift beyond the frame (beyond (n + 1) / 2 for method
// 4, which reads up to sample 2*maxShift - 2) is refused.
struct Shift {
  int maxShift;
  int method;
};
Shift shiftArgs(const gate::Args& args, int maxShiftSlot, int methodSlot, int n);
// Integer frames: refuses values whose squares summed over the frame would
// not fit in 64 bits, so the products of the routines stay exact.
void checkExactSums(const std::vector<int>& frame);
// The same for a wave (len samples) cut into frames of frameSize samples.
void checkExactSums(const int* wave, size_t len, int frameSize, const char* what);
// Integer frames whose samples are all at or below 1 get the module's warning.
void warnIfNotIntegers(const Samples& frame, const char* warning);

// The twenty tracking fields of the pitch-tracking module, in their order.
void readTrackingFields(const mxArray* s, PTPARAM& prm);
// The eight fields of the candidate module, in their order.
void readCandidateFields(const mxArray* s, PTPARAM& prm);
// Refuses a pitch-function type other than 0 (AMDF) and 1 (ACF).
void checkPfType(int pfType, const char* owner);
// Refuses a pitch-function length outside 1 .. frameSize.
void checkPfLen(int pfLen, int frameSize, const char* owner);
// Refuses a record that the tracker cannot run with.
void checkTracking(const PTPARAM& prm, int fs);

// [first last] as 1-based samples in a 1 x 2 row, or a 1 x 0 row when the
// routine found no speech (a negative index).
void sampleBoundsOutput(const gate::Args& args, int slot, int first, int last);

// A volume detector of cAudio (epdByVol, epdByVolHod).
using VolumeDetector = SEGMENT* (cAudio::*)(int* wave, int len, int fs, EPDPARAM& prm, int* count);
// Checks, job and results of the volume end-point modules,
// [sampleIndex, frameIndex] = name(y, fs, nbits, epdParam): y must hold
// integer samples, epdParam is optional; detect finds the segments.
void volumeEdges(const gate::Args& args, VolumeDetector detect, int ySlot, int fsSlot, int paramSlot,
                 int sampleSlot, int frameSlot);

}  // namespace audioargs

#endif
