// Pitch-tracking parameters: defaults, parameter file and dump.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "audio.h"
#include "audioTestUtil.h"

namespace {

// A parameter file in the test's working folder, removed afterwards.
struct TempFile {
  // Relative name with the process id in it, so two runs sharing a folder do not overwrite each
  // other's files; within one run, files alive at the same time need different names.
  std::string path;
  explicit TempFile(const std::string& name, const std::string& text = "")
      : path(name + "_" + std::to_string(getpid()) + ".prm") {
    // The stream is a temporary, closed and flushed at the end of this statement, so a reader may
    // open the file at once. With empty text no file is created and only the name is reserved.
    if (!text.empty()) std::ofstream(path) << text;
  }
  // Runs on failed assertions too; if the file was never created, remove only returns an error,
  // which is ignored.
  ~TempFile() { std::remove(path.c_str()); }
};

// Gives an empty string when the file cannot be opened, so a comparison with expected text fails
// instead of crashing.
std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(PtParamSet, DefaultsByRateDepthAndType) {
  struct Case {
    int fs, nbits;
    PF_TYPE type;
    int frameSize, overlap, pfLen;
    float pfWeight, indexDiffWeight;
    int dpMethod, dpPosDiffOrder, dpUseLocalOptim, weighted, frameRate;
    float maxAmdfLocalMinCount, minAmdfRange;
  };
  // Derived columns: pfLen is half the frame; frameRate is fs / (frameSize - overlap) cut to an
  // integer, so 8000 / 256 = 31.25 gives 31 and 16000 / 160 gives 100; maxAmdfLocalMinCount is fs
  // / 400, so 11025 gives 27.5625. minAmdfRange follows the sample depth alone.
  const Case cases[] = {
      {8000, 16, ACF, 256, 0, 128, 4, 388, 2, 1, 1, 1, 31, 20, 1280},
      {16000, 16, ACF, 640, 480, 320, 1, 6, 1, 2, 0, 1, 100, 40, 1280},
      {16000, 16, AMDF, 640, 480, 320, 12800, 700, 2, 2, 1, 0, 100, 40, 1280},
      {8000, 8, AMDF, 256, 0, 128, 1, 1, 1, 1, 1, 0, 31, 20, 5},
      {11025, 8, ACF, 354, 0, 177, 1, 1, 1, 1, 1, 1, 31, 27.5625f, 5},
      {44100, 16, ACF, 1412, 0, 706, 1, 1, 1, 1, 1, 1, 31, 110.25f, 1280},
  };
  cAudio a;
  for (const Case& c : cases) {
    PTPARAM p;
    // The captured text accumulates, so it is emptied per row; the last check of the loop then
    // sees this row's output only.
    hostStubOutput().clear();
    a.ptParamSet(&p, c.fs, c.nbits, c.type, NULL);
    SCOPED_TRACE(c.fs);
    EXPECT_EQ(p.fs, c.fs);
    EXPECT_EQ(p.nbits, c.nbits);
    EXPECT_EQ(p.pfType, c.type);
    EXPECT_EQ(p.frameSize, c.frameSize);
    EXPECT_EQ(p.overlap, c.overlap);
    EXPECT_EQ(p.pfLen, c.pfLen);
    EXPECT_EQ(p.pfWeight, c.pfWeight);
    EXPECT_EQ(p.indexDiffWeight, c.indexDiffWeight);
    EXPECT_EQ(p.dpMethod, c.dpMethod);
    EXPECT_EQ(p.dpPosDiffOrder, c.dpPosDiffOrder);
    EXPECT_EQ(p.dpUseLocalOptim, c.dpUseLocalOptim);
    EXPECT_EQ(p.pfWeightedByClarity, c.weighted);
    EXPECT_EQ(p.frameRate, c.frameRate);
    EXPECT_FLOAT_EQ(p.maxAmdfLocalMinCount, c.maxAmdfLocalMinCount);
    EXPECT_FLOAT_EQ(p.minAmdfRange, c.minAmdfRange);
    // From here on the expected values are the same for every rate, depth and type.
    EXPECT_EQ(p.ppcNum, 10);
    EXPECT_EQ(p.minPitch, 30);
    EXPECT_EQ(p.maxPitch, 84);
    EXPECT_EQ(p.pitchRangeMax, 24);
    EXPECT_EQ(p.pitchDiffMax, 5);
    EXPECT_EQ(p.maxMedianPitchDiff, 20);
    EXPECT_EQ(p.useVolThreshold, 1);
    EXPECT_EQ(p.useClarityThreshold, 1);
    EXPECT_FLOAT_EQ(p.clarityRatio, 0.6f);
    EXPECT_EQ(p.medianFilterOrder, 5);
    EXPECT_EQ(p.cutLeadingTrailingZero, 0);
    EXPECT_EQ(p.halfOfFs, 0);
    EXPECT_EQ(p.halfOfNbits, 0);
    EXPECT_EQ(hostStubOutput(), "");  // every default frame lasts at least 32 ms
  }
}

// ACF is 1 and AMDF is 0, so 2 is the first value without a meaning.
TEST(PtParamSet, UnknownTypeIsFatal) {
  cAudio a;
  PTPARAM p;
  // The whole message is compared, including the reported line number and the final newline, so
  // changing either breaks this test.
  EXPECT_EQ(fatalMessage([&] { a.ptParamSet(&p, 8000, 16, (PF_TYPE)2, NULL); }),
            "Unknown pfType=2 (line 397 in lib/audio/audio)!\n");
}

TEST(PtParamSet, RefusesRatesThatCannotBeFramed) {
  cAudio a;
  PTPARAM p;
  for (int fs : {0, -8000})
    EXPECT_NE(fatalMessage([&] { a.ptParamSet(&p, fs, 16, ACF, NULL); }).find("must be positive"), std::string::npos)
        << fs;
}

// The hop is fs / rate and the overlap is what remains of a 32 ms frame: 8000 / 100 = 80 and 256 -
// 80 = 176.
TEST(PtParamSet, FrameRateOverload) {
  cAudio a;
  PTPARAM p;
  a.ptParamSet(&p, 100.0f, 8000, 16, ACF);
  EXPECT_EQ(p.frameSize, 256);
  EXPECT_EQ(p.overlap, 176);
  EXPECT_EQ(p.pfLen, 128);
  // 8000 / 256 cut to an integer: the value of the frame without overlap, not the 100 passed in.
  EXPECT_EQ(p.frameRate, 31);
  EXPECT_EQ(p.indexDiffWeight, 388);  // the tuned set of the 256/0 frame stays
  // Here the frame is 16000 * 0.032 = 512, not the 640 of the overload without a rate; the hop of
  // 160 leaves 352.
  a.ptParamSet(&p, 100.0f, 16000, 16, AMDF);
  EXPECT_EQ(p.frameSize, 512);
  EXPECT_EQ(p.overlap, 352);
}

// With a frame of 256 at 8000 Hz, hops of 1 to 256 correspond to rates from 8000 down to 31.25. A
// rate of -5 would mean a hop of -1600.
TEST(PtParamSet, FrameRateOverloadRefusesNegativeOrFullOverlap) {
  cAudio a;
  PTPARAM p;
  // hop 800 > frame 256 (overlap -544); hop of 0.08 samples; no rate at all
  for (float rate : {10.0f, 100000.0f, 0.0f, -5.0f})
    EXPECT_NE(fatalMessage([&] { a.ptParamSet(&p, rate, 8000, 16, ACF); }).find("outside 1 .. frameSize"),
              std::string::npos)
        << rate;
}

TEST(PtParamFile, OverridesDefaults) {
  // Covers blanks around key and value, a comment after a value, a line that is only a comment,
  // and a repeated key.
  TempFile f("override", "maxPitch  =  70   % upper bound\n% comment only\nclarityRatio=0.5\ndpUseLocalOptim=0.9\n"
                         "pfType=0\nmedianFilterOrder=3\nmedianFilterOrder=7\n");
  cAudio a;
  PTPARAM p;
  hostStubOutput().clear();
  a.ptParamSet(&p, 8000, 16, ACF, f.path.c_str());
  EXPECT_EQ(p.maxPitch, 70);
  EXPECT_FLOAT_EQ(p.clarityRatio, 0.5f);
  EXPECT_EQ(p.dpUseLocalOptim, 0);    // strtod, truncated
  EXPECT_EQ(p.pfType, AMDF);
  EXPECT_EQ(p.indexDiffWeight, 388);  // tuned sets are not chosen again
  EXPECT_EQ(p.medianFilterOrder, 7);  // the later line wins
  EXPECT_EQ(hostStubOutput(), "");
}

// A file that cannot be opened is not fatal, unlike an unknown key inside one that can.
TEST(PtParamFile, MissingFileKeepsDefaults) {
  cAudio a;
  PTPARAM p;
  a.ptParamSet(&p, 8000, 16, ACF, "no_such_parameter_file.prm");
  EXPECT_EQ(p.frameSize, 256);
}

// 128 samples at 8000 Hz last 16 ms: this warns but does not stop the call.
TEST(PtParamFile, ShortFrameWarns) {
  TempFile f("short", "frameSize=128\n");
  cAudio a;
  PTPARAM p;
  hostStubOutput().clear();
  a.ptParamSet(&p, 8000, 16, ACF, f.path.c_str());
  EXPECT_EQ(hostStubOutput(),
            "Warning: frameSize too small! (frameSize=128, frameDuration=16 ms < minFrameDuration=32 ms)\n");
  // Computed after the file is read: 8000 / 128 = 62.5, cut to 62.
  EXPECT_EQ(p.frameRate, 62);
}

TEST(PtParamFile, UnknownKeyIsFatal) {
  TempFile f("unknown", "maxPitch=70\nfoo = 1\n");
  cAudio a;
  PTPARAM p;
  // Defaults come first, so maxPitch is 84 before the read and the 70 checked below can only come
  // from the file.
  a.ptParamSet(&p, 8000, 16, ACF, NULL);
  EXPECT_EQ(fatalMessage([&] { a.ptParamRead(f.path.c_str(), &p); }),
            "Error in parsing " + f.path + ", unknown key = foo (line 96 in lib/audio/audio)");
  EXPECT_EQ(p.maxPitch, 70);  // lines before the bad one took effect
}

// Each text changes the 8000 Hz ACF defaults of frame 256, overlap 0 and pfLen 128. An overlap of
// 256 would leave a hop of 0, and 300 a negative one.
TEST(PtParamFile, RefusesSetsTheTrackerCannotRun) {
  struct Case { const char* text; const char* expect; };
  const Case cases[] = {
      {"overlap=256\n", "must be larger than overlap"},
      {"overlap=300\n", "must be larger than overlap"},
      {"pfType=0\npfLen=300\n", "must not exceed frameSize"},
      {"pfLen=0\n", "pfLen=0 must be at least 1"},
  };
  cAudio a;
  for (const Case& c : cases) {
    // Removed at the end of each pass, so the same name can serve every case.
    TempFile f("refuse", c.text);
    PTPARAM p;
    EXPECT_NE(fatalMessage([&] { a.ptParamSet(&p, 8000, 16, ACF, f.path.c_str()); }).find(c.expect),
              std::string::npos)
        << c.text;
  }
}

TEST(PtParamFile, WriteGivesTwentyLinesThatReadRefuses) {
  cAudio a;
  PTPARAM p;
  a.ptParamSet(&p, 8000, 16, ACF, NULL);
  // No text, so ptParamWrite itself has to create the file; the destructor still removes it.
  TempFile f("written");
  a.ptParamWrite(&p, f.path.c_str());
  EXPECT_EQ(readAll(f.path),
            "fs=8000\nnbits=16\nframeSize=256\noverlap=0\nminPitch=30.000000\nmaxPitch=84.000000\n"
            "pitchRangeMax=24.000000\nppcNum=10\npfWeight=4.000000\nindexDiffWeight=388.000000\ndpMethod=2\n"
            "dpPosDiffOrder=1\ndpUseLocalOptim=1\nmaxMedianPitchDiff=20.000000\nmaxAmdfLocalMinCount=20\n"
            "minAmdfRange=1280.000000\nhalfOfFs=0\nhalfOfNbits=0\nuseVolThreshold=1\ncutLeadingTrailingZero=0\n");
  // the reader does not know maxAmdfLocalMinCount: the round trip fails cleanly
  PTPARAM q;
  // Starts from another rate, so an fs of 8000 afterwards proves that the file's first line was
  // applied before the failure.
  a.ptParamSet(&q, 16000, 16, AMDF, NULL);
  EXPECT_EQ(fatalMessage([&] { a.ptParamRead(f.path.c_str(), &q); }),
            "Error in parsing " + f.path + ", unknown key = maxAmdfLocalMinCount (line 96 in lib/audio/audio)");
  EXPECT_EQ(q.fs, 8000);  // keys before it were read
}

TEST(PtParamFile, WriteToUnopenablePathIsFatal) {
  cAudio a;
  PTPARAM p;
  a.ptParamSet(&p, 8000, 16, ACF, NULL);
  // The folder does not exist, so opening for writing fails; only part of the message is compared.
  EXPECT_NE(fatalMessage([&] { a.ptParamWrite(&p, "/no/such/folder/x.prm"); }).find("Cannot open file"),
            std::string::npos);
}

// Pins the order, number format and reported line number of every entry, so moving an entry in the
// dump means updating this text.
TEST(PtParamPrint, DumpAt8kHz) {
  cAudio a;
  PTPARAM p;
  a.ptParamSet(&p, 8000, 16, ACF, NULL);
  // The dump goes to stdout, not to the host stub's buffer. Each capture must be ended by
  // GetCapturedStdout before another can start.
  testing::internal::CaptureStdout();
  a.ptParamPrint(&p);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ptParam->fs=8000 (line=444, file=lib/audio/audio)\n"
            "ptParam->nbits=16 (line=445, file=lib/audio/audio)\n"
            "ptParam->pfType=1 (line=447, file=lib/audio/audio)\n"
            "ptParam->frameSize=256 (line=448, file=lib/audio/audio)\n"
            "ptParam->overlap=0 (line=449, file=lib/audio/audio)\n"
            "ptParam->pfLen=128 (line=450, file=lib/audio/audio)\n"
            "ptParam->ppcNum=10 (line=451, file=lib/audio/audio)\n"
            "ptParam->pitchRangeMax=24 (line=452, file=lib/audio/audio)\n"
            "ptParam->pitchDiffMax=5 (line=453, file=lib/audio/audio)\n"
            "ptParam->minPitch=30 (line=454, file=lib/audio/audio)\n"
            "ptParam->maxPitch=84 (line=455, file=lib/audio/audio)\n"
            "ptParam->maxMedianPitchDiff=20 (line=456, file=lib/audio/audio)\n"
            "ptParam->dpMethod=2 (line=458, file=lib/audio/audio)\n"
            "ptParam->dpPosDiffOrder=1 (line=459, file=lib/audio/audio)\n"
            "ptParam->dpUseLocalOptim=1 (line=460, file=lib/audio/audio)\n"
            "ptParam->pfWeight=4 (line=461, file=lib/audio/audio)\n"
            "ptParam->indexDiffWeight=388 (line=462, file=lib/audio/audio)\n"
            "ptParam->useVolThreshold=1 (line=464, file=lib/audio/audio)\n"
            "ptParam->useClarityThreshold=1 (line=465, file=lib/audio/audio)\n"
            "ptParam->clarityRatio=0.6 (line=466, file=lib/audio/audio)\n"
            "ptParam->medianFilterOrder=5 (line=467, file=lib/audio/audio)\n"
            "ptParam->cutLeadingTrailingZero=0 (line=468, file=lib/audio/audio)\n");
}

TEST(PtParamPrint, DumpAt16kHzAmdf) {
  cAudio a;
  PTPARAM p;
  a.ptParamSet(&p, 16000, 16, AMDF, NULL);
  testing::internal::CaptureStdout();
  a.ptParamPrint(&p);
  std::string out = testing::internal::GetCapturedStdout();
  // Only entries whose values differ from the 8000 Hz ACF dump are looked for, each in full with
  // its line number; their order is not checked.
  for (const char* line : {"ptParam->pfType=0 (line=447, file=lib/audio/audio)\n",
                           "ptParam->frameSize=640 (line=448, file=lib/audio/audio)\n",
                           "ptParam->overlap=480 (line=449, file=lib/audio/audio)\n",
                           "ptParam->pfWeight=12800 (line=461, file=lib/audio/audio)\n",
                           "ptParam->indexDiffWeight=700 (line=462, file=lib/audio/audio)\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line;
}
