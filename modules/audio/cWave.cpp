#include "cWave.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "utility.h"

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
// A "fmt " chunk holds at least the record up to the sample width.
const size_t pcmFormatBytes = 16;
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

// Samples are read in blocks of this many bytes (kept in the cache while
// they are converted).
const size_t blockBytes = 1 << 17;

// One 8-bit mu-law code as a 16-bit sample (ITU-T G.711).
int16_t muLawSample(unsigned char byte) {
  const unsigned code = ~byte & 0xFFu;
  const unsigned exponent = (code >> 4) & 7, mantissa = code & 0x0F;
  const int magnitude = static_cast<int>((mantissa << (exponent + 3)) + 132 * ((1u << exponent) - 1));
  return static_cast<int16_t>(code & 0x80 ? -magnitude : magnitude);
}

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

// A RIFF file read through standard file I/O; positions and sizes in 64 bits.
class cWave::Source {
 public:
  explicit Source(const char* path) : in(path, std::ios::binary) {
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

  // Whether the bytes from pos to the end of the file are chunks and
  // nothing else (riffChunksToEnd).
  bool chunksToEnd(uint64_t pos) {
    const uint64_t n = length - pos;
    if (n > riffTrailingChunkBytes) return false;
    std::vector<unsigned char> bytes(static_cast<size_t>(n));
    return read(pos, bytes.data(), n) && riffChunksToEnd(bytes.data(), n);
  }

 private:
  std::ifstream in;
  uint64_t length = 0;
};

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

bool cWave::fail(int code, const std::string& why) {
  setError(code, 0);
  failure = why;
  input.reset();
  return false;
}

bool cWave::openFile(const char* path) {
  input.reset();
  dataStart = dataBytes = dataSamples = 0;
  failure.clear();
  // 1. Open the file (a regular file: a device or pipe could block the read).
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return fail(4, "No such file.");
  if (error) return fail(4, "It cannot be examined: " + error.message() + ".");
  if (fs::is_directory(status)) return fail(4, "It is a folder.");
  if (!fs::is_regular_file(status)) return fail(4, "It is not a regular file.");
  std::unique_ptr<Source> file(new Source(path));
  if (!file->isOpen()) return fail(4, "It cannot be opened.");
  // 2. The RIFF chunk of form "WAVE", from the start of the file; a RIFF
  // size of 0 (written to a pipe) leaves its chunks up to the file's end.
  Chunk riff{}, fmt{}, dataChunk{};
  if (!file->find("RIFF", 0, file->size(), riff, "WAVE"))
    return fail(6, "It is not a WAV file (no RIFF chunk of form WAVE).");
  const uint64_t riffEnd = riff.size == 0 ? file->size() : riff.start + riff.size;
  // 3. Its "fmt " chunk, at least the 16 bytes up to the sample width: the
  // format record (and a sub-format) is read, the rest of a longer chunk
  // skipped; a 16-byte chunk leaves cbSize as it was.
  if (!file->find("fmt ", riff.start + 4, riffEnd, fmt)) return fail(6, "It has no \"fmt \" chunk.");
  if (fmt.size < pcmFormatBytes)
    return fail(6, "Its \"fmt \" chunk holds " + std::to_string(fmt.size) + " bytes, fewer than the " +
                       std::to_string(pcmFormatBytes) + " of a format record.");
  unsigned char bytes[extensibleBytes] = {};
  const uint64_t fmtRead = std::min<uint64_t>(fmt.size, extensibleBytes);
  if (!file->read(fmt.start, bytes, fmtRead)) return fail(6, "Its \"fmt \" chunk runs past the end of the file.");
  unsigned char record[formatBytes];
  storeFormat(format, record);
  std::memcpy(record, bytes, std::min<uint64_t>(fmtRead, formatBytes));
  loadFormat(record, format);
  std::memset(subFormat, 0, sizeof subFormat);
  if (fmtRead >= extensibleBytes) std::memcpy(subFormat, bytes + subFormatAt, sizeof subFormat);
  // Samples of other formats and widths are not read.
  if (!formatReadable()) return fail(1, "Its format, " + formatDescription() + ", is not read.");
  if (format.nSamplesPerSec == 0 || format.nSamplesPerSec > INT_MAX)
    return fail(6, "Its sample rate, " + std::to_string(format.nSamplesPerSec) + " Hz, is not between 1 and " +
                       std::to_string(INT_MAX) + ".");
  if (format.nChannels == 0) return fail(6, "It has no channels.");
  // 4. The "data" chunk after the "fmt " chunk.
  if (!file->find("data", fmt.next(), riffEnd, dataChunk))
    return fail(6, "It has no \"data\" chunk after its \"fmt \" chunk.");
  // 5. Its samples, whole frames of nChannels samples. A chunk declared
  // longer than the rest of the file (cut short, or written to a pipe with a
  // placeholder size) or of size 0 (a pipe) holds the frames up to the end
  // of the file; but a size of 0 followed by nothing but chunks up to the
  // end of the file is an empty chunk.
  const uint64_t width = format.wBitsPerSample / 8;
  const uint64_t frame = format.nChannels * width;
  const uint64_t present = file->size() - dataChunk.start;
  if (dataChunk.size == 0 && file->chunksToEnd(dataChunk.start)) return fail(7, "Its \"data\" chunk is empty.");
  const bool toEnd = dataChunk.size == 0 || dataChunk.size > present;
  const uint64_t held = toEnd ? present : dataChunk.size;
  dataBytes = held - held % frame;
  if (dataBytes == 0 && !toEnd)
    return fail(7, "Its \"data\" chunk holds " + std::to_string(held) + " bytes, fewer than the " +
                       std::to_string(frame) + " of a sample frame.");
  if (dataBytes == 0)
    return fail(7, present == 0 ? "Its \"data\" chunk is empty."
                                : "The file ends inside the first sample frame of its \"data\" chunk.");
  dataStart = dataChunk.start;
  dataSamples = dataBytes / width;
  input = std::move(file);
  return true;
}

uint64_t cWave::getFileSampleCount() const { return dataSamples; }

bool cWave::readScaled(double* y) {
  if (!input) return fail(7, "No file is open.");
  // 8 bits and mu-law by a table of the 256 codes; 16 bits over 32768.
  const bool wide = format.wBitsPerSample == 16;
  double scaled[256];
  for (int code = 0; code < 256; code++)
    scaled[code] = format.wFormatTag == tagMuLaw ? muLawSample(static_cast<unsigned char>(code)) / 32768.0
                                                 : (code - 128) / 128.0;
  const uint64_t width = wide ? 2 : 1;
  const uint64_t perBlock = blockBytes / width;
  std::unique_ptr<unsigned char[]> block(new unsigned char[blockBytes]);
  for (uint64_t done = 0; done < dataSamples;) {
    const size_t n = static_cast<size_t>(std::min(dataSamples - done, perBlock));
    if (!input->read(dataStart + done * width, block.get(), n * width))
      return fail(7, "The file ended before its samples did.");
    const unsigned char* b = block.get();
    double* out = y + done;
    if (wide) {
      for (size_t i = 0; i < n; i++) out[i] = static_cast<int16_t>(le16(b + 2 * i)) / 32768.0;
    } else {
      for (size_t i = 0; i < n; i++) out[i] = scaled[b[i]];
    }
    done += n;
  }
  input.reset();
  if (format.wFormatTag == tagMuLaw) muLawFormatToPcm();
  return true;
}

bool cWave::readFile(const char* path) {
  if (!openFile(path)) return false;
  // 6. The samples' bytes, as many as an int counts after mu-law expansion.
  const uint64_t expanded = format.wFormatTag == tagMuLaw ? 2 * dataBytes : dataBytes;
  if (expanded > INT_MAX) return fail(7, "Its data holds more bytes than an int counts.");
  std::vector<unsigned char> samples(static_cast<size_t>(dataBytes));
  if (!input->read(dataStart, samples.data(), dataBytes)) return fail(7, "The file ended before its samples did.");
  input.reset();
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
  input.reset();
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
  for (size_t i = 0; i < data.size(); i++) put16(&pcm[2 * i], static_cast<uint16_t>(muLawSample(data[i])));
  data.swap(pcm);
  muLawFormatToPcm();
}

void cWave::muLawFormatToPcm() {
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
