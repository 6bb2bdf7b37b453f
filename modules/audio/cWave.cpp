#include "cWave.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// --- Wave devices: none exists here. The calls of the clean-up paths
// succeed without doing anything, as for a device that is not running. ---

enum { TIME_BYTES = 4 };
unsigned waveInReset(HWAVEIN) { return 0; }
unsigned waveInUnprepareHeader(HWAVEIN, WAVEHDR*) { return 0; }
unsigned waveInGetPosition(HWAVEIN, unsigned* timeFormat, uint32_t* bytes) {
  *timeFormat = TIME_BYTES;
  *bytes = 0;
  return 0;
}
unsigned waveOutReset(HWAVEOUT) { return 0; }
unsigned waveOutUnprepareHeader(HWAVEOUT, WAVEHDR*) { return 0; }
unsigned waveOutClose(HWAVEOUT) { return 0; }
void deviceErrorText(const char* device, unsigned result, char* text, size_t size) {
  std::snprintf(text, size, "%s device error %u.", device, result);
}

// --- Bytes of the file ---

uint16_t le16(const unsigned char* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }
uint32_t le32(const unsigned char* b) {
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}
void put16(unsigned char* b, uint16_t v) {
  b[0] = static_cast<unsigned char>(v);
  b[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* b, uint32_t v) {
  put16(b, static_cast<uint16_t>(v));
  put16(b + 2, static_cast<uint16_t>(v >> 16));
}

const size_t formatBytes = 18;
// The format record and the extensible format's sub-format (bytes 24 .. 39).
const size_t extensibleBytes = 40;
const size_t subFormatAt = 24;
const uint16_t tagPcm = 1, tagMuLaw = 7, tagExtensible = 0xFFFE;
// Sub-format GUID of PCM as stored in the file.
const unsigned char subtypePcm[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                      0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

void storeFormat(const WAVEFORMATEX& f, unsigned char* b) {
  put16(b, f.wFormatTag);
  put16(b + 2, f.nChannels);
  put32(b + 4, f.nSamplesPerSec);
  put32(b + 8, f.nAvgBytesPerSec);
  put16(b + 12, f.nBlockAlign);
  put16(b + 14, f.wBitsPerSample);
  put16(b + 16, f.cbSize);
}

void loadFormat(const unsigned char* b, WAVEFORMATEX& f) {
  f.wFormatTag = le16(b);
  f.nChannels = le16(b + 2);
  f.nSamplesPerSec = le32(b + 4);
  f.nAvgBytesPerSec = le32(b + 8);
  f.nBlockAlign = le16(b + 12);
  f.wBitsPerSample = le16(b + 14);
  f.cbSize = le16(b + 16);
}

// A chunk: where its data starts and how many bytes it holds.
struct Chunk {
  uint64_t start;
  uint64_t size;
  // Past its data and the pad byte of an odd size.
  uint64_t next() const { return start + size + (size & 1); }
};

// A RIFF file read through standard file I/O; positions and sizes in 64 bits.
class RiffReader {
 public:
  explicit RiffReader(const char* path) : in(path, std::ios::binary) {
    if (in) {
      in.seekg(0, std::ios::end);
      length = static_cast<uint64_t>(in.tellg());
    }
  }
  bool isOpen() const { return static_cast<bool>(in); }
  uint64_t size() const { return length; }

  // Exactly n bytes from pos.
  bool read(uint64_t pos, void* to, uint64_t n) {
    if (n > length || pos > length - n) return false;
    in.clear();
    in.seekg(static_cast<std::streamoff>(pos));
    in.read(static_cast<char*>(to), static_cast<std::streamsize>(n));
    return static_cast<uint64_t>(in.gcount()) == n;
  }

  // The first chunk called id at pos or after, before limit, skipping the
  // others; with a form, only a chunk whose data starts with that form type.
  bool find(const char* id, uint64_t pos, uint64_t limit, Chunk& chunk, const char* form = nullptr) {
    unsigned char head[12];
    while (pos <= limit && limit - pos >= 8 && read(pos, head, 8)) {
      const Chunk c{pos + 8, le32(head + 4)};
      if (std::memcmp(head, id, 4) == 0 &&
          (form == nullptr || (read(c.start, head + 8, 4) && std::memcmp(head + 8, form, 4) == 0))) {
        chunk = c;
        return true;
      }
      pos = c.next();
    }
    return false;
  }

 private:
  std::ifstream in;
  uint64_t length = 0;
};

std::string tagName(uint16_t tag) {
  switch (tag) {
    case 1: return "PCM";
    case 3: return "IEEE float";
    case 6: return "A-law";
    case 7: return "mu-law";
    case tagExtensible: return "extensible";
    default: return "unknown format";
  }
}

}  // namespace

cWave::cWave(int channels, int rate, int bits)
    : format(), subFormat(), waveIn(nullptr), waveOut(nullptr), recording(0), playing(0), playingAux(0),
      inStarted(0), outOpen(0) {
  setFormat(channels, rate, bits);
}

cWave::~cWave() { closeAll(); }

bool cWave::setFormat(int channels, int rate, int bits) {
  if (!closeAll()) return false;
  format.wFormatTag = tagPcm;
  format.nChannels = static_cast<uint16_t>(channels);
  format.nSamplesPerSec = static_cast<uint32_t>(rate);
  format.wBitsPerSample = static_cast<uint16_t>(bits);
  format.nBlockAlign = static_cast<uint16_t>(format.wBitsPerSample * format.nChannels / 8);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
  format.cbSize = 0;
  return true;
}

bool cWave::readFile(const char* path) {
  // 1. Open the file (a regular file: a device or pipe could block the read).
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    setError(4, 0);
    return false;
  }
  RiffReader file(path);
  if (!file.isOpen()) {
    setError(4, 0);
    return false;
  }
  // 2. The RIFF chunk of form "WAVE", from the start of the file.
  Chunk riff{}, fmt{}, dataChunk{};
  bool found = file.find("RIFF", 0, file.size(), riff, "WAVE");
  const uint64_t riffEnd = riff.start + riff.size;
  // 3. Its "fmt " chunk: the format record (and a sub-format) is read, the
  // rest of a longer chunk skipped; a shorter chunk leaves the members it
  // does not reach as they were.
  unsigned char bytes[extensibleBytes] = {};
  uint64_t fmtRead = 0;
  if (found && file.find("fmt ", riff.start + 4, riffEnd, fmt)) {
    fmtRead = std::min<uint64_t>(fmt.size, extensibleBytes);
    found = file.read(fmt.start, bytes, fmtRead);
  } else {
    found = false;
  }
  if (found) {
    unsigned char record[formatBytes];
    storeFormat(format, record);
    std::memcpy(record, bytes, std::min<uint64_t>(fmtRead, formatBytes));
    loadFormat(record, format);
    std::memset(subFormat, 0, sizeof subFormat);
    if (fmtRead >= extensibleBytes) std::memcpy(subFormat, bytes + subFormatAt, sizeof subFormat);
    // Samples of other formats and widths are not read.
    if (!formatReadable()) {
      setError(1, 0);
      return false;
    }
  }
  // 4. The "data" chunk after the "fmt " chunk.
  found = found && file.find("data", fmt.next(), riffEnd, dataChunk);
  // 5. Any of these missing.
  if (!found) {
    setError(6, 0);
    return false;
  }
  // 6. The samples: an empty chunk, or one longer than the rest of the file
  // (or than an int counts, after mu-law expansion) is not read.
  const uint64_t expanded = format.wFormatTag == tagMuLaw ? 2 * dataChunk.size : dataChunk.size;
  if (dataChunk.size == 0 || dataChunk.size > file.size() - dataChunk.start || expanded > INT_MAX) {
    setError(7, 0);
    return false;
  }
  std::vector<unsigned char> samples(dataChunk.size);
  if (!file.read(dataChunk.start, samples.data(), dataChunk.size)) {
    setError(7, 0);
    return false;
  }
  data.swap(samples);
  // 7. Mu-law becomes 16-bit PCM.
  if (format.wFormatTag == tagMuLaw) expandMuLaw();
  return true;
}

int cWave::getSampleCount() const {
  const int bytesPerSample = format.wBitsPerSample / 8;
  return bytesPerSample > 0 ? static_cast<int>(data.size() / bytesPerSample) : 0;
}

int cWave::getSampleRate() const { return static_cast<int>(format.nSamplesPerSec); }

int cWave::getBitsPerSample() const { return format.wBitsPerSample; }

int cWave::getSamples(int* dst, int count) const {
  const int n = std::min(getSampleCount(), count);
  if (format.wBitsPerSample == 8) {
    for (int i = 0; i < n; i++) dst[i] = data[i];
  } else if (format.wBitsPerSample == 16) {
    for (int i = 0; i < n; i++) dst[i] = static_cast<int16_t>(le16(&data[2 * static_cast<size_t>(i)]));
  } else {
    return 0;
  }
  return std::max(n, 0);
}

bool cWave::closeAll() {
  if (recording && !stopRecording()) return false;
  if (playing && !stopPlayback()) return false;
  bool ok = true;
  if (inStarted) {
    if (unsigned result = waveInReset(waveIn)) {
      setError(static_cast<int>(result), 1);
      ok = false;
    }
    inStarted = 0;
  }
  if (outOpen && !closeOutput()) return false;
  data.clear();
  recordHeader.buffer.clear();
  playHeader.buffer.clear();
  return ok;
}

bool cWave::closeOutput() {
  if (!outOpen) return true;
  if (unsigned result = waveOutClose(waveOut)) {
    setError(static_cast<int>(result), 2);
    return false;
  }
  outOpen = 0;
  return true;
}

bool cWave::stopRecording() {
  if (!recording) return true;
  const int n = getRecordPosition();
  if (n == -1) return false;
  const size_t kept = std::min(static_cast<size_t>(n), recordHeader.buffer.size());
  data.assign(recordHeader.buffer.begin(), recordHeader.buffer.begin() + kept);
  recording = 0;
  unsigned result = 0;
  if (inStarted) {
    result = waveInReset(waveIn);
    inStarted = 0;
  }
  if (!result) result = waveInUnprepareHeader(waveIn, &recordHeader);
  if (result) {
    setError(static_cast<int>(result), 1);
    return false;
  }
  return true;
}

bool cWave::stopPlayback() {
  if (!playing) return true;
  unsigned result = waveOutReset(waveOut);
  if (!result) result = waveOutUnprepareHeader(waveOut, &playHeader);
  if (result) {
    setError(static_cast<int>(result), 2);
    return false;
  }
  playing = 0;
  playingAux = 0;
  return closeOutput();
}

int cWave::getRecordPosition() {
  if (!recording) return 0;
  unsigned timeFormat = 0;
  uint32_t bytes = 0;
  if (unsigned result = waveInGetPosition(waveIn, &timeFormat, &bytes)) {
    setError(static_cast<int>(result), 1);
    return -1;
  }
  if (timeFormat != TIME_BYTES) {
    setError(3, 0);
    return -1;
  }
  return static_cast<int>(bytes);
}

void cWave::setError(int code, int source) {
  static const char* const texts[] = {
      "No error.", "Wave format mismatch.", "Device required in use.",
      "MMTIME required time format not supported.", "File open error.", "File close error.",
      "File chunk read error.", "File data read error.", "File chunk write error.", "File data write error."};
  char text[512];
  switch (source) {
    case 0:
      errorText = code >= 0 && code <= 9 ? texts[code] : "Unspecified error.";
      break;
    case 1:
      deviceErrorText("Wave input", static_cast<unsigned>(code), text, sizeof text);
      errorText = text;
      break;
    case 2:
      deviceErrorText("Wave output", static_cast<unsigned>(code), text, sizeof text);
      errorText = text;
      break;
    default:
      break;
  }
}

void cWave::expandMuLaw() {
  std::vector<unsigned char> pcm(2 * data.size());
  for (size_t i = 0; i < data.size(); i++) {
    const unsigned code = ~data[i] & 0xFFu;
    const unsigned exponent = (code >> 4) & 7, mantissa = code & 0x0F;
    const int magnitude = static_cast<int>((mantissa << (exponent + 3)) + 132 * ((1u << exponent) - 1));
    put16(&pcm[2 * i], static_cast<uint16_t>(code & 0x80 ? -magnitude : magnitude));
  }
  data.swap(pcm);
  format.wFormatTag = tagPcm;
  format.wBitsPerSample = 16;
  format.nBlockAlign = static_cast<uint16_t>(format.nChannels * 2);
  format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
}

bool cWave::formatReadable() const {
  const bool pcmWidth = format.wBitsPerSample == 8 || format.wBitsPerSample == 16;
  switch (format.wFormatTag) {
    case tagPcm: return pcmWidth;
    case tagMuLaw: return format.wBitsPerSample == 8;
    case tagExtensible: return pcmWidth && std::memcmp(subFormat, subtypePcm, sizeof subtypePcm) == 0;
    default: return false;
  }
}

std::string cWave::formatDescription() const {
  std::string name = tagName(format.wFormatTag) + " (format tag " + std::to_string(format.wFormatTag) + ")";
  if (format.wFormatTag == tagExtensible) {
    // The other sub-formats share the PCM GUID's last 14 bytes.
    if (std::memcmp(subFormat + 2, subtypePcm + 2, sizeof subtypePcm - 2) == 0) {
      const uint16_t sub = le16(subFormat);
      name += " with sub-format " + tagName(sub) + " (" + std::to_string(sub) + ")";
    } else {
      name += " with an unknown sub-format";
    }
  }
  return name + ", " + std::to_string(format.wBitsPerSample) + " bits per sample";
}
