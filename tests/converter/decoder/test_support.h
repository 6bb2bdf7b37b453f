// Helpers of the decoder tests: a bit writer for hand-made frames, a frame
// reader over a byte buffer, and running the reference decoder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "decoder.h"
#include "shellCommand.h"

struct bit_writer {
    std::vector<unsigned char> bytes;
    int used = 0;   // bits used in the last byte

    void put(uint32_t value, int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            if (used == 0) bytes.push_back(0);
            if ((value >> i) & 1u) bytes.back() |= (unsigned char)(0x80u >> used);
            used = (used + 1) & 7;
        }
    }
    void put_bits(const std::string& bits)
    {
        for (char c : bits) put(c == '1', 1);
    }
    size_t bit_count() const { return bytes.size() * 8 - (used ? 8 - used : 0); }
    void pad_to_bytes(size_t n)
    {
        used = 0;
        bytes.resize(n, 0);
    }
};

// A frame reader whose frame buffer holds `bytes` (as the frame layer leaves it).
struct buffer_reader {
    frame_reader reader;
    memory_source source{nullptr, 0, 0};

    buffer_reader()
    {
        if (frame_reader_init(&reader, byte_source{memory_source_read, &source}) != 0) std::abort();
    }
    ~buffer_reader() { frame_reader_free(&reader); }
    void load(const std::vector<unsigned char>& bytes)
    {
        size_t n = bytes.size() < (size_t)FRAME_BUFFER_BYTES ? bytes.size() : (size_t)FRAME_BUFFER_BYTES;
        for (size_t w = 0; w < (size_t)FRAME_BUFFER_BYTES / 4; ++w) {
            uint32_t v = 0;
            for (size_t b = 0; b < 4; ++b) v = (v << 8) | (4 * w + b < n ? bytes[4 * w + b] : 0u);
            reader.frame_words[w] = v;
        }
        reader.bit_position = 0;
        reader.bit_limit = (unsigned)n * 8u;
    }
};

inline std::vector<unsigned char> read_file(const std::string& path)
{
    std::vector<unsigned char> data;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return data;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    return data;
}

inline void write_file(const std::string& path, const std::vector<unsigned char>& data)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (!data.empty()) std::fwrite(data.data(), 1, data.size(), f);
    std::fclose(f);
}

inline std::string temp_path(const std::string& name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/decoder_test_" + std::to_string((long)getpid()) +
           "_" + name;
}

// The reference decoder's float output of a file, scaled to 16-bit units,
// without gapless trimming (empty when mpg123 is missing or fails).
std::vector<float> reference_decode(const std::string& path);

struct decoded_stream {
    std::vector<int16_t> samples;
    int channels = 0;
    int rate = 0;
    int frames = 0;
    int invalid = 0;
};
decoded_stream decode_all(const std::vector<unsigned char>& data, int channel_mode = 0, int downsampling = 0);
