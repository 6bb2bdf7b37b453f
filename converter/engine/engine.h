// The converter's stream engine: control block, module tables and registries,
// streams, the decode step, stage chains, codec settings and error codes.
//
// Codec modules read their input only through the control block's methods:
//     cb->methods.read_input(cb, buffer, count)  -> 0 when exactly count bytes
//                                                  arrived, -514 at the end
//     cb->methods.read_input_some(cb, buffer, count)
//                                               -> the bytes that arrived, fewer
//                                                  than count only at the end;
//                                                  -514 when none did
//     cb->methods.unread_input(cb, buffer, count)
//                                               -> 0: the bytes are read again
//                                                  first (a look ahead given back)
//     cb->methods.seek_input(cb, position)
// and find the input's size and position in cb->input.size / cb->input.position.
//
// Abandoning a corrupt frame: from any depth inside a codec's decode call,
// engine_abort(cb) throws a private exception that the running decode step
// catches; decode_step then returns ERR_INVALID_FRAME (-700) and nothing of
// the frame is written. Destructors of the abandoned frames run as usual, but
// the decode path should still keep no per-frame allocations. engine_abort is
// valid only inside a decode step of the same control block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "properties.h"

// ---------------------------------------------------------------- error codes
enum engine_error {
    ERR_UNKNOWN = -1,
    ERR_NO_MEMORY = -100,
    ERR_OUT_OF_RESOURCES = -101,
    ERR_INVALID_PARAMS = -102,
    ERR_INTERNAL = -103,
    ERR_TIMEOUT = -104,
    ERR_VERSION = -106,
    ERR_OPEN_FAILED = -500,
    ERR_CLOSE_FAILED = -501,
    ERR_READ_FAILED = -502,
    ERR_WRITE_FAILED = -503,
    ERR_PERMISSION = -504,
    ERR_NO_DEVICE = -505,
    ERR_NO_MODULE = -507,
    ERR_UNSUPPORTED_INPUT = -508,
    ERR_UNSUPPORTED_OUTPUT = -509,
    ERR_UNSUPPORTED_FORMAT = -510,
    ERR_NO_FILE = -513,
    ERR_END_OF_INPUT = -514,
    ERR_OUTPUT_IS_INPUT = -515,
    ERR_IS_DIRECTORY = -516,
    ERR_NO_SUCH_PATH = -517,
    ERR_NOT_DIRECTORY = -518,
    ERR_NO_CODEC = -600,
    ERR_INVALID_FRAME = -700,
    ERR_NO_PROPERTY = -900,
    ERR_PROPERTY_TYPE = -901,
};

// The message of an error code (static text; "" for codes >= 0).
const char* error_name(int code);

// ---------------------------------------------------------------- records
const uint32_t MODULE_INTERFACE_VERSION = 0x00040300;
const uint32_t OUTPUT_DEFAULT_CAPABILITIES = 0x7fbfffff;
const uint32_t OUTPUT_CAP_EXTRA_VALUE = 0x400000;
const int ENGINE_PCM_BUFFER_SIZE = 8192;

enum stream_change {
    STREAM_CHANGED_PROPERTIES = 1,
    STREAM_CHANGED_FORMAT = 2,    // format, bitrate or duration
    STREAM_CHANGED_MIME = 4,
};
enum pcm_change {
    PCM_CHANGED_WIDTH = 1,
    PCM_CHANGED_CHANNELS = 2,
    PCM_CHANGED_FORMAT = 4,
};
const int NOTICE_END_OF_STREAM = 0x1000;

struct control_block;
struct module_node;

struct module_info {
    int32_t index;          // index or count
    int32_t kind;
    char name[255];
    char description[257];
    int32_t max_decode_size;
};
enum query_flags {
    QUERY_NAME = 1,
    QUERY_DEVICE_COUNT = 2,
    QUERY_DEVICE = 4,
    QUERY_DECODE_SIZE = 8,
    QUERY_KIND = 16,
};

struct pcm_format {
    int bytes_per_sample;
    int sample_rate;
    int channels;
};

struct output_properties {
    int32_t values[5];
};

struct codec_settings {
    int channel_mode;    // 0 interleaved, 1 left, 2 right, 3 mix
    int downsampling;    // 0 none, 1 half, 2 quarter
    int8_t* equalizer;   // 64 values owned by the engine, or none
};
enum codec_settings_mask { SETTING_CHANNEL_MODE = 1, SETTING_DOWNSAMPLING = 2, SETTING_EQUALIZER = 4 };

struct elapsed_time {
    int hours;
    int minutes;
    int seconds;
    int hundredths;
};

// The part of stream_info that codecs receive and fill.
struct stream_record {
    uint32_t change_flags;       // stream_change bits, cleared before every decode
    uint32_t duration_ms;
    int sample_rate;
    int bitrate;                 // kbps
    int channels;
    const char* mime_type;       // owned by the codec
    property_list* properties;   // the stream property list
};

struct stream_info {
    float position_fraction;
    stream_record record;
    elapsed_time elapsed;
};

struct pcm_block {
    uint32_t change_flags;       // pcm_change bits
    int16_t* samples;            // interleaved 16-bit samples
    int samples_per_channel;
    int bytes_per_sample;        // always 2
    int channels;
    int sample_rate;
    int32_t extra_value;
};

// ---------------------------------------------------------------- module tables
// Every table starts with the interface version word; registration accepts a
// table whose bits 8 to 23 equal 0x0403. Fillers start from a zeroed table
// (module_ops_clear) so that absent slots stay empty.
struct input_module_slots {
    int (*probe)(const char* name);
    int (*query)(module_info* info, int flags);
    int (*new_instance)(void** instance, const char* name, const module_node* entry, control_block* cb);
    int (*delete_instance)(void* instance);
    int (*open)(void* instance);
    int (*close)(void* instance);
    int (*read)(void* instance, void* buffer, int count);   // bytes (> 0), 0 at the end, < 0 error
    int (*seek)(void* instance, uint32_t position);
    int (*seekable)(void* instance);
    uint32_t (*size)(void* instance);
    int (*control)(void* instance, int command, int argument, void* data);
};

struct output_module_slots {
    int (*probe)(const char* name);
    int (*query)(module_info* info, int flags);
    int (*new_instance)(void** instance, const char* name, const module_node* entry, control_block* cb);
    int (*delete_instance)(void* instance);
    int (*open)(void* instance);
    int (*close)(void* instance);
    // bytes written; fewer than count (0) on failure
    int (*write)(void* instance, const void* buffer, int count, int bytes_per_sample, int channels,
                 int sample_rate);
    void* (*get_buffer)(void* instance, int max_decode_size);
    int (*notice)(void* instance, const pcm_format* format, int flags);
    int (*properties)(void* instance, output_properties* record, int argument);
    int (*extra_value)(void* instance, int32_t* value);
    uint32_t (*capabilities)(void* instance);
    int (*control)(void* instance, int command, int argument, void* data);
};

struct codec_module_slots {
    int (*probe)(const char* mime_type, const char* name);
    int (*query)(module_info* info, int flags);
    int (*new_instance)(void** instance, const char* mime_type, const char* name, const module_node* entry,
                        control_block* cb);
    int (*delete_instance)(void* instance);
    int (*decode)(void* instance, pcm_block* pcm, stream_record* stream);
    int (*stream_info)(void* instance, stream_record* stream);
    float (*position_fraction)(void* instance, uint32_t position);
    float (*fraction_map)(void* instance, float fraction);
    int (*start)(void* instance, const char* mime_type, const char* name);
    void (*stop)(void* instance);
    int (*seek_notice)(void* instance, uint32_t position);
    int (*flush)(void* instance);
    int (*set_params)(void* instance, codec_settings* settings, int mask);
    int (*get_params)(void* instance, codec_settings* settings, int mask);
    void* reserved;
};

struct module_ops {
    uint32_t version;
    union {
        codec_module_slots codec;   // the largest first, so module_ops{} clears every slot
        input_module_slots input;
        output_module_slots output;
    };
};
void module_ops_clear(module_ops* ops);

// Registry entry; a module's new reads its id from entry->id.
struct module_node {
    int id;
    int reserved;
    module_ops ops;
    module_node* next;
};

struct input_state {
    int state;                 // 0 closed, 1 open
    uint32_t seekable;         // bit 0: can seek
    uint32_t position;         // bytes read or sought to
    uint32_t size;             // 0 unknown
    void* instance;
    const module_ops* ops;
    char* name;
    const char* mime_type;     // "audio/wave" when the input begins with a RIFF/WAVE header, else "unknown"
};

struct output_state {
    int state;
    uint32_t capabilities;
    void* instance;
    const module_ops* ops;
    char* name;
};

struct codec_state {
    void* instance;
    const module_ops* ops;
    int max_decode_size;
    int kind;
};

struct module_counts {
    int inputs;
    int outputs;
    int codecs;
};

// Methods offered to modules; each takes the control block first.
struct engine_methods {
    int (*read_input)(control_block* cb, void* buffer, int count);
    int (*seek_input)(control_block* cb, uint32_t position);
    int (*codec_flush)(control_block* cb);
    int (*set_stream_int)(control_block* cb, const char* name, int32_t value);
    int (*get_stream_int)(control_block* cb, const char* name, int32_t* value);
    int (*set_stream_string)(control_block* cb, const char* name, const char* text);
    int (*get_stream_string)(control_block* cb, const char* name, char* buffer, size_t buffer_size);
    int (*delete_stream_property)(control_block* cb, const char* name);
    int (*set_global_int)(control_block* cb, const char* name, int32_t value);
    int (*get_global_int)(control_block* cb, const char* name, int32_t* value);
    int (*set_global_string)(control_block* cb, const char* name, const char* text);
    int (*get_global_string)(control_block* cb, const char* name, char* buffer, size_t buffer_size);
    int (*delete_global_property)(control_block* cb, const char* name);
    int (*add_watcher)(control_block* cb, const char* name, void* user, watcher_callback callback,
                       watcher** handle);
    int (*remove_watcher)(control_block* cb, watcher* handle);
    int (*read_input_some)(control_block* cb, void* buffer, int count);
    int (*unread_input)(control_block* cb, const void* buffer, int count);
};

typedef void (*error_callback)(void* user, int module_id, int zero, const char* title, const char* detail);

struct engine_internals;

struct control_block {
    input_state* input;
    output_state* output;
    codec_state* codec;
    module_counts* counts;
    stream_info* stream;
    pcm_block* pcm;
    void* user_data;
    error_callback on_error;
    engine_methods methods;
    engine_internals* internals;
};

// Reports through the error callback when one is installed.
void report_error(control_block* cb, int module_id, const char* title, const char* detail);
// A copy of text from malloc, or none when memory runs out.
char* copy_text(const char* text);

// ---------------------------------------------------------------- control block
int control_block_create(control_block** cb);
int control_block_destroy(control_block* cb);

int register_input_module(control_block* cb, const module_ops* ops);
int register_output_module(control_block* cb, const module_ops* ops);
int register_codec_module(control_block* cb, const module_ops* ops);
const module_node* find_input_module(control_block* cb, int id, const char* name);
const module_node* find_output_module(control_block* cb, int id, const char* name);
const module_node* find_codec_module(control_block* cb, int id, const char* mime_type, const char* name);
int query_input_module(control_block* cb, int id, module_info* info, int flags);
int query_output_module(control_block* cb, int id, module_info* info, int flags);
int query_codec_module(control_block* cb, int id, module_info* info, int flags);

// ---------------------------------------------------------------- streams
int set_input(control_block* cb, const char* name, int id);
int release_input(control_block* cb);
int open_input(control_block* cb);
int close_input(control_block* cb);
int read_input(control_block* cb, void* buffer, int count);
int read_input_some(control_block* cb, void* buffer, int count);
// Puts count bytes (at most those read so far) back in front of the input:
// the position goes back by count. 0, or -102 / -103 / -100.
int unread_input(control_block* cb, const void* buffer, int count);
int seek_input(control_block* cb, uint32_t position);
int seek_fraction(control_block* cb, float fraction);
int seek_seconds(control_block* cb, double seconds);
int seek_time(control_block* cb, const elapsed_time* time);
void split_time(double seconds, elapsed_time* time);
double join_time(const elapsed_time* time);
int input_control(control_block* cb, int command, int argument, void* data);
int codec_flush(control_block* cb);

int set_output(control_block* cb, const char* name, int id);
int release_output(control_block* cb);
int open_output(control_block* cb);
int close_output(control_block* cb);
int write_output(control_block* cb, const void* buffer, int count, int bytes_per_sample, int channels,
                 int sample_rate);
int notify_output(control_block* cb, const pcm_format* format, int flags);
int query_output_properties(control_block* cb, output_properties* record, int argument);
int output_control(control_block* cb, int command, int argument, void* data);

// One decode: 0, -514 at the end of the input, -700 for an abandoned frame,
// -503 when the output failed to take the samples, or another code.
int decode_step(control_block* cb);
[[noreturn]] void engine_abort(control_block* cb);

// ---------------------------------------------------------------- stream properties
int set_stream_int(control_block* cb, const char* name, int32_t value);
int get_stream_int(control_block* cb, const char* name, int32_t* value);
int set_stream_string(control_block* cb, const char* name, const char* text);
int get_stream_string(control_block* cb, const char* name, char* buffer, size_t buffer_size);
int delete_stream_property(control_block* cb, const char* name);
int set_global_int(control_block* cb, const char* name, int32_t value);
int get_global_int(control_block* cb, const char* name, int32_t* value);
int set_global_string(control_block* cb, const char* name, const char* text);
int get_global_string(control_block* cb, const char* name, char* buffer, size_t buffer_size);
int delete_global_property(control_block* cb, const char* name);
int add_watcher(control_block* cb, const char* name, void* user, watcher_callback callback, watcher** handle);
int remove_watcher(control_block* cb, watcher* handle);

// ---------------------------------------------------------------- stage chains
struct stage_node;

struct input_stage_ops {
    uint32_t version;
    const char* (*name)(void* instance);
    int (*new_instance)(void** instance, int id, control_block* cb);
    void (*delete_instance)(void* instance);
    int (*open)(stage_node* self);
    int (*close)(stage_node* self);
    int (*read)(stage_node* self, void* buffer, int count);
    int (*seek)(stage_node* self, uint32_t position);
    int (*seekable)(stage_node* self);
    uint32_t (*size)(stage_node* self);
    int (*control)(stage_node* self, int command, int argument, void* data);
};

struct output_stage_ops {
    uint32_t version;
    const char* (*name)(void* instance);
    int (*new_instance)(void** instance, int id, control_block* cb);
    void (*delete_instance)(void* instance);
    int (*open)(stage_node* self);
    int (*close)(stage_node* self);
    int (*write)(stage_node* self, const void* buffer, int count, int bytes_per_sample, int channels,
                 int sample_rate);
    void* (*get_buffer)(stage_node* self, int max_decode_size);
    int (*notice)(stage_node* self, const pcm_format* format, int flags);
    int (*properties)(stage_node* self, output_properties* record, int argument);
    int (*extra_value)(stage_node* self, int32_t* value);
    uint32_t (*capabilities)(stage_node* self);
    int (*control)(stage_node* self, int command, int argument, void* data);
};

struct stage_node {
    int id;
    void* instance;            // the stage's own; the control block for the default stage
    union {
        input_stage_ops input;
        output_stage_ops output;
    } ops;
    stage_node* next;
    stage_node* previous;
};

int add_input_stage(control_block* cb, const input_stage_ops* ops, int position);
int add_output_stage(control_block* cb, const output_stage_ops* ops, int position);
int remove_input_stage(control_block* cb, const char* name, int selector);
int remove_output_stage(control_block* cb, const char* name, int selector);
int for_each_input_stage(control_block* cb, void* context, void (*function)(void* context, stage_node* stage));
int for_each_output_stage(control_block* cb, void* context, void (*function)(void* context, stage_node* stage));

// ---------------------------------------------------------------- codec settings
int set_channel_mode(control_block* cb, int mode);
int set_downsampling(control_block* cb, int value);
int get_channel_mode(control_block* cb);
int get_downsampling(control_block* cb);
int set_equalizer(control_block* cb, const int8_t* table);
int get_equalizer(control_block* cb, int8_t* table);

// ---------------------------------------------------------------- module table fillers
void file_input_module(module_ops* ops);
void file_output_module(module_ops* ops);
void wave_codec_module(module_ops* ops);
void mpeg_codec_module(module_ops* ops);   // converter/modules/mpeg_codec.*
