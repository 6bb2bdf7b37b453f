// What the codec modules share in reading their input.
#pragma once

#include <cstdint>

#include "../engine/engine.h"

// Reads count bytes of the input and drops them: 0, or the read's error
// (-514 when the input ends first).
inline int read_past(control_block* cb, uint64_t count)
{
    unsigned char scratch[4096];
    while (count > 0) {
        int n = count < sizeof scratch ? static_cast<int>(count) : static_cast<int>(sizeof scratch);
        int r = cb->methods.read_input(cb, scratch, n);
        if (r != 0) return r;
        count -= static_cast<uint64_t>(n);
    }
    return 0;
}
