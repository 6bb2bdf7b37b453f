// The modules of audioUnpacker, registered in its order: the MPEG codec,
// the WAVE codec, file input and file output.
#pragma once

#include "engine/engine.h"
#include "modules/file_input.h"
#include "modules/file_output.h"
#include "modules/wave_codec.h"

inline void register_program_modules(control_block* cb)
{
    module_ops ops;
    mpeg_codec_module(&ops);
    register_codec_module(cb, &ops);
    wave_codec_module(&ops);
    register_codec_module(cb, &ops);
    file_input_module(&ops);
    register_input_module(cb, &ops);
    file_output_module(&ops);
    register_output_module(cb, &ops);
}
