// Pitch-tracking parameters: defaults, parameter file and dump.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "audio.h"

using audio_detail::SOURCE;

namespace audio_detail {

// Refuses parameters that the tracker cannot frame or search.
void checkPtParam(const PTPARAM& prm, const char* who) {
  // Callers run this after their last change to the framing fields, so it sees the values the
  // tracker will get, including those from a parameter file.
  if (prm.fs <= 0) myExitf("%s: fs=%d must be positive (line %d of file %s)", who, prm.fs, 18, SOURCE);
  checkFraming(prm.frameSize, prm.overlap, who);
  // For AMDF, pfLen equal to frameSize still passes the test below: the last lag is then frameSize
  // - 1, which leaves a divisor of 1.
  if (prm.pfLen < 1)
    myExitf("%s: pfLen=%d must be at least 1 (line %d of file %s)", who, prm.pfLen, 21, SOURCE);
  // the AMDF of the tracker divides lag i by frameSize - i
  if (prm.pfType == AMDF && prm.pfLen > prm.frameSize)
    myExitf("%s: pfLen=%d must not exceed frameSize=%d for AMDF (line %d of file %s)", who, prm.pfLen,
            prm.frameSize, 25, SOURCE);
}

}  // namespace audio_detail

// Fills prm in layers where the later one wins: framing, plain defaults, the tuned set, then the
// parameter file. The tuned set follows the arguments fs and pfType, so a file that changes either
// keeps the weights already chosen unless it sets them too.
void cAudio::ptParamSet(PTPARAM* prm, int fs, int nbits, PF_TYPE pfType, const char* prmFile) {
  // 1. frame by sample rate
  if (fs == 8000) {
    // 256 samples at 8000 Hz are 32 ms, exactly the shortest duration that step 6 accepts without
    // a warning.
    prm->frameSize = 256;
    prm->overlap = 0;
  } else if (fs == 16000) {
    // 40 ms frames with a hop of 640 - 480 = 160 samples, so step 7 gets 100 frames per second.
    prm->frameSize = 640;
    prm->overlap = 480;
  } else {
    // Scales the 256 samples of 8000 Hz to other rates, rounding up: 11025 Hz gives 352.8, so 353,
    // then 354 below. The product is formed in long long because fs * 256 leaves the int range
    // from fs = 8388608 on.
    prm->frameSize = (int)ceilf((float)((long long)fs * 256) / 8000.0f);
    // An even size lets pfLen be exactly half a frame, 177 for 354.
    if (prm->frameSize % 2 != 0) prm->frameSize++;
    prm->overlap = 0;
  }
  // 2. plain defaults
  prm->pfLen = prm->frameSize / 2;
  prm->fs = fs;
  prm->nbits = nbits;
  prm->pfType = pfType;
  prm->ppcNum = 10;
  prm->pitchRangeMax = 24;
  prm->pitchDiffMax = 5;
  prm->dpMethod = 1;
  prm->dpPosDiffOrder = 1;
  prm->dpUseLocalOptim = 1;
  prm->pfWeight = 1;
  prm->indexDiffWeight = 1;
  // 3. tuned sets by pitch function and rate
  if (pfType == ACF) {
    prm->pfWeightedByClarity = 1;
    if (fs == 8000) {
      prm->pfWeight = 4;
      prm->indexDiffWeight = 388;
      prm->dpMethod = 2;
      prm->dpPosDiffOrder = 1;
      prm->dpUseLocalOptim = 1;
    } else if (fs == 16000) {
      prm->pfWeight = 1;
      prm->indexDiffWeight = 6;
      prm->dpMethod = 1;
      prm->dpPosDiffOrder = 2;
      // With 0, pf2ppc takes every lag inside the plausible period range as a candidate, not just
      // the local optima.
      prm->dpUseLocalOptim = 0;
    }
  } else if (pfType == AMDF) {
    prm->pfWeightedByClarity = 0;
    // AMDF has a tuned set for 16000 Hz only; at other rates the plain defaults of step 2 stay,
    // such as pfWeight = 1.
    if (fs == 16000) {
      prm->pfWeight = 12800;
      prm->indexDiffWeight = 700;
      prm->dpMethod = 2;
      prm->dpPosDiffOrder = 2;
      prm->dpUseLocalOptim = 1;
    }
  } else {
    myExitf("Unknown pfType=%d (line %d in %s)!\n", (int)pfType, 397, SOURCE);
  }
  // 4. pitch range, gating and carried values
  prm->minPitch = 30;
  // The highest pitch gives the shortest period: periodBounds turns maxPitch into the lower lag
  // bound and minPitch into the upper one.
  prm->maxPitch = 84;
  prm->maxMedianPitchDiff = 20;
  // Proportional to the rate: 20 at 8000 Hz, 40 at 16000 Hz.
  prm->maxAmdfLocalMinCount = (float)(fs * 20.0 / 8000);
  // Scales with the sample range: 5 for 8 bits, 65536 / 256 * 5 = 1280 for 16 bits.
  prm->minAmdfRange = (float)(std::pow(2.0, nbits) * (1 / 256.0) * 5);
  prm->halfOfFs = 0;
  prm->halfOfNbits = 0;
  prm->useVolThreshold = 1;
  prm->useClarityThreshold = 1;
  prm->clarityRatio = 0.6f;
  prm->medianFilterOrder = 5;
  prm->cutLeadingTrailingZero = 0;
  prm->minPeriod = 0;
  prm->maxPeriod = 0;
  prm->useParabolicFit = 0;
  // 5. parameter file
  if (fileExist(prmFile)) ptParamRead(prmFile, prm);
  // 6. frames shorter than 32 ms only warn
  const float minFrameDuration = 32;
  float frameDuration = (float)(prm->frameSize * 1000.0 / prm->fs);
  // The negated test also catches a NaN duration, which arises when frameSize and fs are both 0;
  // the check in step 7 then stops on fs.
  if (!(frameDuration >= minFrameDuration))
    mexPrintf("Warning: frameSize too small! (frameSize=%d, frameDuration=%g ms < minFrameDuration=%g ms)\n",
              prm->frameSize, frameDuration, minFrameDuration);
  // 7. frame rate
  audio_detail::checkPtParam(*prm, "ptParamSet");
  // Computed last because the file may have changed fs, frameSize or overlap. The cast drops the
  // fraction: 8000 / 256 = 31.25 becomes 31.
  prm->frameRate = (int)((float)prm->fs / (float)(prm->frameSize - prm->overlap));
}

// Takes all defaults from the other overload, then replaces the framing by 32 ms frames at the
// requested rate. pfLen is not derived again: at 16000 Hz it stays 320 while frameSize becomes
// 512.
void cAudio::ptParamSet(PTPARAM* prm, float frameRate, int fs, int nbits, PF_TYPE pfType) {
  ptParamSet(prm, fs, nbits, pfType, NULL);
  prm->frameSize = myRound2(fs * 32.0f / 1000.0f);
  float hop = (float)fs / frameRate;
  // Tested before rounding, with bounds half a sample wide of 1 and frameSize. The negated form
  // also refuses a NaN, and a frameRate of 0 fails through its infinite hop.
  if (!(hop >= 0.5f && hop < prm->frameSize + 0.5f))
    myExitf("ptParamSet: frameRate=%g gives a hop of %g samples, outside 1 .. frameSize=%d (line %d of file %s)",
            frameRate, hop, prm->frameSize, 121, SOURCE);
  // At 16000 Hz and 100 frames per second the hop is 160, so overlap = 512 - 160 = 352.
  prm->overlap = prm->frameSize - myRound2(hop);
  // The check inside the first call saw the old framing, so the new frameSize and overlap need
  // their own.
  audio_detail::checkPtParam(*prm, "ptParamSet");
}

// Changes only the fields whose keys occur; for a repeated key the later entry wins. Values are
// not range-checked here, which ptParamSet does afterwards. A file that lowers frameSize does not
// move pfLen.
void cAudio::ptParamRead(const char* prmFile, PTPARAM* prm) {
  std::vector<std::string> keys, values;
  keyValuePairRead(prmFile, keys, values);
  for (size_t k = 0; k < keys.size(); k++) {
    const std::string& key = keys[k];
    const char* value = values[k].c_str();
    // Each value is parsed both ways and the key picks one: "0.6" gives i = 0 and x = 0.6. Text
    // that is not a number gives 0 in both.
    long i = std::strtol(value, NULL, 10);
    double x = std::strtod(value, NULL);
    if (key == "fs") prm->fs = (int)i;
    else if (key == "nbits") prm->nbits = (int)i;
    else if (key == "pfType") prm->pfType = (PF_TYPE)i;
    else if (key == "frameSize") prm->frameSize = (int)i;
    else if (key == "overlap") prm->overlap = (int)i;
    else if (key == "pfLen") prm->pfLen = (int)i;
    else if (key == "ppcNum") prm->ppcNum = (int)i;
    else if (key == "minPitch") prm->minPitch = (float)x;
    else if (key == "maxPitch") prm->maxPitch = (float)x;
    else if (key == "pitchRangeMax") prm->pitchRangeMax = (float)x;
    else if (key == "pitchDiffMax") prm->pitchDiffMax = (float)x;
    else if (key == "maxMedianPitchDiff") prm->maxMedianPitchDiff = (float)x;
    else if (key == "dpMethod") prm->dpMethod = (int)i;
    else if (key == "dpPosDiffOrder") prm->dpPosDiffOrder = (int)i;
    else if (key == "dpUseLocalOptim") prm->dpUseLocalOptim = (int)x;
    else if (key == "pfWeight") prm->pfWeight = (float)x;
    else if (key == "indexDiffWeight") prm->indexDiffWeight = (float)x;
    else if (key == "useVolThreshold") prm->useVolThreshold = (int)i;
    else if (key == "useClarityThreshold") prm->useClarityThreshold = (int)i;
    else if (key == "clarityRatio") prm->clarityRatio = (float)x;
    else if (key == "medianFilterOrder") prm->medianFilterOrder = (int)i;
    else if (key == "cutLeadingTrailingZero") prm->cutLeadingTrailingZero = (int)i;
    else {
      myExitf("Error in parsing %s, unknown key = %s (line %d in %s)", prmFile, key.c_str(), 96, SOURCE);
    }
  }
}

// Writes a selection of the fields, one key=value per line; pfType, pfLen and clarityRatio are
// among those left out.
void cAudio::ptParamWrite(PTPARAM* prm, const char* prmFile) {
  FILE* fp = openFile(prmFile, "w");
  std::fprintf(fp, "fs=%d\n", prm->fs);
  std::fprintf(fp, "nbits=%d\n", prm->nbits);
  std::fprintf(fp, "frameSize=%d\n", prm->frameSize);
  std::fprintf(fp, "overlap=%d\n", prm->overlap);
  std::fprintf(fp, "minPitch=%f\n", prm->minPitch);
  std::fprintf(fp, "maxPitch=%f\n", prm->maxPitch);
  std::fprintf(fp, "pitchRangeMax=%f\n", prm->pitchRangeMax);
  std::fprintf(fp, "ppcNum=%d\n", prm->ppcNum);
  std::fprintf(fp, "pfWeight=%f\n", prm->pfWeight);
  std::fprintf(fp, "indexDiffWeight=%f\n", prm->indexDiffWeight);
  std::fprintf(fp, "dpMethod=%d\n", prm->dpMethod);
  std::fprintf(fp, "dpPosDiffOrder=%d\n", prm->dpPosDiffOrder);
  std::fprintf(fp, "dpUseLocalOptim=%d\n", prm->dpUseLocalOptim);
  std::fprintf(fp, "maxMedianPitchDiff=%f\n", prm->maxMedianPitchDiff);
  // The field is a float, so the cast is needed to match %d; it drops the fraction, 27.5625 at
  // 11025 Hz becoming 27.
  std::fprintf(fp, "maxAmdfLocalMinCount=%d\n", (int)prm->maxAmdfLocalMinCount);
  std::fprintf(fp, "minAmdfRange=%f\n", prm->minAmdfRange);
  std::fprintf(fp, "halfOfFs=%d\n", prm->halfOfFs);
  std::fprintf(fp, "halfOfNbits=%d\n", prm->halfOfNbits);
  std::fprintf(fp, "useVolThreshold=%d\n", prm->useVolThreshold);
  std::fprintf(fp, "cutLeadingTrailingZero=%d\n", prm->cutLeadingTrailingZero);
  std::fclose(fp);
}

// The line argument is a literal chosen by the caller and printed as it stands, so it does not
// follow the code when lines move.
template <class V>
static void printMember(const char* label, V value, int line) {
  std::cout << label << "=" << value << " (line=" << line << ", file=" << SOURCE << ")" << std::endl;
}

void cAudio::ptParamPrint(PTPARAM* prm) {
  printMember("ptParam->fs", prm->fs, 444);
  printMember("ptParam->nbits", prm->nbits, 445);
  // Cast so that the pitch function appears as its enum number, the form ptParamRead accepts for
  // pfType.
  printMember("ptParam->pfType", (int)prm->pfType, 447);
  printMember("ptParam->frameSize", prm->frameSize, 448);
  printMember("ptParam->overlap", prm->overlap, 449);
  printMember("ptParam->pfLen", prm->pfLen, 450);
  printMember("ptParam->ppcNum", prm->ppcNum, 451);
  printMember("ptParam->pitchRangeMax", prm->pitchRangeMax, 452);
  printMember("ptParam->pitchDiffMax", prm->pitchDiffMax, 453);
  printMember("ptParam->minPitch", prm->minPitch, 454);
  printMember("ptParam->maxPitch", prm->maxPitch, 455);
  printMember("ptParam->maxMedianPitchDiff", prm->maxMedianPitchDiff, 456);
  printMember("ptParam->dpMethod", prm->dpMethod, 458);
  printMember("ptParam->dpPosDiffOrder", prm->dpPosDiffOrder, 459);
  printMember("ptParam->dpUseLocalOptim", prm->dpUseLocalOptim, 460);
  printMember("ptParam->pfWeight", prm->pfWeight, 461);
  printMember("ptParam->indexDiffWeight", prm->indexDiffWeight, 462);
  printMember("ptParam->useVolThreshold", prm->useVolThreshold, 464);
  printMember("ptParam->useClarityThreshold", prm->useClarityThreshold, 465);
  printMember("ptParam->clarityRatio", prm->clarityRatio, 466);
  printMember("ptParam->medianFilterOrder", prm->medianFilterOrder, 467);
  printMember("ptParam->cutLeadingTrailingZero", prm->cutLeadingTrailingZero, 468);
}
