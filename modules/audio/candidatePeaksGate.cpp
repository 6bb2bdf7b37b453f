// out = candidatePeaksGate(pf, fs, nbits, ptParam): pitch-period candidates
// (1-based lags, one column) of one pitch function rounded to integers.
#include "audioArgs.h"

namespace {

// The slots double as argument counts: IN_PARAM (3) is the fewest accepted and IN_COUNT (4) the
// most, so the optional ptParam has to stay last.
enum { IN_PF, IN_FS, IN_NBITS, IN_PARAM, IN_COUNT };
enum { OUT_CANDIDATES };

const char* const kUsage =
    "Format error!\nUsage 1: out = %s(pf, fs, nbits)\nUsage 2: out = %s(pf, fs, nbits, ptParam)";

void body(gate::Args& args) {
  if (args.nrhs < IN_PARAM || args.nrhs > IN_COUNT) gate::failUsage(kUsage);
  const audioargs::Samples pf = audioargs::samples(args.in(IN_PF), "pf", true);
  const int fs = audioargs::sampleRate(args.in(IN_FS));
  const int nbits = audioargs::wholeInt(args.in(IN_NBITS), "nbits");
  cAudio audio;
  PTPARAM prm;
  audio.ptParamSet(&prm, fs, nbits, AMDF, nullptr);
  // Fields of ptParam overwrite the defaults just derived from fs and nbits, so this must follow
  // ptParamSet and precede the checks, which then cover values from either source.
  if (args.given(IN_PARAM)) audioargs::readCandidateFields(args.in(IN_PARAM), prm);
  audioargs::checkFraming(prm.frameSize, prm.overlap, "ptParam.");
  audioargs::checkPfType(prm.pfType, "ptParam.");

  std::vector<int> ints = audioargs::intCopy(pf);
  // One slot per value of pf; an empty pf, accepted above, gives empty buffers and a length of 0.
  std::vector<int> candidates(static_cast<size_t>(pf.len));
  const int count = pf2ppc(ints.data(), pf.len, prm, candidates.data());

  double* out = gate::outMatrix(args, OUT_CANDIDATES, count, 1);
  // Indices into pf count from 0, so index 40 goes out as 41.
  for (int i = 0; i < count; i++) out[i] = candidates[i] + 1;
}

}  // namespace

GATE_MODULE(body)
