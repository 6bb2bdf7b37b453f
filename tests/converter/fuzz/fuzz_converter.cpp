// libFuzzer target: the whole converter (engine, MPEG and WAVE codecs, file
// input, WAV output) over arbitrary input files, under AddressSanitizer and
// UndefinedBehaviorSanitizer, as audioUnpacker runs it.
//
// Besides a crash, a sanitizer report or an endless loop, an output whose
// header does not describe its data fails: the lengths must match the file
// and the data must hold whole sample frames of the header's channel count,
// also when the stream changes its channel count.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/byte_order.h"
#include "engine/engine.h"
#include "modules/program_modules.h"

namespace {

// The scratch files of this process, made once and removed at its exit.
std::string scratch_files[2];

void remove_scratch()
{
    for (const std::string& path : scratch_files)
        if (!path.empty()) unlink(path.c_str());
}

const std::string& scratch(int which)
{
    static const char* const names[2] = {"in", "out"};
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/fuzz-converter-" + names[which] + "-XXXXXX";
    int fd = mkstemp(&pattern[0]);
    if (fd < 0) std::abort();
    close(fd);
    if (scratch_files[0].empty() && scratch_files[1].empty()) std::atexit(remove_scratch);
    scratch_files[which] = pattern;
    return scratch_files[which];
}

void check_output(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;   // nothing was written
    unsigned char h[44];
    const size_t got = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) std::abort();
    if (got == 0) return;   // a file left empty
    if (got < sizeof h) __builtin_trap();
    const uint32_t channels = get_u16_le(h + 22), data = get_u32_le(h + 40);
    if (channels < 1 || channels > 2) __builtin_trap();
    if (get_u16_le(h + 32) != 2 * channels) __builtin_trap();
    if (static_cast<uint64_t>(st.st_size) != 44u + data || get_u32_le(h + 4) != data + 36) __builtin_trap();
    if (data % (2 * channels) != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string input = scratch(0), output = scratch(1);
    FILE* f = std::fopen(input.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
    unlink(output.c_str());

    control_block* cb = nullptr;
    if (control_block_create(&cb) != 0) std::abort();
    register_program_modules(cb);
    set_output(cb, ("wav:" + output).c_str(), -1);
    set_input(cb, input.c_str(), -1);
    if (open_input(cb) == 0) {
        if (open_output(cb) == 0) {
            // each step consumes input: a frame header at least
            const size_t step_limit = size / 4 + 16;
            int r;
            size_t steps = 0;
            do {
                if (++steps > step_limit) __builtin_trap();
                r = decode_step(cb);
            } while (r == 0 || r == ERR_INVALID_FRAME || r == ERR_TIMEOUT);
            notify_output(cb, nullptr, NOTICE_END_OF_STREAM);
            if (r != ERR_END_OF_INPUT) output_control(cb, FILE_OUTPUT_ABANDON, 0, nullptr);
        }
        close_input(cb);
    }
    control_block_destroy(cb);
    check_output(output);
    return 0;
}
