// Output module: bare samples ("raw:" or no prefix) or a WAV file ("wav:")
// into a file, or to standard output for the file name "-" and for a name
// of the file standard output writes to (writes_standard_output).
#include "file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const char* file_name;   // the name without its prefix
    int format_given;        // a write has set the rate and channels
    int started;             // the header or the first samples have been written
    long start;              // file position of the header; -1 when it cannot be rewritten
    bool created;            // the open made the file
    bool abandoned;          // FILE_OUTPUT_ABANDON received
};

const int WAV_HEADER_SIZE = 44;
// The RIFF and data lengths of a header that cannot be rewritten: readers
// take them as "up to the end of the stream".
const uint32_t UNKNOWN_LENGTH = 0xffffffff;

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

// Writes the 44-byte header at the current position (WAV mode only), with
// the lengths so far or, when unknown_length, the placeholder; false when it
// could not be written whole.
bool write_wav_header(file_output* out, bool unknown_length)
{
    if (out->mode != MODE_WAV) return true;
    unsigned char h[WAV_HEADER_SIZE];
    std::memcpy(h, "RIFF", 4);
    put_u32_le(h + 4, unknown_length ? UNKNOWN_LENGTH : out->data_length + 36);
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
    put_u32_le(h + 40, unknown_length ? UNKNOWN_LENGTH : out->data_length);
    return std::fwrite(h, 1, WAV_HEADER_SIZE, out->file) == WAV_HEADER_SIZE;
}

// Opens the named file for writing without truncating it, creating it when
// there is none (*created); -1 with errno on failure.
int open_for_writing(const char* name, bool* created)
{
    *created = true;
    int fd = open(name, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
    *created = false;
    fd = open(name, O_WRONLY);
    if (fd >= 0 || errno != ENOENT) return fd;
    // a symbolic link to no file: its target is made
    *created = true;
    return open(name, O_WRONLY | O_CREAT, 0666);
}

// Before the first bytes: empties a named regular file and writes the
// header. Until the close rewrites it, its lengths are the placeholder, so
// that a conversion that never reaches the close (a signal, a file-size
// limit) leaves a file that readers read to its end.
bool start_output(file_output* out, bool at_close)
{
    out->started = 1;
    struct stat st;
    int fd = fileno(out->file);
    if (!out->is_standard && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0) return false;
    return write_wav_header(out, !at_close);
}

// Removes the file open at fd, which the open made, when the name still
// leads to it (through a symbolic link too).
void remove_created(int fd, const char* name)
{
    struct stat ours, named;
    char* path = realpath(name, nullptr);
    if (path && fstat(fd, &ours) == 0 && stat(path, &named) == 0 && same_file(ours, named)) unlink(path);
    std::free(path);
}

// Writes count bytes and counts what reached the file: true when all did.
bool write_samples(file_output* out, const void* buffer, size_t count)
{
    size_t n = std::fwrite(buffer, 1, count, out->file);
    out->data_length += static_cast<uint32_t>(n);
    return n == count;
}

// (left + right) / 2 rounded half to even, as the decoder rounds its
// samples: two equal channels give that channel's samples.
inline int16_t mix_pair(int left, int right)
{
    const int sum = left + right;
    int half = sum >> 1;   // rounded down
    if ((sum & 1) && (half & 1)) ++half;
    return static_cast<int16_t>(half);
}

// A frame of the other channel count than the file's (mono and stereo
// frames in one stream): stereo into a mono file as the mix of both
// channels, mono into a stereo file on both; through a fixed buffer, so
// that nothing is allocated per frame.
bool write_converted(file_output* out, const int16_t* samples, int frames, int channels)
{
    int16_t converted[2048];
    const int chunk = static_cast<int>(sizeof converted / sizeof converted[0]) / 2;
    for (int at = 0; at < frames; at += chunk) {
        const int n = frames - at < chunk ? frames - at : chunk;
        const int16_t* from = samples + static_cast<size_t>(at) * channels;
        if (channels == 2) {
            for (int i = 0; i < n; ++i) converted[i] = mix_pair(from[2 * i], from[2 * i + 1]);
        } else {
            for (int i = 0; i < n; ++i) converted[2 * i] = converted[2 * i + 1] = from[i];
        }
        if (!write_samples(out, converted, static_cast<size_t>(n) * out->channels * sizeof(int16_t))) return false;
    }
    return true;
}

int output_control(void* instance, int command, int, void*)
{
    if (command != FILE_OUTPUT_ABANDON) return -1;
    static_cast<file_output*>(instance)->abandoned = true;
    return 0;
}

}  // namespace

bool writes_standard_output(const char* name)
{
    if (std::strcmp(name, "-") == 0) return true;
    struct stat named, standard;
    return writable(STDOUT_FILENO) && stat(name, &named) == 0 && fstat(STDOUT_FILENO, &standard) == 0 &&
           same_file(named, standard);
}

int file_output_open(void* instance)
{
    file_output* out = static_cast<file_output*>(instance);
    out->data_length = 0;
    out->format_given = 0;
    out->started = 0;
    out->created = false;
    out->abandoned = false;
    out->sample_rate = 44100;
    out->channels = 2;

    struct prefix {
        const char* text;
        int mode;
    };
    static const prefix prefixes[] = {{"raw:", MODE_RAW}, {"wav:", MODE_WAV}, {"aiff:", MODE_AIFF}, {"sun:", MODE_SUN}};
    out->file_name = out->name;
    out->mode = MODE_RAW;
    for (const prefix& p : prefixes) {
        size_t n = std::strlen(p.text);
        if (std::strncmp(out->name, p.text, n) == 0) {
            out->mode = p.mode;
            out->file_name = out->name + n;
            break;
        }
    }

    // Standard output under another name (/dev/stdout, /proc/self/fd/1, the
    // file it was redirected to) is written as "-" writes it, where it stands
    // and appending when it appends, if it is open for writing; otherwise the
    // name is opened below as any other.
    if (writes_standard_output(out->file_name)) {
        out->file = stdout;
        out->is_standard = true;
    } else {
        // An existing file is emptied only when the first bytes are written,
        // so that a conversion that fails before leaves it as it was.
        out->is_standard = false;
        int fd = above_standard(open_for_writing(out->file_name, &out->created));
        if (fd < 0) return file_open_failure(out, "cannot open output file", errno);
        out->file = fdopen(fd, "wb");
        if (!out->file) {
            int error = errno;
            if (out->created) remove_created(fd, out->file_name);
            close(fd);
            return file_open_failure(out, "cannot open output file", error);
        }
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
    if (!out->format_given) {
        out->sample_rate = sample_rate;
        out->channels = channels;
        out->format_given = 1;
    }
    if (count <= 0) return 0;
    if (!out->started && !start_output(out, false)) return 0;
    // every frame keeps the first write's channel count
    bool whole;
    if (channels != out->channels && (channels == 1 || channels == 2) && (out->channels == 1 || out->channels == 2))
        whole = write_converted(out, static_cast<const int16_t*>(buffer), count / (2 * channels), channels);
    else
        whole = write_samples(out, buffer, static_cast<size_t>(count));
    return whole ? count : 0;
}

int file_output_close(void* instance)
{
    file_output* out = static_cast<file_output*>(instance);
    if (!out->file) return 0;
    if (out->abandoned && out->data_length < static_cast<uint32_t>(out->channels) * 2) {
        // A failure without a sample frame: a file the open made is removed,
        // and nothing more is written (an existing file not yet started
        // stays as it was).
        if (out->created) remove_created(fileno(out->file), out->file_name);
    } else if (!out->started) {
        // no samples: the header alone, with its final lengths
        if (out->format_given || out->start >= 0) start_output(out, true);
    } else if (out->mode != MODE_RAW && out->start >= 0 && std::fseek(out->file, out->start, SEEK_SET) == 0) {
        write_wav_header(out, false);
    }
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
    s.control = output_control;
}
