// Bench driver: audioUnpacker's conversion with the MPEG codec's
// down-sampling set, to time the half- and quarter-rate outputs (the
// program itself always decodes at full rate).
//
//     unpack_downsampled input output.wav 1|2      (1 half rate, 2 quarter rate)
//
// Exit 0 when the whole input was converted, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "modules/program_modules.h"

int main(int argc, char** argv)
{
    if (argc != 4 || (std::string(argv[3]) != "1" && std::string(argv[3]) != "2")) {
        std::fprintf(stderr, "usage: unpack_downsampled input output.wav 1|2\n");
        return 1;
    }
    control_block* cb = nullptr;
    if (control_block_create(&cb) != 0) return 1;
    register_program_modules(cb);
    cb->user_data = cb;
    set_downsampling(cb, std::atoi(argv[3]));

    const std::string output = std::string("wav:") + argv[2];
    set_output(cb, output.c_str(), -1);
    set_input(cb, argv[1], -1);
    int r = open_input(cb);
    if (r == 0) r = open_output(cb);
    while (r == 0 || r == ERR_INVALID_FRAME || r == ERR_TIMEOUT) r = decode_step(cb);
    notify_output(cb, nullptr, NOTICE_END_OF_STREAM);
    close_input(cb);
    control_block_destroy(cb);
    if (r != ERR_END_OF_INPUT) {
        std::fprintf(stderr, "unpack_downsampled: %s\n", error_name(r));
        return 1;
    }
    return 0;
}
