// Output module: bare samples ("raw:" or no prefix) or a WAV file ("wav:")
// into a file, or to standard output for the file name "-".
#include "file_output.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../engine/byte_order.h"
#include "file_module.h"
#include "module_query.h"

namespace {

enum output_mode { MODE_RAW = 0, MODE_WAV = 1, MODE_AIFF = 2, MODE_SUN = 3 };

struct file_output : file_module {
    uint32_t data_length;
    int sample_rate;
    int channels;
    int mode;
    int header_written;
    long start;   // file position of the header; -1 when it cannot be rewritten
};

const int WAV_HEADER_SIZE = 44;

const device_entry DEVICES[] = {
    {"*, or raw:*", "file name (raw PCM format)", 1}, {"wav:*", "file name (WAV format)", 1}, {"-", "standard output", 0}};
const module_description MODULE = {"Output To File", "Version 1.2", DEVICES, 3, false, 0, 0};

int output_query(module_info* info, int flags)
{
    return answer_query(MODULE, info, flags);
}

int output_new(void** instance, const char* name, const module_node* entry, control_block* cb)
{
    return file_module_new<file_output>(instance, name, entry, cb, "null params or null/empty output name");
}

int output_delete(void* instance)
{
    file_output* out = static_cast<file_output*>(instance);
    if (out->file) file_output_close(out);
    std::free(out->name);
    std::free(out);
    return 0;
}

// Writes the 44-byte header at the current position (WAV mode only); false
// when it could not be written whole.
bool write_wav_header(file_output* out)
{
    if (out->mode != MODE_WAV) return true;
    unsigned char h[WAV_HEADER_SIZE];
    std::memcpy(h, "RIFF", 4);
    put_u32_le(h + 4, out->data_length + 36);
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    put_u32_le(h + 16, 16);
    put_u16_le(h + 20, 1);
    put_u16_le(h + 22, static_cast<uint16_t>(out->channels));
    put_u32_le(h + 24, static_cast<uint32_t>(out->sample_rate));
    put_u32_le(h + 28, static_cast<uint32_t>(out->sample_rate) * static_cast<uint32_t>(out->channels) * 2);
    put_u16_le(h + 32, static_cast<uint16_t>(out->channels * 2));
    put_u16_le(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put_u32_le(h + 40, out->data_length);
    return std::fwrite(h, 1, WAV_HEADER_SIZE, out->file) == WAV_HEADER_SIZE;
}

}  // namespace

int file_output_open(void* instance)
{
    file_output* out = static_cast<file_output*>(instance);
    out->data_length = 0;
    out->header_written = 0;
    out->sample_rate = 44100;
    out->channels = 2;

    struct prefix {
        const char* text;
        int mode;
    };
    static const prefix prefixes[] = {{"raw:", MODE_RAW}, {"wav:", MODE_WAV}, {"aiff:", MODE_AIFF}, {"sun:", MODE_SUN}};
    const char* file_name = out->name;
    out->mode = MODE_RAW;
    for (const prefix& p : prefixes) {
        size_t n = std::strlen(p.text);
        if (std::strncmp(out->name, p.text, n) == 0) {
            out->mode = p.mode;
            file_name = out->name + n;
            break;
        }
    }

    if (std::strcmp(file_name, "-") == 0) {
        out->file = stdout;
        out->is_standard = true;
    } else {
        out->is_standard = false;
        out->file = std::fopen(file_name, "wb");
        if (!out->file) return file_open_failure(out, "cannot open output file", errno);
    }
    // Unbuffered, so that a failed write (a full disk) shows at once and the
    // data length counts only bytes that reached the file.
    std::setvbuf(out->file, nullptr, _IONBF, 0);
    // Standard output may begin past the start of its file, or append to it.
    out->start = std::ftell(out->file);
    int flags = fcntl(fileno(out->file), F_GETFL);
    if (flags == -1 || (flags & O_APPEND)) out->start = -1;
    return 0;
}

int file_output_write(void* instance, const void* buffer, int count, int, int channels, int sample_rate)
{
    file_output* out = static_cast<file_output*>(instance);
    if (!out->file) return 0;
    if (!out->header_written) {
        out->sample_rate = sample_rate;
        out->channels = channels;
        out->header_written = 1;
        if (!write_wav_header(out)) return 0;
    }
    if (count <= 0) return 0;
    size_t n = std::fwrite(buffer, 1, static_cast<size_t>(count), out->file);
    out->data_length += static_cast<uint32_t>(n);
    return n == static_cast<size_t>(count) ? count : 0;
}

int file_output_close(void* instance)
{
    file_output* out = static_cast<file_output*>(instance);
    if (!out->file) return 0;
    if (out->mode != MODE_RAW && out->start >= 0 && std::fseek(out->file, out->start, SEEK_SET) == 0)
        write_wav_header(out);
    if (out->is_standard) std::fflush(out->file);   // the driver may still print to it
    else std::fclose(out->file);
    out->file = nullptr;
    return 0;
}

void file_output_module(module_ops* ops)
{
    module_ops_clear(ops);
    ops->version = MODULE_INTERFACE_VERSION;
    output_module_slots& s = ops->output;
    s.probe = file_module_probe;
    s.query = output_query;
    s.new_instance = output_new;
    s.delete_instance = output_delete;
    s.open = file_output_open;
    s.close = file_output_close;
    s.write = file_output_write;
}
