// Layer III stereo: mode flags and mid/side. Intensity stereo is not applied;
// its flag only selects the right channel's scalefactor layout.
#include "decoder_internal.h"

void set_stereo_flags(layer_state* ls)
{
    layer3_state* l3 = &ls->l3;
    l3->granules = ls->header.mpeg_version == 1 ? 2 : 1;
    if (ls->header.mode == 1) {
        l3->intensity = ls->header.mode_extension & 1;
        l3->mid_side = (ls->header.mode_extension >> 1) & 1;
    } else {
        l3->intensity = 0;
        l3->mid_side = 0;
    }
}

// The 2^(-1/2) of mid/side was applied in the requantisation.
void mid_side_stereo(layer_state* ls)
{
    float* m = &ls->l3.channel[0].lines[0][0];
    float* s = &ls->l3.channel[1].lines[0][0];
    for (int i = 0; i < 576; ++i) {
        float a = m[i], b = s[i];
        m[i] = a + b;
        s[i] = a - b;
    }
    int z0 = ls->l3.channel[0].zero_subbands, z1 = ls->l3.channel[1].zero_subbands;
    int z = z0 < z1 ? z0 : z1;
    ls->l3.channel[0].zero_subbands = z;
    ls->l3.channel[1].zero_subbands = z;
}
