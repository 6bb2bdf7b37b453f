// Input module: a file, or standard input for the name "-".
#pragma once

#include "../engine/engine.h"

void file_input_module(module_ops* ops);
int file_input_open(void* instance);
void read_id3v1_tag(void* instance);
