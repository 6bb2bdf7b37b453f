// Codec for RIFF/WAVE files of 16-bit integer PCM: passes the samples through.
#pragma once

#include <cstdint>

#include "../engine/engine.h"

void wave_codec_module(module_ops* ops);
int wave_probe(const char* mime_type, const char* name);
uint32_t get_u32_le(const unsigned char* p);
uint16_t get_u16_le(const unsigned char* p);
