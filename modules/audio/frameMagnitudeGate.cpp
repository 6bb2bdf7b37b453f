// magSpec = frameMagnitudeGate(frameMat, useHammingWin): as frameSpectrumGate,
// each magnitude rounded to single precision.
#include "signalArgs.h"

namespace {
void body(gate::Args& args) { signalargs::frameSpectra(args, true); }
}  // namespace

GATE_MODULE(body)
