// The wave class on its own: format records, sample extraction, mu-law
// expansion and the error code of every failing read.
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

void add32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; i++) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void add16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}

// One chunk: id, data and the size written in its header.
Bytes chunk(const char* id, const Bytes& data, uint32_t declared) {
  Bytes b(id, id + 4);
  add32(b, declared);
  b.insert(b.end(), data.begin(), data.end());
  if (data.size() % 2) b.push_back(0);
  return b;
}
Bytes chunk(const char* id, const Bytes& data) { return chunk(id, data, static_cast<uint32_t>(data.size())); }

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
  add32(b, static_cast<uint32_t>(body.size() + 4));
  b.insert(b.end(), {'W', 'A', 'V', 'E'});
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

class WaveFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/cwave_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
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
  for (int code = 0; code < 10; code++) {
    w.setError(code, 0);
    EXPECT_EQ(w.getErrorText(), texts[code]);
  }
  w.setError(10, 0);
  EXPECT_EQ(w.getErrorText(), "Unspecified error.");
  w.setError(-1, 0);
  EXPECT_EQ(w.getErrorText(), "Unspecified error.");
  w.setError(4, 7);  // an unknown source changes nothing
  EXPECT_EQ(w.getErrorText(), "Unspecified error.");
}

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
  int s[4] = {-9, -9, -9, -9};
  EXPECT_EQ(w.getSamples(s, 4), 3);
  EXPECT_EQ(std::vector<int>(s, s + 4), (std::vector<int>{0, 128, 255, -9}));
  EXPECT_EQ(w.getSamples(s, 1), 1);

  ASSERT_TRUE(w.readFile(write(riff({fmt(1, 2, 22050, 16), chunk("data", {0x00, 0x80, 0xFF, 0x7F, 0x01})})).c_str()));
  EXPECT_EQ(w.getSampleRate(), 22050);
  EXPECT_EQ(w.getBitsPerSample(), 16);
  EXPECT_EQ(w.getSamples(s, 4), 2);  // the odd byte is no sample
  EXPECT_EQ(s[0], -32768);
  EXPECT_EQ(s[1], 32767);
}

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

TEST_F(WaveFiles, FailuresSetTheirCode) {
  const Bytes fmt8 = fmt(1, 1, 8000, 8);
  struct Case { Bytes file; const char* text; const char* why; };
  const Case cases[] = {
      {riff({chunk("data", {1, 2}), fmt8}), "File chunk read error.", "data before fmt"},
      {riff({fmt8}), "File chunk read error.", "no data chunk"},
      {Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "File chunk read error.", "another RIFF form"},
      {Bytes{}, "File chunk read error.", "empty file"},
      {riff({fmt8, chunk("data", {})}), "File data read error.", "empty data chunk"},
      {riff({fmt8, chunk("data", {1, 2, 3}, 0xFFFFFFF0u)}), "File data read error.", "data beyond the file"},
      {riff({fmt(3, 1, 8000, 32), chunk("data", {1, 2, 3, 4})}), "Wave format mismatch.", "float samples"},
      {riff({fmt(1, 1, 8000, 24), chunk("data", {1, 2, 3})}), "Wave format mismatch.", "24-bit samples"},
  };
  for (const Case& c : cases) {
    cWave w(1, 8000, 8);
    EXPECT_FALSE(w.readFile(write(c.file).c_str())) << c.why;
    EXPECT_EQ(w.getErrorText(), c.text) << c.why;
  }
  cWave w(1, 8000, 8);
  EXPECT_FALSE(w.readFile((folder + "/none.wav").c_str()));
  EXPECT_EQ(w.getErrorText(), "File open error.");
  EXPECT_FALSE(w.readFile(folder.c_str()));
  EXPECT_EQ(w.getErrorText(), "File open error.");
}

TEST_F(WaveFiles, FailedReadKeepsEarlierSamples) {
  cWave w(1, 8000, 8);
  ASSERT_TRUE(w.readFile(write(riff({fmt(1, 1, 8000, 8), chunk("data", {1, 2, 3})})).c_str()));
  EXPECT_FALSE(w.readFile((folder + "/none.wav").c_str()));
  EXPECT_EQ(w.getSampleCount(), 3);
}
