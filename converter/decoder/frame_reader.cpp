// Frame reader: sync search, frame bodies, the next-header check after a
// resync, the free-format size search, and the Layer III main-data
// reservoir.
#include <cstring>
#include <new>

#include "decoder_internal.h"

static uint32_t big_endian_word(const unsigned char* b)
{
    return ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3];
}

static unsigned char* frame_bytes(frame_reader* r)
{
    return reinterpret_cast<unsigned char*>(r->frame_words);
}

// read_bytes with bytes read ahead: those first, then the source's; all or
// nothing as the source's read, except that read-ahead bytes stay for a
// read that failed before the input's end.
__attribute__((noinline)) static int read_held_bytes(frame_reader* r, unsigned char* buffer, int count)
{
    const int held = r->ahead_end - r->ahead_start;
    const int n = count < held ? count : held;
    std::memcpy(buffer, r->ahead + r->ahead_start, (size_t)n);
    r->ahead_start += n;
    if (n == count) return 0;
    int e = r->source.read(r->source.context, buffer + n, count - n);
    if (e != 0 && e != MPEG_END_OF_INPUT) r->ahead_start -= n;
    return e;
}

static int read_bytes(frame_reader* r, unsigned char* buffer, int count)
{
    if (count <= 0) return 0;
    if (r->ahead_end != r->ahead_start) return read_held_bytes(r, buffer, count);
    return r->source.read(r->source.context, buffer, count);
}

// The first `bytes` bytes of the frame buffer become native words; the rest
// of the last word is zeroed and the bit limit set to the data's end.
static void swap_words(frame_reader* r, int bytes)
{
    unsigned char* b = frame_bytes(r);
    int words = (bytes + 3) / 4;
    for (int i = bytes; i < words * 4; ++i) b[i] = 0;
    for (int i = 0; i < words; ++i) r->frame_words[i] = big_endian_word(b + 4 * i);
    r->bit_limit = (unsigned)bytes * 8u;
}

int frame_reader_init(frame_reader* r, byte_source source)
{
    r->source = source;
    r->frame_words = new (std::nothrow) uint32_t[FRAME_BUFFER_BYTES / 4];
    r->ring = new (std::nothrow) unsigned char[MAIN_DATA_RING_BYTES];
    r->ahead = new (std::nothrow) unsigned char[LOOKAHEAD_BYTES];
    if (!r->frame_words || !r->ring || !r->ahead) {
        frame_reader_free(r);
        return MPEG_NO_MEMORY;
    }
    std::memset(r->frame_words, 0, FRAME_BUFFER_BYTES);
    std::memset(r->ring, 0, MAIN_DATA_RING_BYTES);
    frame_reader_reset(r);
    return 0;
}

void frame_reader_reset(frame_reader* r)
{
    r->bit_position = 0;
    r->bit_limit = 0;
    r->frame_start = 0;
    r->write_position = 0;
    r->reservoir_fill = 0;
    r->swap = 1;
    r->synced = 0;
    r->contiguous = 1;
    r->state = 0;
    r->have_lookahead = 0;
    std::memset(&r->lookahead, 0, sizeof r->lookahead);
    r->next_header_bytes = 0;
    r->ahead_start = 0;
    r->ahead_end = 0;
    r->free_bytes = 0;
    std::memset(&r->free_stream, 0, sizeof r->free_stream);
}

void frame_reader_free(frame_reader* r)
{
    delete[] r->frame_words;
    delete[] r->ring;
    delete[] r->ahead;
    r->frame_words = nullptr;
    r->ring = nullptr;
    r->ahead = nullptr;
}

static int find_sync(frame_reader* r, uint32_t* word)
{
    unsigned char b[4];
    int e = read_bytes(r, b, 4);
    if (e != 0) {
        r->synced = 0;
        return e;
    }
    uint32_t w = big_endian_word(b);
    while ((w & 0xffe00000u) != 0xffe00000u) {
        r->synced = 0;
        r->contiguous = 0;
        unsigned char c;
        e = read_bytes(r, &c, 1);
        if (e != 0) return e;
        w = (w << 8) | c;
    }
    *word = w;
    return 0;
}

// Reads `count` ring bytes at the write position, which advances.
static int read_ring(frame_reader* r, int count)
{
    int e = read_bytes(r, r->ring + r->write_position, count);
    if (e != 0) return e;
    r->write_position = (r->write_position + count) % MAIN_DATA_RING_BYTES;
    return 0;
}

static int read_frame_body(frame_reader* r, layer_state* ls)
{
    const frame_header* h = &ls->header;
    int body = frame_length(h) - 4;
    if (body < 0) body = 0;
    if (h->layer_code != 1) {
        if (body > FRAME_BUFFER_BYTES) body = FRAME_BUFFER_BYTES;   // not reached: the size search bounds it
        int e = read_bytes(r, frame_bytes(r), body);
        if (e != 0) return e;
        swap_words(r, body);
    } else {
        int side = layer3_side_info_length(h) + (h->protection == 0 ? 2 : 0);
        if (side > body) side = body;
        int main_bytes = body - side;
        if (r->state == 1) {
            int e = read_bytes(r, frame_bytes(r), side);
            if (e != 0) return e;
            swap_words(r, side);
            r->state = 2;
        }
        if (r->state == 2) {
            r->frame_start = r->write_position;
            int first = MAIN_DATA_RING_BYTES - r->write_position;
            if (main_bytes <= first) {
                int e = read_ring(r, main_bytes);
                if (e != 0) return e;
            } else {
                int e = read_ring(r, first);
                if (e != 0) return e;
                r->state = 3;
            }
        }
        if (r->state == 3) {
            int rest = main_bytes - (MAIN_DATA_RING_BYTES - r->frame_start);
            int e = read_bytes(r, r->ring, rest);
            if (e != 0) return e;
            r->write_position = rest;
        }
    }
    r->bit_position = 0;
    if (h->protection == 0) get_bits(r, 16);
    return 0;
}

// The input ended while the header after an unconfirmed frame was read: the
// frame is kept, or dropped as the invalid frame it may be.
static int end_after_unconfirmed(frame_reader* r, bool keep)
{
    r->have_lookahead = 0;
    r->next_header_bytes = 0;
    r->state = 0;
    return keep ? 0 : MPEG_INVALID_FRAME;
}

// The fields a stream keeps from frame to frame.
static bool same_stream(const frame_header* a, const frame_header* b)
{
    return a->mpeg_version == b->mpeg_version && a->layer_code == b->layer_code &&
           a->rate_index == b->rate_index && (a->bitrate_index == 0) == (b->bitrate_index == 0);
}

// Reads source bytes into the read-ahead buffer until it holds `count`:
// 0, or the read's error (-514 at the input's end).
static int fill_ahead(frame_reader* r, int count)
{
    while (r->ahead_end < count) {
        int e = r->source.read(r->source.context, r->ahead + r->ahead_end, 1);
        if (e != 0) return e;
        ++r->ahead_end;
    }
    return 0;
}

// Whether the header at ahead[at] (its four bytes held) continues the
// free-format stream of h: same version, layer, sample rate and mode.
static bool free_format_follows(const frame_reader* r, int at, const frame_header* h, frame_header* next)
{
    const unsigned char* b = r->ahead + at;
    if (b[0] != 0xff) return false;
    uint32_t w = big_endian_word(b);
    if ((w & 0xffe00000u) != 0xffe00000u) return false;
    parse_frame_header(w, next);
    return next->bitrate_index == 0 && same_stream(next, h) && next->mode == h->mode;
}

// Free format: the frame's size is the distance to the next header of the
// same version, layer, sample rate and mode, less this frame's padding
// slot; a frame of that size plus the next header's padding slot must
// follow that header (or the input end exactly behind it), so that a run
// of random bytes is not taken for a stream. The search reads ahead at most
// as far as the layer's longest frame at this rate, twice. 1 found
// (h->free_bytes set and kept for the stream), 0 none in reach (the header
// is no frame's), or a read error before the input's end, after which the
// search starts again over the bytes kept.
static int find_free_size(frame_reader* r, frame_header* h)
{
    const int slot = h->layer_code == 3 ? 4 : 1;
    const int pad = h->padding ? slot : 0;
    const int shortest = (h->protection == 0 ? 6 : 4) + (h->layer_code == 1 ? layer3_side_info_length(h) : 1);
    const int longest = free_format_longest(h) + pad;   // the next header's distance
    if (r->ahead_start > 0) {
        std::memmove(r->ahead, r->ahead + r->ahead_start, (size_t)(r->ahead_end - r->ahead_start));
        r->ahead_end -= r->ahead_start;
        r->ahead_start = 0;
    }
    // ahead[0] is the byte after the header; a header at distance d starts at ahead[d - 4]
    for (int d = shortest + pad; d <= longest; ++d) {
        int e = fill_ahead(r, d);
        if (e == MPEG_END_OF_INPUT) return 0;
        if (e != 0) return e;
        frame_header next;
        if (!free_format_follows(r, d - 4, h, &next)) continue;
        const int size = d - pad;
        const int after = d + size + (next.padding ? slot : 0);   // the header after the next
        if (after > LOOKAHEAD_BYTES) break;   // not reached: the buffer holds two of the longest frames
        e = fill_ahead(r, after);
        if (e != 0 && e != MPEG_END_OF_INPUT) return e;
        frame_header third;
        const bool confirmed = e == MPEG_END_OF_INPUT ? r->ahead_end == after - 4
                                                      : free_format_follows(r, after - 4, h, &third);
        if (!confirmed) continue;
        h->free_bytes = size;
        r->free_bytes = size;
        r->free_stream = *h;
        return 1;
    }
    return 0;
}

static int read_frame_once(frame_reader* r, layer_state* ls)
{
    if (r->state == 0) {
        if (r->have_lookahead) {
            ls->header = r->lookahead;
            r->have_lookahead = 0;
        } else {
            uint32_t w;
            int e = find_sync(r, &w);
            if (e != 0) return e;
            parse_frame_header(w, &ls->header);
            while (!frame_header_valid(&ls->header)) {
                r->synced = 0;
                r->contiguous = 0;
                e = find_sync(r, &w);
                if (e != 0) return e;
                parse_frame_header(w, &ls->header);
            }
        }
        r->state = 1;
        if (ls->header.bitrate_index == 0) {
            if (r->free_bytes > 0 && same_stream(&r->free_stream, &ls->header)) ls->header.free_bytes = r->free_bytes;
            else r->state = 5;
        }
    }
    if (r->state == 5) {
        int e = find_free_size(r, &ls->header);
        if (e < 0) return e;
        if (e == 0) {
            // no frame: the search goes on behind the header's four bytes
            r->state = 0;
            r->synced = 0;
            r->contiguous = 0;
            return MPEG_INVALID_FRAME;
        }
        r->state = 1;
    }
    if (r->state >= 1 && r->state <= 3) {
        int e = read_frame_body(r, ls);
        if (e != 0) return e;
        r->state = r->synced ? 0 : 4;
        if (r->state == 0) return 0;
    }
    // state 4: the frame counts only when a valid header of the same version,
    // layer and sample rate follows it, or when no byte was skipped before it
    // and the input ends exactly behind it; the first byte is read alone to
    // tell that end from a few bytes more
    if (r->next_header_bytes == 0) {
        int e = read_bytes(r, r->next_header, 1);
        if (e == MPEG_END_OF_INPUT) return end_after_unconfirmed(r, r->contiguous != 0);
        if (e != 0) return e;
        r->next_header_bytes = 1;
    }
    int e = read_bytes(r, r->next_header + 1, 3);
    if (e == MPEG_END_OF_INPUT) return end_after_unconfirmed(r, false);
    if (e != 0) return e;
    r->next_header_bytes = 0;
    r->state = 0;
    uint32_t w = big_endian_word(r->next_header);
    parse_frame_header(w, &r->lookahead);
    if ((w & 0xffe00000u) != 0xffe00000u || !frame_header_valid(&r->lookahead) ||
        !same_stream(&r->lookahead, &ls->header)) {
        r->contiguous = 0;   // the frame and the four bytes checked are dropped
        if (ls->header.bitrate_index == 0) r->free_bytes = 0;   // its size is looked for again
        return MPEG_INVALID_FRAME;
    }
    r->have_lookahead = 1;
    r->synced = 1;
    r->contiguous = 1;
    return 0;
}

int read_frame(frame_reader* r, layer_state* ls)
{
    int e;
    do {
        e = read_frame_once(r, ls);
    } while (e == MPEG_INVALID_FRAME);
    return e;
}

int fill_main_data(frame_reader* r, int main_data_begin, int total_bits)
{
    r->bit_position = 0;
    int fresh = r->write_position - r->frame_start;
    if (fresh < 0) fresh += MAIN_DATA_RING_BYTES;
    r->reservoir_fill += fresh;
    if (main_data_begin + fresh > r->reservoir_fill) return 0;
    if (r->reservoir_fill > MAIN_DATA_RING_BYTES) r->reservoir_fill = MAIN_DATA_RING_BYTES;
    if (total_bits <= 0) {
        r->bit_limit = 0;
        return 1;
    }
    // The frame's main data cannot reach past the bytes read so far.
    int wanted = (total_bits + 31) / 32 * 4;
    if (wanted > FRAME_BUFFER_BYTES) wanted = FRAME_BUFFER_BYTES;
    int bytes = main_data_begin + fresh < wanted ? main_data_begin + fresh : wanted;
    int from = r->frame_start - main_data_begin;
    if (from < 0) from += MAIN_DATA_RING_BYTES;
    unsigned char* b = frame_bytes(r);
    const int before_wrap = bytes < MAIN_DATA_RING_BYTES - from ? bytes : MAIN_DATA_RING_BYTES - from;
    std::memcpy(b, r->ring + from, (size_t)before_wrap);
    std::memcpy(b + before_wrap, r->ring, (size_t)(bytes - before_wrap));
    swap_words(r, bytes);
    return 1;
}
