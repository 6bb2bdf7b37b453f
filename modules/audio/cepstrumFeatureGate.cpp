// mfcc = cepstrumFeatureGate(y, fs, mp): MFCC features, one column per frame
// (c1 .. c_cepsNum, the log energy with mp.useEnergy, deltas with mp.useDelta).
// fs is read but not used: the band table does not depend on it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "mfccFrontEnd.h"
#include "signalArgs.h"

namespace {

enum { IN_Y, IN_FS, IN_MP, IN_COUNT };
enum { OUT_MFCC };

MFCCPARAM readMfccParam(const mxArray* s) {
  gate::structure(s, "mp");
  MFCCPARAM mp;
  mp.frameSize = audioargs::intField(s, "frameSize");
  mp.overlap = audioargs::intField(s, "overlap");
  mp.tbfNum = audioargs::intField(s, "tbfNum");
  mp.cepsNum = audioargs::intField(s, "cepsNum");
  mp.useEnergy = audioargs::intField(s, "useEnergy");
  mp.useDelta = audioargs::intField(s, "useDelta");
  return mp;
}

void checkMfccParam(const MFCCPARAM& mp) {
  if (mp.tbfNum < 1 || mp.tbfNum > mfccBandCount)
    gate::fail("mp.tbfNum must be from 1 to " + std::to_string(mfccBandCount) + ".");
  const int reach = mfccBandTable[mp.tbfNum - 1].right;
  signalargs::checkFftLength(mp.frameSize, "mp.frameSize");
  if (mp.frameSize < reach)
    gate::fail("mp.frameSize must be at least " + std::to_string(reach) + " for " + std::to_string(mp.tbfNum) +
               " bands.");
  audioargs::checkFraming(mp.frameSize, mp.overlap, "mp.");
  if (mp.cepsNum < 0) gate::fail("mp.cepsNum must be 0 or more.");
  if (mp.useEnergy != 0 && mp.useEnergy != 1) gate::fail("mp.useEnergy must be 0 or 1.");
  if (mp.useDelta != 0 && mp.useDelta != 1) gate::fail("Unsupported mp.useDelta!\n");
}

void body(gate::Args& args) {
  if (args.nrhs < IN_COUNT) gate::failUsage("Usage: mfcc = %s(y, fs, mp)");
  const audioargs::Samples y = audioargs::channel(args.in(IN_Y), "y", true);
  gate::scalar(args.in(IN_FS), "fs");
  const MFCCPARAM mp = readMfccParam(args.in(IN_MP));
  checkMfccParam(mp);
  cAudio audio;
  const int frameNum = audio.getFrameNum(y.len, mp.frameSize, mp.overlap);
  gate::checkedProduct(mp.frameSize, frameNum, "The frame matrix (frameSize x frames)", signalargs::maxCells);
  // cepsNum + useEnergy feature rows, twice that with deltas, even for no frame
  const uint64_t rows = (static_cast<uint64_t>(mp.cepsNum) + mp.useEnergy) * (mp.useDelta == 1 ? 2 : 1);
  gate::checkedProduct(rows, std::max(frameNum, 1), "The feature matrix (mp.cepsNum + mp.useEnergy rows)",
                       signalargs::maxCells);

  double* out = gate::outLongMatrix(args, OUT_MFCC, mfccRows(mp), frameNum);
  mfccWave2features(y.data, y.len, mp, out);
}

}  // namespace

GATE_MODULE(body)
