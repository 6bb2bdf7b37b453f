// Polyphase synthesis against the standard's reference procedure (V shift
// register, U, W and the 16-term sums, in double), rounding, clipping,
// down-sampling and silent blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "decoder.h"
#include "tables.h"

namespace {

struct reference_synthesis {
    double v[1024] = {};

    // 32 output values, scaled to 16-bit units, unrounded
    std::vector<double> block(const float* input)
    {
        const double pi = 3.14159265358979323846;
        for (int i = 1023; i >= 64; --i) v[i] = v[i - 64];
        for (int i = 0; i < 64; ++i) {
            double s = 0.0;
            for (int k = 0; k < 32; ++k) s += std::cos((16 + i) * (2 * k + 1) * pi / 64.0) * input[k];
            v[i] = s;
        }
        double u[512];
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 32; ++j) {
                u[64 * i + j] = v[128 * i + j];
                u[64 * i + 32 + j] = v[128 * i + 96 + j];
            }
        std::vector<double> out(32, 0.0);
        for (int j = 0; j < 32; ++j)
            for (int i = 0; i < 16; ++i)
                out[j] += u[j + 32 * i] * synthesis_window_numerator[j + 32 * i] / 65536.0 * 32768.0;
        return out;
    }
};

struct synth_owner {
    synth_state* st = synth_create();
    ~synth_owner() { synth_free(st); }
};

void random_block(std::mt19937& rng, float* in, double scale)
{
    std::normal_distribution<double> g(0.0, scale);
    for (int k = 0; k < 32; ++k) in[k] = (float)(g(rng) / (1 + k));
}

}  // namespace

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
        s.st->output = out;
        synth_block(s.st);
        for (int j = 0; j < 32; ++j) {
            double w = std::min(32767.0, std::max(-32768.0, want[j]));
            worst = std::max(worst, std::fabs(out[j] - w));
        }
    }
    EXPECT_LE(worst, 0.51);   // rounding plus float error
}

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
                if (std::fabs(w) > 32767.0) continue;
                // truncation toward zero: never larger in magnitude, less than one below
                ASSERT_LE(std::fabs((double)out[n]), std::fabs(w) + 1e-2) << shift << " " << n;
                ASSERT_LT(std::fabs(w) - std::fabs((double)out[n]), 1.0 + 1e-2) << shift << " " << n;
            }
        }
    }
}

TEST(Synthesis, ResetSilenceClippingAndInterleaving)
{
    synth_owner a, b;
    int16_t out[64];
    // after a reset a block of zeros gives zeros; the column moves to 15
    std::memset(a.st->input, 0, sizeof a.st->input);
    a.st->output = out;
    synth_block(a.st);
    for (int j = 0; j < 32; ++j) EXPECT_EQ(out[j], 0);
    EXPECT_EQ(a.st->column, 15);
    synth_reset(a.st);
    EXPECT_EQ(a.st->column, 0);

    // a huge DC block clips at both ends
    for (int k = 0; k < 32; ++k) a.st->input[k] = k == 0 ? 1000.0f : 0.0f;
    int16_t big[32 * 16];
    a.st->output = big;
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

TEST(Synthesis, SilentBlockWritesZerosAndKeepsTheFilterMemory)
{
    std::mt19937 rng(9);
    float x[32], y[32];
    random_block(rng, x, 0.3);
    random_block(rng, y, 0.3);
    synth_owner with, without;
    int16_t out1[96], out2[64];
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
    for (int j = 0; j < 32; ++j) {
        EXPECT_EQ(out1[32 + j], 0);
        EXPECT_EQ(out1[64 + j], out2[32 + j]);
    }
}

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
    eq.st->gains = nullptr;
}
