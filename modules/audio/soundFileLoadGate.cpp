// [y, fs, nbits] = soundFileLoadGate(waveFile): the samples of a PCM or
// mu-law WAV file scaled to [-1, 1) in one column (channels interleaved in
// file order), its sample rate and its bit depth (16 for mu-law).
#include <iostream>
#include <string>

#include "cWave.h"
#include "gateKit.h"
#include "signalArgs.h"

namespace {

enum { IN_WAVE_FILE, IN_COUNT };
enum { OUT_Y, OUT_FS, OUT_NBITS };

// "Cannot read <path>!" on the standard output, and as the error with why.
[[noreturn]] void cannotRead(const std::string& path, const std::string& why) {
  std::cout << "Cannot read " << path << "!" << std::endl;
  gate::fail("Cannot read " + path + "! " + why);
}

void body(gate::Args& args) {
  if (args.nrhs != IN_COUNT) gate::failUsage("Format error!\nUsage 1: [y, fs, nbits] = %s(waveFile)");
  const std::string path = gate::text(args.in(IN_WAVE_FILE), "waveFile", "Input must be a string.");
  // A path cut short at a zero byte would name another file.
  if (path.find('\0') != std::string::npos) gate::fail("Could not convert input to string.");

  cWave wave(1, 8000, 8);
  if (!wave.openFile(path.c_str())) {
    if (!wave.formatReadable())
      gate::fail("Unsupported WAV format: " + wave.formatDescription() +
                 ". Only 8- and 16-bit PCM and 8-bit mu-law are read.");
    cannotRead(path, wave.getFailure());
  }
  // The output bound of the audio modules.
  const uint64_t n = wave.getFileSampleCount();
  if (n > signalargs::maxCells)
    cannotRead(path, "It holds " + std::to_string(n) + " samples, more than the " +
                         std::to_string(signalargs::maxCells) + " one call returns.");

  // The samples straight from the file into the output.
  double* y = gate::outLongMatrix(args, OUT_Y, static_cast<size_t>(n), 1);
  if (!wave.readScaled(y)) cannotRead(path, wave.getFailure());

  gate::outScalar(args, OUT_FS, wave.getSampleRate());
  gate::outScalar(args, OUT_NBITS, wave.getBitsPerSample());
}

}  // namespace

GATE_MODULE(body)
