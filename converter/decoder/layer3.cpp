// Layer III frame driver: side information, main data, granules, stereo,
// hybrid filterbank and the synthesis of the routed channels.
#include <cstring>

#include "decoder_internal.h"

// Drives a Layer III frame from side information to synthesis. When the main data is available,
// both channels' spectra are decoded granule by granule, joined by the stereo step and sent
// through the filterbank; otherwise the outputs receive silence of the same length. The overlap
// kept in the layer state links one granule to the next, also across frames, so it is cleared on a
// reset and after a silent frame.
void clear_overlap(layer_state* ls)
{
    for (int ch = 0; ch < 2; ++ch) {
        layer3_channel* c = &ls->l3.channel[ch];
        std::memset(c->lines, 0, sizeof c->lines);
        std::memset(c->samples, 0, sizeof c->samples);
        std::memset(c->overlap, 0, sizeof c->overlap);
    }
}

void layer3_reset(layer_state* ls)
{
    clear_overlap(ls);
}

// Gives the second channel the first one's filterbank history, so that it can continue from there
// without a jump.
void layer3_copy_overlap(layer_state* ls)
{
    std::memcpy(ls->l3.channel[1].overlap, ls->l3.channel[0].overlap, sizeof ls->l3.channel[1].overlap);
}

// Both channels are always decoded; the routing chooses which go through
// the hybrid filterbank and the synthesis (left == right: their mean).
static void decode_granules(frame_reader* r, layer_state* ls, synth_state* left, synth_state* right)
{
    layer3_state* l3 = &ls->l3;
    const int channels = ls->header.mode == 3 ? 1 : 2;
    const int shift = l3->shift;
    // channels through the filterbank
    const bool first = channels == 1 || left;
    // Mono passes through the filterbank even without a left output, since a right output may
    // still need its samples.
    const bool second = channels == 2 && right;
    for (int gr = 0; gr < l3->granules; ++gr) {
        for (int ch = 0; ch < channels; ++ch) {
            // Taken before the scalefactors, because decode_spectrum is given where they start,
            // not where they end.
            unsigned part2_start = r->bit_position;
            read_scalefactors(r, ls, gr, ch);
            decode_spectrum(r, ls, gr, ch, part2_start);
        }
        // Needs both spectra complete. With both flags set only intensity_stereo is called.
        if (channels == 2 && l3->intensity)
            intensity_stereo(ls, gr);
        else if (channels == 2 && l3->mid_side)
            mid_side_stereo(ls);
        for (int ch = 0; ch < channels; ++ch) alias_reduce(&l3->channel[ch], &l3->granule[gr][ch]);
        if (first) hybrid_synthesis(&l3->channel[0], &l3->granule[gr][0], shift, gr);
        if (second) hybrid_synthesis(&l3->channel[1], &l3->granule[gr][1], shift, gr);
    }
    synth_channels(left, right, l3->channel[0].samples, l3->channel[1].samples, 18 * l3->granules, 32 >> shift);
}

static void silent_granules(layer_state* ls, synth_state* left, synth_state* right)
{
    for (int gr = 0; gr < ls->l3.granules; ++gr)
        for (int t = 0; t < 18; ++t) {
            // If both sides are the same state, a second call would advance it twice.
            if (left) silent_block(left);
            if (right && right != left) silent_block(right);
        }
}

int decode_layer3_frame(frame_reader* r, layer_state* ls, synth_state* left, synth_state* right)
{
    set_stereo_flags(ls);
    int e = read_side_info(r, ls);
    if (e != 0) return e;
    if (fill_main_data(r, ls->l3.main_data_begin, ls->l3.total_bits)) {
        decode_granules(r, ls, left, right);
    } else {
        silent_granules(ls, left, right);
        // Otherwise the next good frame would be overlapped with audio from before the gap.
        clear_overlap(ls);
    }
    return 0;
}
