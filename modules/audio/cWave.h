// cWave: a wave file and wave device class: a format record, the sample
// bytes, the state of a recording and of a playback device, and the text of
// its last error. Files are read as RIFF chunks with standard file I/O, the
// samples in large blocks. No device is opened here: recording and playback
// never start, so the device paths only find nothing to stop.
#ifndef VOXKIT_CWAVE_H
#define VOXKIT_CWAVE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The format record at the start of a "fmt " chunk, 18 bytes in the file.
struct WAVEFORMATEX {
  uint16_t wFormatTag;       // 1 PCM, 7 mu-law, 0xFFFE extensible
  uint16_t nChannels;
  uint32_t nSamplesPerSec;
  uint32_t nAvgBytesPerSec;
  uint16_t nBlockAlign;
  uint16_t wBitsPerSample;
  uint16_t cbSize;
};

// A device buffer, owned by the object.
struct WAVEHDR {
  std::vector<char> buffer;
};

using HWAVEIN = void*;
using HWAVEOUT = void*;

class cWave {
 public:
  cWave(int channels, int rate, int bits);
  ~cWave();
  cWave(const cWave&) = delete;
  cWave& operator=(const cWave&) = delete;

  // Closes everything, then sets a PCM format.
  bool setFormat(int channels, int rate, int bits);
  // Reads the format of a WAV file and finds its samples, which stay in the
  // file, open, for readScaled: false with the error text and the reason set
  // on failure. The samples are whole frames (one sample per channel): a
  // data chunk that runs past the end of the file (cut short, or written to
  // a pipe with a size of 0 or a large placeholder) holds the frames
  // present; one of size 0 followed only by other chunks up to the end of
  // the file is empty.
  bool openFile(const char* path);
  // Samples of the file found by openFile (16 bits for mu-law).
  uint64_t getFileSampleCount() const;
  // The getFileSampleCount() samples of the open file into y, scaled to
  // [-1, 1) (8 bits less 128 over 128, 16 bits and mu-law over 32768),
  // converted block by block; the format becomes 16-bit PCM for mu-law, and
  // the file is closed. False with the error text and the reason set when
  // the file no longer holds them.
  bool readScaled(double* y);
  // openFile, then the samples' bytes into the object (mu-law expanded).
  bool readFile(const char* path);
  int getSampleCount() const;
  int getSampleRate() const;
  int getBitsPerSample() const;
  // min(sample count, count) samples into dst (8 bits: 0 .. 255; 16 bits:
  // signed); returns their number, 0 for other widths.
  int getSamples(int* dst, int count) const;

  bool closeAll();
  bool closeOutput();
  bool stopRecording();
  bool stopPlayback();
  // Bytes recorded so far, 0 when not recording, -1 on a device error.
  int getRecordPosition();
  // errorText from a code of the object (source 0), of the recording
  // device (1) or of the playback device (2).
  void setError(int code, int source);
  // 8-bit mu-law data to 16-bit PCM (ITU-T G.711).
  void expandMuLaw();

  // PCM (plain or as the extensible format's sub-format) of 8 or 16 bits,
  // or 8-bit mu-law: the formats whose samples are read.
  bool formatReadable() const;
  // Name, tag and width, e.g. "A-law (format tag 6), 8 bits per sample".
  std::string formatDescription() const;
  const WAVEFORMATEX& getFormat() const { return format; }
  const std::string& getErrorText() const { return errorText; }
  // Why the last openFile, readScaled or readFile failed, e.g. "No such file."
  const std::string& getFailure() const { return failure; }

 private:
  class Source;
  bool fail(int code, const std::string& why);
  void muLawFormatToPcm();

  WAVEFORMATEX format;
  unsigned char subFormat[16];  // sub-format of the extensible format; zeros when absent
  WAVEHDR recordHeader;
  WAVEHDR playHeader;
  HWAVEIN waveIn;
  HWAVEOUT waveOut;
  unsigned char recording;
  unsigned char playing;
  unsigned char playingAux;
  unsigned char inStarted;
  unsigned char outOpen;
  std::vector<unsigned char> data;  // the data chunk's bytes (16-bit PCM after mu-law expansion)
  std::string errorText;
  std::string failure;
  // The file opened by openFile and where its samples lie.
  std::unique_ptr<Source> input;
  uint64_t dataStart = 0;
  uint64_t dataBytes = 0;
  uint64_t dataSamples = 0;
};

#endif
