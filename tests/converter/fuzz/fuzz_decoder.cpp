// libFuzzer target: the MPEG audio decoder over arbitrary bytes, under
// AddressSanitizer and UndefinedBehaviorSanitizer.
//
// Every input is decoded twice: with the default settings, and with the
// channel mode and down-sampling taken from its last byte. A corrupt frame
// must end as a dropped frame, an invalid-frame result or silence; a crash,
// a sanitizer report, an endless loop or an impossible PCM block fails.
#include "decoder.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

bool plausible_block(const pcm_out& out, int downsampling) {
    if (out.channels < 1 || out.channels > 2) return false;
    if (out.samples_per_channel * out.channels > MPEG_MAX_FRAME_SAMPLES) return false;
    const int full[] = {384, 576, 1152};
    bool known = false;
    for (int n : full)
        for (int shift = 0; shift <= downsampling; ++shift)
            known = known || out.samples_per_channel == (n >> shift);
    return known && out.sample_rate >= 2000 && out.sample_rate <= 48000;
}

void decode_all(const uint8_t* data, size_t size, int channel_mode, int downsampling) {
    memory_source source = {data, size, 0};
    mpeg_decoder dec;
    if (mpeg_decoder_init(&dec, byte_source{memory_source_read, &source}) != 0) abort();
    dec.settings.channel_mode = channel_mode;
    dec.settings.downsampling = downsampling;
    // Exactly the documented room, on the heap, so that ASan sees any overrun.
    std::vector<int16_t> pcm(MPEG_MAX_FRAME_SAMPLES);
    // Each call consumes at least one frame header of input.
    const size_t call_limit = size / 4 + 8;
    for (size_t calls = 0;; ++calls) {
        if (calls > call_limit) __builtin_trap();
        pcm_out out = {pcm.data(), 0, 0, 0};
        int r = mpeg_decoder_decode(&dec, &out);
        if (r == MPEG_INVALID_FRAME) continue;
        if (r != MPEG_OK) break;
        if (!plausible_block(out, downsampling)) __builtin_trap();
    }
    mpeg_decoder_free(&dec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    decode_all(data, size, 0, 0);
    if (size > 0) {
        const uint8_t k = data[size - 1];
        decode_all(data, size, k & 3, (k >> 2) % 3);
    }
    return 0;
}
