// Output module: bare samples ("raw:" or no prefix) or a WAV file ("wav:")
// into a file, or to standard output for the file name "-" and for a name
// of the file standard output writes to (writes_standard_output).
#pragma once

#include "../engine/engine.h"

// output_control command for a conversion that failed: an output that has
// received no samples by its close is left as it was before the open, or
// removed when the open created it. Standard output is not affected.
const int FILE_OUTPUT_ABANDON = 1;

void file_output_module(module_ops* ops);
// Whether an output name (without its prefix) is written through standard
// output: "-", or a name of the file standard output is open on, when it is
// open for writing (otherwise the name is opened as any other).
bool writes_standard_output(const char* name);
int file_output_open(void* instance);
int file_output_close(void* instance);
int file_output_write(void* instance, const void* buffer, int count, int bytes_per_sample, int channels,
                      int sample_rate);
