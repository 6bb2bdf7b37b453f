// Control block, module registries, error codes.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "engine.h"
#include "engine_internal.h"

// ---------------------------------------------------------------- error texts
static const char* const general_errors[] = {
    "out of memory", "out of resources", "invalid parameters", "internal error",
    "timeout", "operation not supported", "version mismatch",
};
// The order of the entries is the numbering: entry i is the text for code -(200 + i), so new texts
// go at the end.
static const char* const network_errors[] = {
    "connect timed out", "connect failed", "connection refused", "accept failed", "listen failed",
    "socket failed", "socket closed", "bind failed", "host unknown", "invalid http reply",
    "http error reply", "http error", "invalid ftp reply", "ftp error reply", "ftp error",
};
static const char* const pipe_errors[] = {
    "pipe failed", "fork failed", "select failed", "pipe closed", "pipe read failed",
    "pipe write failed", "invalid message", "circular queue full", "post failed",
};
static const char* const url_errors[] = {"unsupported url scheme", "invalid url syntax"};
// Must stay in step with the -5xx values of engine_error: index 7 is ERR_NO_MODULE (-507) and
// index 14 is ERR_END_OF_INPUT (-514).
static const char* const io_errors[] = {
    "open failed", "close failed", "read failed", "write failed", "permission denied",
    "no such device", "ioctl failed", "plugin module not found", "unsupported input type",
    "unsupported output type", "unsupported format", "device busy", "no such device",
    "no such file", "end of input stream", "output is the input file", "is a directory",
    "no such file or directory", "not a directory",
};
static const char* const codec_errors[] = {"no codec found for this stream"};
static const char* const frame_errors[] = {"invalid frame"};
static const char* const library_errors[] = {"library not found", "symbol not found"};
static const char* const property_errors[] = {
    "no such property or environment variable", "invalid property or environment variable type",
};
static const char* const interface_errors[] = {"no such interface"};

// One block of a hundred codes. The count is kept beside the pointer because the tables differ in
// length and error_name must not read past a short one.
struct error_family {
    const char* const* messages;
    int count;
};

// Works only on a real array; given a pointer, sizeof would yield a wrong count.
#define FAMILY(table) {table, static_cast<int>(sizeof(table) / sizeof(table[0]))}
// The position of a row is the hundreds part of its codes, so the io texts must stay in row 5 to
// serve -500 and on. Inserting a row in the middle would shift the later families.
static const error_family error_families[] = {
    {nullptr, 0},   // -1 to -99
    FAMILY(general_errors), FAMILY(network_errors), FAMILY(pipe_errors), FAMILY(url_errors),
    FAMILY(io_errors), FAMILY(codec_errors), FAMILY(frame_errors), FAMILY(library_errors),
    FAMILY(property_errors), FAMILY(interface_errors),
};
#undef FAMILY

// Splits the code into a table row and an index. For -514, n is 514, family 5 and index 14, which
// gives "end of input stream". The result is static text that the caller must not free.
const char* error_name(int code)
{
    if (code >= 0) return "";
    long n = -static_cast<long>(code);
    long family = n / 100;
    long index = n % 100;
    const long families = sizeof(error_families) / sizeof(error_families[0]);
    // Family 0 is refused here, so -1 gives "unknown error" and the null row is not read.
    if (family < 1 || family >= families) return "unknown error";
    // A known family with no text at this index gives an empty string: -250 has index 50, but the
    // network table has 15 entries.
    if (index >= error_families[family].count) return "";
    return error_families[family].messages[index];
}

// Does nothing without a control block or a callback, so callers need not test for either.
void report_error(control_block* cb, int module_id, const char* title, const char* detail)
{
    if (cb && cb->on_error) cb->on_error(cb->user_data, module_id, 0, title, detail);
}

// Reports under module id -1 and returns the code, which lets a caller report and fail in a single
// return statement, as add_module does.
int internal_error(control_block* cb, const char* detail)
{
    report_error(cb, -1, "internal error", detail);
    return ERR_INTERNAL;
}

// The text must not be null, since its length is taken at once. The caller owns the copy and
// releases it with free.
char* copy_text(const char* text)
{
    // The extra byte is for the terminating zero, which memcpy copies along with the text.
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

void module_ops_clear(module_ops* ops)
{
    // Clears the whole union, so the slots are empty whichever kind of module is filled in next.
    std::memset(ops, 0, sizeof(*ops));
}

// ---------------------------------------------------------------- registration
bool version_accepted(uint32_t version)
{
    // Only bits 8 to 23 count. 0x00040300 and 0x00040307 both reduce to 0x0403 and pass, while
    // 0x00040400 gives 0x0404 and fails.
    return ((version >> 8) & 0xffff) == ((MODULE_INTERFACE_VERSION >> 8) & 0xffff);
}

// A required slot of a module table and the detail reported when it is empty.
struct required_slot {
    bool present;
    const char* detail;
};

const char* const NULL_NEW = "null 'new' method in module";

// Checks the version and the required slots in order, then puts a copy of
// the table at the head of the registry: the new id or a code.
static int add_module(control_block* cb, const module_ops* ops, std::initializer_list<required_slot> slots,
                      module_node** registry, int* count)
{
    // A version mismatch is returned without calling the error callback, unlike an empty slot,
    // which is reported with its detail.
    if (!version_accepted(ops->version)) return ERR_VERSION;
    // The first empty slot ends the registration. Nothing has been allocated or linked yet, so the
    // registry and the count stay as they were.
    for (const required_slot& slot : slots)
        if (!slot.present) return internal_error(cb, slot.detail);
    module_node* node = static_cast<module_node*>(std::calloc(1, sizeof(module_node)));
    if (!node) return ERR_NO_MEMORY;
    // New nodes go in at the head, so the head holds the highest id. Adding one gives 0, 1, 2 and
    // so on, separately for each registry.
    node->id = *registry ? (*registry)->id + 1 : 0;
    node->reserved = 0;
    // The table is copied by value, so the caller may reuse or discard its own after registering.
    node->ops = *ops;
    // Newest first: a lookup by probe asks the module registered last before the older ones.
    node->next = *registry;
    *registry = node;
    (*count)++;
    // Ids start at 0 and error codes are negative, so the sign tells the two apart.
    return node->id;
}

// Inputs and outputs need new and delete, open, close, and the slot that
// moves their data (read or write).
template <class Slots>
static int add_stream_module(control_block* cb, const module_ops* ops, const Slots& s, required_slot data,
                             module_node** registry, int* count)
{
    // A template because the input and output slots are separate types that merely share these
    // member names. The data slot comes last, so its absence is reported only when the other slots
    // are filled.
    return add_module(cb, ops,
                      {{s.new_instance && s.delete_instance, NULL_NEW},
                       {s.open != nullptr, "null 'open' method in module"},
                       {s.close != nullptr, "null 'close' method in module"},
                       data},
                      registry, count);
}

// Returns the new id or a negative code. The probe and query slots may stay empty: a module
// without a probe is found by id only, and default_query answers for a missing query.
int register_input_module(control_block* cb, const module_ops* ops)
{
    if (!cb || !ops) return ERR_INVALID_PARAMS;
    return add_stream_module(cb, ops, ops->input, {ops->input.read != nullptr, "null 'read' method in module"},
                             &cb->internals->inputs, &cb->counts->inputs);
}

int register_output_module(control_block* cb, const module_ops* ops)
{
    if (!cb || !ops) return ERR_INVALID_PARAMS;
    return add_stream_module(cb, ops, ops->output, {ops->output.write != nullptr, "null 'write' method in module"},
                             &cb->internals->outputs, &cb->counts->outputs);
}

// Codecs must bring their own query and probe, as there is no default answer for them. Open and
// close do not exist in their table.
int register_codec_module(control_block* cb, const module_ops* ops)
{
    if (!cb || !ops) return ERR_INVALID_PARAMS;
    const codec_module_slots& s = ops->codec;
    return add_module(cb, ops,
                      {{s.query != nullptr, "null 'query' method"},
                       {s.probe != nullptr, "null 'probe' method in module"},
                       {s.new_instance && s.delete_instance, NULL_NEW},
                       {s.decode != nullptr, "null 'decode' method in module"}},
                      &cb->internals->codecs, &cb->counts->codecs);
}

// ---------------------------------------------------------------- lookup
static const module_node* find_by_id(const module_node* node, int id)
{
    // An empty registry or an unknown id ends the loop and gives null.
    for (; node; node = node->next)
        if (node->id == id) return node;
    return nullptr;
}

// Input and output lookup: by id, or the first module whose probe accepts the name.
static const module_node* find_stream_module(const module_node* node, int id, const char* name, bool input)
{
    // An id of -1 asks for a search by name. With another id the probes are not called, so a
    // module can be forced on a name it would refuse.
    if (id != -1) return find_by_id(node, id);
    for (; node; node = node->next) {
        // Both tables lie in the same union; the flag must match the registry passed in, or a slot
        // would be read through the wrong layout.
        int (*probe)(const char*) = input ? node->ops.input.probe : node->ops.output.probe;
        // A probe accepts by returning 0. It is given an empty string in place of a null name.
        if (probe && probe(name ? name : "") == 0) return node;
    }
    return nullptr;
}

const module_node* find_input_module(control_block* cb, int id, const char* name)
{
    return cb ? find_stream_module(cb->internals->inputs, id, name, true) : nullptr;
}

const module_node* find_output_module(control_block* cb, int id, const char* name)
{
    return cb ? find_stream_module(cb->internals->outputs, id, name, false) : nullptr;
}

// Same rules as for the streams, except that the probe judges by MIME type as well as by name.
const module_node* find_codec_module(control_block* cb, int id, const char* mime_type, const char* name)
{
    if (!cb) return nullptr;
    if (id != -1) return find_by_id(cb->internals->codecs, id);
    // Stands in for a missing type, so probes get a string they can compare.
    const char* mime = mime_type ? mime_type : "audio/unknown";
    for (const module_node* node = cb->internals->codecs; node; node = node->next)
        if (node->ops.codec.probe && node->ops.codec.probe(mime, name ? name : "") == 0) return node;
    return nullptr;
}

// Answer for inputs and outputs that have no query.
static int default_query(module_info* info, int flags)
{
    if (!info) return ERR_INVALID_PARAMS;
    if (flags & QUERY_NAME) {
        std::strcpy(info->name, "unknown module name");
        info->description[0] = '\0';
    }
    // The count is returned in the index field: a module without a query is taken to have one
    // device.
    if (flags & QUERY_DEVICE_COUNT) info->index = 1;
    // Here index is an input, the number of the device asked about, and only device 0 exists. The
    // branch is skipped when the module name is also wanted, because both answers would go into
    // the name field.
    if ((flags & QUERY_DEVICE) && !(flags & QUERY_NAME)) {
        if (info->index > 0) return ERR_INVALID_PARAMS;
        std::strcpy(info->name, "unknown device name");
        info->kind = 1;
        info->description[0] = '\0';
    }
    // Flags not handled above, such as QUERY_DECODE_SIZE, leave the record untouched and still
    // return 0.
    return 0;
}

// An unknown id gives ERR_NO_MODULE; otherwise the result is that of the module's query or of
// default_query.
static int query_stream_module(const module_node* registry, int id, module_info* info, int flags, bool input)
{
    const module_node* node = find_by_id(registry, id);
    if (!node) return ERR_NO_MODULE;
    int (*query)(module_info*, int) = input ? node->ops.input.query : node->ops.output.query;
    return query ? query(info, flags) : default_query(info, flags);
}

int query_input_module(control_block* cb, int id, module_info* info, int flags)
{
    // A null control block becomes an empty registry, so the answer is ERR_NO_MODULE and not
    // ERR_INVALID_PARAMS.
    return query_stream_module(cb ? cb->internals->inputs : nullptr, id, info, flags, true);
}

int query_output_module(control_block* cb, int id, module_info* info, int flags)
{
    return query_stream_module(cb ? cb->internals->outputs : nullptr, id, info, flags, false);
}

int query_codec_module(control_block* cb, int id, module_info* info, int flags)
{
    const module_node* node = find_by_id(cb ? cb->internals->codecs : nullptr, id);
    if (!node) return ERR_NO_MODULE;
    if (!node->ops.codec.query) return ERR_UNKNOWN;
    return node->ops.codec.query(info, flags);
}

// ---------------------------------------------------------------- create / destroy
static void free_registry(module_node* node)
{
    while (node) {
        // The link is read before the node is freed. The table lies inside the node, so one free
        // releases both.
        module_node* next = node->next;
        std::free(node);
        node = next;
    }
}

// Modules call the engine through these pointers. The block comes from calloc, so a method added
// to engine_methods but not set here would stay null.
static void fill_methods(engine_methods* m)
{
    m->read_input = read_input;
    m->seek_input = seek_input;
    m->codec_flush = codec_flush;
    m->set_stream_int = set_stream_int;
    m->get_stream_int = get_stream_int;
    m->set_stream_string = set_stream_string;
    m->get_stream_string = get_stream_string;
    m->delete_stream_property = delete_stream_property;
    m->set_global_int = set_global_int;
    m->get_global_int = get_global_int;
    m->set_global_string = set_global_string;
    m->get_global_string = get_global_string;
    m->delete_global_property = delete_global_property;
    m->add_watcher = add_watcher;
    m->remove_watcher = remove_watcher;
    m->read_input_some = read_input_some;
    m->unread_input = unread_input;
}

// Frees whatever a partly built control block holds, and what a destroyed
// one still holds.
static void free_parts(control_block* c)
{
    // Works on a half-built block because calloc left the parts not yet made as null, which free
    // accepts. Registries, added stages and module instances are not released here;
    // control_block_destroy does that first.
    if (c->internals) {
        property_list_destroy(c->internals->globals);
        std::free(c->internals->held);
        std::free(c->internals);
    }
    // The property list is reached through the stream record, so it must go before the record is
    // freed.
    if (c->stream) property_list_destroy(c->stream->record.properties);
    std::free(c->input);
    std::free(c->output);
    std::free(c->codec);
    std::free(c->counts);
    std::free(c->stream);
    std::free(c->pcm);
    std::free(c);
}

// Builds the block in steps, and each failure after the first allocation goes through free_parts.
// Success returns 0 with a block that has no modules registered yet.
int control_block_create(control_block** cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    control_block* c = static_cast<control_block*>(std::calloc(1, sizeof(control_block)));
    if (!c) return ERR_NO_MEMORY;
    c->input = static_cast<input_state*>(std::calloc(1, sizeof(input_state)));
    c->output = static_cast<output_state*>(std::calloc(1, sizeof(output_state)));
    c->codec = static_cast<codec_state*>(std::calloc(1, sizeof(codec_state)));
    c->counts = static_cast<module_counts*>(std::calloc(1, sizeof(module_counts)));
    c->stream = static_cast<stream_info*>(std::calloc(1, sizeof(stream_info)));
    c->pcm = static_cast<pcm_block*>(std::calloc(1, sizeof(pcm_block)));
    // One test covers all six allocations, since free_parts copes with any mix of them.
    if (!c->input || !c->output || !c->codec || !c->counts || !c->stream || !c->pcm) {
        free_parts(c);
        return ERR_NO_MEMORY;
    }
    // A string literal, which is why free_parts does not free it.
    c->input->mime_type = "unknown";
    c->output->capabilities = OUTPUT_DEFAULT_CAPABILITIES;
    c->pcm->channels = 0;
    c->pcm->bytes_per_sample = 0;
    c->pcm->sample_rate = 0;

    c->internals = static_cast<engine_internals*>(std::calloc(1, sizeof(engine_internals)));
    if (!c->internals) {
        free_parts(c);
        return ERR_NO_MEMORY;
    }
    int r = property_list_create(&c->internals->globals);
    // Tried only when the first list was made, so r keeps the first failure.
    if (r == 0) r = property_list_create(&c->stream->record.properties);
    if (r != 0) {
        free_parts(c);
        return r;
    }
    c->user_data = nullptr;
    c->on_error = nullptr;

    engine_internals* in = c->internals;
    // The default stages are members of the internals, not separate allocations, and are given the
    // control block to work on. They must not be freed on their own.
    init_default_input_stage(&in->input_default, c);
    in->input_chain = &in->input_default;
    init_default_output_stage(&in->output_default, c);
    in->output_chain = &in->output_default;

    in->settings.channel_mode = 0;
    in->settings.downsampling = 0;
    in->settings.equalizer = nullptr;
    // The caller's pointer is written only after this last step; after a failure it keeps its old
    // value.
    fill_methods(&c->methods);
    *cb = c;
    return 0;
}

// Takes down the input, then the output, then the codec, and frees the block itself last. The
// results of the release calls are ignored, so a non-null block gives 0.
int control_block_destroy(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    engine_internals* in = cb->internals;

    // Released before the input registry goes, because the nodes hold the module tables.
    release_input(cb);
    free_user_stages(in->input_chain);
    // The chain is pointed back at the built-in stage, so it does not refer to stages that were
    // just freed.
    in->input_chain = &in->input_default;
    free_registry(in->inputs);
    in->inputs = nullptr;

    release_output(cb);
    free_user_stages(in->output_chain);
    in->output_chain = &in->output_default;
    free_registry(in->outputs);
    in->outputs = nullptr;

    std::free(in->settings.equalizer);
    in->settings.equalizer = nullptr;

    // Called while the codec's registry node still exists, but after release_input and
    // release_output have run, so a codec's delete_instance must not count on its input or output.
    if (cb->codec->instance && cb->codec->ops) cb->codec->ops->codec.delete_instance(cb->codec->instance);
    cb->codec->instance = nullptr;
    free_registry(in->codecs);
    in->codecs = nullptr;

    free_parts(cb);   // the stream and global properties, the internals and the records
    return 0;
}

// ---------------------------------------------------------------- property methods
static void mark_properties_changed(control_block* cb)
{
    // Adds its bit and keeps the others, so a format or MIME change noted in the same decode is
    // not lost.
    cb->stream->record.change_flags |= STREAM_CHANGED_PROPERTIES;
}

// The change bit is set before the property call, so it is raised even when that call fails. Only
// the control block is checked here; the other arguments go on to the property list as they are.
int set_stream_int(control_block* cb, const char* name, int32_t value)
{
    if (!cb) return ERR_INVALID_PARAMS;
    mark_properties_changed(cb);
    return property_set_int(cb->stream->record.properties, name, value);
}

int get_stream_int(control_block* cb, const char* name, int32_t* value)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return property_get_int(cb->stream->record.properties, name, value);
}

int set_stream_string(control_block* cb, const char* name, const char* text)
{
    if (!cb) return ERR_INVALID_PARAMS;
    mark_properties_changed(cb);
    return property_set_string(cb->stream->record.properties, name, text);
}

int get_stream_string(control_block* cb, const char* name, char* buffer, size_t buffer_size)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return property_get_string(cb->stream->record.properties, name, buffer, buffer_size);
}

// Removing a property counts as a change, just like setting one.
int delete_stream_property(control_block* cb, const char* name)
{
    if (!cb) return ERR_INVALID_PARAMS;
    mark_properties_changed(cb);
    return property_delete(cb->stream->record.properties, name);
}

// Global properties live in the engine's internals, apart from the stream's list, and set no
// change bit; code that wants to follow them registers a watcher.
int set_global_int(control_block* cb, const char* name, int32_t value)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return property_set_int(cb->internals->globals, name, value);
}

int get_global_int(control_block* cb, const char* name, int32_t* value)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return property_get_int(cb->internals->globals, name, value);
}

int set_global_string(control_block* cb, const char* name, const char* text)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return property_set_string(cb->internals->globals, name, text);
}

int get_global_string(control_block* cb, const char* name, char* buffer, size_t buffer_size)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return property_get_string(cb->internals->globals, name, buffer, buffer_size);
}

int delete_global_property(control_block* cb, const char* name)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return property_delete(cb->internals->globals, name);
}

// Watchers attach to the global list only. Changes to stream properties are signalled through the
// change bit instead.
int add_watcher(control_block* cb, const char* name, void* user, watcher_callback callback, watcher** handle)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return watcher_add(cb->internals->globals, name, user, callback, handle);
}

int remove_watcher(control_block* cb, watcher* handle)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return watcher_remove(cb->internals->globals, handle);
}
