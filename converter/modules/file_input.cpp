// Input module: a file, or standard input for the name "-". Names ending in
// ".mp3" also publish their ID3v1 tag as stream properties.
#include "file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "file_module.h"
#include "module_query.h"

namespace {

// Feeds the engine bytes from a stdio stream through a table of functions that share one
// file_module instance. An instance is made with a name, opened, read and perhaps seeked, closed
// and deleted; opening sets the stream and the is_standard flag on which the later calls depend.
// Standard input and pipes are read forward only and report size 0, while regular files can also
// seek.
typedef file_module file_input;

const int ID3V1_SIZE = 128;

const device_entry DEVICES[] = {{"*", "any file name", 1}, {"-", "standard input", 0}};
const module_description MODULE = {"Input From File", "Version 1.2", DEVICES, 2, false, 0, 0};

int input_query(module_info* info, int flags)
{
    return answer_query(MODULE, info, flags);
}

int input_new(void** instance, const char* name, const module_node* entry, control_block* cb)
{
    return file_module_new<file_input>(instance, name, entry, cb, "null params or null/empty input name");
}

int input_close(void* instance)
{
    file_input* in = static_cast<file_input*>(instance);
    // Standard input belongs to the process and stays open. Clearing the pointer makes a second
    // close harmless, which input_delete relies on when it closes an instance that may be closed
    // already.
    if (in->file && !in->is_standard) std::fclose(in->file);
    in->file = nullptr;
    return 0;
}

int input_delete(void* instance)
{
    file_input* in = static_cast<file_input*>(instance);
    input_close(in);
    std::free(in->name);
    std::free(in);
    return 0;
}

// Copies a text field of the tag: up to its first NUL, trailing blanks removed.
void tag_field(const unsigned char* field, size_t width, char* out)
{
    // The first loop stops at a NUL or at the field's width, since a full field has no terminator.
    // "Song" followed by 26 blanks comes out with n = 4. The output needs width + 1 bytes, hence
    // the 31 of the caller's buffer.
    size_t n = 0;
    while (n < width && field[n] != 0) n++;
    while (n > 0 && field[n - 1] == ' ') n--;
    std::memcpy(out, field, n);
    out[n] = '\0';
}

bool ends_with_mp3(const char* name)
{
    size_t n = std::strlen(name);
    // The comparison is case-sensitive, and a name that is nothing but the ending does not count.
    return n > 4 && std::strcmp(name + n - 4, ".mp3") == 0;
}

}  // namespace

void read_id3v1_tag(void* instance)
{
    file_input* in = static_cast<file_input*>(instance);
    // The tag is the last 128 bytes. In a shorter file or a pipe the seek fails and leaves the
    // stream where it was, at the start.
    if (std::fseek(in->file, -ID3V1_SIZE, SEEK_END) != 0) return;
    unsigned char tag[ID3V1_SIZE];
    if (std::fread(tag, ID3V1_SIZE, 1, in->file) == 1 && std::memcmp(tag, "TAG", 3) == 0) {
        struct field {
            const char* name;
            size_t offset, width;
        };
        // The fields follow each other without gaps: after the 3 bytes of "TAG" they run from
        // offset 3 to 126, and the genre is the last byte, 127.
        static const field fields[] = {
            {"id3/title", 3, 30}, {"id3/artist", 33, 30}, {"id3/album", 63, 30},
            {"id3/year", 93, 4},  {"id3/comment", 97, 30},
        };
        char text[31];
        for (const field& f : fields) {
            tag_field(tag + f.offset, f.width, text);
            in->cb->methods.set_stream_string(in->cb, f.name, text);
        }
        // Read as a signed byte, so that 255 is published as -1.
        in->cb->methods.set_stream_int(in->cb, "id3/genre", static_cast<int8_t>(tag[127]));
    }
    // Back to the first byte with no error or end mark left over, whether a tag was found or not,
    // since the engine's probe reads next.
    std::clearerr(in->file);
    std::fseek(in->file, 0, SEEK_SET);
}

int file_input_open(void* instance)
{
    file_input* in = static_cast<file_input*>(instance);
    in->is_standard = std::strcmp(in->name, "-") == 0;
    if (in->is_standard) {
        in->file = stdin;
    } else {
        int fd = above_standard(open(in->name, O_RDONLY));
        in->file = fd >= 0 ? fdopen(fd, "rb") : nullptr;
        if (!in->file) {
            // Saved before close, which may change errno.
            int error = errno;
            if (fd >= 0) close(fd);
            // A missing file has its own text and ERR_NO_FILE here; file_open_failure would answer
            // ERR_NO_SUCH_PATH for the same error.
            if (error != ENOENT) return file_open_failure(in, "cannot open input file", error);
            report_error(in->cb, file_module_id(in), "cannot open input file", "file not found");
            return ERR_NO_FILE;
        }
    }
    // a folder opens for reading, but its reads fail
    struct stat st;
    // Also covers standard input redirected from a folder. Closing first leaves the instance
    // without a stream, and input_close does not touch standard input itself.
    if (fstat(fileno(in->file), &st) == 0 && S_ISDIR(st.st_mode)) {
        input_close(in);
        return file_open_failure(in, "cannot open input file", EISDIR);
    }
    if (!in->is_standard && ends_with_mp3(in->name)) read_id3v1_tag(in);
    return 0;
}

namespace {

// The bytes read: count, fewer only at the end of the file; 0 at its end,
// -502 when the file could not be read.
int input_read(void* instance, void* buffer, int count)
{
    file_input* in = static_cast<file_input*>(instance);
    if (!in->file || count <= 0) return 0;
    // The stream's error mark is looked at only when nothing was read, so bytes that came before a
    // failure are delivered first.
    size_t n = std::fread(buffer, 1, static_cast<size_t>(count), in->file);
    if (n > 0) return static_cast<int>(n);
    return std::ferror(in->file) ? ERR_READ_FAILED : 0;
}

int input_seek(void* instance, uint32_t position)
{
    file_input* in = static_cast<file_input*>(instance);
    if (!in->file || in->is_standard) return -1;
    // fseek does not remove an earlier error mark, and input_read would take it for a new failure
    // at the next empty read.
    std::clearerr(in->file);
    return std::fseek(in->file, static_cast<long>(position), SEEK_SET) == 0 ? 0 : -1;
}

// Only a named regular file can seek: a named pipe (a FIFO, "<(...)") reads
// like standard input.
int input_seekable(void* instance)
{
    file_input* in = static_cast<file_input*>(instance);
    if (!in->file || in->is_standard) return 0;
    struct stat st;
    return fstat(fileno(in->file), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

uint32_t input_size(void* instance)
{
    file_input* in = static_cast<file_input*>(instance);
    if (!in->file || in->is_standard) return 0;
    struct stat st;
    if (fstat(fileno(in->file), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    // A size that does not fit in 32 bits is given as 0, meaning unknown. A file of 5 GB can thus
    // be read to its end, but seek_input refuses to move in it.
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > UINT32_MAX) return 0;
    return static_cast<uint32_t>(st.st_size);
}

}  // namespace

void file_input_module(module_ops* ops)
{
    // The table is cleared before it is filled, so the slots not set here keep what
    // module_ops_clear gives them.
    module_ops_clear(ops);
    ops->version = MODULE_INTERFACE_VERSION;
    input_module_slots& s = ops->input;
    s.probe = file_module_probe;
    s.query = input_query;
    s.new_instance = input_new;
    s.delete_instance = input_delete;
    s.open = file_input_open;
    s.close = input_close;
    s.read = input_read;
    s.seek = input_seek;
    s.seekable = input_seekable;
    s.size = input_size;
}
