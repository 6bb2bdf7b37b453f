// The answers of a module's query (flags 1 to 16), from a description.
#pragma once

#include "../engine/engine.h"

struct device_entry {
    const char* name;          // a pattern such as "*", or a fixed device such as "-"
    const char* description;
    int kind;                  // 1 for a file-name pattern, 0 for a fixed device
};

struct module_description {
    const char* name;
    const char* version;
    const device_entry* devices;
    int device_count;
    bool codec;                // answers flags 8 and 16
    int max_decode_size;
    int kind;
};

// Flag 1 answers name and version (with the count for flag 2) and nothing
// else; a device index beyond the entries gives -102.
int answer_query(const module_description& module, module_info* info, int flags);
