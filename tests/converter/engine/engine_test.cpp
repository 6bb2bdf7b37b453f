// Engine behaviour that the converter program cannot show: properties and
// watchers, registries, stage chains, settings, the decode step with fake
// modules, and the parts of the file modules that the program does not use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/byte_order.h"
#include "engine/engine.h"
#include "modules/file_input.h"
#include "modules/file_output.h"
#include "modules/wave_codec.h"

namespace {

// ---------------------------------------------------------------- properties
struct PropertyList : ::testing::Test {
    property_list* list = nullptr;
    void SetUp() override { ASSERT_EQ(property_list_create(&list), 0); }
    void TearDown() override { property_list_destroy(list); }
};

struct call_log {
    std::vector<std::string> calls;
};

void log_call(void* user, const char* name, const property_value* value)
{
    static_cast<call_log*>(user)->calls.push_back(std::string(name) + (value ? "" : " deleted"));
}

TEST_F(PropertyList, SetGetDeleteAndTypes)
{
    call_log log;
    watcher* w = nullptr;
    ASSERT_EQ(watcher_add(list, "mpeg/mode", &log, log_call, &w), 0);
    EXPECT_EQ(property_set_int(list, "mpeg/mode", 3), 0);
    EXPECT_EQ(property_set_int(list, "mpeg/mode", 3), 0);   // unchanged value still notifies
    EXPECT_EQ(log.calls.size(), 2u);
    property_snapshot_result snap{};
    ASSERT_EQ(property_snapshot(list, &snap), 0);
    EXPECT_EQ(snap.count, 1);

    EXPECT_EQ(property_set_string(list, "id3/title", "one"), 0);
    EXPECT_EQ(property_set_string(list, "id3/title", "second"), 0);
    char text[16];
    EXPECT_EQ(property_get_string(list, "id3/title", text, sizeof text), 0);
    EXPECT_STREQ(text, "second");
    EXPECT_EQ(property_get_string(list, "id3/title", text, 6), ERR_INVALID_PARAMS);   // no room for "second\0"
    EXPECT_STREQ(text, "");

    int32_t number = 0;
    EXPECT_EQ(property_set_int(list, "id3/title", 1), ERR_PROPERTY_TYPE);
    EXPECT_EQ(property_get_string(list, "id3/title", text, sizeof text), 0);
    EXPECT_STREQ(text, "second");
    EXPECT_EQ(property_get_string(list, "mpeg/mode", text, sizeof text), ERR_PROPERTY_TYPE);
    EXPECT_EQ(property_set_string(list, "mpeg/mode", "x"), ERR_PROPERTY_TYPE);
    EXPECT_EQ(property_get_int(list, "mpeg/mode", &number), 0);
    EXPECT_EQ(number, 3);

    EXPECT_EQ(property_delete(list, "id3/title"), 0);
    EXPECT_EQ(property_get_string(list, "id3/title", text, sizeof text), ERR_NO_PROPERTY);
    EXPECT_EQ(property_delete(list, "unknown"), ERR_NO_PROPERTY);
    EXPECT_EQ(property_delete(list, "mpeg/mode"), 0);
    EXPECT_EQ(log.calls.back(), "mpeg/mode deleted");
    EXPECT_EQ(property_get_int(list, nullptr, &number), ERR_INVALID_PARAMS);
}

TEST_F(PropertyList, ImageOfOneInteger)
{
    property_snapshot_result snap{};
    ASSERT_EQ(property_snapshot(list, &snap), 0);
    EXPECT_EQ(snapshot_image_size(&snap), 4u);
    ASSERT_EQ(property_set_int(list, "x", 5), 0);
    ASSERT_EQ(property_snapshot(list, &snap), 0);
    unsigned char image[32];
    ASSERT_EQ(snapshot_image_size(&snap), 13u);
    ASSERT_EQ(snapshot_write_image(&snap, image), 13u);
    const unsigned char expected[13] = {0, 0, 0, 1, 1, 0, 1, 'x', 0, 0, 0, 0, 5};
    EXPECT_EQ(std::memcmp(image, expected, 13), 0);
}

TEST_F(PropertyList, ImageRoundTrip)
{
    ASSERT_EQ(property_set_string(list, "id3/artist", "Somebody"), 0);
    ASSERT_EQ(property_set_int(list, "id3/genre", -1), 0);
    ASSERT_EQ(property_set_string(list, "id3/year", ""), 0);
    property_snapshot_result snap{};
    ASSERT_EQ(property_snapshot(list, &snap), 0);
    std::vector<unsigned char> image(snapshot_image_size(&snap));
    ASSERT_EQ(snapshot_write_image(&snap, image.data()), image.size());

    // the reader's buffer is sized from the real entry size
    std::vector<unsigned char> room(snapshot_read_buffer_size(image.data()));
    EXPECT_EQ(room.size(), 3 * sizeof(property_entry) + 9 + 11 + 1 + 10 + 9);
    property_snapshot_result back{};
    ASSERT_EQ(snapshot_read_image(&back, image.data(), room.data()), image.size());
    ASSERT_EQ(back.count, 3);
    EXPECT_STREQ(back.entries[0].name, "id3/year");
    EXPECT_STREQ(back.entries[0].value.text, "");
    EXPECT_STREQ(back.entries[1].name, "id3/genre");
    EXPECT_EQ(back.entries[1].value.number, -1);
    EXPECT_STREQ(back.entries[2].value.text, "Somebody");
}

struct self_removing {
    property_list* list;
    watcher* self;
    watcher* other;
    int calls;
};

void remove_self_and_other(void* user, const char*, const property_value*)
{
    self_removing* s = static_cast<self_removing*>(user);
    s->calls++;
    EXPECT_EQ(watcher_remove(s->list, s->self), 0);
    if (s->other) {
        EXPECT_EQ(watcher_remove(s->list, s->other), 0);
    }
}

TEST_F(PropertyList, WatchersMayRemoveThemselvesWhileNotified)
{
    call_log log;
    watcher *oldest = nullptr, *middle = nullptr, *newest = nullptr;
    ASSERT_EQ(watcher_add(list, "a", &log, log_call, &oldest), 0);
    ASSERT_EQ(watcher_add(list, "a", &log, log_call, &middle), 0);
    self_removing s{list, nullptr, middle, 0};
    ASSERT_EQ(watcher_add(list, "a", &s, remove_self_and_other, &newest), 0);
    s.self = newest;

    ASSERT_EQ(property_set_int(list, "a", 1), 0);   // newest runs first and removes itself and middle
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(log.calls.size(), 1u);                // only the oldest was still there
    ASSERT_EQ(property_set_int(list, "a", 2), 0);
    EXPECT_EQ(s.calls, 1);
    EXPECT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(watcher_remove(list, newest), ERR_UNKNOWN);
    EXPECT_EQ(watcher_remove(list, oldest), 0);
    EXPECT_EQ(watcher_remove(list, oldest), ERR_UNKNOWN);
}

// ---------------------------------------------------------------- fake modules
// Input: bytes from memory, all or nothing like the file input.
struct memory_input {
    std::vector<unsigned char> bytes;
    size_t position = 0;
    bool seekable = true;
    int read_error = 0;   // returned by every read when not 0
};
memory_input* g_input;
int g_input_news;

int mem_new(void** instance, const char*, const module_node*, control_block*)
{
    g_input_news++;
    *instance = g_input;
    return 0;
}
int mem_delete(void*) { return 0; }
int mem_open(void*) { return 0; }
int mem_close(void*) { return 0; }
int mem_read(void* instance, void* buffer, int count)
{
    memory_input* in = static_cast<memory_input*>(instance);
    if (in->read_error != 0) return in->read_error;
    if (in->position + count > in->bytes.size()) return 0;
    std::memcpy(buffer, in->bytes.data() + in->position, count);
    in->position += count;
    return count;
}
int mem_seek(void* instance, uint32_t position)
{
    static_cast<memory_input*>(instance)->position = position;
    return 0;
}
int mem_seekable(void* instance) { return static_cast<memory_input*>(instance)->seekable ? 1 : 0; }
uint32_t mem_size(void* instance)
{
    memory_input* in = static_cast<memory_input*>(instance);
    return in->seekable ? static_cast<uint32_t>(in->bytes.size()) : 0;
}

// Output: records notices and writes.
struct memory_output {
    std::vector<int> notices;
    std::vector<std::vector<unsigned char>> writes;
    bool fail = false;
};
memory_output* g_output;

int out_new(void** instance, const char*, const module_node*, control_block*)
{
    *instance = g_output;
    return 0;
}
int out_write(void* instance, const void* buffer, int count, int, int, int)
{
    memory_output* out = static_cast<memory_output*>(instance);
    if (out->fail) return 0;
    const unsigned char* p = static_cast<const unsigned char*>(buffer);
    out->writes.emplace_back(p, p + count);
    return count;
}
int out_notice(void* instance, const pcm_format*, int flags)
{
    static_cast<memory_output*>(instance)->notices.push_back(flags);
    return 0;
}

// Codec: each 4-byte frame "Fcnn" gives nn samples per channel for c channels
// ('1' or '2'); a frame starting with 'X' is corrupt and abandoned from deep
// inside the decoder.
control_block* g_cb;
int g_received_mask;
codec_settings g_received;

int codec_probe(const char*, const char*) { return 0; }
int codec_query(module_info* info, int flags)
{
    if (flags & QUERY_DECODE_SIZE) info->max_decode_size = 4096;
    return 0;
}
int codec_new(void** instance, const char*, const char*, const module_node*, control_block* cb)
{
    g_cb = cb;
    *instance = cb;
    return 0;
}
int codec_delete(void*) { return 0; }

void corrupt_part(control_block* cb, int depth)
{
    if (depth < 0) return;
    std::vector<float> scratch(1152, 0.5f);   // released when the frame is abandoned
    if (depth == 0) engine_abort(cb);
    corrupt_part(cb, depth - 1);
}

int codec_decode(void* instance, pcm_block* pcm, stream_record*)
{
    control_block* cb = static_cast<control_block*>(instance);
    unsigned char frame[4];
    int r = cb->methods.read_input(cb, frame, 4);
    if (r != 0) return r;
    if (frame[0] == 'X') corrupt_part(cb, 3);
    pcm->channels = frame[1] - '0';
    pcm->sample_rate = 8000;
    pcm->samples_per_channel = (frame[2] - '0') * 10 + (frame[3] - '0');
    for (int i = 0; i < pcm->samples_per_channel * pcm->channels; i++) pcm->samples[i] = static_cast<int16_t>(i);
    return 0;
}
int codec_set_params(void*, codec_settings* settings, int mask)
{
    g_received_mask = mask;
    g_received = *settings;
    return 0;
}

module_ops empty_table()
{
    module_ops ops;
    module_ops_clear(&ops);
    ops.version = MODULE_INTERFACE_VERSION;
    return ops;
}

module_ops input_table()
{
    module_ops ops = empty_table();
    ops.input.probe = [](const char*) { return 0; };
    ops.input.new_instance = mem_new;
    ops.input.delete_instance = mem_delete;
    ops.input.open = mem_open;
    ops.input.close = mem_close;
    ops.input.read = mem_read;
    ops.input.seek = mem_seek;
    ops.input.seekable = mem_seekable;
    ops.input.size = mem_size;
    return ops;
}

module_ops output_table()
{
    module_ops ops = empty_table();
    ops.output.probe = [](const char*) { return 0; };
    ops.output.new_instance = out_new;
    ops.output.delete_instance = mem_delete;
    ops.output.open = mem_open;
    ops.output.close = mem_close;
    ops.output.write = out_write;
    ops.output.notice = out_notice;
    return ops;
}

module_ops codec_table()
{
    module_ops ops = empty_table();
    ops.codec.probe = codec_probe;
    ops.codec.query = codec_query;
    ops.codec.new_instance = codec_new;
    ops.codec.delete_instance = codec_delete;
    ops.codec.decode = codec_decode;
    ops.codec.set_params = codec_set_params;
    return ops;
}

struct reported {
    std::vector<std::string> details;
};
void record_report(void* user, int, int, const char*, const char* detail)
{
    static_cast<reported*>(user)->details.push_back(detail);
}

struct Engine : ::testing::Test {
    control_block* cb = nullptr;
    memory_input input;
    memory_output output;
    reported reports;

    void SetUp() override
    {
        ASSERT_EQ(control_block_create(&cb), 0);
        cb->user_data = &reports;
        cb->on_error = record_report;
        g_input = &input;
        g_output = &output;
        g_input_news = 0;
    }
    void TearDown() override { control_block_destroy(cb); }

    void register_fakes(module_ops codec = codec_table())
    {
        module_ops ops = input_table();
        ASSERT_EQ(register_input_module(cb, &ops), 0);
        ops = output_table();
        ASSERT_EQ(register_output_module(cb, &ops), 0);
        ASSERT_EQ(register_codec_module(cb, &codec), 0);
    }
    void open_all(const std::string& frames)
    {
        input.bytes.assign(frames.begin(), frames.end());
        ASSERT_EQ(set_output(cb, "out", -1), 0);
        ASSERT_EQ(open_output(cb), 0);
        ASSERT_EQ(set_input(cb, "in", -1), 0);
        ASSERT_EQ(open_input(cb), 0);
    }
};

// ---------------------------------------------------------------- registries
TEST_F(Engine, RegistrationChecks)
{
    module_ops ops = codec_table();
    // (version word, expected result)
    const std::pair<uint32_t, int> versions[] = {
        {0x00040300, 0}, {0x00040301, 1}, {0x01040300, 2}, {0x00040400, ERR_VERSION}, {0x00050300, ERR_VERSION}};
    for (const auto& v : versions) {
        ops.version = v.first;
        EXPECT_EQ(register_codec_module(cb, &ops), v.second) << std::hex << v.first;
    }
    EXPECT_EQ(cb->counts->codecs, 3);
    const module_node* chosen = find_codec_module(cb, -1, nullptr, "a.mp3");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id, 2);   // newest first

    ops = codec_table();
    ops.codec.query = nullptr;
    EXPECT_EQ(register_codec_module(cb, &ops), ERR_INTERNAL);
    ops = input_table();
    ops.input.delete_instance = nullptr;
    EXPECT_EQ(register_input_module(cb, &ops), ERR_INTERNAL);
    ops = output_table();
    ops.output.write = nullptr;
    EXPECT_EQ(register_output_module(cb, &ops), ERR_INTERNAL);
    EXPECT_EQ(reports.details, (std::vector<std::string>{"null 'query' method", "null 'new' method in module",
                                                         "null 'write' method in module"}));
    EXPECT_EQ(cb->counts->inputs, 0);

    module_info info{};
    EXPECT_EQ(query_input_module(cb, 0, &info, QUERY_NAME), ERR_NO_MODULE);
    ops = input_table();
    ASSERT_EQ(register_input_module(cb, &ops), 0);
    EXPECT_EQ(query_input_module(cb, 0, &info, QUERY_NAME | QUERY_DEVICE_COUNT), 0);
    EXPECT_STREQ(info.name, "unknown module name");
    EXPECT_EQ(info.index, 1);
}

TEST(ErrorName, Messages)
{
    // (code, message)
    const std::pair<int, const char*> cases[] = {
        {-514, "end of input stream"}, {-515, "output is the input file"}, {-516, "is a directory"},
        {-517, "no such file or directory"}, {-518, "not a directory"}, {-519, ""}, {0, ""}, {5, ""},
        {-1, "unknown error"}, {-1100, "unknown error"}, {-100, "out of memory"}, {-106, "version mismatch"},
        {-107, ""}, {-214, "ftp error"}, {-308, "post failed"}, {-401, "invalid url syntax"}, {-503, "write failed"},
        {-512, "no such device"}, {-600, "no codec found for this stream"}, {-601, ""}, {-700, "invalid frame"},
        {-801, "symbol not found"}, {-901, "invalid property or environment variable type"},
        {-1000, "no such interface"}, {-1001, ""}};
    for (const auto& c : cases) EXPECT_STREQ(error_name(c.first), c.second) << c.first;
}

// ---------------------------------------------------------------- decode step
TEST_F(Engine, DecodeStepAnnouncesFormatsAndAbandonsCorruptFrames)
{
    register_fakes();
    open_all("F210F210X000F105F105");
    EXPECT_EQ(decode_step(cb), 0);
    EXPECT_EQ(decode_step(cb), 0);
    EXPECT_EQ(decode_step(cb), ERR_INVALID_FRAME);
    EXPECT_EQ(decode_step(cb), 0);   // the next frame decodes normally
    EXPECT_EQ(decode_step(cb), 0);
    EXPECT_EQ(decode_step(cb), ERR_END_OF_INPUT);
    EXPECT_EQ(output.notices, (std::vector<int>{7, 6}));   // first format, then the channel switch
    ASSERT_EQ(output.writes.size(), 4u);                    // nothing for the abandoned frame
    EXPECT_EQ(output.writes[0].size(), 40u);
    EXPECT_EQ(output.writes[2].size(), 10u);
    EXPECT_EQ(cb->input->position, 20u);
}

TEST_F(Engine, DecodeStepReportsWriteFailure)
{
    register_fakes();
    open_all("F210F210");
    output.fail = true;
    EXPECT_EQ(decode_step(cb), ERR_WRITE_FAILED);
}

TEST_F(Engine, StreamStateChecks)
{
    register_fakes();
    EXPECT_EQ(decode_step(cb), ERR_INTERNAL);
    EXPECT_EQ(set_input(cb, "in", 7), ERR_NO_MODULE);
    ASSERT_EQ(set_input(cb, "in", -1), 0);
    ASSERT_EQ(set_input(cb, "in", -1), 0);
    EXPECT_EQ(g_input_news, 1);   // the same name keeps the instance
    unsigned char b[4];
    EXPECT_EQ(read_input(cb, b, 4), ERR_INTERNAL);
    EXPECT_EQ(reports.details.back(), "input not open");
}

TEST_F(Engine, Seeking)
{
    register_fakes();
    open_all(std::string(1000, 'F'));
    cb->stream->record.duration_ms = 10000;
    EXPECT_EQ(seek_fraction(cb, 1.5f), 0);
    EXPECT_EQ(cb->input->position, 1000u);
    EXPECT_EQ(seek_fraction(cb, -0.2f), 0);
    EXPECT_EQ(cb->input->position, 0u);
    EXPECT_EQ(seek_seconds(cb, 2.5), 0);
    EXPECT_EQ(cb->input->position, 250u);
    EXPECT_EQ(cb->stream->elapsed.seconds, 2);
    EXPECT_EQ(cb->stream->elapsed.hundredths, 50);
    cb->stream->record.duration_ms = 0;
    EXPECT_EQ(seek_seconds(cb, 2.5), 0);
    EXPECT_EQ(cb->input->position, 0u);

    elapsed_time t{};
    split_time(3725.5, &t);
    EXPECT_EQ(t.hours, 1);
    EXPECT_EQ(t.minutes, 2);
    EXPECT_EQ(t.seconds, 5);
    EXPECT_EQ(t.hundredths, 50);
    EXPECT_DOUBLE_EQ(join_time(&t), 3725.5);

    close_input(cb);
    input.seekable = false;
    ASSERT_EQ(open_input(cb), 0);
    unsigned char b[10];
    ASSERT_EQ(read_input(cb, b, 10), 0);
    EXPECT_EQ(seek_input(cb, 0), ERR_UNKNOWN);
    EXPECT_EQ(cb->input->position, 10u);
}

// Reads count bytes through the engine; "<end>" or "<error>" when it fails.
std::string read_text(control_block* cb, int count)
{
    std::string text(static_cast<size_t>(count), '\0');
    int r = read_input(cb, &text[0], count);
    return r == 0 ? text : r == ERR_END_OF_INPUT ? "<end>" : "<error>";
}

TEST_F(Engine, OpenProbesTheFirstBytesAndHandsThemOutAgain)
{
    register_fakes();
    const std::string wave_head = std::string("RIFF\x24\0\0\0WAVE", 12);
    // (input, MIME type after the open, why)
    struct row {
        std::string bytes;
        const char* mime;
        const char* why;
    };
    const row rows[] = {
        {wave_head + "fmt abcdefgh", "audio/wave", "a RIFF/WAVE header names the type"},
        {"RIFX" + wave_head.substr(4) + "fmt abcdefgh", "unknown", "not RIFF"},
        {wave_head.substr(0, 11), "unknown", "a header cut short"},
        {"abcde", "unknown", "shorter than the probe"},
        {"", "unknown", "empty"},
    };
    for (bool seekable : {true, false}) {
        for (const row& r : rows) {
            SCOPED_TRACE(std::string(r.why) + (seekable ? ", seekable" : ", a stream"));
            input.seekable = seekable;
            input.position = 0;
            input.bytes.assign(r.bytes.begin(), r.bytes.end());
            ASSERT_EQ(set_input(cb, "in", -1), 0);
            ASSERT_EQ(open_input(cb), 0);
            EXPECT_STREQ(cb->input->mime_type, r.mime);
            // every byte comes back in order, across the end of the probe
            std::string got;
            for (int piece : {3, 10}) {
                if (got.size() + piece > r.bytes.size()) break;
                got += read_text(cb, piece);
            }
            if (got.size() < r.bytes.size()) got += read_text(cb, static_cast<int>(r.bytes.size() - got.size()));
            EXPECT_EQ(got, r.bytes);
            EXPECT_EQ(cb->input->position, r.bytes.size());
            EXPECT_EQ(read_text(cb, 1), "<end>");
            ASSERT_EQ(close_input(cb), 0);
        }
    }
}

TEST_F(Engine, UnreadableInputFailsTheOpen)
{
    register_fakes();
    input.bytes.assign(100, 'F');
    input.read_error = ERR_READ_FAILED;
    ASSERT_EQ(set_input(cb, "in", -1), 0);
    EXPECT_EQ(open_input(cb), ERR_READ_FAILED);
    EXPECT_EQ(cb->input->state, 0);   // closed again
    input.read_error = 0;
    EXPECT_EQ(open_input(cb), 0);
}

TEST_F(Engine, SeekingLeavesTheProbeBehind)
{
    register_fakes();
    open_all("0123456789abcdefghij");
    EXPECT_EQ(read_text(cb, 3), "012");
    ASSERT_EQ(seek_input(cb, 6), 0);
    EXPECT_EQ(read_text(cb, 4), "6789");
    ASSERT_EQ(seek_input(cb, 1), 0);
    EXPECT_EQ(read_text(cb, 2), "12");
    EXPECT_EQ(cb->input->position, 3u);
}

float g_mapped;
float map_fraction(void*, float) { return g_mapped; }

TEST_F(Engine, SeekingThroughACodecMapStaysInTheInput)
{
    module_ops codec = codec_table();
    codec.codec.fraction_map = map_fraction;
    ASSERT_NO_FATAL_FAILURE(register_fakes(codec));
    open_all(std::string(1000, 'F'));
    // (fraction the codec maps to, expected position)
    const std::pair<float, uint32_t> cases[] = {{0.25f, 250}, {-0.5f, 0}, {2.0f, 1000}, {std::nanf(""), 0}};
    for (const auto& c : cases) {
        ASSERT_EQ(seek_input(cb, 500), 0);
        g_mapped = c.first;
        EXPECT_EQ(seek_fraction(cb, 0.5f), 0);
        EXPECT_EQ(cb->input->position, c.second) << c.first;
    }
}

// ---------------------------------------------------------------- stages and settings
struct xor_stage {
    static int read(stage_node* self, void* buffer, int count)
    {
        int n = self->next->ops.input.read(self->next, buffer, count);
        if (n > 0 && static_cast<unsigned char*>(buffer)[0] == 'G') static_cast<unsigned char*>(buffer)[0] = 'F';
        return n;
    }
    static const char* name(void*) { return "fix"; }
};

TEST_F(Engine, StageChains)
{
    register_fakes();
    input_stage_ops plain{};
    plain.version = MODULE_INTERFACE_VERSION;
    plain.name = [](void*) { return "plain"; };
    EXPECT_EQ(remove_input_stage(cb, nullptr, 0), -1);
    EXPECT_EQ(add_input_stage(cb, &plain, -1), 1);
    EXPECT_EQ(add_input_stage(cb, &plain, -1), 2);
    EXPECT_EQ(add_input_stage(cb, &plain, -1), 3);
    std::vector<int> ids;
    for_each_input_stage(cb, &ids, [](void* c, stage_node* s) { static_cast<std::vector<int>*>(c)->push_back(s->id); });
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(remove_input_stage(cb, nullptr, 2), 3);
    EXPECT_EQ(add_input_stage(cb, &plain, 1), 2);   // before the default stage, reusing id 2
    EXPECT_EQ(remove_input_stage(cb, nullptr, 0), 3);
    EXPECT_EQ(remove_input_stage(cb, "plain", -2), 1);
    EXPECT_EQ(remove_input_stage(cb, nullptr, -1), 0);
    EXPECT_EQ(remove_input_stage(cb, nullptr, -1), -1);   // the default stage stays

    input_stage_ops fix{};
    fix.version = MODULE_INTERFACE_VERSION;
    fix.name = xor_stage::name;
    fix.read = xor_stage::read;
    ASSERT_EQ(add_input_stage(cb, &fix, -1), 1);
    ASSERT_EQ(add_input_stage(cb, &plain, -1), 2);   // no read slot: passes reads on
    open_all("G210");
    EXPECT_EQ(decode_step(cb), 0);   // the stage turned the G into a frame
    EXPECT_EQ(output.writes.size(), 1u);
}

TEST_F(Engine, CodecSettings)
{
    register_fakes();
    int8_t table[64];
    EXPECT_EQ(get_equalizer(cb, table), 0);
    EXPECT_EQ(table[63], 0);
    int8_t eq[64];
    for (int i = 0; i < 64; i++) eq[i] = static_cast<int8_t>(i - 32);
    EXPECT_EQ(set_equalizer(cb, eq), 0);
    EXPECT_EQ(set_channel_mode(cb, 3), 0);
    EXPECT_EQ(get_channel_mode(cb), 3);
    open_all("F210");
    EXPECT_EQ(g_received_mask, 7);   // the chosen codec receives every setting
    EXPECT_EQ(g_received.channel_mode, 3);
    ASSERT_NE(g_received.equalizer, nullptr);
    EXPECT_EQ(g_received.equalizer[0], -32);
    EXPECT_EQ(set_downsampling(cb, 2), 0);
    EXPECT_EQ(g_received_mask, 2);
    EXPECT_EQ(set_equalizer(cb, nullptr), 0);
    EXPECT_EQ(get_equalizer(cb, table), 0);
    EXPECT_EQ(table[0], 0);
}

// ---------------------------------------------------------------- file modules
struct FileModules : Engine {
    std::string dir;
    void SetUp() override
    {
        Engine::SetUp();
        char pattern[] = "/tmp/convengine-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        module_ops ops = codec_table();
        ASSERT_EQ(register_codec_module(cb, &ops), 0);
        wave_codec_module(&ops);
        ASSERT_EQ(register_codec_module(cb, &ops), 1);
        file_input_module(&ops);
        ASSERT_EQ(register_input_module(cb, &ops), 0);
        file_output_module(&ops);
        ASSERT_EQ(register_output_module(cb, &ops), 0);
    }
    void TearDown() override
    {
        Engine::TearDown();
        std::error_code failed;
        std::filesystem::remove_all(dir, failed);
        EXPECT_FALSE(failed) << dir << ": " << failed.message();
    }
    std::string write_file(const std::string& name, const std::string& bytes)
    {
        std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr) << path;
        if (!f) return path;
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size()) << path;
        EXPECT_EQ(std::fclose(f), 0) << path;
        return path;
    }
    std::string read_file(const std::string& path)
    {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return "<none>";
        std::string s;
        int c;
        while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
        std::fclose(f);
        return s;
    }
};

std::string id3_tag(const std::string& title, unsigned char genre)
{
    std::string tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, title.size(), title);
    tag.replace(33, 6, "Artist");
    tag.replace(93, 4, "1999");
    tag[127] = static_cast<char>(genre);
    return tag;
}

TEST_F(FileModules, Id3v1Tag)
{
    // (file name, contents, title expected or "-" for none, genre)
    struct row {
        std::string name, contents, title;
        int genre;
    };
    const row rows[] = {
        {"a.mp3", std::string(300, 'x') + id3_tag("Hello" + std::string(25, ' '), 12), "Hello", 12},
        {"b.mp3", id3_tag(std::string(30, ' '), 255), "", -1},
        {"c.MP3", std::string(300, 'x') + id3_tag("Hello", 1), "-", 0},
        {"d.mp3", "TAG" + std::string(100, 'y'), "-", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string path = write_file(r.name, r.contents);
        ASSERT_EQ(set_input(cb, path.c_str(), -1), 0);
        ASSERT_EQ(open_input(cb), 0);
        char text[64];
        int32_t genre = 0;
        if (r.title == "-") {
            EXPECT_EQ(get_stream_string(cb, "id3/title", text, sizeof text), ERR_NO_PROPERTY);
        } else {
            EXPECT_EQ(get_stream_string(cb, "id3/title", text, sizeof text), 0);
            EXPECT_EQ(text, r.title);
            EXPECT_EQ(get_stream_string(cb, "id3/artist", text, sizeof text), 0);
            EXPECT_STREQ(text, "Artist");
            EXPECT_EQ(get_stream_string(cb, "id3/year", text, sizeof text), 0);
            EXPECT_STREQ(text, "1999");
            EXPECT_EQ(get_stream_int(cb, "id3/genre", &genre), 0);
            EXPECT_EQ(genre, r.genre);
        }
        unsigned char first;
        EXPECT_EQ(read_input(cb, &first, 1), 0);   // back at the start of the file
        EXPECT_EQ(first, static_cast<unsigned char>(r.contents[0]));
        ASSERT_EQ(close_input(cb), 0);
    }
}

TEST_F(FileModules, OutputPrefixes)
{
    const std::string samples = "abcdefgh";
    // (name prefix, expected header size)
    const std::pair<std::string, size_t> rows[] = {{"raw:", 0}, {"", 0}, {"sun:", 0}, {"aiff:", 0}, {"wav:", 44}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.first);
        std::string path = dir + "/out" + std::to_string(r.second) + r.first.substr(0, 1);
        ASSERT_EQ(set_output(cb, (r.first + path).c_str(), -1), 0);
        ASSERT_EQ(open_output(cb), 0);
        ASSERT_EQ(write_output(cb, samples.data(), 8, 2, 1, 8000), 8);
        ASSERT_EQ(close_output(cb), 0);
        std::string out = read_file(path);
        ASSERT_EQ(out.size(), r.second + 8);
        EXPECT_EQ(out.substr(r.second), samples);
    }
    // a WAV file opened and closed without samples holds the defaults of open
    std::string path = dir + "/empty.wav";
    ASSERT_EQ(set_output(cb, ("wav:" + path).c_str(), -1), 0);
    ASSERT_EQ(open_output(cb), 0);
    ASSERT_EQ(close_output(cb), 0);
    std::string out = read_file(path);
    ASSERT_EQ(out.size(), 44u);
    EXPECT_EQ(get_u32_le(reinterpret_cast<const unsigned char*>(out.data()) + 24), 44100u);
    EXPECT_EQ(get_u16_le(reinterpret_cast<const unsigned char*>(out.data()) + 22), 2u);
}

TEST_F(FileModules, OutputKeepsTheFirstWritesChannelCount)
{
    // stereo pairs written after a mono start: (left, right, the mono sample, why)
    const struct {
        int16_t left, right, mixed;
        const char* why;
    } pairs[] = {
        {7, 7, 7, "equal channels give that channel"},
        {-32768, -32768, -32768, "equal at the lowest value"},
        {1, 2, 2, "1.5 rounds to even"},
        {2, 3, 2, "2.5 rounds to even"},
        {-1, 0, 0, "-0.5 rounds to even"},
        {-2, -1, -2, "-1.5 rounds to even"},
        {32767, -32768, 0, "the extremes"},
        {32767, 32766, 32766, "32766.5 rounds to even"},
    };
    const int n = static_cast<int>(sizeof pairs / sizeof pairs[0]);
    // long enough to go through the conversion buffer more than once
    const int repeats = 300;
    std::vector<int16_t> stereo, mixed, mono, doubled;
    for (int k = 0; k < repeats; ++k)
        for (const auto& p : pairs) {
            stereo.insert(stereo.end(), {p.left, p.right});
            mixed.push_back(p.mixed);
            mono.push_back(p.left);
            doubled.insert(doubled.end(), {p.left, p.left});
        }
    auto bytes = [](const std::vector<int16_t>& v) {
        return std::string(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(int16_t));
    };
    const int16_t first[2] = {5, 6};
    // (prefix, first write's channels, header size, expected data after the first write)
    const struct {
        const char* prefix;
        int channels;
        size_t header;
        std::string data;
    } rows[] = {
        {"wav:", 1, 44, bytes(mixed) + bytes(mono)},
        {"raw:", 1, 0, bytes(mixed) + bytes(mono)},
        {"wav:", 2, 44, bytes(stereo) + bytes(doubled)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.prefix) + std::to_string(r.channels));
        std::string path = dir + "/channels" + std::to_string(r.channels) + (r.header ? ".wav" : ".raw");
        ASSERT_EQ(set_output(cb, (std::string(r.prefix) + path).c_str(), -1), 0);
        ASSERT_EQ(open_output(cb), 0);
        const int first_bytes = 2 * r.channels;
        ASSERT_EQ(write_output(cb, first, first_bytes, 2, r.channels, 22050), first_bytes);
        const int stereo_bytes = static_cast<int>(stereo.size() * 2), mono_bytes = static_cast<int>(mono.size() * 2);
        ASSERT_EQ(write_output(cb, stereo.data(), stereo_bytes, 2, 2, 22050), stereo_bytes);
        ASSERT_EQ(write_output(cb, mono.data(), mono_bytes, 2, 1, 22050), mono_bytes);
        ASSERT_EQ(close_output(cb), 0);
        std::string out = read_file(path);
        const std::string expected = std::string(reinterpret_cast<const char*>(first), first_bytes) + r.data;
        ASSERT_EQ(out.size(), r.header + expected.size());
        EXPECT_TRUE(out.substr(r.header) == expected);
        for (int i = 0; i < n && r.channels == 1; ++i)
            EXPECT_EQ(reinterpret_cast<const int16_t*>(out.data() + r.header + first_bytes)[i], pairs[i].mixed)
                << pairs[i].why;
        if (r.header) {
            const unsigned char* h = reinterpret_cast<const unsigned char*>(out.data());
            EXPECT_EQ(get_u16_le(h + 22), static_cast<unsigned>(r.channels));
            EXPECT_EQ(get_u32_le(h + 28), 22050u * 2 * r.channels);
            EXPECT_EQ(get_u32_le(h + 40), expected.size());
            EXPECT_EQ(get_u32_le(h + 4), expected.size() + 36);
        }
    }
}

// The 44-byte header of 44100 Hz 16-bit stereo with 1764000 bytes of data.
std::string ten_seconds_header()
{
    std::string header = "RIFF____WAVEfmt ";
    unsigned char fmt[20] = {16, 0, 0, 0, 1, 0, 2, 0, 0x44, 0xac, 0, 0, 0x10, 0xb1, 2, 0, 4, 0, 16, 0};
    header.append(reinterpret_cast<char*>(fmt), 20);
    unsigned char data[8] = {'d', 'a', 't', 'a', 0xa0, 0xea, 0x1a, 0};
    header.append(reinterpret_cast<char*>(data), 8);
    return header;
}

TEST_F(FileModules, WaveStreamInformation)
{
    // 10 seconds of 44100 Hz stereo: 10000 ms, 1411 kbps
    std::string path = write_file("ten.wav", ten_seconds_header() + std::string(1764000, '\0'));
    ASSERT_EQ(set_input(cb, path.c_str(), -1), 0);
    ASSERT_EQ(open_input(cb), 0);
    EXPECT_EQ(cb->codec->instance != nullptr, true);
    EXPECT_EQ(cb->stream->record.duration_ms, 10000u);
    EXPECT_EQ(cb->stream->record.bitrate, 1411);
    EXPECT_EQ(cb->stream->record.channels, 2);
    EXPECT_EQ(cb->stream->record.change_flags, 7u);
}

// Hands on at most three bytes per read, as a slow pipe may.
struct piece_stage {
    static int read(stage_node* self, void* buffer, int count)
    {
        return self->next->ops.input.read(self->next, buffer, count < 3 ? count : 3);
    }
    static const char* name(void*) { return "pieces"; }
};

TEST_F(FileModules, ReadsWholeCountsOrWhatIsLeft)
{
    std::string path = write_file("twenty.bin", "0123456789abcdefghij");
    // (read_input_some, read_input or unread_input of the bytes expected, count, bytes expected or
    // "<end>", position after; why)
    enum op { SOME, WHOLE, UNREAD };
    struct row {
        op kind;
        int count;
        std::string expected;
        uint32_t position;
        const char* why;
    };
    const std::vector<std::vector<row>> sequences = {
        {{SOME, 5, "01234", 5, "from the probed bytes"},
         {WHOLE, 10, "56789abcde", 15, "across the end of the probe"},
         {SOME, 100, "fghij", 20, "fewer than asked at the end"},
         {SOME, 1, "<end>", 20, "nothing left"},
         {WHOLE, 1, "<end>", 20, "nothing left"}},
        {{WHOLE, 18, "0123456789abcdefgh", 18, "a long read"},
         {WHOLE, 3, "<end>", 18, "all or nothing: two bytes are not three"},
         {SOME, 2, "<end>", 18, "the piece cut short is not handed out later"}},
        {{WHOLE, 4, "0123", 4, "inside the probe"},
         {UNREAD, 2, "XY", 2, "given back, not necessarily the bytes read"},
         {WHOLE, 6, "XY4567", 8, "the given bytes, then the rest of the probe"},
         {SOME, 4, "89ab", 12, "past the probe"},
         {UNREAD, 13, "<refused>", 12, "more than was read"},
         {UNREAD, 12, "0123456789ab", 0, "all that was read"},
         {SOME, 30, "0123456789abcdefghij", 20, "the given bytes, then the input"}},
    };
    for (bool pieces : {false, true}) {
        if (pieces) {
            input_stage_ops ops{};
            ops.version = MODULE_INTERFACE_VERSION;
            ops.name = piece_stage::name;
            ops.read = piece_stage::read;
            ASSERT_EQ(add_input_stage(cb, &ops, -1), 1);
        }
        for (const std::vector<row>& sequence : sequences) {
            ASSERT_EQ(set_input(cb, path.c_str(), -1), 0);
            ASSERT_EQ(open_input(cb), 0);
            for (const row& r : sequence) {
                SCOPED_TRACE(std::string(r.why) + (pieces ? ", in pieces" : ""));
                std::string text(static_cast<size_t>(r.count), '\0');
                if (r.kind == UNREAD) {
                    std::string given = r.expected;
                    given.resize(static_cast<size_t>(r.count));
                    int u = unread_input(cb, given.data(), r.count);
                    EXPECT_EQ(u, r.expected == "<refused>" ? ERR_INVALID_PARAMS : 0);
                    EXPECT_EQ(cb->input->position, r.position);
                    continue;
                }
                int n = r.kind == SOME ? read_input_some(cb, &text[0], r.count) : read_input(cb, &text[0], r.count);
                if (n == ERR_END_OF_INPUT) text = "<end>";
                else text.resize(r.kind == SOME ? static_cast<size_t>(n) : text.size());
                EXPECT_EQ(text, r.expected);
                EXPECT_EQ(cb->input->position, r.position);
            }
            ASSERT_EQ(close_input(cb), 0);
        }
    }
}

TEST(WaveProbe, NamesAndTypes)
{
    // (MIME type, name, accepted)
    struct row {
        const char *mime, *name;
        bool accepted;
    };
    const row rows[] = {{"unknown", "a.wav", true},      {"unknown", "a.WAV", false}, {"unknown", "-", false},
                        {"unknown", "a.wav.mp3", false}, {"unknown", "", false},      {"audio/wave", "x", true},
                        {"audio/x-wave", "", true},      {"audio", "b.wav", true},    {"audio/mpeg", "b.wav", false},
                        {"unknown", "a.wavx", false}};
    for (const row& r : rows) EXPECT_EQ(wave_probe(r.mime, r.name) == 0, r.accepted) << r.mime << " " << r.name;
}

TEST_F(FileModules, ContentChoosesTheCodecWhereTheNameDoesNot)
{
    const std::string wave = ten_seconds_header() + std::string(4000, '\1');
    // (file name, contents, open result, stream type: "audio/pcm" from the
    // WAVE codec, none from the other codec; why)
    struct row {
        const char* name;
        std::string contents;
        int open;
        const char* mime;
        const char* why;
    };
    const row rows[] = {
        {"a.mp3", wave, 0, "audio/pcm", "a WAV file under another name"},
        {"b.wav", wave, 0, "audio/pcm", "a WAV file named .wav"},
        {"c.mp3", std::string(300, '\xff'), 0, "none", "no RIFF/WAVE header: the other codec"},
        {"d.wav", std::string(300, '\xff'), ERR_UNSUPPORTED_FORMAT, "", "the name .wav still decides"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::string path = write_file(r.name, r.contents);
        ASSERT_EQ(set_input(cb, path.c_str(), -1), 0);
        ASSERT_EQ(open_input(cb), r.open);
        if (r.open != 0) continue;
        const char* mime = cb->stream->record.mime_type;
        EXPECT_STREQ(mime ? mime : "none", r.mime);
        ASSERT_EQ(close_input(cb), 0);
    }
    // a folder is refused by its cause
    ASSERT_EQ(set_input(cb, dir.c_str(), -1), 0);
    EXPECT_EQ(open_input(cb), ERR_IS_DIRECTORY);
}

}  // namespace
