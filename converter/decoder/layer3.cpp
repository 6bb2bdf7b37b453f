// Layer III frame driver: side information, main data, granules, stereo,
// hybrid filterbank and the synthesis of the routed channels.
#include <cstring>

#include "decoder_internal.h"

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

static void synthesise_rows(const layer3_channel* c, synth_state* st)
{
    for (int t = 0; t < 18; ++t) {
        std::memcpy(st->input, c->samples[t], sizeof st->input);
        synth_block(st);
    }
}

static void decode_granules(frame_reader* r, layer_state* ls, synth_state* left, synth_state* right)
{
    layer3_state* l3 = &ls->l3;
    const int channels = ls->header.mode == 3 ? 1 : 2;
    const int shift = l3->shift;
    for (int gr = 0; gr < l3->granules; ++gr) {
        for (int ch = 0; ch < channels; ++ch) {
            unsigned part2_start = r->bit_position;
            read_scalefactors(r, ls, gr, ch);
            decode_spectrum(r, ls, gr, ch, part2_start);
        }
        if (channels == 1) {
            alias_reduce(&l3->channel[0], &l3->granule[gr][0]);
            hybrid_synthesis(&l3->channel[0], &l3->granule[gr][0], shift);
            synthesise_rows(&l3->channel[0], left ? left : right);
            continue;
        }
        if (l3->mid_side) mid_side_stereo(ls);
        for (int ch = 0; ch < 2; ++ch) alias_reduce(&l3->channel[ch], &l3->granule[gr][ch]);
        if (left && right && left == right) {
            for (int ch = 0; ch < 2; ++ch) hybrid_synthesis(&l3->channel[ch], &l3->granule[gr][ch], shift);
            for (int t = 0; t < 18; ++t) {
                const float* a = l3->channel[0].samples[t];
                const float* b = l3->channel[1].samples[t];
                for (int s = 0; s < 32; ++s) left->input[s] = (a[s] + b[s]) * 0.5f;
                synth_block(left);
            }
        } else if (left && right) {
            for (int ch = 0; ch < 2; ++ch) hybrid_synthesis(&l3->channel[ch], &l3->granule[gr][ch], shift);
            for (int t = 0; t < 18; ++t) {
                std::memcpy(left->input, l3->channel[0].samples[t], sizeof left->input);
                synth_block(left);
                std::memcpy(right->input, l3->channel[1].samples[t], sizeof right->input);
                synth_block(right);
            }
        } else if (left) {
            hybrid_synthesis(&l3->channel[0], &l3->granule[gr][0], shift);
            synthesise_rows(&l3->channel[0], left);
        } else if (right) {
            hybrid_synthesis(&l3->channel[1], &l3->granule[gr][1], shift);
            synthesise_rows(&l3->channel[1], right);
        }
    }
}

static void silent_granules(layer_state* ls, synth_state* left, synth_state* right)
{
    for (int gr = 0; gr < ls->l3.granules; ++gr)
        for (int t = 0; t < 18; ++t) {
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
        clear_overlap(ls);
    }
    return 0;
}
