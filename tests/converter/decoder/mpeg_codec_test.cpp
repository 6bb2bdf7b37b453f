// MPEG codec module: VBR headers, stream information with an ID3v2 tag,
// seeking through the seek table, the equalizer, queries and corrupt frames
// through the engine's decode step.
#include <gtest/gtest.h>

#include <cstring>

#include "modules/file_input.h"
#include "modules/file_output.h"
#include "modules/mpeg_codec.h"
#include "test_support.h"

namespace {

// Stores the value most significant byte first, as MPEG headers and VBR fields are read:
// 0xFFFB9000 becomes FF FB 90 00. The caller must leave four writable bytes at p.
void put32(unsigned char* p, uint32_t v)
{
    p[0] = (unsigned char)(v >> 24);
    p[1] = (unsigned char)(v >> 16);
    p[2] = (unsigned char)(v >> 8);
    p[3] = (unsigned char)v;
}

// A first frame of `length` bytes with `tag` at `offset` and the given fields.
std::vector<unsigned char> first_frame(uint32_t header, const char* tag, int offset, uint32_t flags,
                                       uint32_t frames, int length)
{
    // Everything not written below stays zero. The length is not checked, so it must cover the tag
    // and each field that flags selects.
    std::vector<unsigned char> f((size_t)length, 0);
    put32(f.data(), header);
    if (tag) {
        std::memcpy(&f[(size_t)offset], tag, 4);
        // VBRI has a fixed layout with the frame count 14 bytes behind the tag, so flags has no
        // effect on this branch.
        if (std::strcmp(tag, "VBRI") == 0) {
            put32(&f[(size_t)offset + 14], frames);
        } else {
            put32(&f[(size_t)offset + 4], flags);
            // Optional fields follow the flags word in bit order, and an absent field takes no
            // room. With offset 36 and flags 7 the frame count is at 44, the byte count at 48 and
            // the table at 52 to 151.
            int at = offset + 8;
            if (flags & 1) {
                put32(&f[(size_t)at], frames);
                at += 4;
            }
            // The byte count keeps its four bytes but stays zero.
            if (flags & 2) at += 4;
            // The 100 seek table entries rise from T[0] = 10 through T[50] = 110 to T[99] = 208,
            // so they fit a byte and later checks can compute positions by hand.
            if (flags & 4)
                for (int i = 0; i < 100; ++i) f[(size_t)at + i] = (unsigned char)(i * 2 + 10);
        }
    }
    return f;
}

}  // namespace

TEST(MpegCodec, VbrHeaders)
{
    // In Layer III the tag follows the 4 header bytes and the side information, which takes 32
    // bytes for MPEG-1 stereo, 17 for MPEG-1 single channel or MPEG-2 stereo, and 9 for MPEG-2
    // single channel. That gives the offsets 36, 21, 21 and 13.
    struct vbr_case {
        uint32_t header;
        const char* tag;
        int offset;
        uint32_t flags;
        int result;
        uint32_t duration;
        int vbr_frames;
        bool table;
        const char* why;
    } cases[] = {
        {0xFFFB9000, "Xing", 36, 7, 1, 26122, 1, true, "MPEG-1 stereo: 1152 x 1000 frames at 44.1 kHz"},
        {0xFFFB90C0, "Xing", 21, 1, 1, 26122, 1, false, "MPEG-1 single channel at offset 21"},
        {0xFFF38000, "Info", 21, 1, 1, 20000, 0, false, "an unknown tag: duration from the bitrate"},
        {0xFFF38000, "Lame", 21, 1, 1, 26122, 1, false, "MPEG-2 stereo at 21, 576 samples at 22.05 kHz"},
        {0xFFF380C0, "Xing", 13, 1, 1, 26122, 1, false, "MPEG-2 single channel at 13"},
        {0xFFFB9000, "VBRI", 36, 0, 1, 26122, 1, false, "VBRI at the mode's offset, frames 14 bytes into it"},
        {0xFFFB9000, "VBRI", 32, 0, 1, 10000, 0, false, "VBRI elsewhere is not looked for"},
        {0xFFFD8000, "Xing", 36, 1, 1, 26122, 1, false, "Layer II: 1152 samples per frame"},
        {0xFFFFC000, "Xing", 36, 1, 1, 8707, 1, false, "Layer I: 384 samples per frame"},
    };
    // Without a usable tag the duration follows from size and bitrate: 160000 bytes at 128 kbps
    // last 10000 ms, at 64 kbps 20000 ms.
    const uint32_t audio_bytes = 160000;
    for (const vbr_case& c : cases) {
        // 152 bytes is the least that holds the largest case: offset 36, 8 bytes of tag and flags,
        // two 4-byte fields and the 100-byte table.
        auto f = first_frame(c.header, c.tag, c.offset, c.flags, 1000, 152);
        struct header_summary s;
        unsigned char* table = nullptr;
        uint32_t duration = 0;
        // Starting at -1 shows that the scan really stores 0 when it finds no VBR header.
        int vbr = -1;
        EXPECT_EQ(scan_vbr_header(audio_bytes, f.data(), 152, &s, &table, &duration, &vbr), c.result) << c.why;
        EXPECT_EQ(duration, c.duration) << c.why;
        EXPECT_EQ(vbr, c.vbr_frames) << c.why;
        EXPECT_EQ(table != nullptr, c.table) << c.why;
        if (c.vbr_frames) {
            // The average is whole bytes per millisecond times 8, divided first: 160000 / 26122 is
            // 6, so 48 kbps. Multiplying first would give 49.
            EXPECT_EQ(s.bitrate, (int)(audio_bytes / c.duration * 8)) << c.why;
        }
        if (table) {
            EXPECT_EQ(table[99], 208);
        }
        // The caller owns the table the scan allocates. Where there was none the pointer is null,
        // which delete[] accepts.
        delete[] table;
    }
    // Bytes of 0x12 contain no sync word, so the scan has no header to work from and must return
    // 0.
    std::vector<unsigned char> junk(152, 0x12);
    struct header_summary s;
    unsigned char* table = nullptr;
    uint32_t duration;
    int vbr;
    EXPECT_EQ(scan_vbr_header(1000, junk.data(), 152, &s, &table, &duration, &vbr), 0);
}

namespace {

// Sets up an engine with the codec and the file input and output modules around one temporary
// file. Construction only writes the file and registers the modules; each test opens what it
// needs.
struct engine_fixture {
    control_block* cb = nullptr;
    std::string path;

    explicit engine_fixture(const std::vector<unsigned char>& file)
    {
        // The control block must exist before anything is registered with it. One module_ops is
        // refilled before each registration.
        path = temp_path("codec.mp3");
        write_file(path, file);
        if (control_block_create(&cb) != 0) std::abort();
        module_ops ops;
        mpeg_codec_module(&ops);
        register_codec_module(cb, &ops);
        file_input_module(&ops);
        register_input_module(cb, &ops);
        file_output_module(&ops);
        register_output_module(cb, &ops);
    }
    ~engine_fixture()
    {
        control_block_destroy(cb);
        std::remove(path.c_str());
        // Tests that never open the output leave no WAV file, and the failed removal is ignored.
        std::remove((path + ".wav").c_str());
    }
    int open()
    {
        set_input(cb, path.c_str(), -1);
        return open_input(cb);
    }
    // The WAV output beside the input: 0 or the first failure's code.
    int open_output_file()
    {
        std::string out = "wav:" + path + ".wav";
        int r = set_output(cb, out.c_str(), -1);
        return r != 0 ? r : open_output(cb);
    }
    int32_t property(const char* name)
    {
        // The call's result is not looked at, so a property that is not delivered shows up as -99.
        int32_t v = -99;
        cb->methods.get_stream_int(cb, name, &v);
        return v;
    }
};

std::vector<unsigned char> zero_frame(uint32_t header, int length)
{
    std::vector<unsigned char> f((size_t)length, 0);
    put32(f.data(), header);
    return f;
}

}  // namespace

TEST(MpegCodec, StreamInformationSkipsTheId3TagAndMapsSeeks)
{
    // 10 bytes of tag header and 118 of tag body. A synchsafe byte carries 7 bits, so 118 fits in
    // the last size byte alone.
    std::vector<unsigned char> file(10 + 118, 0);
    std::memcpy(file.data(), "ID3", 3);
    file[3] = 4;
    file[9] = 118;   // synchsafe size 118: 128 bytes in all
    // A frame at 128 kbps and 44.1 kHz has 144 * 128000 / 44100 = 417 bytes. The header claims
    // 1000 frames although only 20 follow, so a duration of 26122 ms can only come from the
    // header.
    auto xing = first_frame(0xFFFB9000, "Xing", 36, 7, 1000, 417);
    file.insert(file.end(), xing.begin(), xing.end());
    for (int i = 0; i < 20; ++i) {
        auto f = zero_frame(0xFFFB9000, 417);
        file.insert(file.end(), f.begin(), f.end());
    }
    engine_fixture e(file);
    ASSERT_EQ(e.open(), 0);
    const stream_record& rec = e.cb->stream->record;
    EXPECT_EQ(rec.duration_ms, 26122u);
    EXPECT_EQ(rec.sample_rate, 44100);
    EXPECT_EQ(rec.channels, 2);
    // The audio is 21 * 417 = 8757 bytes, less than one byte per claimed millisecond, so the whole
    // division makes the expected value 0.
    EXPECT_EQ(rec.bitrate, (int)((file.size() - 128) / 26122 * 8));
    EXPECT_STREQ(rec.mime_type, "audio/mpeg");
    EXPECT_EQ(e.property("mpeg/level"), 1);
    EXPECT_EQ(e.property("mpeg/layer"), 3);
    EXPECT_EQ(e.property("mpeg/mode"), 0);
    EXPECT_EQ(e.cb->input->position, 128u);   // decoding starts behind the tag

    // seek table: f = 0 gives T[0] / 256 of the audio, f = 1 the end
    seek_fraction(e.cb, 0.0f);
    const double audio = (double)file.size() - 128;
    // 128 + 8757 * 10 / 256 is about 470. The tag length is added after scaling, since the table
    // covers the audio only.
    EXPECT_NEAR(e.cb->input->position, 128 + audio * 10 / 256, 1.0);
    seek_fraction(e.cb, 1.0f);
    // The last table entry is 208, so the end is reached only if the position past T[99] counts as
    // 256.
    EXPECT_NEAR(e.cb->input->position, file.size(), 1.0);
    seek_fraction(e.cb, 0.5f);   // between T[50] = 110 and T[51] = 112
    EXPECT_NEAR(e.cb->input->position, 128 + audio * 110 / 256, 1.0);
}

TEST(MpegCodec, OversizedId3TagLeavesNoAudio)
{
    std::vector<unsigned char> file(400, 0);
    std::memcpy(file.data(), "ID3", 3);
    // This byte counts in units of 128: 127 * 128 + 10 = 16266 bytes claimed in a file of 400.
    // Opening still succeeds, and the position stops at the file's end.
    file[8] = 0x7f;   // far more than the file holds
    engine_fixture e(file);
    ASSERT_EQ(e.open(), 0);
    EXPECT_EQ(e.cb->input->position, 400u);
}

TEST(MpegCodec, EqualizerRoundTripAndQueries)
{
    // The file is never opened here. The fixture only supplies the control block that the codec
    // instance is created with.
    engine_fixture e(std::vector<unsigned char>(4, 0));
    module_ops ops;
    mpeg_codec_module(&ops);
    void* inst = nullptr;
    ASSERT_EQ(ops.codec.new_instance(&inst, "audio/mpeg", "x.mp3", nullptr, e.cb), 0);
    int8_t table[64], back[64];
    // Both limits of int8_t are included, so the gains must come back exactly across the whole
    // range.
    const int8_t values[] = {-32, 32, 0, -5, 7, -128, 127, -1};
    for (int i = 0; i < 64; ++i) table[i] = values[i % 8];
    codec_settings set = {3, 2, table};
    EXPECT_EQ(ops.codec.set_params(inst, &set, 7), 0);
    // The caller provides the buffer that get_params fills with the equalizer table.
    codec_settings get = {0, 0, back};
    EXPECT_EQ(ops.codec.get_params(inst, &get, 7), 0);
    EXPECT_EQ(get.channel_mode, 3);
    EXPECT_EQ(get.downsampling, 2);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(back[i], table[i]) << i;
    set.equalizer = nullptr;
    EXPECT_EQ(ops.codec.set_params(inst, &set, 4), 0);   // no table: no gains
    // Filling the buffer with ones first proves that the zeros below were written by get_params.
    std::memset(back, 1, sizeof back);
    ops.codec.get_params(inst, &get, 4);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(back[i], 0);
    ops.codec.delete_instance(inst);

    module_info info;
    std::memset(&info, 0, sizeof info);
    EXPECT_EQ(ops.codec.query(&info, QUERY_NAME | QUERY_DECODE_SIZE), 0);
    EXPECT_STREQ(info.name, "MPEG Audio Codec");
    EXPECT_STREQ(info.description, "Version 1.2");
    EXPECT_EQ(info.max_decode_size, 0);   // not answered together with the name
    EXPECT_EQ(ops.codec.query(&info, QUERY_DECODE_SIZE | QUERY_KIND), 0);
    EXPECT_EQ(info.max_decode_size, 4608);
    EXPECT_EQ(info.kind, 3);
    // The device query goes by index: 0 is the one entry, and 1 is already past the end and gives
    // -102.
    info.index = 0;
    EXPECT_EQ(ops.codec.query(&info, QUERY_DEVICE), 0);
    EXPECT_STREQ(info.name, "MP1, MP2, MP3");
    EXPECT_STREQ(info.description, "MPEG 1 or 2 audio");
    info.index = 1;
    EXPECT_EQ(ops.codec.query(&info, QUERY_DEVICE), -102);
    EXPECT_EQ(ops.codec.probe("audio/unknown", "anything.xyz"), 0);
}

TEST(MpegCodec, CorruptFrameEndsTheDecodeStepAsInvalidFrame)
{
    // Layer I frames: valid, allocation 15 in subband 0, valid
    std::vector<unsigned char> file;
    for (int i = 0; i < 3; ++i) {
        auto f = zero_frame(0xFFFFC000, 416);
        if (i == 1) f[4] = 0xF0;
        file.insert(file.end(), f.begin(), f.end());
    }
    engine_fixture e(file);
    ASSERT_EQ(e.open_output_file(), 0);
    ASSERT_EQ(e.open(), 0);
    std::vector<int> results;
    for (int i = 0; i < 5; ++i) {
        int r = decode_step(e.cb);
        results.push_back(r);
        // A corrupt frame (-700) costs one step and decoding goes on with the next frame. Any
        // other failure ends the loop, and five rounds bound it.
        if (r != 0 && r != -700) break;
    }
    EXPECT_EQ(results, (std::vector<int>{0, -700, 0, -514}));
}

TEST(MpegCodec, InputWithoutADecodableFrameEndsWithNoCodec)
{
    auto frames = [](uint32_t header, int length, int count, bool corrupt) {
        std::vector<unsigned char> file;
        for (int i = 0; i < count; ++i) {
            auto f = zero_frame(header, length);
            if (corrupt) f[4] = 0xF0;   // Layer I allocation 15 in subband 0
            file.insert(file.end(), f.begin(), f.end());
        }
        return file;
    };
    std::vector<unsigned char> then_junk = frames(0xFFFFC000, 416, 2, false);
    // 0x5a never forms a sync word, so no further frame can be found in this tail.
    then_junk.insert(then_junk.end(), 600, 0x5a);
    // (input, decode step results up to the first that ends the loop, why)
    struct row {
        std::vector<unsigned char> file;
        std::vector<int> results;
        const char* why;
    };
    // The end code depends on what came before: -514 once at least one frame was decoded, -600 if
    // none was. The free-format limit is tested closely, as 2090 * 44100 / 144 is just above
    // 640000 bits per second.
    const row rows[] = {
        {{}, {-600}, "empty"},
        {std::vector<unsigned char>(3000, 0x5a), {-600}, "no sync word at all"},
        {frames(0xFFFB0000, 417, 3, false), {0, 0, 0, -514}, "free format (bitrate index 0) of 128 kbps"},
        {frames(0xFFFB0000, 2090, 3, false), {-600}, "free format beyond 640 kbps"},
        {frames(0xFFFFC000, 416, 2, true), {-700, -700, -600}, "corrupt frames only"},
        {then_junk, {0, 0, -514}, "frames, then junk: an ordinary end"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        engine_fixture e(r.file);
        ASSERT_EQ(e.open_output_file(), 0);
        // Opening succeeds even for empty input or junk; the failure appears only in the first
        // decode step.
        ASSERT_EQ(e.open(), 0);
        std::vector<int> results;
        int step;
        // The step is recorded before the condition is tested, so the code that ends the loop is
        // part of the results. The limit of 10 stops a decoder that never ends.
        do {
            step = decode_step(e.cb);
            results.push_back(step);
        } while ((step == 0 || step == -700) && results.size() < 10);
        EXPECT_EQ(results, r.results);
    }
}

TEST(MpegCodec, DurationEstimateDoesNotDependOnDownSampling)
{
    // Layer I frames of changing bitrate (384 and 448 kbps) without a VBR header:
    // the estimate is recomputed while decoding and ends at the time decoded.
    std::vector<unsigned char> file;
    for (int i = 0; i < 20; ++i) {
        uint32_t header = i % 2 ? 0xFFFFE000 : 0xFFFFC000;
        frame_header h;
        parse_frame_header(header, &h);
        // The lengths alternate between 416 and 484 bytes, 9000 in all. Taking 384 kbps for the
        // whole file would give 187 ms, well off the 174 ms expected below.
        auto f = zero_frame(header, frame_length(&h));
        file.insert(file.end(), f.begin(), f.end());
    }
    uint32_t durations[2];
    for (int down = 0; down < 2; ++down) {
        engine_fixture e(file);
        ASSERT_EQ(e.open_output_file(), 0);
        // Set before the input is opened, so the whole stream is decoded at one output rate.
        set_downsampling(e.cb, down);
        ASSERT_EQ(e.open(), 0);
        while (decode_step(e.cb) == 0) {
        }
        // Only the PCM rate is halved, to 22050 for down = 1. Timing decoded frames by that rate
        // would double the duration.
        EXPECT_EQ(e.cb->pcm->sample_rate, 44100 >> down);
        durations[down] = e.cb->stream->record.duration_ms;
    }
    EXPECT_EQ(durations[0], durations[1]);
    EXPECT_NEAR(durations[0], 20 * 384 * 1000 / 44100, 1);
}

TEST(MpegCodec, ConstantBitrateReportsNothingWhileDecoding)
{
    std::vector<unsigned char> file;
    for (int i = 0; i < 10; ++i) {
        auto f = zero_frame(0xFFFB9000, 417);   // 128 kbps
        file.insert(file.end(), f.begin(), f.end());
    }
    engine_fixture e(file);
    ASSERT_EQ(e.open_output_file(), 0);
    ASSERT_EQ(e.open(), 0);
    // A reference into the live stream record, so the checks in the loop see what each step
    // changed.
    const stream_record& rec = e.cb->stream->record;
    EXPECT_EQ(rec.duration_ms, 4170u / 16u);   // audio bytes / (kbps / 8)
    EXPECT_EQ(rec.bitrate, 128);
    int steps = 0;
    while (decode_step(e.cb) == 0) {
        ++steps;
        EXPECT_EQ(rec.change_flags & STREAM_CHANGED_FORMAT, 0u) << "step " << steps;
        EXPECT_EQ(rec.bitrate, 128);
        EXPECT_EQ(rec.duration_ms, 4170u / 16u);
    }
    // One step per frame; the call that reports the end is not counted.
    EXPECT_EQ(steps, 10);
}

TEST(MpegCodec, FreeFormatReportsTheBitrateOfItsSize)
{
    // 417-byte free-format frames at 44.1 kHz: 128 kbps once the size is known
    std::vector<unsigned char> file;
    for (int i = 0; i < 10; ++i) {
        // Bitrate index 0 gives no rate, so the frame size has to come from the distance to the
        // next header.
        auto f = zero_frame(0xFFFB0000, 417);
        file.insert(file.end(), f.begin(), f.end());
    }
    engine_fixture e(file);
    ASSERT_EQ(e.open_output_file(), 0);
    ASSERT_EQ(e.open(), 0);
    const stream_record& rec = e.cb->stream->record;
    EXPECT_EQ(rec.bitrate, 0);   // the first header alone does not tell
    EXPECT_EQ(rec.sample_rate, 44100);
    int steps = 0;
    while (decode_step(e.cb) == 0) ++steps;
    EXPECT_EQ(steps, 10);
    // 417 bytes per 1152 samples at 44.1 kHz are 127.7 kbps, reported as 128. The duration then
    // follows as 4170 / 16 = 260 ms.
    EXPECT_EQ(rec.bitrate, 128);
    EXPECT_NEAR(rec.duration_ms, 4170 / 16, 1);
}
