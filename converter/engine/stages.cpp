// Stage chains between the engine and its input and output modules, and the
// codec settings.
#include <cstdlib>
#include <cstring>

#include "engine.h"
#include "engine_internal.h"

namespace {

// Builds the two chains of stages that stand between the engine and its current input and output
// modules, and keeps the codec settings. A call given to a user stage is handled there or handed
// to the next stage, until the default stage at the end calls the module. Empty call slots of a
// user stage are filled with pass-through functions when it is added. New stages are linked in
// front of another one and the default stage cannot be removed, so it stays last. The settings
// functions store a value and pass it to the codec if there is one.
control_block* owner(stage_node* self)
{
    return static_cast<control_block*>(self->instance);
}

// Looked up anew at each call, so another input module set in the control block takes effect
// without a change to the chain. An input module must be set before the default stage is called.
const input_module_slots& input_module(stage_node* self)
{
    return owner(self)->input->ops->input;
}

void* input_instance(stage_node* self)
{
    return owner(self)->input->instance;
}

const output_module_slots& output_module(stage_node* self)
{
    return owner(self)->output->ops->output;
}

void* output_instance(stage_node* self)
{
    return owner(self)->output->instance;
}

// ---- default input stage: the current input module
const char* default_input_name(void*) { return "default input stage"; }
// open, close and read are called without a test, so an input module must supply them. The other
// slots may be null and have a fallback.
int default_input_open(stage_node* s) { return input_module(s).open(input_instance(s)); }
int default_input_close(stage_node* s) { return input_module(s).close(input_instance(s)); }
int default_input_read(stage_node* s, void* buffer, int count)
{
    return input_module(s).read(input_instance(s), buffer, count);
}
int default_input_seek(stage_node* s, uint32_t position)
{
    return input_module(s).seek ? input_module(s).seek(input_instance(s), position) : -1;
}
int default_input_seekable(stage_node* s)
{
    return input_module(s).seekable ? input_module(s).seekable(input_instance(s)) : 0;
}
uint32_t default_input_size(stage_node* s)
{
    return input_module(s).size ? input_module(s).size(input_instance(s)) : 0;
}
int default_input_control(stage_node* s, int command, int argument, void* data)
{
    return input_module(s).control ? input_module(s).control(input_instance(s), command, argument, data) : -1;
}

// ---- default output stage: the current output module
const char* default_output_name(void*) { return "default output stage"; }
// As on the input side, open, close and write must be present in the module's table; the rest may
// be null.
int default_output_open(stage_node* s) { return output_module(s).open(output_instance(s)); }
int default_output_close(stage_node* s) { return output_module(s).close(output_instance(s)); }
int default_output_write(stage_node* s, const void* buffer, int count, int bytes_per_sample, int channels,
                         int sample_rate)
{
    return output_module(s).write(output_instance(s), buffer, count, bytes_per_sample, channels, sample_rate);
}
void* default_output_get_buffer(stage_node* s, int max_decode_size)
{
    return output_module(s).get_buffer ? output_module(s).get_buffer(output_instance(s), max_decode_size) : nullptr;
}
int default_output_notice(stage_node* s, const pcm_format* format, int flags)
{
    // A missing notice slot gives 0, where a missing control or extra_value slot gives -1, so a
    // module that ignores notices causes no error.
    return output_module(s).notice ? output_module(s).notice(output_instance(s), format, flags) : 0;
}
int default_output_properties(stage_node* s, output_properties* record, int argument)
{
    if (output_module(s).properties) return output_module(s).properties(output_instance(s), record, argument);
    // Used when the module has no properties slot. Only values 0 to 4 are written; anything else
    // in the record stays as the caller had it.
    record->values[0] = 2;
    record->values[1] = 100;
    record->values[2] = 100;
    record->values[3] = 50;
    record->values[4] = 1;
    return 0;
}
int default_output_extra_value(stage_node* s, int32_t* value)
{
    return output_module(s).extra_value ? output_module(s).extra_value(output_instance(s), value) : -1;
}
uint32_t default_output_capabilities(stage_node* s)
{
    return output_module(s).capabilities ? output_module(s).capabilities(output_instance(s))
                                         : OUTPUT_DEFAULT_CAPABILITIES;
}
int default_output_control(stage_node* s, int command, int argument, void* data)
{
    return output_module(s).control ? output_module(s).control(output_instance(s), command, argument, data) : -1;
}

// ---- pass-through slots of user stages: the same slot of the next stage
int pass_input_open(stage_node* s) { return s->next->ops.input.open(s->next); }
// next is not null in these functions: only user stages get them, and those always stand in front
// of the default stage. s->next is passed on as the stage argument because each stage finds its
// instance through it.
int pass_input_close(stage_node* s) { return s->next->ops.input.close(s->next); }
int pass_input_read(stage_node* s, void* buffer, int count) { return s->next->ops.input.read(s->next, buffer, count); }
int pass_input_seek(stage_node* s, uint32_t position) { return s->next->ops.input.seek(s->next, position); }
int pass_input_seekable(stage_node* s) { return s->next->ops.input.seekable(s->next); }
uint32_t pass_input_size(stage_node* s) { return s->next->ops.input.size(s->next); }
int pass_input_control(stage_node* s, int command, int argument, void* data)
{
    return s->next->ops.input.control(s->next, command, argument, data);
}

int pass_output_open(stage_node* s) { return s->next->ops.output.open(s->next); }
int pass_output_close(stage_node* s) { return s->next->ops.output.close(s->next); }
int pass_output_write(stage_node* s, const void* buffer, int count, int bytes_per_sample, int channels,
                      int sample_rate)
{
    return s->next->ops.output.write(s->next, buffer, count, bytes_per_sample, channels, sample_rate);
}
void* pass_output_get_buffer(stage_node* s, int max_decode_size)
{
    return s->next->ops.output.get_buffer(s->next, max_decode_size);
}
int pass_output_notice(stage_node* s, const pcm_format* format, int flags)
{
    return s->next->ops.output.notice(s->next, format, flags);
}
int pass_output_properties(stage_node* s, output_properties* record, int argument)
{
    return s->next->ops.output.properties(s->next, record, argument);
}
int pass_output_extra_value(stage_node* s, int32_t* value) { return s->next->ops.output.extra_value(s->next, value); }
uint32_t pass_output_capabilities(stage_node* s) { return s->next->ops.output.capabilities(s->next); }
int pass_output_control(stage_node* s, int command, int argument, void* data)
{
    return s->next->ops.output.control(s->next, command, argument, data);
}

// Works on the node's own copy of the table. name, new_instance and delete_instance get no
// pass-through: add_stage insists on a name, and the other two are tested before use.
void fill_input_passes(input_stage_ops* o)
{
    if (!o->open) o->open = pass_input_open;
    if (!o->close) o->close = pass_input_close;
    if (!o->read) o->read = pass_input_read;
    if (!o->seek) o->seek = pass_input_seek;
    if (!o->seekable) o->seekable = pass_input_seekable;
    if (!o->size) o->size = pass_input_size;
    if (!o->control) o->control = pass_input_control;
}

// A call slot added to output_stage_ops needs a line here as well, or a stage that leaves it empty
// would break the chain with a null call.
void fill_output_passes(output_stage_ops* o)
{
    if (!o->open) o->open = pass_output_open;
    if (!o->close) o->close = pass_output_close;
    if (!o->write) o->write = pass_output_write;
    if (!o->get_buffer) o->get_buffer = pass_output_get_buffer;
    if (!o->notice) o->notice = pass_output_notice;
    if (!o->properties) o->properties = pass_output_properties;
    if (!o->extra_value) o->extra_value = pass_output_extra_value;
    if (!o->capabilities) o->capabilities = pass_output_capabilities;
    if (!o->control) o->control = pass_output_control;
}

// The default stage has id 0, so counting starts at 1. Ids of removed stages are given out again:
// with 1, 2 and 4 in the chain, the next stage gets 3.
int smallest_free_id(stage_node* first)
{
    for (int id = 1;; id++) {
        bool used = false;
        for (stage_node* s = first; s; s = s->next)
            if (s->id == id) used = true;
        if (!used) return id;
    }
}

// Links node before target; the chain's first stage may change.
void insert_before(stage_node** first, stage_node* node, stage_node* target)
{
    // target's old previous stage is still needed here and in the next steps, so target->previous
    // is overwritten last.
    node->next = target;
    node->previous = target->previous;
    if (target->previous) target->previous->next = node;
    else *first = node;
    target->previous = node;
}

// Gives the stage that the new one goes in front of. -1 means the current first stage; 0 and 1
// both look for id 0, which puts the new stage last among the user stages; a larger number is a
// stage id. An id not in the chain ends at the default stage too. With stages 3, 2, 0 and position
// 2, the new stage gets id 1 and the order becomes 3, 1, 2, 0.
stage_node* insertion_point(stage_node* first, int position)
{
    if (position == -1) return first;
    int target = position > 1 ? position : 0;
    stage_node* s = first;
    while (s->next && s->id != target) s = s->next;
    return s;
}

typedef void (*stage_delete)(void* instance);

// Selector -2 goes by name, -1 takes the first stage, 0 the last user stage, and a positive number
// the stage with that id; anything below -2 counts as id 1. Gives -1 when nothing was removed,
// otherwise the id of the stage that is now first, which is 0 once only the default stage is left.
int remove_stage(stage_node** first, const char* name, int selector, bool input)
{
    stage_node* victim = nullptr;
    if (selector == -2) {
        if (!name || !*name) return -1;
        // Stops before the default stage, so its name never matches. Of several stages with the
        // same name, the one nearest the head is taken.
        for (stage_node* s = *first; s && s->next; s = s->next) {
            const char* stage_name = input ? s->ops.input.name(s->instance) : s->ops.output.name(s->instance);
            if (stage_name && std::strcmp(stage_name, name) == 0) {
                victim = s;
                break;
            }
        }
    } else if (selector == -1) {
        victim = *first;
    } else if (selector == 0) {
        stage_node* s = *first;
        while (s->next) s = s->next;   // the default stage
        // Null when the chain has no user stage; the test below catches that.
        victim = s->previous;
    } else {
        int id = selector < 0 ? 1 : selector;
        for (stage_node* s = *first; s; s = s->next)
            if (s->id == id) victim = s;
    }
    // Only the default stage has no next. It is a member of engine_internals and not a block of
    // its own, so it must never reach the free below.
    if (!victim || !victim->next) return -1;   // none, or the default stage
    if (victim->previous) victim->previous->next = victim->next;
    else *first = victim->next;
    victim->next->previous = victim->previous;
    stage_delete del = input ? victim->ops.input.delete_instance : victim->ops.output.delete_instance;
    // The stage is already out of the chain here, so a delete function that walks the chain no
    // longer meets it.
    if (del) del(victim->instance);
    std::free(victim);
    return (*first)->id;
}

}  // namespace

// Wipes the node with its links, so it has to run before stages are added in front of it. The
// instance is the control block itself, which owner casts back.
void init_default_input_stage(stage_node* node, control_block* cb)
{
    std::memset(node, 0, sizeof(*node));
    node->id = 0;
    node->instance = cb;
    input_stage_ops& o = node->ops.input;
    o.version = MODULE_INTERFACE_VERSION;
    o.name = default_input_name;
    o.open = default_input_open;
    o.close = default_input_close;
    o.read = default_input_read;
    o.seek = default_input_seek;
    o.seekable = default_input_seekable;
    o.size = default_input_size;
    o.control = default_input_control;
}

// new_instance and delete_instance stay null: the instance is the control block, which the stage
// does not own.
void init_default_output_stage(stage_node* node, control_block* cb)
{
    std::memset(node, 0, sizeof(*node));
    node->id = 0;
    node->instance = cb;
    output_stage_ops& o = node->ops.output;
    o.version = MODULE_INTERFACE_VERSION;
    o.name = default_output_name;
    o.open = default_output_open;
    o.close = default_output_close;
    o.write = default_output_write;
    o.get_buffer = default_output_get_buffer;
    o.notice = default_output_notice;
    o.properties = default_output_properties;
    o.extra_value = default_output_extra_value;
    o.capabilities = default_output_capabilities;
    o.control = default_output_control;
}

// Deletes and frees every stage in front of the default stage. Input and
// output stage tables keep delete in the same place.
void free_user_stages(stage_node* first)
{
    stage_node* s = first;
    while (s && s->next) {
        // Read before s is freed.
        stage_node* next = s->next;
        if (s->ops.input.delete_instance) s->ops.input.delete_instance(s->instance);
        std::free(s);
        s = next;
    }
    // The default stage is now the head, but first was passed by value: the caller must point its
    // chain at this stage before using it again.
    if (s) s->previous = nullptr;
}

// Shared body of add_input_stage and add_output_stage: store copies the
// table into the new node and fills its pass-through slots.
template <class Ops, class Store>
static int add_stage(control_block* cb, const Ops* ops, int position, stage_node** first, Store store)
{
    if (!ops || !ops->name || position < -1) return ERR_INVALID_PARAMS;
    if (!version_accepted(ops->version)) return ERR_VERSION;
    stage_node* node = static_cast<stage_node*>(std::calloc(1, sizeof(stage_node)));
    if (!node) return ERR_NO_MEMORY;
    // Stores a copy, so the caller need not keep its table after the call.
    store(node);
    node->id = smallest_free_id(*first);
    stage_node* target = insertion_point(*first, position);
    // Made before the node is linked, so on failure only the node has to be freed and the chain is
    // unchanged; the stage's own error code is returned. Without new_instance the instance stays
    // null.
    if (ops->new_instance) {
        int r = ops->new_instance(&node->instance, node->id, cb);
        if (r != 0) {
            std::free(node);
            return r;
        }
    }
    insert_before(first, node, target);
    // The remove functions take this id as their selector.
    return node->id;
}

int add_input_stage(control_block* cb, const input_stage_ops* ops, int position)
{
    // Tested here because the address of the chain's head is taken through cb before add_stage
    // runs.
    if (!cb) return ERR_INVALID_PARAMS;
    return add_stage(cb, ops, position, &cb->internals->input_chain, [ops](stage_node* node) {
        node->ops.input = *ops;
        fill_input_passes(&node->ops.input);
    });
}

int add_output_stage(control_block* cb, const output_stage_ops* ops, int position)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return add_stage(cb, ops, position, &cb->internals->output_chain, [ops](stage_node* node) {
        node->ops.output = *ops;
        fill_output_passes(&node->ops.output);
    });
}

int remove_input_stage(control_block* cb, const char* name, int selector)
{
    if (!cb) return -1;
    return remove_stage(&cb->internals->input_chain, name, selector, true);
}

int remove_output_stage(control_block* cb, const char* name, int selector)
{
    if (!cb) return -1;
    return remove_stage(&cb->internals->output_chain, name, selector, false);
}

int for_each_input_stage(control_block* cb, void* context, void (*function)(void* context, stage_node* stage))
{
    if (!cb || !function) return ERR_INVALID_PARAMS;
    // Leaves out the default stage. next is read after the call, so function must not remove the
    // stage it is given.
    for (stage_node* s = cb->internals->input_chain; s && s->next; s = s->next) function(context, s);
    return 0;
}

int for_each_output_stage(control_block* cb, void* context, void (*function)(void* context, stage_node* stage))
{
    if (!cb || !function) return ERR_INVALID_PARAMS;
    for (stage_node* s = cb->internals->output_chain; s && s->next; s = s->next) function(context, s);
    return 0;
}

// ---------------------------------------------------------------- codec settings
static int pass_settings(control_block* cb, int mask)
{
    codec_state* codec = cb->codec;
    // Without a codec instance or a set_params slot the value just stays in the settings and the
    // result is 0; otherwise the codec's own result is returned. cb->codec itself must not be
    // null.
    if (codec->instance && codec->ops && codec->ops->codec.set_params)
        return codec->ops->codec.set_params(codec->instance, &cb->internals->settings, mask);
    return 0;
}

// Lets the codec write its current value into the stored settings. Its result is ignored, so if it
// writes nothing the getters return the value stored last.
static void fetch_settings(control_block* cb, int mask)
{
    codec_state* codec = cb->codec;
    if (codec->instance && codec->ops && codec->ops->codec.get_params)
        codec->ops->codec.get_params(codec->instance, &cb->internals->settings, mask);
}

int set_channel_mode(control_block* cb, int mode)
{
    if (!cb) return ERR_INVALID_PARAMS;
    // Stored before the codec is asked, so the new mode is kept even when the codec returns an
    // error.
    cb->internals->settings.channel_mode = mode;
    return pass_settings(cb, SETTING_CHANNEL_MODE);
}

int set_downsampling(control_block* cb, int value)
{
    if (!cb) return ERR_INVALID_PARAMS;
    cb->internals->settings.downsampling = value;
    return pass_settings(cb, SETTING_DOWNSAMPLING);
}

int get_channel_mode(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    fetch_settings(cb, SETTING_CHANNEL_MODE);
    return cb->internals->settings.channel_mode;
}

int get_downsampling(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    fetch_settings(cb, SETTING_DOWNSAMPLING);
    return cb->internals->settings.downsampling;
}

// The settings own a 64-byte copy, allocated for the first table and reused for later ones; a null
// table frees it.
int set_equalizer(control_block* cb, const int8_t* table)
{
    if (!cb) return ERR_INVALID_PARAMS;
    codec_settings& s = cb->internals->settings;
    if (table) {
        if (!s.equalizer) {
            s.equalizer = static_cast<int8_t*>(std::malloc(64));
            if (!s.equalizer) return ERR_NO_MEMORY;
        }
        std::memcpy(s.equalizer, table, 64);
    } else {
        std::free(s.equalizer);
        s.equalizer = nullptr;
    }
    // Also reached after the table was dropped, so that the codec is told of the removal too.
    return pass_settings(cb, SETTING_EQUALIZER);
}

// Answers from the stored copy without asking the codec, unlike the two getters above. table needs
// room for 64 bytes and is filled with zeros when no equalizer is set.
int get_equalizer(control_block* cb, int8_t* table)
{
    if (!cb || !table) return ERR_INVALID_PARAMS;
    const codec_settings& s = cb->internals->settings;
    if (s.equalizer) std::memcpy(table, s.equalizer, 64);
    else std::memset(table, 0, 64);
    return 0;
}
