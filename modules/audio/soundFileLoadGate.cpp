// [y, fs, nbits] = soundFileLoadGate(waveFile): the samples of a PCM or
// mu-law WAV file scaled to [-1, 1) in one column (channels interleaved in
// file order), its sample rate and its bit depth (16 for mu-law).
#include <iostream>
#include <vector>

#include "cWave.h"
#include "gateKit.h"

namespace {

enum { IN_WAVE_FILE, IN_COUNT };
enum { OUT_Y, OUT_FS, OUT_NBITS };

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("Format error!\nUsage 1: [y, fs, nbits] = %s(waveFile)");
  const std::string path = gate::text(args.in(IN_WAVE_FILE), "waveFile", "Input must be a string.");
  // A path cut short at a zero byte would name another file.
  if (path.find('\0') != std::string::npos) gate::fail("Could not convert input to string.");

  cWave wave(1, 8000, 8);
  if (!wave.readFile(path.c_str())) {
    if (!wave.formatReadable())
      gate::fail("Unsupported WAV format: " + wave.formatDescription() +
                 ". Only 8- and 16-bit PCM and 8-bit mu-law are read.");
    std::cout << "Cannot read " << path << "!" << std::endl;
    gate::fail("Cannot read " + path + "!");
  }
  const int fs = wave.getSampleRate();
  const int nbits = wave.getBitsPerSample();
  const int n = wave.getSampleCount();
  std::vector<int> samples(static_cast<size_t>(n));
  wave.getSamples(samples.data(), n);

  double* y = gate::outMatrix(args, OUT_Y, static_cast<size_t>(n), 1);
  const int offset = nbits == 8 ? 128 : 0;
  const double scale = nbits == 8 ? 128.0 : 32768.0;
  for (int i = 0; i < n; i++) y[i] = (samples[i] - offset) / scale;
  gate::outScalar(args, OUT_FS, fs);
  gate::outScalar(args, OUT_NBITS, nbits);
}

}  // namespace

GATE_MODULE(body)
