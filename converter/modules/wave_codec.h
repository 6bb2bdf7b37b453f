// Codec for RIFF/WAVE files of 16-bit integer PCM: passes the samples through.
#pragma once

#include "../engine/engine.h"

void wave_codec_module(module_ops* ops);
int wave_probe(const char* mime_type, const char* name);
