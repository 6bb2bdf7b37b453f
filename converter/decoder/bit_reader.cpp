// Big-endian bit reader over the frame buffer's native words. Bits past the
// data limit read as zeros, so no request can leave the buffer.
#include "decoder_internal.h"

unsigned get_bits(frame_reader* r, int n)
{
    if (n <= 0) return 0;
    unsigned p = r->bit_position;
    uint64_t pair = ((uint64_t)frame_word(r, p >> 5) << 32) | frame_word(r, (p >> 5) + 1);
    r->bit_position = p + (unsigned)n;
    return (unsigned)(((pair << (p & 31)) & 0xffffffffffffffffull) >> (64 - n));
}

void unget_bits(frame_reader* r, int n)
{
    r->bit_position = (unsigned)n > r->bit_position ? 0u : r->bit_position - (unsigned)n;
}
