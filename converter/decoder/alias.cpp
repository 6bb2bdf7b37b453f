// Layer III alias reduction between neighbouring subbands.
#include "decoder_internal.h"
#include "tables.h"

void alias_reduce(layer3_channel* c, const granule_info* gi)
{
    const layer3_tables& t = get_layer3_tables();
    int boundaries = 31;
    if (gi->window_switching_flag && gi->block_type == 2) {
        if (!gi->mixed_block_flag) return;
        boundaries = 1;
    }
    float* x = c->lines;
    for (int s = 1; s <= boundaries; ++s)
        for (int i = 0; i < 8; ++i) {
            float a = x[18 * s - 1 - i], b = x[18 * s + i];
            x[18 * s - 1 - i] = a * t.cs[i] - b * t.ca[i];
            x[18 * s + i] = b * t.cs[i] + a * t.ca[i];
        }
}
