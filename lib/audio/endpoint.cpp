// End-point detection: by volume (with high-order differences, two
// thresholds, zero crossings), characters, sentence and handset speech.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "audio.h"

using audio_detail::SOURCE;

// A frame lasts 16 ms and frames do not overlap: fs 16000 gives 256 samples, 11025 gives 176
// because the fraction is cut.
void cAudio::epdParamSet(int fs, EPDPARAM& prm) {
  prm.frameSize = (int)(fs / 62.5);
  prm.overlap = 0;
  prm.volRatio = 10;
  prm.vhRatio = 10;
  prm.diffOrder = 4;
  prm.volWeight = 0.5f;
  prm.extendNum = 1;
  prm.minSegment = 0.05f;
  prm.maxSilBetweenWord = 0.7f;
  prm.minLastWordDuration = 0.1f;
}

void cAudio::epdParamPrint(EPDPARAM& prm) {
  mexPrintf("epdParam.frameSize=%d\n", prm.frameSize);
  mexPrintf("epdParam.overlap=%d\n", prm.overlap);
  mexPrintf("epdParam.volRatio=%d\n", prm.volRatio);
  mexPrintf("epdParam.vhRatio=%d\n", prm.vhRatio);
  mexPrintf("epdParam.diffOrder=%d\n", prm.diffOrder);
  mexPrintf("epdParam.volWeight=%f\n", prm.volWeight);
  mexPrintf("epdParam.extendNum=%d\n", prm.extendNum);
  mexPrintf("epdParam.minSegment=%f\n", prm.minSegment);
  mexPrintf("epdParam.maxSilBetweenWord=%f\n", prm.maxSilBetweenWord);
  mexPrintf("epdParam.minLastWordDuration=%f\n", prm.minLastWordDuration);
}

// The :: picks the free function; without it the method would call itself without end.
void cAudio::segmentPrint(SEGMENT* seg, int count) { ::segmentPrint(seg, count); }

namespace {

// Run before any framing. The accepted framing has frameSize above overlap, so the hop that
// segmentsOverThreshold divides by is positive, and so is its divisor never 0.
void checkEpdParam(const EPDPARAM& prm, int divisor, const char* divisorName, const char* who) {
  audio_detail::checkFraming(prm.frameSize, prm.overlap, who);
  if (divisor == 0)
    myExitf("%s: %s must not be 0 (line %d of file %s)", who, divisorName, 50, SOURCE);
}

// An empty result is still a malloc'ed pointer: room for one record that stays unset, which a
// count of 0 tells the caller not to read.
SEGMENT* noSegment(int* count) {
  *count = 0;
  SEGMENT* segment = (SEGMENT*)std::malloc(sizeof(SEGMENT));
  if (segment == NULL) myExitf("Out of memory (line %d of file %s)", 56, SOURCE);
  return segment;
}

// Steps 3 to 8 of the volume detectors over one value per frame.
SEGMENT* segmentsOverThreshold(const std::vector<int>& value, int fs, const EPDPARAM& prm, int divisor, int* count) {
  // Turns one value per frame into segments: a threshold between the quiet and the loud end of the
  // values, runs above it, then the removal of runs that are too short or stray. The caller must
  // have checked prm and divisor.
  cAudio audio;
  int n = (int)value.size();
  if (n == 0) return noSegment(count);
  int hop = prm.frameSize - prm.overlap;
  // Seconds become frames here: at fs 16000 and a hop of 256, minSegment 0.05 is 3.125 hops.
  int minSegFrames = audio.myRound2((float)fs * prm.minSegment / (float)hop);
  int maxSilFrames = audio.myRound2((float)fs * prm.maxSilBetweenWord / (float)hop);
  int minLastFrames = audio.myRound2((float)fs * prm.minLastWordDuration / (float)hop);
  // 3. the k-th smallest and largest values
  std::vector<int> sorted(n), index(n);
  mySort(value.data(), n, sorted.data(), index.data());
  // About one value in 32 is passed over at each end, so a few extreme frames do not set the
  // threshold; 320 frames give k = 10.
  int k = audio.myRound2((float)(n * 0.03125));
  // With fewer frames k could be 0, and sorted[k - 1] and sorted[n - k] would both lie outside the
  // array.
  if (k < 1) k = 1;
  int low = sorted[k - 1];
  // The threshold lies 1/divisor of the way from low to high: low 100, high 1100 and divisor 10
  // give 200. The difference is taken in 64 bits so that it cannot overflow.
  int high = sorted[n - k];
  // 4. threshold
  int threshold = (int)(low + ((long long)high - low) / divisor);
  // 5. runs of active frames
  std::vector<int> active(n);
  // The comparison is strict, so when all values are equal the threshold equals them and no frame
  // is active.
  for (int i = 0; i < n; i++) active[i] = value[i] > threshold;
  int segmentNum = 0;
  SEGMENT* segment = segmentFind(active.data(), n, &segmentNum);
  // 6. short segments
  for (int i = 0; i < segmentNum; i++)
    if (segment[i].duration <= minSegFrames) segment[i].valid = 0;
  // 7. a short last word far after the previous one
  int last = -1, previous = -1;
  // After the loop last and previous are the two final segments still valid after step 6; previous
  // stays -1 when there is only one, and step 7 then leaves it alone.
  for (int i = 0; i < segmentNum; i++)
    if (segment[i].valid) {
      previous = last;
      last = i;
    }
  if (last >= 0 && previous >= 0 && segment[last].begin - segment[previous].end > maxSilFrames &&
      segment[last].duration <= minLastFrames)
    segment[last].valid = 0;
  // 8. valid segments to the front
  int kept = 0;
  // Packing in place works because kept never passes i, so no segment is overwritten before it has
  // been read.
  for (int i = 0; i < segmentNum; i++)
    if (segment[i].valid) segment[kept++] = segment[i];
  *count = kept;
  return segment;
}

}  // namespace

SEGMENT* cAudio::epdByVol(int* wave, int len, int fs, EPDPARAM& prm, int* count) {
  checkEpdParam(prm, prm.volRatio, "volRatio", "epdByVol");
  int n = getFrameNum2(len, prm.frameSize, prm.overlap);
  std::vector<int> volume(n);
  wave2volume(wave, len, prm.frameSize, prm.overlap, volume.data(), 1);
  return segmentsOverThreshold(volume, fs, prm, prm.volRatio, count);
}

SEGMENT* cAudio::epdByVolHod(int* wave, int len, int fs, EPDPARAM& prm, int* count) {
  checkEpdParam(prm, prm.vhRatio, "vhRatio", "epdByVolHod");
  int n = getFrameNum2(len, prm.frameSize, prm.overlap);
  std::vector<int> volume(n), ashod(n);
  wave2volume(wave, len, prm.frameSize, prm.overlap, volume.data(), 1);
  wave2ashod(wave, len, prm.frameSize, prm.overlap, ashod.data(), prm.diffOrder);
  // The mean of volume and high-order difference lets weak but fast-changing sounds count too; the
  // sum is formed in 64 bits because two ints may overflow.
  for (int i = 0; i < n; i++) volume[i] = (int)(((long long)volume[i] + ashod[i]) / 2);
  return segmentsOverThreshold(volume, fs, prm, prm.vhRatio, count);
}

// ashod needs room for one value per whole frame, as counted by getFrameNum2.
void cAudio::wave2ashod(int* wave, int len, int frameSize, int overlap, int* ashod, int diffOrder) {
  int frameNum = getFrameNum2(len, frameSize, overlap);
  for (int i = 0; i < frameNum; i++)
    ashod[i] = frame2ashod(wave + (size_t)i * (frameSize - overlap), frameSize, diffOrder);
}

namespace {

// Every begin and end frame of the two-threshold detector.
std::vector<int> volume2endPoints(int* wave, int len) {
  // Two thresholds work together: a run must reach the upper one to start, and then grows outwards
  // down to the lower one. The result holds begin and end frames in turn, both inclusive.
  cAudio audio;
  const int frameSize = 512, overlap = 192;
  // 1. volume of every frame
  int n = audio.getFrameNum2(len, frameSize, overlap);
  std::vector<int> out;
  if (n == 0) return out;
  std::vector<int> volume(n);
  wave2volume(wave, len, frameSize, overlap, volume.data(), 1);
  // 2. thresholds
  long long max = vecMax(volume.data(), n), min = vecMin(volume.data(), n);
  // Held in 64 bits, since min * 20 and upper * 128 can exceed an int.
  long long upper, lower;
  // A high noise floor (min above about max/80) takes both thresholds from the maximum: max 8000
  // and min 200 give 2000 and 1000. With min 50 they follow the floor instead: 1000 and 500.
  if (min * 20 > max / 4) {
    upper = 2 * (max / 8);
    lower = max / 8;
  } else {
    upper = min * 20;
    lower = min * 10;
  }
  // Keeps the thresholds off the ground when the quietest frame is near zero: max 8000 and min 0
  // give 124 and 62, where thresholds of 0 would mark every frame.
  if (upper * 128 < max) {
    upper = 2 * (max / 128);
    lower = max / 128;
  }
  // 3. frames at or above the upper threshold
  std::vector<int> marked(n);
  for (int i = 0; i < n; i++) marked[i] = volume[i] >= upper;
  // 4. widening down to the lower threshold
  audio_detail::growMarkedRuns(volume.data(), n, lower, marked.data());
  // 5. begins and ends
  if (marked[0]) out.push_back(0);
  // Each change of mark gives one entry: marks 0 1 1 0 give begin 1 and end 2. A run of one frame
  // gives the same index twice.
  for (int g = 1; g <= n - 1; g++) {
    if (!marked[g - 1] && marked[g]) out.push_back(g);
    if (marked[g - 1] && !marked[g]) out.push_back(g - 1);
  }
  // Closes a run that reaches the last frame, so the list holds complete pairs.
  if (marked[n - 1]) out.push_back(n - 1);
  return out;
}

}  // namespace

int cAudio::epdByVol2(int* wave, int len, int fs, int* out, int cap) {
  (void)fs;
  // The list is cut at cap, so an odd cap can leave a final begin without its end; a cap of 0 or
  // less writes nothing.
  std::vector<int> endPoint = volume2endPoints(wave, len);
  // 6. no more than cap values
  int count = std::min((int)endPoint.size(), cap > 0 ? cap : 0);
  for (int i = 0; i < count; i++) out[i] = endPoint[i];
  return count;
}

int* cAudio::epdByVol2(int* wave, int len, int fs, int* count) {
  (void)fs;
  std::vector<int> endPoint = volume2endPoints(wave, len);
  // Room for at least one int, because malloc(0) may return NULL, which the next line would take
  // for a lack of memory.
  int* out = (int*)std::malloc(sizeof(int) * (endPoint.empty() ? 1 : endPoint.size()));
  if (out == NULL) myExitf("Out of memory (line %d of file %s)", 193, SOURCE);
  std::copy(endPoint.begin(), endPoint.end(), out);
  *count = (int)endPoint.size();
  return out;
}

void cAudio::epdByVolZcr(int* wave, int len, int fs, int* begin, int* end) {
  (void)fs;
  // The hop is 80 samples. Step 5 relies on these sizes: frame 10 starts at sample 800 and its
  // centre is 959.
  const int frameSize = 320, overlap = 240;
  // 1. volume and zero crossings of every frame
  int n = getFrameNum2(len, frameSize, overlap);
  if (n == 0) {
    *begin = *end = -1;
    return;
  }
  std::vector<int> volume(n), zcr(n);
  wave2volume(wave, len, frameSize, overlap, volume.data(), 1);
  wave2zcr(wave, len, frameSize, overlap, zcr.data());
  double vmax = vecMax(volume.data(), n), zmax = vecMax(zcr.data(), n);
  // 2. frames above an eighth of the largest volume
  int first = 0, last = n - 1;
  // If no frame passes, as in a silent wave where the largest volume is 0, first and last keep
  // their initial values and the result spans all frames.
  for (int i = 0; i < n; i++)
    if (volume[i] > vmax * 0.125) {
      first = i;
      break;
    }
  // From here the range only grows: first over neighbours above a sixteenth of the largest volume,
  // then over those with many zero crossings, which can take in weak, noisy sounds at the edges.
  // Each widening stops at the first neighbour that fails.
  for (int i = n - 1; i >= 0; i--)
    if (volume[i] > vmax * 0.125) {
      last = i;
      break;
    }
  // 3. widening by volume
  while (first > 0 && volume[first - 1] > vmax * 0.0625) first--;
  while (last < n - 1 && volume[last + 1] > vmax * 0.0625) last++;
  // 4. widening by zero crossings
  while (first > 0 && zcr[first - 1] > 0.4 * zmax) first--;
  while (last < n - 1 && zcr[last + 1] > 0.4 * zmax) last++;
  // 5. centre samples
  *begin = first * 80 + 159;
  *end = last * 80 + 159;
}

int cAudio::getVolumeThreshold(int* volume, int len, int count, int divisor) {
  if (count > len)
    myExitf("getVolumeThreshold: count=%d exceeds the %d volumes (line %d of file %s)", count, len,
            238, SOURCE);
  if (divisor <= 0)
    myExitf("getVolumeThreshold: divisor=%d must be positive (line %d of file %s)", divisor, 240,
            SOURCE);
  // Summed in 64 bits; a count of 0 or less leaves 0, which ends in the default 512.
  long long sum = 0;
  for (int i = 0; i < count; i++) sum += volume[i];
  // Adding half the divisor rounds to nearest: a sum of 4000 over 3 gives 1333. Results outside
  // 128 .. 2560 are replaced by 512.
  long long r = (sum + divisor / 2) / divisor;
  return r >= 128 && r <= 2560 ? (int)r : 512;
}

// ---------------------------------------------------------------------------
// Characters, sentence and handset speech
// ---------------------------------------------------------------------------

int cAudio::charEndPointDetect(double* wave, int len, int fs, double* begin, double* end, int maxCount) {
  // The three sizes belong together: overlap must equal frameSize - hop, because frames are
  // counted with overlap but located with hop.
  const int frameSize = 256, hop = 170, overlap = 86;
  if (maxCount < 1)
    myExitf("charEndPointDetect: maxCount=%d must be at least 1 (line %d of file %s)", maxCount, 255,
            SOURCE);
  // Unused slots stay -1, the mark for "no character" that the packing below relies on.
  for (int k = 0; k < maxCount; k++) begin[k] = end[k] = -1;
  // 1. mean removal
  if (len > 0) {
    // A constant offset would add energy to every frame and hide the quiet ones. The caller's
    // samples are changed.
    double mean = vecSum(wave, len) / len;
    for (int i = 0; i < len; i++) wave[i] -= mean;
  }
  // 2. frame energy in dB
  int frameNum = getFrameNum2(len, frameSize, overlap);
  if (frameNum == 0) return 0;
  std::vector<double> energy(frameNum);
  std::vector<char> sounding(frameNum);
  for (int i = 0; i < frameNum; i++) {
    double meanSquare = vecMeanSquares(wave + (size_t)i * hop, frameSize);
    sounding[i] = meanSquare > 0;
    energy[i] = sounding[i] ? 10 * std::log10(meanSquare) : -2147483647.0;
  }
  double maxE = vecMax(energy.data(), frameNum);
  // 3. loud frames: within 20 dB of the loudest, and not silent
  std::vector<int> idx;
  // The flag matters when the whole wave is silent: every frame then equals the maximum and would
  // pass the 20 dB test.
  for (int i = 0; i < frameNum; i++)
    if (sounding[i] && energy[i] >= maxE - 20) idx.push_back(i);
  int cnt = (int)idx.size();
  if (cnt == 0) return 0;
  // 4. first character
  begin[0] = idx[0];
  // 5. splitting at gaps between loud frames
  int k = 0;
  bool full = false;
  // Loud frames 3 4 5 9 10 split at the gap after 5, giving characters 3 .. 5 and 9 .. 10.
  for (int j = 1; j <= cnt - 2; j++)
    if (idx[j + 1] - idx[j] > 1) {
      end[k] = idx[j];
      if (k + 1 >= maxCount) {
        mexPrintf("Warning: some characters are not recorded due to limited length!\n");
        // end[k] is already set for the last character that fits; the flag stops it from being
        // replaced by the final loud frame.
        full = true;
        break;
      }
      begin[k + 1] = idx[j + 1];
      k++;
    }
  if (!full) end[k] = idx[cnt - 1];
  int count = k + 1;
  // 6. characters shorter than the minimum
  int minLen = fs / 1600;
  // At fs 16000 minLen is 10, so a character whose end is fewer than 10 frames after its begin is
  // dropped.
  for (int c = 0; c < count; c++)
    if (end[c] - begin[c] < minLen) begin[c] = end[c] = -1;
  // Begin and end are cleared together, so the two arrays have -1 in the same places and stay
  // paired though packed separately.
  packCharIndex(begin, count);
  packCharIndex(end, count);
  int kept = 0;
  while (kept < count && begin[kept] != -1) kept++;
  count = kept;
  if (count == 0) return 0;
  // 7. widening while the neighbour is within 30 dB of the loudest
  for (int c = 0; c < count; c++) {
    while (begin[c] > 0 && energy[(int)begin[c] - 1] > maxE - 30) begin[c]--;
    while (end[c] < frameNum - 1 && energy[(int)end[c] + 1] > maxE - 30) end[c]++;
  }
  // 8. duplicates
  for (int c = 0; c < count - 1; c++)
    if (begin[c] == begin[c + 1] && end[c] == end[c + 1]) begin[c] = end[c] = -1;
  // Characters that widened over the same stretch have become identical; the earlier copy was
  // cleared, and packing closes the hole.
  packCharIndex(begin, count);
  packCharIndex(end, count);
  kept = 0;
  while (kept < count && begin[kept] != -1) kept++;
  count = kept;
  // 9. frames to samples
  for (int c = 0; c < count; c++) {
    begin[c] = hop * begin[c];
    // The last sample of the end frame: frame 10 starts at 1700 and ends at 1955, which is 170 *
    // 11 + 85.
    end[c] = hop * (end[c] + 1) + overlap - 1;
  }
  return count;
}

void cAudio::sentenceEndPointDetect(double* wave, int len, int fs, int* begin, int* end) {
  const int maxCount = 100;
  std::vector<double> charBegin(maxCount), charEnd(maxCount);
  // The sentence runs from the first character to the last one recorded, pauses included; the mean
  // is removed from the caller's wave on the way.
  int count = charEndPointDetect(wave, len, fs, charBegin.data(), charEnd.data(), maxCount);
  if (count == 0) {
    *begin = *end = -1;
    return;
  }
  *begin = (int)charBegin[0];
  *end = (int)charEnd[count - 1];
}

void cAudio::endPointDetect4velmora(double* wave, int len, int fs, int nbits, double* out) {
  const int frameSize = 256, hop = 128;
  // 1. integer sample scale
  double scale = std::pow(2.0, nbits) * 0.5;
  for (int i = 0; i < len; i++) wave[i] *= scale;
  // 2. first frame that can be speech
  int skip = (int)std::floor((fs * 0.2 - 128) * 0.0078125);
  int frameNum = getFrameNum2(len, frameSize, frameSize - hop);
  // 3. volume and zero crossings of every frame
  std::vector<double> volume(frameNum), frame(frameSize);
  std::vector<int> zcr(frameNum);
  for (int i = 0; i < frameNum; i++) {
    const double* x = wave + (size_t)i * hop;
    double mean = vecSum(x, frameSize) * 0.00390625;
    // The mean is taken from a copy, so overlapping frames each see the same wave; an offset would
    // otherwise distort both volume and zero crossings.
    for (int j = 0; j < frameSize; j++) frame[j] = x[j] - mean;
    volume[i] = vecSumAbs(frame.data(), frameSize);
    zcr[i] = vecZcr(frame.data(), frameSize);
  }
  // 4. the first frames are ignored
  for (int i = 0; i <= skip - 2 && i < frameNum; i++) {
    // Cleared so that a noise at the start cannot raise the maxima that the thresholds are derived
    // from.
    volume[i] = 0;
    zcr[i] = 0;
  }
  std::vector<char> active(frameNum, 0);
  int from = std::max(skip, 0);
  // 5. active frames from skip on; the run starting at skip is cleared
  if (skip < frameNum && frameNum > 0) {
    double vmax = vecMax(volume.data(), frameNum);
    double zmax = vecMax(zcr.data(), frameNum);
    // An active frame is loud and has few zero crossings, so loud hiss is left out.
    for (int m = from; m < frameNum; m++) active[m] = volume[m] > 0.15 * vmax && zcr[m] < 0.35 * zmax;
    // Sound already under way at the first examined frame is not taken for the start of speech.
    for (int m = from; m < frameNum && active[m]; m++) active[m] = 0;
  }
  // 6. islands of one and two frames within the first second
  auto on = [&](int m) { return m >= 0 && m < frameNum && active[m]; };
  // One second in hops, 125 at fs 16000. It may exceed frameNum, which is why the neighbours are
  // asked through on(), false outside the frames.
  int secondEnd = fs / 128;
  if (skip < secondEnd) {
    // Only the first single-frame island is removed, then the first of two frames; later ones
    // stay.
    for (int m = from; m < secondEnd; m++)
      if (!on(m) && on(m + 1) && !on(m + 2)) {
        active[m + 1] = 0;
        break;
      }
    for (int m = from; m < secondEnd; m++)
      if (!on(m) && on(m + 1) && on(m + 2) && !on(m + 3)) {
        active[m + 1] = active[m + 2] = 0;
        break;
      }
  }
  // 7. first and last active frames
  int first = -1, last = -1;
  for (int m = from; m < frameNum; m++)
    if (active[m]) {
      first = m;
      break;
    }
  for (int m = frameNum - 1; m >= from; m--)
    if (active[m]) {
      last = m;
      break;
    }
  // Also the way out when the wave is too short to have a frame at or after skip, since active
  // then stays all zero.
  if (first < 0) {
    out[0] = out[1] = -1;
    return;
  }
  // 8. three hops before the first and four after the last
  out[0] = std::max(0.0, 128.0 * first + 128 - 512);
  // Counted from frame centres and kept inside the wave: first 30 and last 60 give 3456 and 8320,
  // or len - 1 if that is smaller.
  out[1] = std::min((double)(len - 1), 128 + 128.0 * last + 512);
}
