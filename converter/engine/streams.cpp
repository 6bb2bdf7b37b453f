// Input and output streams, codec choice, seeking and the decode step.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "engine.h"
#include "engine_internal.h"

namespace {

// Thrown by engine_abort, caught by the decode step of the same control block.
struct frame_abort {
    // The engine whose decode step is to be left. decode_once compares it with its own control
    // block and rethrows the exception when they differ.
    control_block* cb;
};

enum wanted_state { CLOSED = 0, OPEN = 1 };

// ---- what the input and the output side share: input_state and
// output_state both hold state, instance, ops and name
struct side_texts {
    // check_state tests ops, instance and state in this order, so a report names the first thing
    // that is wrong.
    const char* null_module;
    const char* null_instance;
    const char* not_open;
    const char* not_closed;
};
const side_texts INPUT_TEXTS = {"null input module", "null input instance", "input not open", "input not closed"};
const side_texts OUTPUT_TEXTS = {"null output module", "null output instance", "output not open", "output not closed"};

// The overloads of texts, slots and close_side pick the input or output variant by the pointer's
// type alone. The state pointer is not read, and this lets one template serve both sides.
const side_texts& texts(const input_state*) { return INPUT_TEXTS; }
const side_texts& texts(const output_state*) { return OUTPUT_TEXTS; }
const input_module_slots& slots(const input_state*, const module_ops* ops) { return ops->input; }
const output_module_slots& slots(const output_state*, const module_ops* ops) { return ops->output; }
int close_side(control_block* cb, const input_state*) { return close_input(cb); }
int close_side(control_block* cb, const output_state*) { return close_output(cb); }

template <class State>
int check_state(control_block* cb, const State* side, int wanted)
{
    // A missing module or instance is reported before the state is looked at, so a matching state
    // alone never passes. Callers take any result other than 0 as a refusal and return their own
    // code.
    if (!side->ops) return internal_error(cb, texts(side).null_module);
    if (!side->instance) return internal_error(cb, texts(side).null_instance);
    if (side->state == wanted) return 0;
    return internal_error(cb, wanted == OPEN ? texts(side).not_open : texts(side).not_closed);
}

// Forgets the name; closes the module when it is open and deletes its instance.
template <class State>
int release_side(control_block* cb, State* side)
{
    // The name goes first and whatever the module's condition, so release_side also clears the
    // name of a side that has no instance. The pointer is cleared because a second release would
    // otherwise free it again.
    std::free(side->name);
    side->name = nullptr;
    if (side->instance) {
        if (!side->ops) return internal_error(cb, texts(side).null_module);
        // The module is closed while its instance still exists, since close works through it. The
        // result of closing is not passed on, and the instance is deleted either way.
        if (side->state == OPEN) close_side(cb, side);
        slots(side, side->ops).delete_instance(side->instance);
        side->instance = nullptr;
    }
    return 0;
}

// True only for the same registry node and the same name, compared byte for byte. set_input and
// set_output then return 0 and leave the instance as it is, open or closed.
template <class State>
bool is_selected(const State* side, const module_node* node, const char* name)
{
    return side->instance && side->ops == &node->ops && side->name && std::strcmp(side->name, name) == 0;
}

// Releases the current instance and makes one of node's module under name:
// 0 or the code of the module's new.
template <class State>
int replace_instance(control_block* cb, State* side, const module_node* node, const char* name)
{
    release_side(cb, side);
    // From here until new_instance succeeds the side has no instance, so check_state refuses it if
    // the name cannot be copied or the module cannot be made.
    side->state = CLOSED;
    side->name = copy_text(name);
    if (!side->name) return ERR_NO_MEMORY;
    side->ops = &node->ops;
    void* instance = nullptr;
    int r = slots(side, side->ops).new_instance(&instance, name, node, cb);
    // Whatever a failing constructor left in the local variable is dropped, so the side never
    // keeps an instance that was reported as failed.
    side->instance = r == 0 ? instance : nullptr;
    return r;
}

// Opening, reading, seeking and closing call the ops of this node and pass the node itself, while
// creating and deleting an instance go to the module's own slots with the instance.
stage_node* input_chain(control_block* cb)
{
    return cb->internals->input_chain;
}

stage_node* output_chain(control_block* cb)
{
    return cb->internals->output_chain;
}

// Runs before the module's open and again in close_input, so bytes held from one input are never
// handed out for the next. Only the counters go to 0; the buffer and its capacity stay for reuse.
void reset_input_state(control_block* cb)
{
    cb->input->seekable = 0;
    cb->input->size = 0;
    cb->input->position = 0;
    cb->input->mime_type = "unknown";
    cb->internals->held_length = 0;
    cb->internals->held_position = 0;
}

// Room for n held bytes; -100 when memory runs out.
int hold_room(engine_internals* e, int n)
{
    // The buffer only grows. When realloc fails the old block is still valid and e->held still
    // points to it, so the held bytes survive an ERR_NO_MEMORY.
    if (n <= e->held_capacity) return 0;
    unsigned char* grown = static_cast<unsigned char*>(std::realloc(e->held, static_cast<size_t>(n)));
    if (!grown) return ERR_NO_MEMORY;
    e->held = grown;
    e->held_capacity = n;
    return 0;
}

// Reads the first bytes of the input just opened, one at a time so that a
// short input keeps them all. A read error fails the open, before the
// output has been touched; a RIFF/WAVE header sets the WAVE MIME type, so
// that the content chooses the codec where the name does not. read_input
// hands the bytes out again.
int probe_input(control_block* cb)
{
    engine_internals* e = cb->internals;
    stage_node* chain = input_chain(cb);
    int r = hold_room(e, INPUT_PROBE_BYTES);
    if (r != 0) return r;
    while (e->held_length < INPUT_PROBE_BYTES) {
        // The bytes are stored behind those already held and counted one by one. held_position
        // stays 0 and the input's position is not advanced, so for readers the stream still begins
        // at its first byte.
        int n = chain->ops.input.read(chain, e->held + e->held_length, 1);
        if (n < 0) return n;
        if (n == 0) break;
        e->held_length++;
    }
    // The comparison reads offsets 0 to 3 and 8 to 11, so it is made only when the probe was
    // filled completely. The four bytes between the two marks are not looked at.
    if (e->held_length == INPUT_PROBE_BYTES && std::memcmp(e->held, "RIFF", 4) == 0 &&
        std::memcmp(e->held + 8, "WAVE", 4) == 0)
        cb->input->mime_type = "audio/wave";
    return 0;
}

void reset_stream_info(control_block* cb)
{
    stream_info* s = cb->stream;
    s->position_fraction = 0.0f;
    s->record.change_flags = 0;
    s->record.duration_ms = 0;
    s->record.sample_rate = 0;
    s->record.bitrate = 0;
    s->record.channels = 0;
    s->record.mime_type = nullptr;
    s->elapsed = elapsed_time{0, 0, 0, 0};
    // The properties of the previous stream go here, so this must run before the module's open: a
    // module may publish new ones while opening, as the file input does with a tag.
    property_clear(s->record.properties);
}

// Null unless both module and instance are present. Callers test the result before using a slot,
// and slots such as position_fraction, flush and stop are tested separately because a codec may
// leave them out.
const codec_module_slots* codec_slots(control_block* cb)
{
    return cb->codec->ops && cb->codec->instance ? &cb->codec->ops->codec : nullptr;
}

int choose_codec(control_block* cb)
{
    const module_node* node = find_codec_module(cb, -1, cb->input->mime_type, cb->input->name);
    if (!node) return ERR_NO_CODEC;
    codec_state* codec = cb->codec;
    if (codec->instance) {
        // The same module keeps its instance from one input to the next. open_input hands it the
        // new MIME type and name through start, when the codec has that slot.
        if (codec->ops == &node->ops) return 0;
        codec->ops->codec.delete_instance(codec->instance);
        // Cleared at once, so that a failing new_instance below cannot leave a pointer to the
        // deleted codec behind.
        codec->instance = nullptr;
    }
    codec->ops = &node->ops;
    void* instance = nullptr;
    int r = node->ops.codec.new_instance(&instance, cb->input->mime_type, cb->input->name, node, cb);
    if (r != 0) {
        // With ops and instance both null, codec_slots returns null and decoding answers
        // ERR_NO_CODEC until another input is opened.
        codec->ops = nullptr;
        codec->instance = nullptr;
        return r;
    }
    codec->instance = instance;
    module_info info;
    std::memset(&info, 0, sizeof(info));
    if (node->ops.codec.query(&info, QUERY_DECODE_SIZE | QUERY_KIND) == 0) {
        codec->max_decode_size = info.max_decode_size;
        codec->kind = info.kind;
    }
    // Optional slot. Settings made before this codec existed reach the new instance here.
    if (node->ops.codec.set_params)
        node->ops.codec.set_params(instance, &cb->internals->settings,
                                   SETTING_CHANNEL_MODE | SETTING_DOWNSAMPLING | SETTING_EQUALIZER);
    return 0;
}

// The codec's own mapping from byte position to fraction comes first, then position divided by
// size, then 0 for an input of unknown size. The fraction is capped at 1 before it is turned into
// time.
void update_position(control_block* cb)
{
    input_state* in = cb->input;
    stream_info* s = cb->stream;
    const codec_module_slots* codec = codec_slots(cb);
    float fraction;
    if (codec && codec->position_fraction) fraction = codec->position_fraction(cb->codec->instance, in->position);
    else fraction = in->size ? static_cast<float>(static_cast<double>(in->position) / in->size) : 0.0f;
    if (fraction > 1.0f) fraction = 1.0f;
    s->position_fraction = fraction;
    double seconds = 0.0;
    // A known duration gives the better time: 240000 ms at fraction 0.25 is 60 seconds. Without
    // one the bitrate serves, in kilobits per second, each being 125 bytes: position 160000 at 128
    // is 160000 / 16000 = 10 seconds.
    if (s->record.duration_ms != 0) seconds = s->record.duration_ms * static_cast<double>(fraction) * 0.001;
    else if (s->record.bitrate != 0) seconds = static_cast<double>(in->position) / (s->record.bitrate * 125.0);
    split_time(seconds, &s->elapsed);
}

int decode_once(control_block* cb, void* buffer)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (cb->input->state != OPEN) return internal_error(cb, "input not open");
    const codec_module_slots* codec = codec_slots(cb);
    if (!codec) return ERR_NO_CODEC;
    pcm_block* pcm = cb->pcm;
    // The format of the block before is kept for the comparison after decoding. The width has to
    // be saved before it is preset to 2 below, which is what a codec that leaves the field alone
    // delivers.
    int old_width = pcm->bytes_per_sample;
    int old_channels = pcm->channels;
    int old_rate = pcm->sample_rate;
    // An output that offers no buffer of its own gets its samples from the engine's buffer.
    pcm->samples = buffer ? static_cast<int16_t*>(buffer) : cb->internals->pcm_buffer;
    pcm->bytes_per_sample = 2;
    cb->stream->record.change_flags = 0;

    int r;
    try {
        r = codec->decode(cb->codec->instance, pcm, &cb->stream->record);
    } catch (const frame_abort& abort) {
        // Decode steps of two engines can be nested on one stack. An abort for the outer engine
        // passes through the inner one here and is caught further out.
        if (abort.cb != cb) throw;   // meant for the decode step of another engine
        r = ERR_INVALID_FRAME;
    }
    // After an error or the end of the input, position and change flags are not brought up to
    // date.
    if (r != 0) return r;

    update_position(cb);
    pcm->change_flags = 0;
    // open_output sets all three format fields to 0, so the first block after it differs in width
    // at least, and the output is told the format before any samples.
    if (pcm->bytes_per_sample != old_width) pcm->change_flags |= PCM_CHANGED_WIDTH;
    if (pcm->channels != old_channels) pcm->change_flags |= PCM_CHANGED_CHANNELS | PCM_CHANGED_FORMAT;
    if (pcm->sample_rate != old_rate) pcm->change_flags |= PCM_CHANGED_FORMAT;
    return 0;
}

// The held bytes first, then the input, until count bytes or the input's
// end: the bytes placed, with *error set when a read failed; -103 or -102
// for a closed input or bad arguments.
int fill_from_input(control_block* cb, void* buffer, int count, int* error)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (check_state(cb, cb->input, OPEN) != 0) return ERR_INTERNAL;
    if (count < 0 || (count > 0 && !buffer)) return ERR_INVALID_PARAMS;
    engine_internals* e = cb->internals;
    // Bytes that probe_input or unread_input left come first. With 12 held, 4 of them used and 20
    // wanted, 8 are copied from here and the loop asks the input for the other 12.
    int held = e->held_length - e->held_position;
    int n = held < count ? held : count;
    if (n > 0) std::memcpy(buffer, e->held + e->held_position, static_cast<size_t>(n));
    e->held_position += n;
    stage_node* chain = input_chain(cb);
    // A module may deliver less than asked, so reading goes on until count is reached or a read
    // gives 0 or an error. Bytes placed before an error are still counted in the result.
    while (n < count) {
        int m = chain->ops.input.read(chain, static_cast<unsigned char*>(buffer) + n, count - n);
        if (m < 0) *error = m;
        if (m <= 0) break;
        n += m;
    }
    return n;
}

}  // namespace

// ---------------------------------------------------------------- input
int set_input(control_block* cb, const char* name, int id)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (!name) name = "";
    const module_node* node = find_input_module(cb, id, name);
    // An id other than -1 asks for one particular module, so its absence is ERR_NO_MODULE. With -1
    // the name was to find a module, and the failure is that of the name.
    if (!node) return id != -1 ? ERR_NO_MODULE : ERR_UNSUPPORTED_INPUT;
    if (is_selected(cb->input, node, name)) return 0;
    int r = replace_instance(cb, cb->input, node, name);
    if (r == 0) cb->input->seekable = 0;
    return r;
}

int release_input(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return release_side(cb, cb->input);
}

int open_input(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (check_state(cb, cb->input, CLOSED) != 0) return ERR_INTERNAL;
    reset_stream_info(cb);
    reset_input_state(cb);
    stage_node* chain = input_chain(cb);
    int r = chain->ops.input.open(chain);
    if (r != 0) return r;
    input_state* in = cb->input;
    // The state is set before the probe and the codec choice, because close_input refuses an input
    // that is not open and both failure paths below depend on it.
    in->state = OPEN;
    in->size = chain->ops.input.size(chain);
    in->seekable = static_cast<uint32_t>(chain->ops.input.seekable(chain));

    r = probe_input(cb);
    if (r == 0) r = choose_codec(cb);
    if (r != 0) {
        close_input(cb);
        return r;
    }
    // Not null here: choose_codec returned 0, which it does only with ops and instance in place.
    const codec_module_slots* codec = codec_slots(cb);
    if (codec->start) {
        r = codec->start(cb->codec->instance, in->mime_type, in->name);
        if (r != 0) {
            close_input(cb);
            return r;
        }
    }
    // Stream information is asked for only when bit 0 of seekable is set. For a pipe the record
    // keeps what the reset, the module's open and the codec's start put there.
    if ((in->seekable & 1) && codec->stream_info) codec->stream_info(cb->codec->instance, &cb->stream->record);
    return 0;
}

int close_input(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (check_state(cb, cb->input, OPEN) != 0) return ERR_INTERNAL;
    reset_input_state(cb);
    stage_node* chain = input_chain(cb);
    int r = chain->ops.input.close(chain);
    // The input counts as closed even when the module's close fails; the caller still gets that
    // code. The codec is stopped afterwards but kept, so that the next open can reuse it.
    cb->input->state = CLOSED;
    const codec_module_slots* codec = codec_slots(cb);
    if (codec && codec->stop) codec->stop(cb->codec->instance);
    return r;
}

// All or nothing: 0 means that exactly count bytes were placed, and only then does the position
// advance.
int read_input(control_block* cb, void* buffer, int count)
{
    int error = 0;
    int n = fill_from_input(cb, buffer, count, &error);
    if (n < 0) return n;
    if (n < count) return error != 0 ? error : ERR_END_OF_INPUT;   // a piece cut short is not delivered
    cb->input->position += static_cast<uint32_t>(n);
    return 0;
}

int read_input_some(control_block* cb, void* buffer, int count)
{
    int error = 0;
    int n = fill_from_input(cb, buffer, count, &error);
    if (n < 0) return n;
    // Bytes that arrived before an error or the end are returned as a short count. The error or
    // the end is reported only when there is nothing to deliver.
    if (n == 0 && count > 0) return error != 0 ? error : ERR_END_OF_INPUT;
    cb->input->position += static_cast<uint32_t>(n);
    return n;
}

int unread_input(control_block* cb, const void* buffer, int count)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (check_state(cb, cb->input, OPEN) != 0) return ERR_INTERNAL;
    // No more can be put back than has been read, which keeps the unsigned position from wrapping
    // below 0.
    if (count < 0 || (count > 0 && !buffer) || static_cast<uint32_t>(count) > cb->input->position)
        return ERR_INVALID_PARAMS;
    engine_internals* e = cb->internals;
    int rest = e->held_length - e->held_position;
    // Tested by subtraction, because count + rest could overflow an int.
    if (count > INT_MAX - rest) return ERR_NO_MEMORY;
    int r = hold_room(e, count + rest);
    if (r != 0) return r;
    // The unread rest moves behind the place for the returned bytes before that place is written.
    // Its old and new ranges may overlap, hence memmove. With 3 bytes returned and 5 left, the
    // rest lands at offsets 3 to 7 and held_length becomes 8.
    if (rest > 0) std::memmove(e->held + count, e->held + e->held_position, static_cast<size_t>(rest));
    if (count > 0) std::memcpy(e->held, buffer, static_cast<size_t>(count));
    e->held_position = 0;
    e->held_length = count + rest;
    cb->input->position -= static_cast<uint32_t>(count);
    return 0;
}

int seek_input(control_block* cb, uint32_t position)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (check_state(cb, cb->input, OPEN) != 0) return ERR_INTERNAL;
    input_state* in = cb->input;
    // An input of unknown size cannot be seeked either; the check also keeps the division below
    // from dividing by 0.
    if (!(in->seekable & 1) || in->size == 0) return ERR_UNKNOWN;
    if (position > in->size) position = in->size;
    in->position = position;
    const codec_module_slots* codec = codec_slots(cb);
    float fraction;
    if (codec && codec->position_fraction) fraction = codec->position_fraction(cb->codec->instance, position);
    else fraction = static_cast<float>(static_cast<double>(position) / in->size);
    cb->stream->position_fraction = fraction;
    split_time(cb->stream->record.duration_ms * static_cast<double>(fraction) * 0.001, &cb->stream->elapsed);
    // The codec hears of the new position before the module moves, and before any byte from there
    // is read.
    if (codec && codec->seek_notice) codec->seek_notice(cb->codec->instance, position);
    stage_node* chain = input_chain(cb);
    int r = chain->ops.input.seek(chain, position);
    if (r == 0) cb->internals->held_position = cb->internals->held_length;   // the held bytes are behind
    return r;
}

int seek_fraction(control_block* cb, float fraction)
{
    if (!cb) return ERR_INVALID_PARAMS;
    // Written as a negated comparison so that NaN is caught together with negative values and
    // becomes 0.
    if (!(fraction >= 0.0f)) fraction = 0.0f;
    if (fraction > 1.0f) fraction = 1.0f;
    const codec_module_slots* codec = codec_slots(cb);
    // A codec with a map turns the fraction of playing time into a fraction of bytes. Its result
    // is not bound to 0 to 1, so the position is limited again below, before the conversion to an
    // unsigned integer.
    if (codec && codec->fraction_map) fraction = codec->fraction_map(cb->codec->instance, fraction);
    double position = static_cast<double>(cb->input->size) * fraction;
    if (!(position > 0.0)) position = 0.0;   // also a map's NaN
    if (position > cb->input->size) position = cb->input->size;
    return seek_input(cb, static_cast<uint32_t>(position));
}

int seek_seconds(control_block* cb, double seconds)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (!(seconds >= 0.0)) seconds = 0.0;
    uint32_t duration = cb->stream->record.duration_ms;
    // 30 seconds of a 120000 ms stream give 0.25. An unknown duration gives 0, so that seeking by
    // time goes to the start.
    float fraction = duration ? static_cast<float>(seconds * 1000.0 / duration) : 0.0f;
    return seek_fraction(cb, fraction);
}

int seek_time(control_block* cb, const elapsed_time* time)
{
    if (!time) return ERR_INVALID_PARAMS;
    return seek_seconds(cb, join_time(time));
}

double join_time(const elapsed_time* t)
{
    return t->hundredths * 0.01 + t->minutes * 60.0 + t->hours * 3600.0 + t->seconds;
}

// Takes whole hours off first, then minutes, then seconds. 3725.5 gives 1 hour with 125.5 left, 2
// minutes with 5.5 left, 5 seconds, and 550 - 500 = 50 hundredths. join_time turns these back into
// 3725.5.
void split_time(double t, elapsed_time* time)
{
    if (!(t >= 0.0)) t = 0.0;               // also NaN
    if (t > 2147483647.0) t = 2147483647.0;   // keeps the conversions to int defined
    int whole = static_cast<int>(t);
    int hours = whole / 3600;
    double r = t - hours * 3600.0;
    int minutes = static_cast<int>(r) / 60;
    r -= minutes * 60.0;
    int seconds = static_cast<int>(r);
    time->hours = hours;
    time->minutes = minutes;
    time->seconds = seconds;
    time->hundredths = static_cast<int>(r * 100.0 - seconds * 100.0);
}

int input_control(control_block* cb, int command, int argument, void* data)
{
    // Needs an instance but not an open input, unlike reading and seeking.
    if (!cb || !cb->input->instance) return ERR_INTERNAL;
    stage_node* chain = input_chain(cb);
    return chain->ops.input.control(chain, command, argument, data);
}

int codec_flush(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (check_state(cb, cb->input, OPEN) != 0) return ERR_INTERNAL;
    const codec_module_slots* codec = codec_slots(cb);
    if (codec && codec->flush) codec->flush(cb->codec->instance);
    return 0;
}

// ---------------------------------------------------------------- output
int set_output(control_block* cb, const char* name, int id)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (!name) name = "";
    const module_node* node = find_output_module(cb, id, name);
    if (!node) return id != -1 ? ERR_NO_MODULE : ERR_UNSUPPORTED_OUTPUT;
    if (is_selected(cb->output, node, name)) return 0;
    return replace_instance(cb, cb->output, node, name);
}

int release_output(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    return release_side(cb, cb->output);
}

int open_output(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (check_state(cb, cb->output, CLOSED) != 0) return ERR_INTERNAL;
    stage_node* chain = output_chain(cb);
    int r = chain->ops.output.open(chain);
    if (r != 0) return r;
    // A format of zeros makes the first decoded block count as changed, so that decode_step
    // announces it to the newly opened output.
    cb->pcm->channels = 0;
    cb->pcm->bytes_per_sample = 0;
    cb->pcm->sample_rate = 0;
    cb->output->capabilities = chain->ops.output.capabilities(chain);
    cb->output->state = OPEN;
    return 0;
}

int close_output(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (check_state(cb, cb->output, OPEN) != 0) return ERR_INTERNAL;
    cb->output->capabilities = 0;
    // Marked closed before the module's close runs, so its failure is returned but leaves the
    // output closed.
    cb->output->state = CLOSED;
    stage_node* chain = output_chain(cb);
    return chain->ops.output.close(chain);
}

int write_output(control_block* cb, const void* buffer, int count, int bytes_per_sample, int channels,
                 int sample_rate)
{
    // Answers with the bare code and makes no report. Otherwise the result is the module's, which
    // decode_step compares with the byte count.
    if (!cb || cb->output->state != OPEN) return ERR_INTERNAL;
    stage_node* chain = output_chain(cb);
    return chain->ops.output.write(chain, buffer, count, bytes_per_sample, channels, sample_rate);
}

int notify_output(control_block* cb, const pcm_format* format, int flags)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (check_state(cb, cb->output, OPEN) != 0) return ERR_INTERNAL;
    stage_node* chain = output_chain(cb);
    return chain->ops.output.notice(chain, format, flags);
}

int query_output_properties(control_block* cb, output_properties* record, int argument)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (check_state(cb, cb->output, OPEN) != 0) return ERR_INTERNAL;
    if (!record) return internal_error(cb, "null control block");
    stage_node* chain = output_chain(cb);
    return chain->ops.output.properties(chain, record, argument);
}

int output_control(control_block* cb, int command, int argument, void* data)
{
    if (!cb || !cb->output->instance) return ERR_INTERNAL;
    stage_node* chain = output_chain(cb);
    return chain->ops.output.control(chain, command, argument, data);
}

// ---------------------------------------------------------------- decoding
int decode_step(control_block* cb)
{
    if (!cb) return ERR_INVALID_PARAMS;
    if (cb->output->state != OPEN) return internal_error(cb, "output not open");
    stage_node* chain = output_chain(cb);
    void* buffer = chain->ops.output.get_buffer(chain, cb->codec->max_decode_size);
    int r = decode_once(cb, buffer);
    if (r != 0) return r;

    pcm_block* pcm = cb->pcm;
    if (pcm->change_flags != 0) {
        pcm_format format{pcm->bytes_per_sample, pcm->sample_rate, pcm->channels};
        // Only ERR_UNSUPPORTED_OUTPUT stops the step; other results of the notice are ignored and
        // the samples are written.
        if (notify_output(cb, &format, static_cast<int>(pcm->change_flags)) == ERR_UNSUPPORTED_OUTPUT)
            return ERR_UNSUPPORTED_OUTPUT;
    }
    if (cb->output->instance && (cb->output->capabilities & OUTPUT_CAP_EXTRA_VALUE)) {
        int32_t value = 0;
        pcm->extra_value = chain->ops.output.extra_value(chain, &value) == 0 ? value : 0;
    }
    // 1152 samples per channel of 2 bytes in 2 channels make 4608 bytes. The output has to take
    // all of them, while for an empty block its result does not matter.
    int count = pcm->samples_per_channel * pcm->bytes_per_sample * pcm->channels;
    int written = write_output(cb, pcm->samples, count, pcm->bytes_per_sample, pcm->channels, pcm->sample_rate);
    if (count > 0 && written != count) return ERR_WRITE_FAILED;
    return 0;
}

// Does not return. It must be called from within a codec's decode, where decode_once turns the
// exception into ERR_INVALID_FRAME; elsewhere in this code nothing catches it.
void engine_abort(control_block* cb)
{
    throw frame_abort{cb};
}
