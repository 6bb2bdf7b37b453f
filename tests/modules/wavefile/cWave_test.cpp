// The wave class on its own: format records, sample extraction, mu-law
// expansion, the samples present in a short file, the scaled samples read
// in blocks, and the error code and reason of every failing read.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cWave.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The low byte goes first, as RIFF files store integers: 0x01020304 is appended as 04 03 02 01.
// The cast keeps the low 8 bits of each shifted value.
void add32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; i++) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void add16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}

// One chunk: id, data and the size written in its header.
Bytes chunk(const char* id, const Bytes& data, uint32_t declared) {
  // The id is exactly four characters with no terminator, which is why "fmt " carries a blank.
  Bytes b(id, id + 4);
  // The declared size is written as given and need not match the data, so a test can build a chunk
  // that claims more or fewer bytes than it has.
  add32(b, declared);
  b.insert(b.end(), data.begin(), data.end());
  // RIFF pads odd chunks to an even length without counting the pad byte in the size: 3 data bytes
  // make a chunk of 8 + 3 + 1 = 12 bytes.
  if (data.size() % 2) b.push_back(0);
  return b;
}
Bytes chunk(const char* id, const Bytes& data) { return chunk(id, data, static_cast<uint32_t>(data.size())); }

// Builds the 16-byte format record and derives the two dependent fields from the others: 2
// channels of 16 bits at 22050 Hz give 4 bytes per frame and 88200 bytes per second.
Bytes fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes b;
  add16(b, tag);
  add16(b, channels);
  add32(b, rate);
  add32(b, rate * channels * bits / 8);
  add16(b, static_cast<uint16_t>(channels * bits / 8));
  add16(b, bits);
  return chunk("fmt ", b);
}

Bytes riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b = {'R', 'I', 'F', 'F'};
  // The RIFF size counts the form name WAVE and the chunks but not the 8 header bytes before it,
  // hence the 4 added to the body.
  add32(b, static_cast<uint32_t>(body.size() + 4));
  b.insert(b.end(), {'W', 'A', 'V', 'E'});
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// Each test gets its own fixture object and so its own folder, which is removed with everything in
// it afterwards.
class WaveFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/cwave_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // Every call overwrites the same f.wav, so only the latest file exists. The temporary stream is
  // destroyed at the end of its statement, which flushes and closes the file before the path is
  // returned.
  std::string write(const Bytes& bytes) {
    const std::string path = folder + "/f.wav";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }
  std::string folder;
};

}  // namespace

TEST(WaveClass, ErrorTexts) {
  cWave w(1, 8000, 8);
  const char* texts[] = {"No error.", "Wave format mismatch.", "Device required in use.",
                         "MMTIME required time format not supported.", "File open error.", "File close error.",
                         "File chunk read error.", "File data read error.", "File chunk write error.",
                         "File data write error."};
  // The position in the table is the error code, so reordering the texts would break the match.
  for (int code = 0; code < 10; code++) {
    w.setError(code, 0);
    EXPECT_EQ(w.getErrorText(), texts[code]);
  }
  // 10 is the first code past the table and -1 the last one below it; both must fall back to the
  // general text.
  w.setError(10, 0);
  EXPECT_EQ(w.getErrorText(), "Unspecified error.");
  w.setError(-1, 0);
  EXPECT_EQ(w.getErrorText(), "Unspecified error.");
  w.setError(4, 7);  // an unknown source changes nothing
  EXPECT_EQ(w.getErrorText(), "Unspecified error.");
}

// The derived fields follow from the arguments: 2 channels * 16 bits / 8 = 4 bytes per frame, and
// 44100 * 4 = 176400 bytes per second.
TEST(WaveClass, FormatFromConstructor) {
  cWave w(2, 44100, 16);
  const WAVEFORMATEX& f = w.getFormat();
  EXPECT_EQ(f.wFormatTag, 1);
  EXPECT_EQ(f.nChannels, 2);
  EXPECT_EQ(f.nBlockAlign, 4);
  EXPECT_EQ(f.nAvgBytesPerSec, 176400u);
  EXPECT_EQ(f.cbSize, 0);
  EXPECT_EQ(w.getSampleCount(), 0);
  EXPECT_TRUE(w.closeAll());
}

TEST_F(WaveFiles, SamplesByWidth) {
  cWave w(1, 8000, 8);
  ASSERT_TRUE(w.readFile(write(riff({fmt(1, 1, 8000, 8), chunk("data", {0, 128, 255})})).c_str()));
  // The -9 marks show which elements getSamples leaves alone: with 3 samples and room for 4, the
  // last one must survive.
  int s[4] = {-9, -9, -9, -9};
  EXPECT_EQ(w.getSamples(s, 4), 3);
  EXPECT_EQ(std::vector<int>(s, s + 4), (std::vector<int>{0, 128, 255, -9}));
  EXPECT_EQ(w.getSamples(s, 1), 1);

  // The same object reads a second file, whose samples replace the first. Low byte first, 00 80 is
  // -32768 and FF 7F is 32767. The count is in samples over both channels, not in frames.
  ASSERT_TRUE(w.readFile(write(riff({fmt(1, 2, 22050, 16), chunk("data", {0x00, 0x80, 0xFF, 0x7F, 0x01})})).c_str()));
  EXPECT_EQ(w.getSampleRate(), 22050);
  EXPECT_EQ(w.getBitsPerSample(), 16);
  EXPECT_EQ(w.getSamples(s, 4), 2);  // the odd byte is no sample
  EXPECT_EQ(s[0], -32768);
  EXPECT_EQ(s[1], 32767);
}

// Each mu-law byte expands to one 16-bit sample, so the format reported after reading describes
// the expanded data: 2 channels * 2 bytes = 4 per frame, and 8000 * 4 = 32000 bytes per second.
TEST_F(WaveFiles, MuLawBecomesPcm) {
  cWave w(1, 8000, 8);
  ASSERT_TRUE(w.readFile(write(riff({fmt(7, 2, 8000, 8), chunk("data", {0xFF, 0x00, 0x7F, 0x80})})).c_str()));
  const WAVEFORMATEX& f = w.getFormat();
  EXPECT_EQ(f.wFormatTag, 1);
  EXPECT_EQ(f.wBitsPerSample, 16);
  EXPECT_EQ(f.nBlockAlign, 4);
  EXPECT_EQ(f.nAvgBytesPerSec, 32000u);
  int s[4];
  ASSERT_EQ(w.getSamples(s, 4), 4);
  EXPECT_EQ(std::vector<int>(s, s + 4), (std::vector<int>{0, -32124, 0, 32124}));
}

TEST_F(WaveFiles, FailuresSetTheirCodeAndReason) {
  const Bytes fmt8 = fmt(1, 1, 8000, 8);
  Bytes fmtShort = fmt(1, 1, 8000, 16);
  // Cuts the record to 14 bytes behind the 8-byte chunk header. Byte 4 is the low byte of the
  // declared size, so it is lowered to match and the chunk stays consistent in itself.
  fmtShort.resize(8 + 14);
  fmtShort[4] = 14;
  const char* noData = "It has no \"data\" chunk after its \"fmt \" chunk.";
  // The reason separates cases that share an error text. A data chunk ahead of the format chunk
  // counts as missing, and one of size 0 followed by a LIST chunk is empty: the bytes of LIST must
  // not be taken for samples.
  struct Case { Bytes file; const char* text; const char* reason; };
  const Case cases[] = {
      {riff({chunk("data", {1, 2}), fmt8}), "File chunk read error.", noData},
      {riff({fmt8}), "File chunk read error.", noData},
      {Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "File chunk read error.",
       "It is not a WAV file (no RIFF chunk of form WAVE)."},
      {Bytes{}, "File chunk read error.", "It is not a WAV file (no RIFF chunk of form WAVE)."},
      {riff({fmtShort, chunk("data", {1, 2})}), "File chunk read error.",
       "Its \"fmt \" chunk holds 14 bytes, fewer than the 16 of a format record."},
      {riff({fmt(1, 1, 0, 8), chunk("data", {1, 2})}), "File chunk read error.",
       "Its sample rate, 0 Hz, is not between 1 and 2147483647."},
      {riff({fmt8, chunk("data", {})}), "File data read error.", "Its \"data\" chunk is empty."},
      {riff({fmt(1, 2, 8000, 16), chunk("data", {1, 2}, 0xFFFFFFF0u)}), "File data read error.",
       "The file ends inside the first sample frame of its \"data\" chunk."},
      {riff({fmt(1, 2, 8000, 16), chunk("data", {1, 2})}), "File data read error.",
       "Its \"data\" chunk holds 2 bytes, fewer than the 4 of a sample frame."},
      {riff({fmt(3, 1, 8000, 32), chunk("data", {1, 2, 3, 4})}), "Wave format mismatch.",
       "Its format, IEEE float (format tag 3), 32 bits per sample, is not read."},
      {riff({fmt(1, 1, 8000, 24), chunk("data", {1, 2, 3})}), "Wave format mismatch.",
       "Its format, PCM (format tag 1), 24 bits per sample, is not read."},
      {riff({fmt(1, 0, 8000, 8), chunk("data", {1, 2})}), "File chunk read error.", "It has no channels."},
      {riff({fmt8, chunk("data", {}), chunk("LIST", {'I', 'N', 'F', 'O'})}), "File data read error.",
       "Its \"data\" chunk is empty."},
  };
  for (const Case& c : cases) {
    cWave w(1, 8000, 8);
    EXPECT_FALSE(w.readFile(write(c.file).c_str())) << c.reason;
    EXPECT_EQ(w.getErrorText(), c.text) << c.reason;
    EXPECT_EQ(w.getFailure(), c.reason);
  }
  // One object now meets both open failures in turn, so the second reason must replace the first.
  cWave w(1, 8000, 8);
  EXPECT_FALSE(w.readFile((folder + "/none.wav").c_str()));
  EXPECT_EQ(w.getErrorText(), "File open error.");
  EXPECT_EQ(w.getFailure(), "No such file.");
  EXPECT_FALSE(w.readFile(folder.c_str()));
  EXPECT_EQ(w.getErrorText(), "File open error.");
  EXPECT_EQ(w.getFailure(), "It is a folder.");
  EXPECT_FALSE(w.readScaled(nullptr));  // nothing open
}

// A data chunk declared past the end of the file (or of size 0, from a pipe)
// holds the whole frames present; one that fits, its whole frames.
TEST_F(WaveFiles, SamplesPresent) {
  const Bytes data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // The sample count is whole frames times channels: 11 bytes in 3-byte frames hold 3 frames, or 9
  // samples, and a declared 6 bytes in 4-byte frames hold one frame, or 2 samples.
  struct Case { uint16_t channels, bits; uint32_t declared; size_t present; uint64_t samples; };
  const Case cases[] = {
      {2, 16, 0xFFFFFFFFu, 11, 4},  // two whole 4-byte frames
      {2, 16, 0x7FFFF000u, 8, 4},
      {2, 16, 0, 11, 4},
      {2, 16, 6, 11, 2},            // fits: one frame, not three samples
      {1, 16, 40, 11, 5},
      {3, 8, 40, 11, 9},
      {3, 8, 10, 11, 9},
  };
  for (const Case& c : cases) {
    Bytes file = riff({fmt(1, c.channels, 8000, c.bits), chunk("data", Bytes(data.begin(), data.begin() + c.present), c.declared)});
    // The RIFF size was computed with the pad byte, so for 11 data bytes it also claims one byte
    // more than the file has.
    file.resize(file.size() - c.present % 2);  // no pad byte: the file ends with the data
    cWave w(1, 8000, 8);
    // openFile alone must supply the count; no samples have been read at this point.
    ASSERT_TRUE(w.openFile(write(file).c_str())) << c.declared << " " << w.getFailure();
    EXPECT_EQ(w.getFileSampleCount(), c.samples) << c.channels << " x " << c.bits << ", declared " << c.declared;
  }
}

// readScaled, block by block, against the samples of readFile scaled one
// by one: (s - 128) / 128 for 8 bits, s / 32768 for 16 bits and mu-law.
TEST_F(WaveFiles, ScaledMatchesSamples) {
  // As stereo, 300001 bytes are 150000 frames of 8 bits or 75000 frames of 16 bits, with one byte
  // left over in both cases.
  Bytes data(300001);  // several blocks, and an odd tail
  uint32_t seed = 7;
  for (unsigned char& b : data) {
    // The unsigned product wraps modulo 2^32, which is well defined, and the top byte is used
    // because the low bits of such a generator repeat after short periods.
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<unsigned char>(seed >> 24);
  }
  for (const uint16_t tag : {1, 7}) {
    for (const uint16_t bits : {8, 16}) {
      if (tag == 7 && bits == 16) continue;
      const std::string path = write(riff({fmt(tag, 2, 8000, bits), chunk("data", data)}));
      cWave plain(1, 8000, 8);
      ASSERT_TRUE(plain.readFile(path.c_str()));
      std::vector<int> s(static_cast<size_t>(plain.getSampleCount()));
      ASSERT_EQ(plain.getSamples(s.data(), static_cast<int>(s.size())), static_cast<int>(s.size()));
      // The width is asked for after reading, so mu-law counts as 16 bits here and takes the 32768
      // scale although its file holds 8-bit codes.
      const int offset = plain.getBitsPerSample() == 8 ? 128 : 0;
      const double scale = plain.getBitsPerSample() == 8 ? 128.0 : 32768.0;

      cWave w(1, 8000, 8);
      ASSERT_TRUE(w.openFile(path.c_str()));
      // readScaled is given no length, so the count must be known to match before it writes into
      // y.
      ASSERT_EQ(w.getFileSampleCount(), s.size());
      std::vector<double> y(s.size());
      ASSERT_TRUE(w.readScaled(y.data()));
      EXPECT_EQ(w.getBitsPerSample(), plain.getBitsPerSample());
      EXPECT_EQ(w.getFormat().wFormatTag, 1);
      // Exact comparison is possible because dividing these small integers by a power of two loses
      // no bits in a double.
      for (size_t i = 0; i < s.size(); i++)
        ASSERT_EQ(y[i], (s[i] - offset) / scale) << "tag " << tag << ", " << bits << " bits, sample " << i;
    }
  }
}

// The failed open must not clear what the first read stored, so the count stays at 3.
TEST_F(WaveFiles, FailedReadKeepsEarlierSamples) {
  cWave w(1, 8000, 8);
  ASSERT_TRUE(w.readFile(write(riff({fmt(1, 1, 8000, 8), chunk("data", {1, 2, 3})})).c_str()));
  EXPECT_FALSE(w.readFile((folder + "/none.wav").c_str()));
  EXPECT_EQ(w.getSampleCount(), 3);
}
