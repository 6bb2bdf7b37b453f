// audioUnpacker: converts an MPEG audio file, or a WAV file, into a 16-bit
// PCM WAV file.
//
//     audioUnpacker input output [status]
//
// "-" stands for standard input or standard output. The final line goes to
// standard output (to standard error when the WAV data goes to standard
// output) and into the status file when one is given.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "modules/program_modules.h"

namespace {

enum exit_code { EXIT_DONE = 0, EXIT_FAILED = 1 };

struct report_target {
    FILE* console;   // standard output, or standard error when the WAV data goes there
    FILE* status;    // the status file, or none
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

// Prints the final line and writes it into the status file, which is closed.
void final_line(report_target& target, const std::string& line)
{
    std::fputs(line.c_str(), target.console);
    std::fflush(target.console);
    if (target.status) {
        std::fputs(line.c_str(), target.status);
        std::fclose(target.status);
        target.status = nullptr;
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
    report_target target{output_arg == "-" ? stderr : stdout, nullptr};
    if (argc > 3) target.status = std::fopen(argv[3], "wt");

    // The output module is chosen first, but its file is created only once
    // the input has opened and its first bytes have been read, so that a bad
    // or unreadable input leaves an existing file alone.
    const std::string output_name = "wav:" + output_arg;
    set_output(cb, output_name.c_str(), -1);
    set_input(cb, input_name.c_str(), -1);
    int r = open_input(cb);
    if (r != 0) {
        control_block_destroy(cb);
        final_line(target, error_line("ERROR: Cannot open mp3 file (%s)\n", r));
        return EXIT_FAILED;
    }
    r = open_output(cb);
    if (r != 0) {
        control_block_destroy(cb);
        final_line(target, error_line("ERROR: Cannot write to wav file (%s)\n", r));
        return EXIT_FAILED;
    }

    do {
        r = decode_step(cb);
    } while (continues(r));

    notify_output(cb, nullptr, NOTICE_END_OF_STREAM);
    close_input(cb);
    control_block_destroy(cb);   // closes the output: the WAV header gets its final lengths

    if (r != ERR_END_OF_INPUT) {
        final_line(target, error_line("ERROR: Conversion failed (%s)\n", r));
        return EXIT_FAILED;
    }
    final_line(target, "DONE\n");
    return EXIT_DONE;
}
