// audioUnpacker: converts an MPEG audio file, or a WAV file, into a 16-bit
// PCM WAV file.
//
//     audioUnpacker input output [status]
//
// "-" stands for standard input or standard output. The final line goes to
// standard output (to standard error when the WAV data goes to standard
// output, when standard output is the input or the output file, or when it
// is not open for writing) and into the status file when one is given.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "modules/file_module.h"
#include "modules/program_modules.h"

namespace {

enum exit_code { EXIT_DONE = 0, EXIT_FAILED = 1 };

struct report_target {
    const char* status;   // the status file's name, or none
    std::string input, output;
};

control_block* engine_setup()
{
    control_block* cb = nullptr;
    int r = control_block_create(&cb);
    if (r != 0) {
        std::printf("ERROR: Cannot initialize decoder (%s)", error_name(r));
        std::fflush(stdout);
        std::exit(EXIT_FAILED);
    }
    register_program_modules(cb);
    cb->user_data = cb;
    return cb;
}

// The status of a named file, or of standard input or output (fd) for "-".
bool file_status(const std::string& name, int fd, struct stat* st)
{
    return (name == "-" ? fstat(fd, st) : stat(name.c_str(), st)) == 0;
}

bool same_regular_file(const struct stat& a, const struct stat& b)
{
    return S_ISREG(a.st_mode) && S_ISREG(b.st_mode) && same_file(a, b);
}

// One file that holds or carries the converted data (a regular file, a
// pipe, a socket): a line written into it would land among that data. A
// device such as a terminal or /dev/null is not such a file.
bool same_data_file(const struct stat& a, const struct stat& b)
{
    return !S_ISCHR(a.st_mode) && !S_ISBLK(a.st_mode) && same_file(a, b);
}

// Whether `file` is the input or the output file.
bool is_converted_file(const report_target& target, const struct stat& file)
{
    struct stat other;
    return (file_status(target.input, 0, &other) && same_data_file(file, other)) ||
           (file_status(target.output, 1, &other) && same_data_file(file, other));
}

// True when both names lead to the same regular file, however spelled: the
// output would overwrite the input while it is read.
bool output_is_input(const std::string& input, const std::string& output)
{
    struct stat in, out;
    return file_status(input, 0, &in) && file_status(output, 1, &out) && same_regular_file(in, out);
}

// Whether the final line goes to standard error: when the WAV data goes to
// standard output (under any name), when standard output is the input or
// the output file, or when it is not open for writing.
bool line_to_standard_error(const report_target& target)
{
    struct stat st;
    return writes_standard_output(target.output.c_str()) || !writable(1) ||
           (fstat(1, &st) == 0 && is_converted_file(target, st));
}

// Prints the final line, on standard output or standard error (above), and
// writes it into the status file, which is made only now and not at all
// when it cannot be created or when it is the input or the output file.
void final_line(const report_target& target, const std::string& line)
{
    struct stat st;
    FILE* console = line_to_standard_error(target) ? stderr : stdout;
    std::fputs(line.c_str(), console);
    std::fflush(console);
    if (!target.status || (stat(target.status, &st) == 0 && is_converted_file(target, st))) return;
    if (FILE* status = std::fopen(target.status, "wt")) {
        std::fputs(line.c_str(), status);
        std::fclose(status);
    }
}

std::string error_line(const char* format, int code)
{
    const char* message = error_name(code);
    std::string line(format);
    line.replace(line.find("%s"), 2, message);
    return line;
}

bool continues(int code)
{
    return code == 0 || code == ERR_INVALID_FRAME || code == ERR_TIMEOUT;
}

}  // namespace

int main(int argc, char** argv)
{
    control_block* cb = engine_setup();
    if (argc < 3) {
        std::printf("USAGE: \"mp3 filename\" \"wav filename\" [\"status filename\"]\n");
        control_block_destroy(cb);
        return EXIT_FAILED;
    }
    const std::string input_name = argv[1];
    const std::string output_arg = argv[2];
    const report_target target{argc > 3 ? argv[3] : nullptr, input_name, output_arg};

    // The output module is chosen first, but its file is created only once
    // the input has opened and its first bytes have been read, so that a bad
    // or unreadable input leaves an existing file alone. An output that is
    // the input file is refused before it is opened.
    const std::string output_name = "wav:" + output_arg;
    set_output(cb, output_name.c_str(), -1);
    set_input(cb, input_name.c_str(), -1);
    int r = open_input(cb);
    if (r != 0) {
        control_block_destroy(cb);
        final_line(target, error_line("ERROR: Cannot open mp3 file (%s)\n", r));
        return EXIT_FAILED;
    }
    r = output_is_input(input_name, output_arg) ? ERR_OUTPUT_IS_INPUT : open_output(cb);
    if (r != 0) {
        control_block_destroy(cb);
        final_line(target, error_line("ERROR: Cannot write to wav file (%s)\n", r));
        return EXIT_FAILED;
    }

    do {
        r = decode_step(cb);
    } while (continues(r));

    notify_output(cb, nullptr, NOTICE_END_OF_STREAM);
    // a failure before the first samples leaves an existing output file as it was
    if (r != ERR_END_OF_INPUT) output_control(cb, FILE_OUTPUT_ABANDON, 0, nullptr);
    close_input(cb);
    control_block_destroy(cb);   // closes the output: the WAV header gets its final lengths

    if (r != ERR_END_OF_INPUT) {
        final_line(target, error_line("ERROR: Conversion failed (%s)\n", r));
        return EXIT_FAILED;
    }
    final_line(target, "DONE\n");
    return EXIT_DONE;
}
