// Bit reader, frame headers and the frame reader's sync rules.
#include <gtest/gtest.h>

#include "test_support.h"

namespace {

// Most significant byte first, the order in which a header stands in the stream: 0xFFFB9000 gives
// FF FB 90 00. The tests also use it alone, to put a bare header with no body behind a frame.
std::vector<unsigned char> header_bytes(uint32_t h)
{
    return {(unsigned char)(h >> 24), (unsigned char)(h >> 16), (unsigned char)(h >> 8), (unsigned char)h};
}

// A whole frame with an all-zero body (for Layer III: no main data, silence).
std::vector<unsigned char> zero_frame(uint32_t h)
{
    frame_header fh;
    parse_frame_header(h, &fh);
    std::vector<unsigned char> f = header_bytes(h);
    // The length comes from frame_length, so h must be a valid header with a bitrate of its own. A
    // free-format header would give only its 4 header bytes; free_frame takes the size from the
    // caller for that reason. The header bytes stay, and resize fills the rest with zeros.
    f.resize((size_t)frame_length(&fh), 0);
    return f;
}

// a and b must be different vectors: inserting a vector's own range into itself is undefined.
void append(std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    a.insert(a.end(), b.begin(), b.end());
}

std::vector<unsigned char> cat(std::initializer_list<std::vector<unsigned char>> parts)
{
    std::vector<unsigned char> all;
    for (const auto& p : parts) append(all, p);
    return all;
}

// n bytes of a fixed pseudo-random sequence
std::vector<unsigned char> noise(size_t n)
{
    std::vector<unsigned char> b(n);
    // The state of this xorshift generator must not be zero, as shifts and xors would keep it
    // there. The seed is set anew in each call, so noise(n) gives the same bytes every time and a
    // shorter run is the beginning of a longer one.
    uint32_t x = 2463534242u;
    for (auto& v : b) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        v = (unsigned char)(x >> 24);
    }
    return b;
}

// Layer III takes 144 * bitrate / sample rate bytes: 144 * 128000 / 44100 = 417.96, cut to 417.
const uint32_t MPEG1_L3_128K = 0xFFFB9000;   // 44.1 kHz stereo, 417 bytes

}  // namespace

TEST(BitReader, ReadsBigEndianAcrossWordsAndRewinds)
{
    buffer_reader b;
    b.load({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0});
    // The position goes 4, 20, 36 over the first three reads. The read of 0 bits leaves it at 36,
    // the rewind by 32 puts it at 4, and the next 8 bits are therefore the digits 2 and 3 again.
    EXPECT_EQ(get_bits(&b.reader, 4), 0x1u);
    EXPECT_EQ(get_bits(&b.reader, 16), 0x2345u);
    EXPECT_EQ(get_bits(&b.reader, 16), 0x6789u);   // crosses into the second word
    EXPECT_EQ(get_bits(&b.reader, 0), 0u);
    unget_bits(&b.reader, 32);
    EXPECT_EQ(get_bits(&b.reader, 8), 0x23u);
    EXPECT_EQ(get_bits(&b.reader, 12), 0x456u);
}

TEST(BitReader, GivesZerosPastTheDataAndKeepsItsPosition)
{
    buffer_reader b;
    b.load({0xFF, 0xFF, 0xFF});
    EXPECT_EQ(get_bits(&b.reader, 16), 0xFFFFu);
    EXPECT_EQ(get_bits(&b.reader, 16), 0xFF00u);   // 8 bits of data, then zeros
    for (int i = 0; i < 4000; ++i) EXPECT_EQ(get_bits(&b.reader, 16), 0u);   // far past the 4096-byte buffer
    // The position counts the bits asked for, not those the data had: 2 + 4000 reads of 16 bits
    // make 64032. Were it to stop at the end of the data, the relative rewind below would land in
    // the wrong place.
    EXPECT_EQ(b.reader.bit_position, 32u + 4000u * 16u);
    // Goes back 64028 of 64032 bits, to position 4; the 8 bits from there lie wholly within the
    // three 0xFF bytes.
    unget_bits(&b.reader, 32u + 4000u * 16u - 4u);   // rewinding back into the data still works
    EXPECT_EQ(get_bits(&b.reader, 8), 0xFFu);
    unget_bits(&b.reader, 100000);                   // before the start: position 0
    EXPECT_EQ(b.reader.bit_position, 0u);
}

struct header_case {
    uint32_t word;
    int valid;
    // Rows with valid = 0 carry a 0 here that is not compared.
    int length;   // bytes with the header, when valid
    const char* why;
};

TEST(FrameHeader, ValidityAndLength)
{
    const header_case cases[] = {
        {0xFFFB9000, 1, 417, "MPEG-1 Layer III 128 kbps 44.1 kHz"},
        {0xFFFB9200, 1, 418, "padding at 44.1 kHz adds one byte"},
        {0xFFFB9600, 0, 0, "padding at 48 kHz is refused"},
        {0xFFFB9A00, 0, 0, "padding at 32 kHz is refused"},
        {0xFFFFC200, 1, 420, "Layer I padding adds four bytes"},
        {0xFFFFC000, 1, 416, "Layer I 384 kbps"},
        {0xFFFD1000, 0, 0, "MPEG-1 Layer II 32 kbps stereo"},
        {0xFFFD10C0, 1, 104, "MPEG-1 Layer II 32 kbps single channel"},
        {0xFFFDE0C0, 0, 0, "MPEG-1 Layer II 384 kbps single channel"},
        {0xFFFDE000, 1, 1253, "MPEG-1 Layer II 384 kbps stereo"},
        {0xFFF58400, 1, 384, "MPEG-2 Layer II is not halved"},
        {0xFFF38000, 1, 208, "MPEG-2 Layer III is halved"},
        {0xFFE39000, 1, 522, "MPEG-2.5 Layer III 80 kbps 11.025 kHz"},
        {0xFFE59000, 0, 0, "MPEG-2.5 Layer II"},
        {0xFFE79000, 0, 0, "MPEG-2.5 Layer I"},
        {0xFFFB0000, 1, 4, "free format: valid, no size before the stream shows it"},
        {0xFFFB0600, 1, 4, "free format pads at 48 kHz too"},
        {0xFFFBF000, 0, 0, "bitrate index 15"},
        {0xFFEB9000, 0, 0, "reserved version"},
        {0xFFF99000, 0, 0, "reserved layer"},
        {0xFFFB9C00, 0, 0, "reserved sample rate"},
    };
    for (const header_case& c : cases) {
        frame_header h;
        parse_frame_header(c.word, &h);
        EXPECT_EQ(frame_header_valid(&h), c.valid) << c.why;
        if (c.valid) {
            EXPECT_EQ(frame_length(&h), c.length) << c.why;
        }
    }
    frame_header h;
    // 0xC0 sets both mode bits, giving mode 3, single channel. Together with the low sample rate
    // this selects the shortest Layer III side info, the 9 bytes expected below.
    parse_frame_header(0xFFE39000 | 0xC0, &h);
    // The word struct is needed: a function has the same name and hides the type, as the call on
    // the next line shows.
    struct header_summary s;
    header_summary(&h, &s);
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.layer, 3);
    EXPECT_EQ(s.bitrate, 80);
    EXPECT_EQ(s.sample_rate, 11025);
    EXPECT_EQ(s.mode, 3);
    EXPECT_EQ(layer3_side_info_length(&h), 9);
}

TEST(FrameReader, SyncRules)
{
    const auto f = zero_frame(MPEG1_L3_128K);
    // None of these bytes is 0xFF, so no sync word can begin inside the junk.
    const std::vector<unsigned char> junk = {0x00, 0x12, 0x34, 0xFE, 0x07};
    // Until the reader is synced, a frame counts only if a header of the same version, layer and
    // sample rate stands right behind it, or if it is the whole input. With four zero bytes after
    // the first of three frames, that one is dropped, the second is confirmed by the third, and
    // the third needs no check any more: 2 frames.
    const struct {
        std::vector<unsigned char> stream;
        int frames;
        const char* why;
    } cases[] = {
        {f, 1, "a single frame that is the whole input counts"},
        {cat({f, {0, 0, 0, 0}, f, f}), 2, "a first frame followed by garbage is dropped"},
        {cat({junk, f, f, f}), 3, "leading junk is skipped"},
        {cat({f, header_bytes(0xFFFB9600), f, f}), 2, "a frame followed by an invalid header is dropped"},
        {cat({f, {0x11}}), 0, "a lone frame with one byte after it is not confirmed"},
        {cat({f, {0x11, 0x22, 0x33}}), 0, "a lone frame with three bytes after it is not confirmed"},
        {cat({junk, f}), 0, "a frame found after skipped bytes is not confirmed by the end of the input"},
        {cat({f, header_bytes(0xFFFB9600), f}), 0, "nor is one found after a refused header"},
        {cat({header_bytes(0xFFFD95A6), noise(479)}), 0,
         "random bytes: a Layer II header, its 476-byte body and three more bytes"},
        {cat({f, f, {0x11, 0x22, 0x33}}), 2, "the last frame of a synced stream needs no header after it"},
        {cat({f, header_bytes(0xFFFDE000), f, f}), 2, "a frame confirmed by a valid Layer II header is dropped"},
        {cat({f, header_bytes(0xFFF39000), f, f}), 2, "so is one confirmed by a valid MPEG-2 header"},
        {cat({f, header_bytes(0xFFFBE400), f, f}), 2, "and one confirmed by a valid 48 kHz header"},
        {cat({f, zero_frame(0xFFFBA240)}), 2, "the confirming header may differ in bitrate, padding and mode"},
        {cat({f, f, zero_frame(0xFFFB9400), zero_frame(0xFFFD9800)}), 4,
         "a synced stream changes rate and layer without a check"},
    };
    for (const auto& c : cases) {
        decoded_stream d = decode_all(c.stream);
        EXPECT_EQ(d.frames, c.frames) << c.why;
        // Dropped frames and refused headers are skipped silently; they must not show up as
        // invalid frames.
        EXPECT_EQ(d.invalid, 0) << c.why;
        // Every frame that is accepted here is MPEG-1 Layer II or III with two channels, so one
        // factor of 1152 * 2 fits all rows, the one that changes rate and layer included.
        EXPECT_EQ(d.samples.size(), (size_t)c.frames * 1152 * 2) << c.why;
    }
}

namespace {
// A source that fails once at its n-th read.
struct flaky_source {
    memory_source mem;
    int calls = 0;
    // Calls are numbered from 1, so 0 means that no read fails.
    int fail_at = 0;
};
int flaky_read(void* context, unsigned char* buffer, int count)
{
    flaky_source* s = static_cast<flaky_source*>(context);
    // The failing call takes nothing from mem, so a repeated read gets the bytes this one would
    // have had. The counter has moved on by then, which makes the failure happen only once.
    // decode_flaky looks for the same -502, so the decoder has to hand the source's code through
    // unchanged.
    if (++s->calls == s->fail_at) return -502;
    return memory_source_read(&s->mem, buffer, count);
}

// Decodes stream with read number fail_at failing once (0: none): the frames
// decoded, the read errors met and the reads made.
struct flaky_run {
    int frames = 0, errors = 0, reads = 0;
};
flaky_run decode_flaky(const std::vector<unsigned char>& stream, int fail_at)
{
    flaky_source src;
    src.mem = memory_source{stream.data(), stream.size(), 0};
    src.fail_at = fail_at;
    mpeg_decoder dec;
    flaky_run run;
    if (mpeg_decoder_init(&dec, byte_source{flaky_read, &src}) != 0) {
        // ADD_FAILURE with a return, because the ASSERT macros need a function that returns void.
        // The caller then sees a run of zeros.
        ADD_FAILURE() << "decoder init failed";
        return run;
    }
    int16_t pcm[MPEG_MAX_FRAME_SAMPLES];
    // Only -502 is retried, with the same decoder state. Any other nonzero result ends the loop,
    // the end of the input included. The retry cannot go on forever, since the source fails a
    // single time.
    for (;;) {
        pcm_out out = {pcm, 0, 0, 0};
        int r = mpeg_decoder_decode(&dec, &out);
        if (r == -502) {
            ++run.errors;
            continue;
        }
        if (r != 0) break;
        ++run.frames;
    }
    mpeg_decoder_free(&dec);
    // Counts the failed read too. The free-format test below takes its loop bound from this
    // number.
    run.reads = src.calls;
    return run;
}
}  // namespace

TEST(FrameReader, ResumesTheSameFrameAfterAReadError)
{
    // frames of 381 main-data bytes wrap the ring once; every read of the
    // stream fails once in turn, the wrapping ones included
    const int frames_in = MAIN_DATA_RING_BYTES / 381 + 3;
    // The 381 bytes are what a 417-byte frame leaves after 4 header bytes and 32 bytes of stereo
    // side info. As many frames as fill the ring, plus three, carry the data past its end.
    std::vector<unsigned char> stream;
    for (int i = 0; i < frames_in; ++i) append(stream, zero_frame(MPEG1_L3_128K));
    // The bound is tied to how the decoder reads: errors must be 1 for every fail_at, so at least
    // 3 * frames_in + 2 reads have to take place. A decoder that joined reads would fail here
    // without losing a frame.
    for (int fail_at = 1; fail_at <= 3 * frames_in + 2; ++fail_at) {
        const flaky_run r = decode_flaky(stream, fail_at);
        EXPECT_EQ(r.errors, 1) << fail_at;
        EXPECT_EQ(r.frames, frames_in) << "read " << fail_at << " failed";
    }
}

TEST(FrameReader, MainDataBeforeTheStreamGivesSilenceThenDecodes)
{
    // main_data_begin = 100 in the first frame: not in the reservoir yet
    std::vector<unsigned char> first = zero_frame(MPEG1_L3_128K);
    // main_data_begin has 9 bits and opens the side info, right behind the header. Its upper 8
    // bits fill byte 4 and its lowest is the top bit of byte 5: 100 gives 50 and 0.
    first[4] = 100 >> 1;
    first[5] = (100 & 1) << 7;
    std::vector<unsigned char> stream = first;
    append(stream, zero_frame(MPEG1_L3_128K));
    decoded_stream d = decode_all(stream);
    // The frame whose main data is missing still counts and gives its full number of samples, so
    // the output keeps its length.
    EXPECT_EQ(d.frames, 2);
    EXPECT_EQ(d.samples.size(), 2u * 1152 * 2);
    for (int16_t s : d.samples) ASSERT_EQ(s, 0);
}

namespace {
// A free-format frame of `bytes` bytes (padding included) with a zero body.
std::vector<unsigned char> free_frame(uint32_t header, int bytes)
{
    // The caller must keep header and size in step: a padded header needs the slot included in
    // bytes. Fewer than 4 bytes would cut the header itself.
    std::vector<unsigned char> f = header_bytes(header);
    f.resize((size_t)bytes, 0);
    return f;
}

std::vector<unsigned char> repeat(const std::vector<unsigned char>& frame, int n)
{
    std::vector<unsigned char> all;
    for (int i = 0; i < n; ++i) append(all, frame);
    return all;
}

// In these headers the bitrate index is 0, which means free format; 0x200 is the padding bit.
const uint32_t FREE_L3 = 0xFFFB0000;       // MPEG-1 Layer III 44.1 kHz stereo
const uint32_t FREE_L3_PAD = 0xFFFB0200;
const uint32_t FREE_L3_MONO_48 = 0xFFFB06C0;   // 48 kHz single channel, padded
const uint32_t FREE_L2_16K = 0xFFF50800;   // MPEG-2 Layer II 16 kHz stereo
const uint32_t FREE_L25_8K = 0xFFE30800;   // MPEG-2.5 Layer III 8 kHz stereo
const uint32_t FREE_L1_32K = 0xFFFF0800;   // MPEG-1 Layer I 32 kHz stereo
const uint32_t FREE_L1_PAD = 0xFFFF0200;   // 44.1 kHz, padded
}  // namespace

TEST(FrameHeader, FreeFormatSizesAndBitrates)
{
    // (header, size found, frame length, kbps, why)
    const struct {
        uint32_t word;
        int free_bytes;
        int length;
        int kbps;
        const char* why;
    } cases[] = {
        {FREE_L3, 417, 417, 128, "Layer III: 417 bytes at 44.1 kHz are 128 kbps"},
        {FREE_L3_PAD, 417, 418, 128, "its padding slot is a byte"},
        {FREE_L3_MONO_48, 393, 394, 131, "padding at 48 kHz"},
        {FREE_L1_PAD, 392, 396, 360, "Layer I: a four-byte slot (98 slots at 44.1 kHz)"},
        {FREE_L2_16K, 4050, 4050, 450, "MPEG-2 Layer II is not halved"},
        {FREE_L25_8K, 5760, 5760, 640, "MPEG-2.5 Layer III is halved"},
    };
    for (const auto& c : cases) {
        frame_header h;
        parse_frame_header(c.word, &h);
        ASSERT_EQ(frame_header_valid(&h), 1) << c.why;
        // Set by hand, as parsing a header alone cannot find the size. It excludes padding, which
        // frame_length adds: 417 gives 418 for a padded Layer III frame, 392 gives 396 for Layer
        // I.
        h.free_bytes = c.free_bytes;
        EXPECT_EQ(frame_length(&h), c.length) << c.why;
        // The bitrate is worked back from the unpadded size and rounded to the nearest: 417 * 8 *
        // 44100 / 1152 is 127.7 kbps, so 128.
        EXPECT_EQ(header_bitrate(&h), c.kbps) << c.why;
    }
    // the longest frames the size search accepts, by layer
    const struct {
        uint32_t word;
        int longest;
    } limits[] = {{FREE_L1_32K, 672}, {FREE_L2_16K, 4050}, {FREE_L3, 2089}, {FREE_L25_8K, 5760}};
    for (const auto& l : limits) {
        frame_header h;
        parse_frame_header(l.word, &h);
        EXPECT_EQ(free_format_longest(&h), l.longest) << std::hex << l.word;
    }
}

TEST(FrameReader, FreeFormatSizeIsFoundOnce)
{
    const auto f600 = free_frame(FREE_L3, 600);
    const auto p601 = free_frame(FREE_L3_PAD, 601);
    // a Layer II header inside the first frame's body is not the next frame
    auto f600_with_header = f600;
    // Offset 100 lies behind the 36 bytes of header and side info, so the side info stays zero.
    // With the zeros that follow, the two bytes read as 0xFFFD0000, a free-format Layer II header.
    f600_with_header[100] = 0xFF;
    f600_with_header[101] = 0xFD;
    const std::vector<unsigned char> junk = {0x00, 0x12, 0x34, 0xFE, 0x07};
    // An unpadded size is settled by a third header or by the input ending right behind the second
    // frame. In the row that goes from 600 to 700 bytes, the three 600-byte frames and two of the
    // three 700-byte ones make the 5.
    const struct {
        std::vector<unsigned char> stream;
        int frames;
        // Two channels each: 2 * 1152 for Layers II and III of MPEG-1 and for Layer II of MPEG-2,
        // 2 * 576 for MPEG-2.5 Layer III, 2 * 384 for Layer I. Where no frame is expected the
        // value has no effect.
        int samples_per_frame;   // all channels
        const char* why;
    } cases[] = {
        {cat({f600, p601, f600, p601, f600}), 5, 2304, "600-byte frames, padded ones one byte longer"},
        {cat({p601, f600, p601}), 3, 2304, "a padded first frame: its slot is not part of the size"},
        {cat({f600_with_header, f600, f600}), 3, 2304, "another layer's header is passed over"},
        {f600, 0, 2304, "a lone free-format frame has no size"},
        {cat({f600, f600}), 2, 2304, "two frames: the input's end right behind the second confirms the size"},
        {cat({f600, f600, noise(700)}), 0, 2304, "two frame-like runs without a third header are no stream"},
        {cat({junk, f600, f600, f600, junk}), 3, 2304, "junk before and after"},
        {cat({junk, f600, f600, junk}), 0, 2304, "two frames and no third header behind junk"},
        {cat({repeat(f600, 3), junk, repeat(free_frame(FREE_L3, 700), 3)}), 5, 2304,
         "a size that no longer fits is looked for again: the frame read with the old one is dropped"},
        {repeat(free_frame(FREE_L3, 2089), 3), 3, 2304, "Layer III up to 640 kbps"},
        {repeat(free_frame(FREE_L3, 2090), 3), 0, 2304, "beyond it no frame"},
        {repeat(free_frame(FREE_L25_8K, 5760), 3), 3, 1152, "MPEG-2.5 at 640 kbps: 5760-byte frames"},
        {repeat(free_frame(FREE_L25_8K, 5761), 3), 0, 1152, "one byte more"},
        {repeat(free_frame(FREE_L2_16K, 4050), 3), 3, 2304, "Layer II up to 450 kbps"},
        {repeat(free_frame(FREE_L2_16K, 4051), 3), 0, 2304, "beyond it no frame"},
        {repeat(free_frame(FREE_L1_32K, 672), 3), 3, 768, "Layer I up to 448 kbps"},
        {repeat(free_frame(FREE_L1_32K, 676), 3), 0, 768, "beyond it no frame"},
        {cat({free_frame(FREE_L1_PAD, 396), free_frame(FREE_L1_PAD & ~0x200u, 392), free_frame(FREE_L1_PAD, 396)}),
         3, 768, "Layer I pads with four bytes"},
        {cat({zero_frame(MPEG1_L3_128K), f600, f600, f600}), 2, 2304,
         "a free-format header does not confirm a fixed-bitrate frame (dropped with the header checked)"},
    };
    for (const auto& c : cases) {
        decoded_stream d = decode_all(c.stream);
        EXPECT_EQ(d.frames, c.frames) << c.why;
        EXPECT_EQ(d.samples.size(), (size_t)(c.frames * c.samples_per_frame)) << c.why;
    }
}

TEST(FrameReader, FreeFormatSearchResumesAfterAReadError)
{
    // the search reads ahead a byte at a time; every read fails once in turn
    std::vector<unsigned char> stream;
    for (int i = 0; i < 3; ++i) append(stream, free_frame(i == 1 ? FREE_L3_PAD : FREE_L3, i == 1 ? 301 : 300));
    // The first pass, with fail_at 0, is a clean run that measures the reads; reads starts at 1
    // only to let that pass in, and then becomes the bound for the others.
    for (int fail_at = 0, reads = 1; fail_at < reads; ++fail_at) {
        const flaky_run r = decode_flaky(stream, fail_at);
        if (fail_at == 0) {
            reads = r.reads;
            // Finding the second header of 300-byte frames a byte at a time takes nearly 300
            // reads. Were the search to read in blocks, few of the failures would fall inside it
            // and the loop would prove little.
            EXPECT_GT(reads, 290);
        }
        EXPECT_EQ(r.errors, fail_at ? 1 : 0) << fail_at;
        EXPECT_EQ(r.frames, 3) << "read " << fail_at << " failed";
    }
}
