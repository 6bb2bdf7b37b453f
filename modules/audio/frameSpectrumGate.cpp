// magSpec = frameSpectrumGate(frameMat, useHammingWin): magnitudes of all
// bins of each column's FFT (single-precision transform, magnitudes in double).
#include "signalArgs.h"

namespace {
void body(gate::Args& args) { signalargs::frameSpectra(args, false); }
}  // namespace

GATE_MODULE(body)
