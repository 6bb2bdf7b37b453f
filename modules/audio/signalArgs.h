// Gateway side of the spectrum, synthesis, filter and MFCC modules: FFT
// lengths, output lengths, and the body the two frame-spectrum modules share.
#ifndef VOXKIT_SIGNALARGS_H
#define VOXKIT_SIGNALARGS_H

#include <cstdint>
#include <vector>

#include "audioArgs.h"

namespace signalargs {

// Most doubles in one output or work array (1 GiB; 2.3 hours of sound at
// 16 kHz): beyond it a call is taken as a mistake rather than left to
// exhaust the memory.
const uint64_t maxCells = 1ULL << 27;
// Longest FFT a module runs (two work arrays of 128 MiB).
const long long maxFftLength = 1LL << 24;

// Refuses a length that is not a power of two from 2 to maxFftLength.
void checkFftLength(long long n, const char* what);
// A sample count computed in double, refused when it is not a number or
// exceeds maxCells; a negative count is 0.
int outputLength(double len, const char* what);
// A working copy of the pitches of a tone module in which every NaN and
// infinite pitch is 0, a rest.
std::vector<double> tonePitches(const audioargs::Samples& pitch);
// The checks, call and output of frameSpectrumGate (double magnitudes) and
// frameMagnitudeGate (magnitudes rounded to single precision).
void frameSpectra(const gate::Args& args, bool singleMagnitudes);

}  // namespace signalargs

#endif
