// Engine records that modules do not see.
#pragma once

#include "engine.h"

// Bytes read from the input at its open, before any codec reads it: enough
// for a RIFF/WAVE header.
const int INPUT_PROBE_BYTES = 12;

struct engine_internals {
    int16_t pcm_buffer[ENGINE_PCM_BUFFER_SIZE / 2];
    // Bytes taken from the input that read_input hands out before its next
    // ones: the first bytes probed at the open, and bytes a codec gave back
    // with unread_input.
    unsigned char* held;
    int held_length;     // bytes held
    int held_position;   // bytes of them already handed out
    int held_capacity;   // room at held
    codec_settings settings;
    stage_node* input_chain;       // first stage of the input chain
    stage_node input_default;      // last stage, calls the input module
    stage_node* output_chain;
    stage_node output_default;
    module_node* inputs;           // registries, newest first
    module_node* outputs;
    module_node* codecs;
    property_list* globals;
};

// Bits 8 to 23 of a table's version word are 0x0403.
bool version_accepted(uint32_t version);

// Reports "internal error" with detail; gives -103.
int internal_error(control_block* cb, const char* detail);

// Default stages (the end of each chain).
void init_default_input_stage(stage_node* node, control_block* cb);
void init_default_output_stage(stage_node* node, control_block* cb);
void free_user_stages(stage_node* first);
