// Codec for RIFF/WAVE files of 16-bit integer PCM: walks the chunk list to
// the data chunk, then passes the whole sample frames of that chunk through
// unchanged.
#include "wave_codec.h"

#include <cstdlib>
#include <cstring>

// the one utility topic the converter takes: header-only, without host calls
#include "../../lib/utility/riffchunks.h"
#include "../engine/byte_order.h"
#include "codec_input.h"
#include "module_query.h"

namespace {

const int DECODE_SIZE = 4096;
const uint32_t MAX_DATA_OFFSET = 8192;
const uint16_t FORMAT_PCM = 1;
const uint16_t FORMAT_EXTENSIBLE = 0xfffe;

const device_entry DEVICES[] = {{"any wav stream", "", 0}};
const module_description MODULE = {"WAVE Audio Codec", "Version 1.0", DEVICES, 1, true, DECODE_SIZE, 0};

struct wave_codec {
    control_block* cb;
    int mode;
    const char* mime_type;
    uint32_t input_size;
    uint32_t riff_length;
    uint16_t format_tag;
    uint16_t subformat_tag;    // first word of the extensible form's sub-format
    uint16_t channels;
    uint32_t sample_rate;
    uint32_t byte_rate;
    uint16_t block_size;
    uint16_t bits_per_sample;
    bool have_format;
    uint32_t data_length;
    uint32_t data_offset;
    uint64_t data_end;         // where the samples end
    bool end_known;            // false: up to the end of the input
    bool format_given;         // a block with the format went out
};

int read_bytes(wave_codec* w, void* buffer, int count)
{
    return w->cb->methods.read_input(w->cb, buffer, count);
}

// Moves the input forward to target: by seeking, or by reading when the
// input cannot seek.
int skip_to(wave_codec* w, uint64_t target)
{
    input_state* in = w->cb->input;
    if (target <= in->position) return 0;
    if ((in->seekable & 1) && in->size != 0 && target <= in->size &&
        w->cb->methods.seek_input(w->cb, static_cast<uint32_t>(target)) == 0)
        return 0;
    return read_past(w->cb, target - in->position);
}

// Also refuses what the output header cannot hold: a rate above the largest
// int, a byte rate above 32 bits (frames of at most DECODE_SIZE bytes keep
// the block size within its 16 bits).
bool format_supported(const wave_codec* w)
{
    if (!w->have_format) return false;
    bool pcm = w->format_tag == FORMAT_PCM || (w->format_tag == FORMAT_EXTENSIBLE && w->subformat_tag == FORMAT_PCM);
    int frame = w->channels * 2;
    uint64_t byte_rate = static_cast<uint64_t>(w->sample_rate) * static_cast<uint64_t>(frame);
    return pcm && w->bits_per_sample == 16 && w->channels > 0 && w->byte_rate > 0 && w->sample_rate > 0 &&
           frame <= DECODE_SIZE && w->sample_rate <= INT32_MAX && byte_rate <= UINT32_MAX;
}

// Whether only chunks follow an empty data chunk up to the end of the
// input (riffChunksToEnd): then the chunk is empty; otherwise it was written
// to a pipe and its samples run to the end of the input. The bytes looked at
// are given back, so the input stays at the data offset.
int only_chunks_follow(wave_codec* w, bool* chunks)
{
    *chunks = false;
    // one byte past the bound tells a longer rest
    const uint32_t room = static_cast<uint32_t>(riffTrailingChunkBytes) + 1;
    unsigned char* bytes = static_cast<unsigned char*>(std::malloc(room));
    if (!bytes) return ERR_NO_MEMORY;
    uint32_t held = 0;
    int r = 0;
    while (held < room) {
        int n = w->cb->methods.read_input_some(w->cb, bytes + held, static_cast<int>(room - held));
        if (n == ERR_END_OF_INPUT) break;
        if (n < 0) {
            r = n;
            break;
        }
        held += static_cast<uint32_t>(n);
    }
    if (r == 0) {
        *chunks = riffChunksToEnd(bytes, held);
        r = w->cb->methods.unread_input(w->cb, bytes, static_cast<int>(held));
    }
    std::free(bytes);
    return r;
}

int read_format(wave_codec* w, uint32_t length)
{
    if (length < 16) return ERR_UNSUPPORTED_FORMAT;
    unsigned char f[26];
    int r = read_bytes(w, f, 16);
    if (r != 0) return r;
    w->format_tag = get_u16_le(f);
    w->channels = get_u16_le(f + 2);
    w->sample_rate = get_u32_le(f + 4);
    w->byte_rate = get_u32_le(f + 8);
    w->block_size = get_u16_le(f + 12);
    w->bits_per_sample = get_u16_le(f + 14);
    w->subformat_tag = 0;
    if (w->format_tag == FORMAT_EXTENSIBLE && length >= 40) {
        r = read_bytes(w, f + 16, 10);
        if (r != 0) return r;
        w->subformat_tag = get_u16_le(f + 24);
    }
    w->have_format = true;
    return 0;
}

int wave_query(module_info* info, int flags)
{
    return answer_query(MODULE, info, flags);
}

int wave_new(void** instance, const char*, const char*, const module_node*, control_block* cb)
{
    wave_codec* w = static_cast<wave_codec*>(std::calloc(1, sizeof(wave_codec)));
    if (!w) return ERR_NO_MEMORY;
    w->cb = cb;
    w->mime_type = "audio/pcm";
    *instance = w;
    return 0;
}

int wave_delete(void* instance)
{
    std::free(instance);
    return 0;
}

// The chunk walk: up to the data chunk, whose samples must begin within the
// first 8192 bytes.
int wave_start(void* instance, const char*, const char*)
{
    wave_codec* w = static_cast<wave_codec*>(instance);
    w->input_size = w->cb->input->size;
    w->have_format = false;
    w->format_given = false;
    unsigned char h[12];
    int r = read_bytes(w, h, 12);
    if (r != 0) return r;
    if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0) return ERR_UNSUPPORTED_FORMAT;
    w->riff_length = get_u32_le(h + 4);

    uint64_t offset = 12;
    r = read_bytes(w, h, 8);
    if (r != 0) return r;
    for (;;) {
        offset += 8;
        uint32_t length = get_u32_le(h + 4);
        if (std::memcmp(h, "data", 4) == 0) {
            if (offset >= MAX_DATA_OFFSET || !format_supported(w)) return ERR_UNSUPPORTED_FORMAT;
            w->data_length = length;
            w->data_offset = static_cast<uint32_t>(offset);
            uint64_t end = offset + length;
            if (length == 0) {
                bool chunks = false;
                r = only_chunks_follow(w, &chunks);
                if (r != 0) return r;
                if (chunks) {
                    w->end_known = true;
                    w->data_end = offset;
                    return 0;
                }
            }
            if (length == 0 || (w->input_size != 0 && end > w->input_size)) {
                w->end_known = w->input_size != 0;
                w->data_end = w->input_size;
            } else {
                w->end_known = true;
                w->data_end = end;
            }
            return 0;
        }
        if (std::memcmp(h, "fmt ", 4) == 0) {
            r = read_format(w, length);
            if (r != 0) return r;
        }
        offset += length + (length & 1u);   // bodies of odd length carry a pad byte
        if (offset >= MAX_DATA_OFFSET) return ERR_UNSUPPORTED_FORMAT;
        r = skip_to(w, offset);
        if (r != 0) return r;
        r = read_bytes(w, h, 8);
        if (r != 0) return r;
    }
}

int wave_decode(void* instance, pcm_block* pcm, stream_record* stream)
{
    wave_codec* w = static_cast<wave_codec*>(instance);
    if (!stream->mime_type || std::strcmp(stream->mime_type, w->mime_type) != 0) {
        stream->mime_type = w->mime_type;
        stream->change_flags |= STREAM_CHANGED_MIME;
    }
    input_state* in = w->cb->input;
    int r = skip_to(w, w->data_offset);
    if (r != 0) return r;

    // Whole sample frames only: realign after a seek into the middle of one.
    uint32_t frame = static_cast<uint32_t>(w->channels) * 2;
    uint32_t misalign = (in->position - w->data_offset) % frame;
    if (misalign != 0) {
        r = skip_to(w, static_cast<uint64_t>(in->position) + frame - misalign);
        if (r != 0) return r;
    }

    uint32_t want = DECODE_SIZE / frame * frame;
    if (w->end_known) {
        uint64_t left = w->data_end > in->position ? w->data_end - in->position : 0;
        left -= left % frame;
        if (left == 0 && w->format_given) return ERR_END_OF_INPUT;
        if (left < want) want = static_cast<uint32_t>(left);
    }
    // The input may end before the data does: every whole frame that
    // arrived is delivered, a piece of one is dropped.
    unsigned char* out = reinterpret_cast<unsigned char*>(pcm->samples);
    uint32_t got = 0;
    while (got < want) {
        int n = w->cb->methods.read_input_some(w->cb, out + got, static_cast<int>(want - got));
        if (n < 0) {
            r = n;
            break;
        }
        got += static_cast<uint32_t>(n);
    }
    if (r != 0 && r != ERR_END_OF_INPUT) return r;
    got -= got % frame;
    if (got == 0 && w->format_given) return ERR_END_OF_INPUT;
    // No samples at all: one empty block still carries the format, so the
    // output gets a header with the input's rate and channel count.
    w->format_given = true;
    pcm->bytes_per_sample = 2;
    pcm->samples_per_channel = static_cast<int>(got / frame);
    pcm->channels = w->channels;
    pcm->sample_rate = static_cast<int>(w->sample_rate);
    stream->change_flags = 0;
    return 0;
}

int wave_stream_info(void* instance, stream_record* stream)
{
    wave_codec* w = static_cast<wave_codec*>(instance);
    stream->mime_type = w->mime_type;
    uint64_t length = w->end_known ? w->data_end - w->data_offset : w->data_length;
    stream->duration_ms = static_cast<uint32_t>(length / w->byte_rate * 1000);
    stream->sample_rate = static_cast<int>(w->sample_rate);
    stream->bitrate = static_cast<int>(static_cast<uint64_t>(w->byte_rate) * 8 / 1000);
    stream->channels = w->channels;
    stream->change_flags = STREAM_CHANGED_PROPERTIES | STREAM_CHANGED_FORMAT | STREAM_CHANGED_MIME;
    return 0;
}

int wave_set_params(void* instance, codec_settings* settings, int mask)
{
    wave_codec* w = static_cast<wave_codec*>(instance);
    if (settings && (mask & SETTING_CHANNEL_MODE)) w->mode = settings->channel_mode;
    return 0;
}

int wave_get_params(void* instance, codec_settings* settings, int mask)
{
    wave_codec* w = static_cast<wave_codec*>(instance);
    if (settings && (mask & SETTING_CHANNEL_MODE)) settings->channel_mode = w->mode;
    return 0;
}

}  // namespace

// Claims WAVE MIME types, and names ending in ".wav" when the type is unknown.
int wave_probe(const char* mime_type, const char* name)
{
    if (!mime_type) return -1;
    if (std::strcmp(mime_type, "audio/wave") == 0 || std::strcmp(mime_type, "audio/x-wave") == 0) return 0;
    if (std::strcmp(mime_type, "audio/unknown") != 0 && std::strcmp(mime_type, "audio") != 0 &&
        std::strcmp(mime_type, "unknown") != 0)
        return -1;
    if (!name || !*name) return -1;
    const char* dot = std::strrchr(name, '.');
    if (!dot) return -1;
    return std::strcmp(dot + 1, "wav") == 0 ? 0 : -1;
}

void wave_codec_module(module_ops* ops)
{
    module_ops_clear(ops);
    ops->version = MODULE_INTERFACE_VERSION;
    codec_module_slots& s = ops->codec;
    s.probe = wave_probe;
    s.query = wave_query;
    s.new_instance = wave_new;
    s.delete_instance = wave_delete;
    s.decode = wave_decode;
    s.stream_info = wave_stream_info;
    s.start = wave_start;
    s.set_params = wave_set_params;
    s.get_params = wave_get_params;
}
