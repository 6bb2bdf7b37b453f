// Codec for MPEG-1/2/2.5 audio, Layers I, II and III: plugs the decoder into
// the stream engine. The table filler is mpeg_codec_module (engine.h).
#pragma once

#include <cstdint>

#include "../engine/engine.h"
#include "../decoder/decoder.h"

// Reads the first frame's header and its "Xing", "Lame" or "VBRI" header:
// 1 accepted, 0 not a valid first frame. A seek table (100 bytes) is
// allocated into *seek_table when the header carries one.
int scan_vbr_header(uint32_t audio_bytes, const unsigned char* buffer, int length, struct header_summary* summary,
                    unsigned char** seek_table, uint32_t* duration_ms, int* vbr_frames);

int mpeg_probe(const char* mime_type, const char* name);
int mpeg_query(module_info* info, int flags);
