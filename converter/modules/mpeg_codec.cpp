// MPEG audio codec module: one frame per decode step, stream properties,
// bitrate and duration reporting, ID3v2 skipping, VBR headers, seeking and
// the equalizer.
#include "mpeg_codec.h"

#include <cmath>
#include <cstring>
#include <new>

#include "../engine/byte_order.h"
#include "codec_input.h"
#include "module_query.h"

namespace {

// Decodes MPEG audio one frame per call and keeps the caller's stream record in step with what the
// frames show. The decoder pulls its bytes through read_from_engine, which first skips a leading
// tag when stream information could not. mpeg_stream_info finds where the audio starts and scans
// the first frame for a VBR header; mpeg_decode then either trusts that header's duration or
// estimates one from a smoothed bitrate. Start, seek and flush share decoder_reset, so the sample
// count and the restart position always describe the same stretch of decoding.
const char* const MIME_TYPE = "audio/mpeg";
const int SEEK_TABLE_BYTES = 100;
// Just enough for the farthest seek table: tag offset 36, 8 bytes of id and flags, 4 of frame
// count, 4 of byte count and 100 of table make 152.
const int SCAN_BYTES = 152;
const int ID3V2_HEADER_BYTES = 10;

const device_entry DEVICES[] = {{"MP1, MP2, MP3", "MPEG 1 or 2 audio", 0}};
// 4608 bytes hold 1152 samples for 2 channels at 2 bytes each.
const module_description MODULE = {"MPEG Audio Codec", "Version 1.2", DEVICES, 1, true, 4608, 3};

// Must stay at one address: the decoder's byte source holds a pointer to it, and the synthesis
// states point into gains.
struct mpeg_codec {
    control_block* cb;
    mpeg_decoder decoder;          // frame reader, layer state, synthesis states, settings
    float gains[2][32];            // the synthesis states' equalizer gains while one is set
    const char* mime_type;
    // A flag in spite of its name: 1 when a VBR header gave a frame count, else 0.
    int vbr_frames;
    struct header_summary reported;
    uint32_t smoothed_bitrate;     // kbps x 1024, 0 = not started
    // Owned here; null when the stream has no table, and positions then map linearly.
    unsigned char* seek_table;
    // Input size without the leading tag; 0 switches off the duration estimate and the position
    // fraction.
    uint32_t audio_bytes;
    uint32_t audio_start;
    // Samples per channel since the last reset, at the stream's rate: 576 samples put out at 22050
    // Hz from a 44100 Hz stream count as 1152.
    uint64_t samples_decoded;
    // Input byte position where decoding resumed after a seek; 0 after a start or flush.
    uint32_t restart_position;
    bool decoded_frame;            // a frame has been decoded since start
    // An input that cannot seek gets no stream information, and one too
    // short for it none that holds: its ID3v2 tag is skipped at the first
    // read.
    bool tag_unchecked;
};

// The tag size of an ID3v2 header: the header and the synchsafe length.
uint32_t id3v2_tag_size(const unsigned char* header)
{
    // Each length byte carries 7 bits, high group first: 00 00 02 01 gives 2 * 128 + 1 = 257, and
    // 267 with the header.
    return (((uint32_t)(header[6] & 0x7f) << 21) | ((uint32_t)(header[7] & 0x7f) << 14) |
            ((uint32_t)(header[8] & 0x7f) << 7) | (uint32_t)(header[9] & 0x7f)) +
           ID3V2_HEADER_BYTES;
}

// Reads past an ID3v2 tag at the start of an input that cannot seek, as far
// as the file's stream information skips it; other first bytes are given
// back to the input.
int skip_id3v2_tag(mpeg_codec* m)
{
    control_block* cb = m->cb;
    // Cleared before reading, so the check is made once even if the read fails.
    m->tag_unchecked = false;
    unsigned char header[ID3V2_HEADER_BYTES];
    int r = cb->methods.read_input(cb, header, ID3V2_HEADER_BYTES);
    if (r != 0) return r;
    if (std::memcmp(header, "ID3", 3) != 0) return cb->methods.unread_input(cb, header, ID3V2_HEADER_BYTES);
    // The ten header bytes are already consumed, so only the tag's body is left to pass.
    return read_past(cb, id3v2_tag_size(header) - ID3V2_HEADER_BYTES);
}

// The decoder's byte source; context is the mpeg_codec that mpeg_new registered. A nonzero result
// from the tag check goes to the decoder in place of data.
int read_from_engine(void* context, unsigned char* buffer, int count)
{
    mpeg_codec* m = static_cast<mpeg_codec*>(context);
    control_block* cb = m->cb;
    if (m->tag_unchecked) {
        int r = skip_id3v2_tag(m);
        if (r != 0) return r;
    }
    return cb->methods.read_input(cb, buffer, count);
}

void decoder_reset(mpeg_codec* m)
{
    mpeg_decoder_reset(&m->decoder);
    m->samples_decoded = 0;
    m->restart_position = 0;
}

// Mode 3 is the single-channel mode of the frame header; the others carry two channels.
int channels_of_mode(int mode)
{
    return mode == 3 ? 1 : 2;
}

int mpeg_new(void** instance, const char*, const char*, const module_node*, control_block* cb)
{
    *instance = nullptr;
    // The parentheses zero the fields, so seek_table can be deleted before a table was ever made,
    // and no equalizer gains are left undefined.
    mpeg_codec* m = new (std::nothrow) mpeg_codec();
    if (!m) return ERR_NO_MEMORY;
    m->cb = cb;
    m->mime_type = MIME_TYPE;
    if (mpeg_decoder_init(&m->decoder, byte_source{read_from_engine, m}) != 0) {
        delete m;
        return ERR_NO_MEMORY;
    }
    *instance = m;
    return 0;
}

int mpeg_delete(void* instance)
{
    mpeg_codec* m = static_cast<mpeg_codec*>(instance);
    if (!m) return 0;
    mpeg_decoder_free(&m->decoder);
    delete[] m->seek_table;
    delete m;
    return 0;
}

int mpeg_start(void* instance, const char*, const char*)
{
    mpeg_codec* m = static_cast<mpeg_codec*>(instance);
    std::memset(&m->reported, 0, sizeof m->reported);
    m->vbr_frames = 0;
    m->smoothed_bitrate = 0;
    m->audio_start = 0;
    m->audio_bytes = m->cb->input->size;
    m->decoded_frame = false;
    // Bit 0 of seekable marks an input that can seek; without it the tag is skipped while reading.
    m->tag_unchecked = !(m->cb->input->seekable & 1);
    decoder_reset(m);
    return 0;
}

// The position must be stored after the reset, which sets it to 0. The duration estimate measures
// bytes consumed from here.
int mpeg_seek(void* instance, uint32_t position)
{
    mpeg_codec* m = static_cast<mpeg_codec*>(instance);
    decoder_reset(m);
    m->restart_position = position;
    return 0;
}

int mpeg_flush(void* instance)
{
    decoder_reset(static_cast<mpeg_codec*>(instance));
    return 0;
}

void publish_summary(control_block* cb, const struct header_summary* s)
{
    cb->methods.set_stream_int(cb, "mpeg/level", s->level);
    cb->methods.set_stream_int(cb, "mpeg/layer", s->layer);
    cb->methods.set_stream_int(cb, "mpeg/mode", s->mode);
}

int mpeg_stream_info(void* instance, stream_record* stream)
{
    mpeg_codec* m = static_cast<mpeg_codec*>(instance);
    control_block* cb = m->cb;
    stream->mime_type = m->mime_type;
    m->audio_bytes = cb->input->size;
    // The old table goes first, because scan_vbr_header stores a new pointer without freeing the
    // previous one and leaves it untouched when there is no table.
    delete[] m->seek_table;
    m->seek_table = nullptr;

    // A failed read has consumed what it found: decoding starts again at
    // the audio start, or, when the input is too short to show its tag
    // here, at the start with the tag skipped as on standard input.
    unsigned char buffer[SCAN_BYTES];
    int r = cb->methods.read_input(cb, buffer, SCAN_BYTES);
    if (r != 0) {
        cb->methods.seek_input(cb, 0);
        m->tag_unchecked = true;
        return r;
    }
    if (std::memcmp(buffer, "ID3", 3) == 0) {
        uint32_t tag = id3v2_tag_size(buffer);
        m->audio_start = tag;
        // A tag claiming more than the input holds puts the audio start at the end with no audio
        // bytes. Otherwise the two fields add up to the input size: a 267-byte tag in 10000 bytes
        // leaves 9733.
        if (tag > m->audio_bytes) {
            m->audio_start = m->audio_bytes;
            m->audio_bytes = 0;
        } else {
            m->audio_bytes -= tag;
        }
        cb->methods.seek_input(cb, m->audio_start);
        r = cb->methods.read_input(cb, buffer, SCAN_BYTES);
    }
    // Done after a good scan as well: the scanned bytes belong to the first frame and must be read
    // again by the decoder.
    cb->methods.seek_input(cb, m->audio_start);
    if (r != 0) return r;

    // Fails when no valid frame header stands at the audio start; no change is then announced.
    if (!scan_vbr_header(m->audio_bytes, buffer, SCAN_BYTES, &m->reported, &m->seek_table, &stream->duration_ms,
                         &m->vbr_frames)) {
        stream->change_flags = 0;
        return -1;
    }
    stream->bitrate = m->reported.bitrate;
    stream->sample_rate = m->reported.sample_rate;
    publish_summary(cb, &m->reported);
    stream->channels = channels_of_mode(m->reported.mode);
    stream->change_flags = STREAM_CHANGED_PROPERTIES | STREAM_CHANGED_FORMAT | STREAM_CHANGED_MIME;
    return 0;
}

// Milliseconds as an unsigned 32-bit count; out-of-range values are clamped.
uint32_t to_milliseconds(double ms)
{
    // Written as a negation so that NaN also gives 0; converting NaN or an out-of-range double to
    // an integer is undefined.
    if (!(ms > 0.0)) return 0;
    if (ms >= 4294967295.0) return 4294967295u;
    return (uint32_t)ms;
}

// Decodes one frame, then compares its header with what was last reported, so that change flags
// are raised only for differences.
int mpeg_decode(void* instance, pcm_block* pcm, stream_record* stream)
{
    mpeg_codec* m = static_cast<mpeg_codec*>(instance);
    control_block* cb = m->cb;
    pcm_out out = {pcm->samples, 0, 0, 0};
    int r = mpeg_decoder_decode(&m->decoder, &out);
    // The abort does not end this call; the error is still returned below.
    if (r == MPEG_INVALID_FRAME) engine_abort(cb);
    // an input without one decodable frame is no MPEG audio stream
    if (r == MPEG_END_OF_INPUT && !m->decoded_frame) return ERR_NO_CODEC;
    if (r != 0) return r;
    m->decoded_frame = true;
    pcm->samples_per_channel = out.samples_per_channel;
    pcm->channels = out.channels;
    pcm->sample_rate = out.sample_rate;
    pcm->bytes_per_sample = 2;

    if (!stream->mime_type || std::strcmp(stream->mime_type, m->mime_type) != 0) {
        stream->mime_type = m->mime_type;
        stream->change_flags |= STREAM_CHANGED_MIME;
    }
    // The struct keyword is needed because the function of the same name hides the type.
    struct header_summary s;
    header_summary(&m->decoder.layers->header, &s);
    // counted at the stream's own rate, so that down-sampling does not shorten the time decoded
    m->samples_decoded += (uint64_t)out.samples_per_channel * (uint64_t)(s.sample_rate / out.sample_rate);
    // The duration and average bitrate from the VBR header stand; the bitrate of single frames
    // would only disturb them.
    if (m->vbr_frames) return 0;

    if (s.level != m->reported.level) {
        m->reported.level = s.level;
        stream->change_flags |= STREAM_CHANGED_PROPERTIES;
        cb->methods.set_stream_int(cb, "mpeg/level", s.level);
    }
    if (s.layer != m->reported.layer) {
        m->reported.layer = s.layer;
        stream->change_flags |= STREAM_CHANGED_PROPERTIES;
        cb->methods.set_stream_int(cb, "mpeg/layer", s.layer);
    }
    if (s.mode != m->reported.mode) {
        // Taken before the mode is replaced, since only a change in channel count is a format
        // change: mode 0 to 1 stays at two channels, 0 to 3 drops to one.
        int before = channels_of_mode(m->reported.mode);
        m->reported.mode = s.mode;
        stream->change_flags |= STREAM_CHANGED_PROPERTIES;
        cb->methods.set_stream_int(cb, "mpeg/mode", s.mode);
        stream->channels = channels_of_mode(s.mode);
        if (stream->channels != before) stream->change_flags |= STREAM_CHANGED_FORMAT;
    }
    if (s.sample_rate != m->reported.sample_rate) {
        m->reported.sample_rate = s.sample_rate;
        stream->sample_rate = s.sample_rate;
        stream->change_flags |= STREAM_CHANGED_FORMAT;
    }
    const uint32_t f = (uint32_t)s.bitrate;
    if (s.bitrate != m->reported.bitrate) {
        m->reported.bitrate = s.bitrate;
        stream->bitrate = s.bitrate;
        stream->change_flags |= STREAM_CHANGED_FORMAT;
    }

    // smoothed bitrate
    const uint32_t b = (uint32_t)stream->bitrate;
    if (b == 0) {
        stream->bitrate = (int)f;
        m->smoothed_bitrate = f * 1024u;
    } else {
        // The first average starts from the stream's bitrate, not from zero. After steady 128
        // kbps, one frame of 320 gives (128 * 31 + 320) / 32 = 134, which replaces the 320 set
        // above.
        if (m->smoothed_bitrate == 0) m->smoothed_bitrate = b * 1024u;
        m->smoothed_bitrate = (m->smoothed_bitrate * 31u + f * 1024u) / 32u;
        uint32_t smoothed = (m->smoothed_bitrate + 512u) / 1024u;
        uint32_t diff = smoothed > b ? smoothed - b : b - smoothed;
        // Only a drift of more than 1/32 is published, so at 128 kbps a difference of up to 4
        // raises no change.
        if (diff > b / 32u) {
            stream->bitrate = (int)smoothed;
            stream->change_flags |= STREAM_CHANGED_FORMAT;
        }
    }

    // The estimate is renewed only with a format change, and these checks keep its divisors from
    // being zero.
    if (stream->bitrate == 0 || !(stream->change_flags & STREAM_CHANGED_FORMAT) || m->audio_bytes == 0) return 0;
    if (stream->sample_rate <= 0) return 0;

    // duration estimate; position differences are signed; the bytes the
    // free-format size search read ahead are not decoded yet
    const frame_reader& reader = m->decoder.reader;
    const double p = (double)cb->input->position - (reader.ahead_end - reader.ahead_start);
    const double rp = (double)m->restart_position;
    const double a = (double)m->audio_start;
    const double n = (double)m->audio_bytes;
    const double k = (double)stream->bitrate;
    // Time decoded since the restart. Without a seek the total is this plus w, the bytes left at
    // the current bitrate: 220500 samples at 44100 Hz are 5000 ms, 160000 bytes at 128 kbps are
    // 10000 ms, together 15000.
    const double x = (double)m->samples_decoded * 1000.0 / stream->sample_rate;
    const double y = (p > rp && x > 0.0) ? (p - rp) / x : k;
    const double z = rp > a ? (rp - a) * 0.8 / y : 0.0;
    const double w = (a + n - p) * 8.0 / k;
    stream->duration_ms = to_milliseconds(x + z + w);
    stream->change_flags |= STREAM_CHANGED_FORMAT;
    return 0;
}

float mpeg_position_fraction(void* instance, uint32_t position)
{
    mpeg_codec* m = static_cast<mpeg_codec*>(instance);
    // Also keeps the unsigned subtraction below from wrapping for a position inside the tag.
    if (m->audio_bytes == 0 || position < m->audio_start) return 0.0f;
    return (float)((double)(position - m->audio_start) / m->audio_bytes);
}

// Turns a fraction of playing time into a fraction of the whole input. The seek table has one
// entry per percent, in 256ths of the audio, with linear steps between: at 0.255, entries 60 and
// 64 for 25 and 26 percent give 62 / 256.
float mpeg_fraction_map(void* instance, float fraction)
{
    mpeg_codec* m = static_cast<mpeg_codec*>(instance);
    double f = fraction;
    if (m->seek_table) {
        const unsigned char* t = m->seek_table;
        double x = f * 100.0;
        int i = (int)x;
        if (i < 0) i = 0;
        if (i > 100) i = 100;
        double upper;
        // The table ends at 99 percent and 256 stands for its missing end, so fraction 1 maps to
        // exactly 1.
        if (i == 100) {
            i = 99;
            upper = 256.0;
        } else {
            upper = i + 1 < 100 ? t[i + 1] : 256.0;
        }
        f = (t[i] + (x - i) * (upper - t[i])) / 256.0;
    }
    // Shifts from the audio alone to the input with its tag: 0.5 with 900 audio bytes after a
    // 100-byte tag becomes 550 / 1000.
    if (m->audio_start != 0 && m->audio_bytes != 0)
        f = (f * m->audio_bytes + m->audio_start) / ((double)m->audio_bytes + m->audio_start);
    return (float)f;
}

// The first 32 values for synthesis state 0, the next 32 for state 1; no
// table: no gains.
void mpeg_set_equalizer(mpeg_codec* m, const int8_t* table)
{
    for (int i = 0; i < 2; ++i) {
        m->decoder.synth[i]->gains = table ? m->gains[i] : nullptr;
        if (!table) continue;
        for (int k = 0; k < 32; ++k) {
            int v = table[32 * i + k];
            // Boost and cut mirror each other: 32 gives 2.0 and -32 gives 0.5. The gain stays
            // positive down to -128, so it can be inverted.
            m->gains[i][k] = v >= 0 ? (float)(1.0 + v / 32.0) : (float)(1.0 / (1.0 - v / 32.0));
        }
    }
}

// Truncation toward zero that does not lose a whole step to the float
// rounding of a stored gain.
int8_t truncate_setting(double v)
{
    // A setting of -20 that reads back as -19.9999999 stays -20, while 2.7 still becomes 2.
    double r = std::nearbyint(v);
    double t = std::fabs(v - r) < 1e-3 ? r : std::trunc(v);
    if (t > 127.0) t = 127.0;
    if (t < -128.0) t = -128.0;
    return (int8_t)t;
}

// Inverts the gain formula of mpeg_set_equalizer. A state without gains answers 32 zeros, and the
// result is 0 only when both states have gains.
int mpeg_get_equalizer(mpeg_codec* m, int8_t* out)
{
    if (!m || !out) return ERR_INVALID_PARAMS;
    int with_gains = 0;
    for (int i = 0; i < 2; ++i) {
        const float* g = m->decoder.synth[i]->gains;
        if (!g) {
            std::memset(out + 32 * i, 0, 32);
            continue;
        }
        ++with_gains;
        for (int k = 0; k < 32; ++k) {
            double v = g[k];
            out[32 * i + k] = truncate_setting(v >= 1.0 ? (v - 1.0) * 32.0 : (1.0 - 1.0 / v) * 32.0);
        }
    }
    return with_gains == 2 ? 0 : -1;
}

// Only settings named in the mask are touched; the rest keep their values.
int mpeg_set_params(void* instance, codec_settings* settings, int mask)
{
    mpeg_codec* m = static_cast<mpeg_codec*>(instance);
    if (!settings) return ERR_INVALID_PARAMS;
    if (mask & SETTING_CHANNEL_MODE) m->decoder.settings.channel_mode = settings->channel_mode;
    if (mask & SETTING_DOWNSAMPLING) m->decoder.settings.downsampling = settings->downsampling;
    if (mask & SETTING_EQUALIZER) mpeg_set_equalizer(m, settings->equalizer);
    return 0;
}

int mpeg_get_params(void* instance, codec_settings* settings, int mask)
{
    mpeg_codec* m = static_cast<mpeg_codec*>(instance);
    if (!settings) return ERR_INVALID_PARAMS;
    if (mask & SETTING_CHANNEL_MODE) settings->channel_mode = m->decoder.settings.channel_mode;
    if (mask & SETTING_DOWNSAMPLING) settings->downsampling = m->decoder.settings.downsampling;
    // The result is dropped on purpose of the call's contract: without an equalizer the caller
    // gets zeros and still a 0 return.
    if (mask & SETTING_EQUALIZER) mpeg_get_equalizer(m, settings->equalizer);
    return 0;
}

}  // namespace

// Returns 1 for any valid frame header, with or without a VBR tag. The caller owns the table.
int scan_vbr_header(uint32_t audio_bytes, const unsigned char* buf, int length, struct header_summary* summary,
                    unsigned char** seek_table, uint32_t* duration_ms, int* vbr_frames)
{
    if (length < 4) return 0;
    uint32_t word = get_u32_be(buf);
    if ((word & 0xffe00000u) != 0xffe00000u) return 0;
    frame_header h;
    parse_frame_header(word, &h);
    if (!frame_header_valid(&h)) return 0;
    // First assumes a constant bitrate: kbps / 8 is bytes per millisecond, so 1600000 bytes at 128
    // kbps last 100000 ms. A frame count replaces this below.
    header_summary(&h, summary);

    *duration_ms = summary->bitrate != 0 ? audio_bytes / (uint32_t)(summary->bitrate / 8) : 0;
    *vbr_frames = 0;

    // The tag follows the 4 header bytes and the side information, which takes 32 or 17 bytes in
    // MPEG 1 and 17 or 9 in the others, the smaller for mono.
    int offset = h.mpeg_version == 1 ? (h.mode == 3 ? 21 : 36) : (h.mode == 3 ? 13 : 21);
    // 18 bytes reach the end of the VBRI frame count, the farthest field read without another
    // check.
    if (offset + 18 > length) return 0;
    const unsigned char* tag = buf + offset;
    // samples per frame of the stream's layer
    const double frame_samples = h.layer_code == 3 ? 384.0 : (h.layer_code == 2 || h.mpeg_version == 1) ? 1152.0 : 576.0;

    // 1000 frames of 1152 samples at 44100 Hz last 26122 ms. Bytes per millisecond are cut to a
    // whole number before the 8, so the average bitrate is a multiple of 8.
    auto set_frames = [&](uint32_t frames) {
        *duration_ms = summary->sample_rate != 0
                           ? to_milliseconds(frame_samples * 1000.0 * frames / summary->sample_rate)
                           : 0;
        summary->bitrate = *duration_ms != 0 ? (int)(audio_bytes / *duration_ms * 8u) : 0;
        *vbr_frames = 1;
    };

    if (std::memcmp(tag, "Xing", 4) == 0 || std::memcmp(tag, "Lame", 4) == 0) {
        uint32_t flags = get_u32_be(tag + 4);
        int at = offset + 8;
        // Flagged fields follow one another without gaps, so each one present moves the next.
        if (flags & 1) {
            set_frames(get_u32_be(buf + at));
            at += 4;
        }
        if (flags & 2) at += 4;
        if (at + SEEK_TABLE_BYTES > length) return 0;
        if (flags & 4) {
            *seek_table = new (std::nothrow) unsigned char[SEEK_TABLE_BYTES];
            // Without memory the scan still succeeds and seeking goes without a table.
            if (*seek_table) std::memcpy(*seek_table, buf + at, SEEK_TABLE_BYTES);
        }
        return 1;
    }
    if (std::memcmp(tag, "VBRI", 4) == 0) {
        set_frames(get_u32_be(tag + 14));
        return 1;
    }
    return 1;
}

// Accepts every name; an input without a decodable frame is turned down by mpeg_decode with
// ERR_NO_CODEC.
int mpeg_probe(const char*, const char*)
{
    return 0;
}

int mpeg_query(module_info* info, int flags)
{
    return answer_query(MODULE, info, flags);
}

void mpeg_codec_module(module_ops* ops)
{
    module_ops_clear(ops);
    ops->version = MODULE_INTERFACE_VERSION;
    codec_module_slots& s = ops->codec;
    s.probe = mpeg_probe;
    s.query = mpeg_query;
    s.new_instance = mpeg_new;
    s.delete_instance = mpeg_delete;
    s.decode = mpeg_decode;
    s.stream_info = mpeg_stream_info;
    s.position_fraction = mpeg_position_fraction;
    s.fraction_map = mpeg_fraction_map;
    s.start = mpeg_start;
    // Nothing to do at a stop: mpeg_start resets the stream state and mpeg_delete frees the
    // memory.
    s.stop = nullptr;
    s.seek_notice = mpeg_seek;
    s.flush = mpeg_flush;
    s.set_params = mpeg_set_params;
    s.get_params = mpeg_get_params;
}
