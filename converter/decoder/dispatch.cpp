// Frame decode dispatch: output rate, channel routing to the two synthesis
// states and the layer decoders; plus the decoder bundle and memory source.
#include <cstring>
#include <new>

#include "decoder_internal.h"

// Decodes one frame from a byte source into PCM, and sets up, resets and frees the bundle of
// states this needs. Reading the frame fills the header, from which the rate shift and the output
// routing are set before the layer decoder is handed the synthesis states. The PCM description is
// written only on success. Synthesis history, overlap and the mono flag carry over between frames,
// so frames must come in stream order unless the decoder is reset.
int mpeg_decode_frame(frame_reader* reader, synth_state* s0, synth_state* s1, const decoder_settings* settings,
                      layer_state* ls, pcm_out* pcm)
{
    int e = read_frame(reader, ls);
    if (e != 0) return e;
    const frame_header* h = &ls->header;

    const int rate = header_sample_rate(h);
    // Each step of the shift halves the rate, and rates already low are spared: setting 2 takes
    // 48000 Hz to 12000 but 22050 only to 11025, and setting 1 leaves 22050 as it is.
    int shift = 0;
    if (settings->downsampling == 1) {
        if (rate >= 32000) shift = 1;
    } else if (settings->downsampling == 2) {
        if (rate >= 32000) shift = 2;
        else if (rate >= 16000) shift = 1;
    }
    s0->shift = shift;
    s1->shift = shift;
    ls->l3.shift = shift;

    synth_state* left = nullptr;
    synth_state* right = nullptr;
    int channels = 1;
    // Mono ignores the channel mode: one state writes consecutive samples and the right pointer
    // stays null.
    if (h->mode == 3) {
        left = s0;
        s0->output = pcm->samples;
        s0->stride = 1;
    } else {
        switch (settings->channel_mode) {
        case 1:
            left = s0;
            s0->output = pcm->samples;
            s0->stride = 1;
            break;
        case 2:
            right = s1;
            s1->output = pcm->samples;
            s1->stride = 1;
            break;
        case 3:
            left = right = s0;
            s0->output = pcm->samples;
            s0->stride = 1;
            break;
        default:   // 0, and any unknown mode: interleaved
            left = s0;
            right = s1;
            s0->output = pcm->samples;
            s1->output = pcm->samples + 1;
            s0->stride = 2;
            s1->stride = 2;
            channels = 2;
            break;
        }
    }

    // A stereo frame after mono ones: the right channel goes on from the
    // mono channel's history, as the mono frames were heard on both.
    if (h->mode != 3 && ls->previous_mono) {
        // Both copies must come before the layer decoder runs, as it carries on from these
        // histories.
        synth_copy_history(s1, s0);
        layer3_copy_overlap(ls);
    }

    int samples;
    switch (h->layer_code) {
    case 1:
        e = decode_layer3_frame(reader, ls, left, right);
        samples = h->mpeg_version == 1 ? 1152 : 576;
        break;
    case 2:
        e = decode_layer2_frame(reader, ls, left, right);
        samples = 1152;
        break;
    default:
        e = decode_layer1_frame(reader, ls, left, right);
        samples = 384;
        break;
    }
    if (e != 0) return e;
    // A frame that failed has returned above and leaves the flag alone, so a copy still due
    // happens at the next stereo frame.
    ls->previous_mono = h->mode == 3;
    pcm->samples_per_channel = samples >> shift;
    pcm->channels = channels;
    pcm->sample_rate = rate >> shift;
    return 0;
}

int memory_source_read(void* context, unsigned char* buffer, int count)
{
    memory_source* m = static_cast<memory_source*>(context);
    if (count <= 0) return 0;
    // All or nothing: with 3 bytes left, a request for 4 copies none, gives up the 3 and reports
    // the end. Comparing with what remains avoids a sum that could overflow.
    if (m->size - m->position < (size_t)count) {
        m->position = m->size;
        return MPEG_END_OF_INPUT;
    }
    std::memcpy(buffer, m->data + m->position, (size_t)count);
    m->position += (size_t)count;
    return 0;
}

int mpeg_decoder_init(mpeg_decoder* dec, byte_source source)
{
    // Nulled before the first allocation, so a failure part way leaves no pointer with an
    // undefined value.
    dec->layers = nullptr;
    dec->synth[0] = dec->synth[1] = nullptr;
    dec->settings = decoder_settings{0, 0};
    dec->reader.frame_words = nullptr;
    dec->reader.ring = nullptr;
    dec->reader.ahead = nullptr;
    if (frame_reader_init(&dec->reader, source) != 0) return MPEG_NO_MEMORY;
    dec->layers = new (std::nothrow) layer_state;
    dec->synth[0] = synth_create();
    dec->synth[1] = synth_create();
    if (!dec->layers || !dec->synth[0] || !dec->synth[1]) {
        mpeg_decoder_free(dec);
        return MPEG_NO_MEMORY;
    }
    std::memset(dec->layers, 0, sizeof *dec->layers);
    layer3_reset(dec->layers);
    return 0;
}

void mpeg_decoder_reset(mpeg_decoder* dec)
{
    synth_reset(dec->synth[0]);
    synth_reset(dec->synth[1]);
    layer3_reset(dec->layers);
    // Otherwise a stereo frame coming first after the reset would take the mono-to-stereo copy
    // above.
    dec->layers->previous_mono = 0;
    frame_reader_reset(&dec->reader);
}

void mpeg_decoder_free(mpeg_decoder* dec)
{
    frame_reader_free(&dec->reader);
    delete dec->layers;
    synth_free(dec->synth[0]);
    synth_free(dec->synth[1]);
    dec->layers = nullptr;
    dec->synth[0] = dec->synth[1] = nullptr;
}

int mpeg_decoder_decode(mpeg_decoder* dec, pcm_out* pcm)
{
    return mpeg_decode_frame(&dec->reader, dec->synth[0], dec->synth[1], &dec->settings, dec->layers, pcm);
}
