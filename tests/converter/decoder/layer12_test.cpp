// Layers I and II: hand-made frames for the requantisation rules and the
// corrupt-frame conditions, and a random Layer I stream against the
// reference decoder (no encoder at hand makes Layer I).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

#include "decoder_internal.h"
#include "test_support.h"

namespace {

// Header word in front of each frame: MPEG-1 Layer I, no CRC, no padding, mode bits 0. The length
// is 12 * 384000 / 44100 = 104 whole slots of 4 bytes, hence 416.
const uint32_t LAYER1_384K_44K = 0xFFFFC000;   // 416 bytes

struct layer1_options {
    int mode = 0;
    int mode_extension = 0;
    bool allocation_15 = false;
    bool scalefactor_63 = false;
    // A higher index means a smaller factor, so raising this lowers the loudest possible signal.
    int quietest = 8;   // smallest scalefactor index used
};

// A Layer I frame with random allocations, scalefactors and sample codes.
std::vector<unsigned char> layer1_frame(std::mt19937& rng, const layer1_options& o)
{
    const int channels = o.mode == 3 ? 1 : 2;
    // First subband whose allocation and sample codes both channels share. Joint stereo extensions
    // 0 to 3 give 4, 8, 12 and 16; with 32 nothing is shared.
    const int bound = o.mode == 1 ? 4 * o.mode_extension + 4 : 32;
    const int bytes = 416;
    int alloc[32][2] = {};
    // An allocation a stands for codes of a + 1 bits. 15 is forbidden and therefore absent here; 0
    // is listed twice to leave more subbands empty.
    static const int choices[] = {0, 0, 1, 2, 3, 4, 5, 6, 8, 10, 14};
    for (int sb = 0; sb < 24; ++sb)
        for (int ch = 0; ch < channels; ++ch) alloc[sb][ch] = choices[rng() % 11];
    for (int sb = bound; sb < 32; ++sb) alloc[sb][1] = alloc[sb][0];
    // Bits the frame needs: header, allocations, then 6 bits of scalefactor per allocated channel
    // and 12 codes of a + 1 bits. Shared subbands pay for their codes once but still for two
    // scalefactors. Allocation 14 in one channel costs 6 + 12 * 15 = 186 bits.
    auto cost = [&] {
        int c = 32 + (channels == 1 ? 4 * 32 : 8 * bound + 4 * (32 - bound));
        for (int sb = 0; sb < 32; ++sb)
            for (int ch = 0; ch < channels; ++ch)
                if (alloc[sb][ch]) c += 6 + ((ch == 1 && sb >= bound) ? 0 : 12 * (alloc[sb][ch] + 1));
        return c;
    };
    // Thin out random subbands until everything fits in 3328 bits. This ends because an empty
    // two-channel frame needs at most 288.
    while (cost() > bytes * 8) {
        int sb = (int)(rng() % 24), ch = (int)(rng() % channels);
        alloc[sb][ch] = std::max(0, alloc[sb][ch] - 2);
        // Both channels must stay equal in a shared subband, since only channel 0's allocation is
        // written.
        if (sb >= bound && channels == 2) alloc[sb][1 - ch] = alloc[sb][ch];
    }
    // Set after the fitting loop, so that the loop can't lower it again. Only channel 0 changes,
    // which suits the unshared subbands of mode 0.
    if (o.allocation_15) alloc[5][0] = 15;
    bit_writer w;
    w.put(LAYER1_384K_44K | (uint32_t)(o.mode << 6) | (uint32_t)(o.mode_extension << 4), 32);
    for (int sb = 0; sb < 32; ++sb) {
        w.put(alloc[sb][0], 4);
        if (channels == 2 && sb < bound) w.put(alloc[sb][1], 4);
    }
    bool first_sf = true;
    for (int sb = 0; sb < 32; ++sb)
        for (int ch = 0; ch < channels; ++ch)
            if (alloc[sb][ch]) {
                // The second modulo keeps random indices at 62 or below: from 8 they run to 47,
                // from 24 to 62. Index 63 thus appears only on request, and only in the frame's
                // first scalefactor.
                w.put(o.scalefactor_63 && first_sf ? 63 : o.quietest + rng() % 40 % (63 - o.quietest), 6);
                first_sf = false;
            }
    for (int s = 0; s < 12; ++s)
        for (int sb = 0; sb < 32; ++sb)
            for (int ch = 0; ch < channels; ++ch) {
                // The codes already written for channel 0 serve both channels here.
                if (ch == 1 && sb >= bound) continue;
                int a = alloc[sb][ch];
                // The modulus leaves out the all-ones code, which is not a legal sample:
                // allocation 1 has 2 bits and yields 0 to 2. Allocation 15 has no code length, so
                // it gets no samples.
                if (a && a < 15) w.put(rng() % ((1u << (a + 1)) - 1), a + 1);
            }
    // Filling up to the length the header implies puts the next frame's header where a decoder
    // looks for it.
    w.pad_to_bytes(bytes);
    return w.bytes;
}

std::vector<unsigned char> layer1_stream(int frames, const layer1_options& o, unsigned seed)
{
    // One generator runs through all frames, so they differ from each other while a seed still
    // reproduces the whole stream.
    std::mt19937 rng(seed);
    std::vector<unsigned char> s;
    for (int i = 0; i < frames; ++i) {
        auto f = layer1_frame(rng, o);
        s.insert(s.end(), f.begin(), f.end());
    }
    return s;
}

}  // namespace

TEST(Layer1, RandomStreamsMatchTheReferenceDecoder)
{
    if (!toolInstalled("mpg123")) GTEST_SKIP() << "mpg123 not installed";
    struct mode_case {
        // Stereo, joint stereo with bounds 8 and 16, dual channel and single channel.
        int mode, extension;
    } cases[] = {{0, 0}, {1, 1}, {1, 3}, {2, 0}, {3, 0}};
    for (const mode_case& c : cases) {
        layer1_options o;
        o.mode = c.mode;
        o.mode_extension = c.extension;
        auto stream = layer1_stream(40, o, 17 + c.mode * 4 + c.extension);
        std::string path = temp_path("layer1.mp1");
        write_file(path, stream);
        std::vector<float> ref = reference_decode(path);
        std::remove(path.c_str());
        decoded_stream ours = decode_all(stream);
        ASSERT_EQ(ours.frames, 40);
        ASSERT_EQ(ours.samples.size(), ref.size()) << "mode " << c.mode;
        double worst = 0.0, sum = 0.0;
        for (size_t i = 0; i < ref.size(); ++i) {
            // The reference is floating point and may exceed the 16-bit range, where our samples
            // saturate; clipping it first keeps loud passages from counting as errors.
            double r = std::min(32767.0, std::max(-32768.0, (double)ref[i]));
            double d = ours.samples[i] - r;
            worst = std::max(worst, std::fabs(d));
            sum += d * d;
        }
        EXPECT_LE(worst, 1.0) << "mode " << c.mode << " extension " << c.extension;
        // Rounding to the nearest integer alone gives an RMS error of about 0.289 (1 / sqrt 12),
        // so this limit leaves little room for any other error.
        EXPECT_LE(std::sqrt(sum / ref.size()), 0.30) << "mode " << c.mode << " extension " << c.extension;
    }
}

TEST(Layer1, CorruptFramesAreDroppedAndTheStreamGoesOn)
{
    struct corrupt_case {
        bool allocation_15, scalefactor_63;
        const char* why;
    } cases[] = {{true, false, "allocation 15"}, {false, true, "scalefactor index 63"}};
    for (const corrupt_case& c : cases) {
        std::mt19937 rng(2);
        layer1_options good, bad;
        bad.allocation_15 = c.allocation_15;
        bad.scalefactor_63 = c.scalefactor_63;
        std::vector<unsigned char> s;
        // Two good frames follow the bad one, to show that the decoder finds its place again.
        for (const layer1_options* o : {&good, &bad, &good, &good}) {
            auto f = layer1_frame(rng, *o);
            s.insert(s.end(), f.begin(), f.end());
        }
        decoded_stream d = decode_all(s);
        EXPECT_EQ(d.invalid, 1) << c.why;
        EXPECT_EQ(d.frames, 3) << c.why;
        // The dropped frame leaves no silence behind: only the three good frames add 384 samples
        // per channel.
        EXPECT_EQ(d.samples.size(), 3u * 384 * 2) << c.why;
    }
}

TEST(Layer1, LargestAllocationRequantisation)
{
    // single channel, subband 0 allocation 14 (15-bit codes), scalefactor index 0 (2.0), codes 0
    auto ls = std::unique_ptr<layer_state>(new layer_state());
    std::memset(ls.get(), 0, sizeof(layer_state));
    // 0xC0 sets both mode bits: single channel.
    parse_frame_header(LAYER1_384K_44K | 0xC0, &ls->header);
    bit_writer w;
    w.put(14, 4);
    for (int sb = 1; sb < 32; ++sb) w.put(0, 4);
    w.put(0, 6);
    // The reader starts behind the header. The twelve 15-bit codes come out of this padding.
    w.pad_to_bytes(400);
    buffer_reader b;
    b.load(w.bytes);
    synth_state* st = synth_create();
    int16_t pcm[384];
    st->output = pcm;
    ASSERT_EQ(decode_layer1_frame(&b.reader, ls.get(), st, nullptr), 0);
    synth_free(st);
    // 15 bits give 32767 levels centred on code 16383, so code 0 is the most negative value, about
    // -1.99994 after the scalefactor.
    EXPECT_FLOAT_EQ(ls->l1.samples[0][0][0], (0.0f - 16383.0f) * 2.0f / 32767.0f * 2.0f);
}

namespace {

// MPEG-2 Layer II, 24 kHz, single channel: only subband 11 (class of 3, 5, 9
// levels) carries allocation 3 (9 levels, 10-bit codewords), scfsi 2.
std::vector<unsigned char> lsf_layer2_body(int codeword)
{
    bit_writer w;
    for (int sb = 0; sb < 30; ++sb) {
        // Allocation field widths of this table, 75 bits in all; one wrong width would shift every
        // later field.
        int nbal = sb < 4 ? 4 : sb < 11 ? 3 : 2;
        w.put(sb == 11 ? 3 : 0, nbal);
    }
    // scfsi 2 means one scalefactor for all three parts of the frame, so a single index follows.
    w.put(2, 2);   // scfsi
    w.put(0, 6);   // scalefactor index 0: 2.0
    // Each codeword packs three consecutive samples, so twelve of them fill the subband's 36.
    for (int g = 0; g < 12; ++g) w.put(codeword, 10);
    // 64 kbps at 24 kHz makes a 384-byte frame; 380 remain after the header.
    w.pad_to_bytes(380);
    return w.bytes;
}

}  // namespace

TEST(Layer2, GroupedCodewordsAndScfsi)
{
    // Three 9-level values combine as v0 + 9 v1 + 81 v2, so 8, 8, 8 gives 728, the last of the 729
    // valid codes. A 10-bit field can also hold 729 to 1023.
    struct group_case {
        int codeword;
        float value;
        const char* why;
    } cases[] = {
        {728, 2.0f * 8.0f / 9.0f, "728: all three values (8 - 4) x 2/9"},
        {729, 0.0f, "codes from 729 up are silent"},
        {0, 2.0f * -8.0f / 9.0f, "0: all three values (0 - 4) x 2/9"},
    };
    for (const group_case& c : cases) {
        auto ls = std::unique_ptr<layer_state>(new layer_state());
        std::memset(ls.get(), 0, sizeof(layer_state));
        parse_frame_header(0xFFF584C0, &ls->header);
        buffer_reader b;
        b.load(lsf_layer2_body(c.codeword));
        synth_state* st = synth_create();
        int16_t pcm[1152];
        st->output = pcm;
        ASSERT_EQ(decode_layer2_frame(&b.reader, ls.get(), st, nullptr), 0);
        synth_free(st);
        EXPECT_EQ(ls->l2.sblimit, 30);
        for (int n = 0; n < 36; ++n) {
            ASSERT_FLOAT_EQ(ls->l2.samples[0][n][11], c.value) << c.why << " sample " << n;
            // The neighbouring subband has no allocation and must stay at zero.
            ASSERT_EQ(ls->l2.samples[0][n][10], 0.0f);
        }
    }
}

TEST(Layer2, BoundBeyondSblimitAndOverlongAllocationsDecode)
{
    // MPEG-1 Layer II, 48 kHz, 64 kbps joint stereo (table C, sblimit 8),
    // mode extension 3 (bound 16): decoded as plain stereo below sblimit.
    const uint32_t header = 0xFFFD4470;
    for (unsigned char fill : {0x00, 0xFF, 0x5A}) {
        std::vector<unsigned char> s;
        for (int i = 0; i < 3; ++i) {
            std::vector<unsigned char> f = {0xFF, 0xFD, 0x44, 0x70};
            // 144 * 64000 / 48000 = 192 bytes, header included.
            f.resize(192, fill);
            s.insert(s.end(), f.begin(), f.end());
        }
        decoded_stream d = decode_all(s);
        EXPECT_EQ(d.invalid, 0) << (int)fill;
        EXPECT_EQ(d.frames, 3) << (int)fill;
        EXPECT_EQ(d.samples.size(), 3u * 1152 * 2);
    }
    (void)header;

    // every allocation at its maximum asks for more bits than the frame holds
    std::vector<unsigned char> s;
    for (int i = 0; i < 3; ++i) {
        std::vector<unsigned char> f = {0xFF, 0xFD, 0xE0, 0x00};   // 384 kbps stereo, 1253 bytes
        f.resize(1253, 0xFF);
        s.insert(s.end(), f.begin(), f.end());
    }
    decoded_stream d = decode_all(s);
    // Running out of bits must not cost a frame: all three still count as decoded.
    EXPECT_EQ(d.frames, 3);
}

TEST(Dispatch, RoutingAndDownSampling)
{
    layer1_options o;
    // Index 24 is a factor of 2 * 2^(-24/3) = 1/128.
    o.quietest = 24;   // no clipping, so that the mix is the mean of the two channels
    auto stream = layer1_stream(6, o, 99);
    decoded_stream both = decode_all(stream, 0, 0);
    decoded_stream left = decode_all(stream, 1, 0);
    decoded_stream right = decode_all(stream, 2, 0);
    decoded_stream mix = decode_all(stream, 3, 0);
    decoded_stream odd = decode_all(stream, 7, 0);
    ASSERT_EQ(both.channels, 2);
    ASSERT_EQ(left.channels, 1);
    ASSERT_EQ(mix.channels, 1);
    ASSERT_EQ(odd.channels, 2);   // unknown channel modes act as interleaved
    for (size_t i = 0; i < left.samples.size(); ++i) {
        ASSERT_EQ(left.samples[i], both.samples[2 * i]);
        ASSERT_EQ(right.samples[i], both.samples[2 * i + 1]);
        // Left, right and mix are each rounded on their own: up to 0.5 from the mean of two
        // rounded samples plus 0.5 from the mix, with a little slack.
        ASSERT_NEAR(mix.samples[i], (both.samples[2 * i] + both.samples[2 * i + 1]) / 2.0, 1.01);
    }
    // The last argument is a shift: 1 halves the rate and the sample count, 2 quarters them.
    decoded_stream half = decode_all(stream, 0, 1);
    decoded_stream quarter = decode_all(stream, 0, 2);
    EXPECT_EQ(half.rate, 22050);
    EXPECT_EQ(quarter.rate, 11025);
    EXPECT_EQ(half.samples.size(), both.samples.size() / 2);
    EXPECT_EQ(quarter.samples.size(), both.samples.size() / 4);

    // a single-channel stream stays single-channel in mode 0
    o.mode = 3;
    decoded_stream mono = decode_all(layer1_stream(2, o, 5), 0, 0);
    EXPECT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.samples.size(), 2u * 384);
}
