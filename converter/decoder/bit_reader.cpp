// Big-endian bit reader over the frame buffer's native words. Bits past the
// data limit read as zeros, so no request can leave the buffer.
#include "decoder_internal.h"

unsigned get_bits(frame_reader* r, int n)
{
    if (n <= 0) return 0;
    const unsigned v = peek_word_bits(r->frame_words, (r->bit_limit + 31) / 32, r->bit_position, n);
    r->bit_position += (unsigned)n;
    return v;
}

void unget_bits(frame_reader* r, int n)
{
    r->bit_position = (unsigned)n > r->bit_position ? 0u : r->bit_position - (unsigned)n;
}
