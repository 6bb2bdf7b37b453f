#include "test_support.h"

#include <cstring>

std::vector<float> reference_decode(const std::string& path)
{
    std::vector<float> out;
    if (!toolInstalled("mpg123")) return out;
    std::string raw = path + ".ref.f32";
    std::string cmd = "mpg123 -q --no-gapless -e f32 -O " + shellQuoted(raw) + " " + shellQuoted(path) + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return out;
    std::vector<unsigned char> bytes = read_file(raw);
    std::remove(raw.c_str());
    out.resize(bytes.size() / 4);
    for (size_t i = 0; i < out.size(); ++i) {
        float v;
        std::memcpy(&v, &bytes[4 * i], 4);
        out[i] = v * 32768.0f;
    }
    return out;
}

decoded_stream decode_all(const std::vector<unsigned char>& data, int channel_mode, int downsampling)
{
    decoded_stream result;
    memory_source src = {data.data(), data.size(), 0};
    mpeg_decoder dec;
    if (mpeg_decoder_init(&dec, byte_source{memory_source_read, &src}) != 0) return result;
    dec.settings.channel_mode = channel_mode;
    dec.settings.downsampling = downsampling;
    int16_t pcm[MPEG_MAX_FRAME_SAMPLES];
    for (;;) {
        pcm_out out = {pcm, 0, 0, 0};
        int r = mpeg_decoder_decode(&dec, &out);
        if (r == MPEG_INVALID_FRAME) {
            ++result.invalid;
            continue;
        }
        if (r != 0) break;
        ++result.frames;
        result.channels = out.channels;
        result.rate = out.sample_rate;
        result.samples.insert(result.samples.end(), pcm, pcm + out.samples_per_channel * out.channels);
    }
    mpeg_decoder_free(&dec);
    return result;
}
