// Output module: bare samples ("raw:" or no prefix) or a WAV file ("wav:")
// into a file, or to standard output for the file name "-".
#pragma once

#include "../engine/engine.h"

void file_output_module(module_ops* ops);
int file_output_open(void* instance);
int file_output_close(void* instance);
int file_output_write(void* instance, const void* buffer, int count, int bytes_per_sample, int channels,
                      int sample_rate);
