// Polyphase synthesis against the standard's reference procedure (V shift
// register, U, W and the 16-term sums, in double), rounding, clipping,
// down-sampling and silent blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "decoder.h"
#include "plain_decoder.h"
#include "simdTargets.h"
#include "tables.h"

namespace {

// Keeps the last 16 vectors of 64 values, newest first, so blocks must be passed in the same order
// as to the filter under test. Everything is computed in double straight from the definition, with
// no fast transform to share a mistake with.
struct reference_synthesis {
    double v[1024] = {};

    // 32 output values, scaled to 16-bit units, unrounded
    std::vector<double> block(const float* input)
    {
        const double pi = 3.14159265358979323846;
        // Runs from the top down so that no value is overwritten before it has moved.
        for (int i = 1023; i >= 64; --i) v[i] = v[i - 64];
        for (int i = 0; i < 64; ++i) {
            double s = 0.0;
            for (int k = 0; k < 32; ++k) s += std::cos((16 + i) * (2 * k + 1) * pi / 64.0) * input[k];
            v[i] = s;
        }
        double u[512];
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 32; ++j) {
                // Takes the first half of vector 2i and the second half of vector 2i + 1, as 128i
                // + 96 = 64(2i + 1) + 32.
                u[64 * i + j] = v[128 * i + j];
                u[64 * i + 32 + j] = v[128 * i + 96 + j];
            }
        std::vector<double> out(32, 0.0);
        // The window is stored as numerators over 65536; the factor 32768 brings a full scale of
        // 1.0 to 16-bit units.
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 16; ++i)
                out[j] += u[j + 32 * i] * synthesis_window_numerator[j + 32 * i] / 65536.0 * 32768.0;
        return out;
    }
};

// Frees the state on every way out of a test, a failed ASSERT included. A copy would free it
// twice, so the tests pass it by pointer or reference.
struct synth_owner {
    synth_state* st = synth_create();
    ~synth_owner() { synth_free(st); }
};

// Gaussian values that fall off as 1 / (1 + k) towards the high subbands. The generator comes in
// by reference, so successive blocks differ while a fixed seed repeats the whole run.
void random_block(std::mt19937& rng, float* in, double scale)
{
    std::normal_distribution<double> g(0.0, scale);
    for (int k = 0; k < 32; ++k) in[k] = (float)(g(rng) / (1 + k));
}

}  // namespace

// Runs 200 blocks through one state, so the history is filled and replaced many times over. The
// reference does not clip, so its values are limited here before the comparison.
TEST(Synthesis, FullRateMatchesTheReferenceProcedure)
{
    std::mt19937 rng(11);
    synth_owner s;
    reference_synthesis ref;
    int16_t out[32];
    double worst = 0.0;
    for (int b = 0; b < 200; ++b) {
        float in[32];
        random_block(rng, in, 0.3);
        std::vector<double> want = ref.block(in);
        std::memcpy(s.st->input, in, sizeof in);
        // synth_block moves the output pointer on, so it is set back to the start for every block.
        s.st->output = out;
        synth_block(s.st);
        for (int j = 0; j < 32; ++j) {
            double w = std::min(32767.0, std::max(-32768.0, want[j]));
            worst = std::max(worst, std::fabs(out[j] - w));
        }
    }
    EXPECT_LE(worst, 0.51);   // rounding plus float error
}

// The reference always works at full rate; at shift 2, output 3 is held against its sample 12. The
// filter must also advance its pointer by just the 16 or 8 samples it wrote.
TEST(Synthesis, DownSamplingKeepsEveryNthSampleTruncated)
{
    for (int shift = 1; shift <= 2; ++shift) {
        std::mt19937 rng(3);
        synth_owner s;
        s.st->shift = shift;
        reference_synthesis ref;
        for (int b = 0; b < 50; ++b) {
            float in[32];
            random_block(rng, in, 0.2);
            std::vector<double> want = ref.block(in);
            int16_t out[32];
            std::memcpy(s.st->input, in, sizeof in);
            s.st->output = out;
            synth_block(s.st);
            ASSERT_EQ(s.st->output, out + (32 >> shift));
            for (int n = 0; n < (32 >> shift); ++n) {
                double w = want[n << shift];
                // Values beyond the range would be clipped, and the truncation bounds below do not
                // hold for them.
                if (std::fabs(w) > 32767.0) continue;
                // truncation toward zero: never larger in magnitude, less than one below
                ASSERT_LE(std::fabs((double)out[n]), std::fabs(w) + 1e-2) << shift << " " << n;
                // With the line above this tells truncation from rounding: -3.7 must give -3,
                // while -4 would be larger in magnitude and fail there. The 1e-2 leaves room for
                // float error.
                ASSERT_LT(std::fabs(w) - std::fabs((double)out[n]), 1.0 + 1e-2) << shift << " " << n;
            }
        }
    }
}

// The steps share the states a and b, so their order matters: a has to be new for the zero check,
// and is reset once the loud blocks have filled its history.
TEST(Synthesis, ResetSilenceClippingAndInterleaving)
{
    synth_owner a, b;
    int16_t out[64];
    // a new state turns a block of zeros into zeros; after a reset a used
    // state gives what a new one gives
    std::memset(a.st->input, 0, sizeof a.st->input);
    a.st->output = out;
    synth_block(a.st);
    for (int j = 0; j < 32; ++j) EXPECT_EQ(out[j], 0);
    {
        std::mt19937 rng(2);
        float in[32];
        random_block(rng, in, 0.3);
        synth_owner fresh;
        int16_t used_out[32], fresh_out[32];
        std::memcpy(a.st->input, in, sizeof in);
        a.st->output = out;
        // Leaves a non-zero history behind, without which the reset would have nothing to clear.
        synth_block(a.st);
        synth_reset(a.st);
        for (synth_owner* s : {&a, &fresh}) {
            std::memcpy(s->st->input, in, sizeof in);
            s->st->output = s == &a ? used_out : fresh_out;
            synth_block(s->st);
        }
        for (int j = 0; j < 32; ++j) EXPECT_EQ(used_out[j], fresh_out[j]) << j;
    }

    // a huge DC block clips at both ends
    for (int k = 0; k < 32; ++k) a.st->input[k] = k == 0 ? 1000.0f : 0.0f;
    int16_t big[32 * 16];
    a.st->output = big;
    // The pointer is left to run on through big, 32 samples a block. Flipping the sign of subband
    // 0 from block to block drives the output past both limits.
    for (int i = 0; i < 16; ++i) {
        for (int k = 0; k < 32; ++k) a.st->input[k] = k == 0 ? (i % 2 ? -1000.0f : 1000.0f) : 0.0f;
        synth_block(a.st);
    }
    int16_t lo = 0, hi = 0;
    for (int16_t v : big) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, -32768);
    EXPECT_EQ(hi, 32767);

    // two states interleaved with stride 2
    synth_reset(a.st);
    synth_reset(b.st);
    std::mt19937 rng(1);
    float in_a[32], in_b[32];
    random_block(rng, in_a, 0.3);
    random_block(rng, in_b, 0.3);
    int16_t alone_a[32], alone_b[32], both[64];
    synth_owner ca, cb;
    std::memcpy(ca.st->input, in_a, sizeof in_a);
    ca.st->output = alone_a;
    synth_block(ca.st);
    std::memcpy(cb.st->input, in_b, sizeof in_b);
    cb.st->output = alone_b;
    synth_block(cb.st);
    // With stride 2 and starts one apart, each state must fill its own slots and leave the other's
    // alone: a writes 0, 2, 4 and b writes 1, 3, 5.
    a.st->stride = b.st->stride = 2;
    a.st->output = both;
    b.st->output = both + 1;
    std::memcpy(a.st->input, in_a, sizeof in_a);
    std::memcpy(b.st->input, in_b, sizeof in_b);
    synth_block(a.st);
    synth_block(b.st);
    for (int j = 0; j < 32; ++j) {
        EXPECT_EQ(both[2 * j], alone_a[j]);
        EXPECT_EQ(both[2 * j + 1], alone_b[j]);
    }
}

// Both states filter x and then y, but one has a silent block in between. Its output for y must
// match the other's exactly, so silent_block may neither shift nor clear the history.
TEST(Synthesis, SilentBlockWritesZerosAndKeepsTheFilterMemory)
{
    std::mt19937 rng(9);
    float x[32], y[32];
    random_block(rng, x, 0.3);
    random_block(rng, y, 0.3);
    synth_owner with, without;
    int16_t out1[96], out2[64];
    // Filled with a non-zero value so that the zeros checked below must really have been written.
    for (int i = 0; i < 96; ++i) out1[i] = 7;
    with.st->output = out1;
    std::memcpy(with.st->input, x, sizeof x);
    synth_block(with.st);
    silent_block(with.st);
    std::memcpy(with.st->input, y, sizeof y);
    synth_block(with.st);
    without.st->output = out2;
    std::memcpy(without.st->input, x, sizeof x);
    synth_block(without.st);
    std::memcpy(without.st->input, y, sizeof y);
    synth_block(without.st);
    // out1 holds x, silence and y in 32 samples each, out2 only x and y, so y starts at 64 in one
    // and at 32 in the other.
    for (int j = 0; j < 32; ++j) {
        EXPECT_EQ(out1[32 + j], 0);
        EXPECT_EQ(out1[64 + j], out2[32 + j]);
    }
}

// Multiplying by 1.0f is exact, so setting gains must give the same samples as leaving them unset,
// not merely close ones.
TEST(Synthesis, UnitGainsChangeNothing)
{
    std::mt19937 rng(4);
    float gains[32];
    for (float& g : gains) g = 1.0f;
    synth_owner plain, eq;
    eq.st->gains = gains;
    for (int b = 0; b < 10; ++b) {
        float in[32];
        random_block(rng, in, 0.3);
        int16_t o1[32], o2[32];
        std::memcpy(plain.st->input, in, sizeof in);
        std::memcpy(eq.st->input, in, sizeof in);
        plain.st->output = o1;
        eq.st->output = o2;
        synth_block(plain.st);
        synth_block(eq.st);
        for (int j = 0; j < 32; ++j) ASSERT_EQ(o1[j], o2[j]);
    }
    // The gains belong to this test, so the state lets go of them before it is freed.
    eq.st->gains = nullptr;
}

// The SIMD filter of many blocks at once against the one-block filter, on
// every SIMD target: the same samples, bit for bit, over successive calls.
TEST(Synthesis, RowsEqualThePlainFilterOnEveryTarget)
{
    // count is the number of blocks in one call and limit the number of subbands that are used,
    // from 0 up. mix averages two inputs into one output, pair filters two channels into
    // interleaved output.
    struct rows_case {
        int count, shift, limit;
        bool gains, mix, pair;
        const char* why;
    } cases[] = {
        {36, 0, 32, false, false, false, "a Layer II frame, full rate"},
        {18, 0, 32, false, false, true, "an MPEG-2 Layer III granule, two channels interleaved"},
        {36, 1, 16, false, false, true, "half rate, interleaved"},
        {12, 2, 8, false, false, false, "a Layer I frame at quarter rate"},
        {36, 0, 27, true, false, false, "equalizer gains, the limit of Layer II table A"},
        {36, 0, 30, false, true, false, "the mean of two channels"},
        {5, 1, 32, true, true, false, "few blocks: most lanes of a vector unused"},
        {1, 0, 32, false, false, true, "one block"},
        {40, 0, 32, false, false, false, "more blocks than one pass takes"},
    };
    for (const rows_case& c : cases) {
        std::mt19937 rng(c.count * 7 + c.shift);
        std::normal_distribution<double> g(0.0, 1.0);
        const int calls = 3, channels = c.pair ? 2 : 1, outputs = 32 >> c.shift;
        // blocks of quiet values with a few loud ones that clip (1.0 in a
        // subband is full scale); entries above the limit are junk to be ignored
        std::vector<float> rows[2];
        for (auto& r : rows) {
            r.resize((size_t)calls * c.count * 32);
            // As 97 = 3 * 32 + 1, the loud values move up one subband every three blocks: entry 97
            // is subband 1 of block 3, entry 194 subband 2 of block 6.
            for (size_t i = 0; i < r.size(); ++i) r[i] = (float)(g(rng) * (i % 97 == 0 ? 3.0 : 0.1) / (1 + i % 32));
        }
        float gains[32];
        for (float& v : gains) v = (float)(0.5 + std::fabs(g(rng)));

        // the plain filter, block by block
        std::vector<int16_t> want((size_t)calls * c.count * outputs * channels);
        for (int ch = 0; ch < channels; ++ch) {
            plain::synth p;
            // One unbroken run over the blocks of all three calls, so the rows filter matches only
            // if it carries its history from call to call.
            for (int b = 0; b < calls * c.count; ++b) {
                float in[32];
                for (int k = 0; k < 32; ++k) {
                    const float a = rows[ch][32 * b + k];
                    // The limit, the mean and then the gain are applied here by hand, because
                    // plain::synth_block takes finished input. The rows filter gets the raw rows
                    // and must do all three itself.
                    float v = k >= c.limit ? 0.0f : c.mix ? (a + rows[1][32 * b + k]) * 0.5f : a;
                    in[k] = c.gains ? v * gains[k] : v;
                }
                // Block b of channel ch starts at b * outputs * channels + ch: at half rate with
                // two channels, block 1 of channel 1 starts at 33.
                plain::synth_block(p, in, c.shift, &want[(size_t)(b * outputs) * channels + ch], channels);
            }
        }

        forEachSimdTarget([&](const std::string& target) {
            synth_owner s[2];
            // Starts out as 7s, so a sample that is never written shows up unless 7 happens to be
            // right.
            std::vector<int16_t> got(want.size(), 7);
            for (int ch = 0; ch < channels; ++ch) {
                s[ch].st->shift = c.shift;
                s[ch].st->stride = channels;
                // Set once per target; later calls have to continue where the pointer was left.
                s[ch].st->output = got.data() + ch;
                if (c.gains) s[ch].st->gains = gains;
            }
            for (int call = 0; call < calls; ++call) {
                // Views the flat vector as rows of 32 from the first block of this call: with
                // count 36, call 2 starts at entry 2304.
                auto block = [&](int ch) { return (const float(*)[32]) & rows[ch][(size_t)32 * call * c.count]; };
                if (c.pair)
                    synth_rows_pair(s[0].st, s[1].st, block(0), block(1), c.count, c.limit);
                else
                    synth_rows(s[0].st, block(0), c.mix ? block(1) : nullptr, c.count, c.limit);
            }
            // Channel 0 starts at offset 0, so after all calls its pointer must stand exactly at
            // the end, for one channel or two.
            EXPECT_EQ(s[0].st->output, got.data() + got.size()) << c.why << " on " << target;
            for (size_t i = 0; i < want.size(); ++i)
                ASSERT_EQ(got[i], want[i]) << c.why << " on " << target << ", sample " << i;
            // gains outlives these states but is not theirs, so it is detached before they are
            // freed at the end of the lambda.
            for (synth_owner& o : s) o.st->gains = nullptr;
        });
    }
}
