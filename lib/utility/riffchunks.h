// The chunks of a RIFF file that may follow a "data" chunk of size 0, which
// the WAV loader and the converter's WAVE codec both read.
#ifndef VOXKIT_UTILITY_RIFFCHUNKS_H
#define VOXKIT_UTILITY_RIFFCHUNKS_H

#include <cstdint>

// After a "data" chunk of size 0, at most this many bytes are examined for
// other chunks; more bytes than that are samples.
const uint64_t riffTrailingChunkBytes = 1 << 20;

// Whether n bytes are chunks up to their end and nothing else: each a header
// of four printable ASCII characters and a 32-bit little-endian size, then
// its data, padded to an even length (the last one's pad byte may be
// missing), all within riffTrailingChunkBytes (pad bytes counted). No bytes
// at all are no chunks, and pass.
inline bool riffChunksToEnd(const unsigned char* bytes, uint64_t n) {
  if (n > riffTrailingChunkBytes) return false;
  for (uint64_t at = 0; at != n;) {
    if (n - at < 8) return false;
    const unsigned char* head = bytes + at;
    for (int i = 0; i < 4; i++)
      if (head[i] < 0x20 || head[i] > 0x7E) return false;
    const uint64_t size = head[4] | head[5] << 8 | head[6] << 16 | static_cast<uint64_t>(head[7]) << 24;
    const uint64_t next = at + 8 + size + (size & 1);
    if (next > riffTrailingChunkBytes) return false;
    if (at + 8 + size == n) return true;
    if (next > n) return false;
    at = next;
  }
  return true;
}

#endif
