/*
 * Computes the decoder's float tables from closed formulas, next to two small literal tables. Each
 * getter builds its set on the first call, inside the initialiser of a function-local static,
 * which C++ runs once even with concurrent callers; later calls return the same object. Values are
 * worked out in double and narrowed to float when stored.
 */
#include "tables.h"

#include <cmath>

// Column 3 is the reserved rate index; its 0 must not reach a division.
const int sample_rate_hz[3][4] = {
    {22050, 24000, 16000, 0},
    {44100, 48000, 32000, 0},
    {11025, 12000, 8000, 0},
};

const int pretab[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 2, 0};

static void build_layer3(layer3_tables& t)
{
    const double pi = 3.14159265358979323846;
    // The largest index is 8206 = 15 + 8191, a big value of 15 plus 13 linbits all set.
    for (int x = 0; x < POW43_SIZE; ++x)
        t.pow43[x] = (float)std::pow((double)x, 4.0 / 3.0);
    // i = -210 gives gain 1; each step of 4 in i halves it.
    for (int i = -256; i < 256; ++i)
        t.gain[GAIN_CENTRE + i] = (float)std::pow(2.0, -(i + 210) / 4.0);
    for (int k = 0; k < 18; ++k)
        t.dct4_scale[k] = (float)(0.5 / std::cos(pi * (2 * k + 1) / 72.0));
    for (int k = 0; k < 9; ++k)
        t.dct18_scale[k] = (float)(0.5 / std::cos(pi * (2 * k + 1) / 36.0));
    // Five columns are enough for 9 inputs: the cosine for input 8 - k equals that for k times
    // (-1)^m.
    for (int m = 0; m < 9; ++m)
        for (int k = 0; k < 5; ++k)
            t.dct9_cos[m][k] = (float)std::cos(pi * (2 * k + 1) * m / 18.0);
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 6; ++k)
            t.imdct_short_cos[i][k] = (float)std::cos(pi * (2 * i + 7) * (2 * k + 1) / 24.0);
    // The start window rises like a long block, stays at 1, falls like a short block over 24..29,
    // then is 0; stop is its mirror image, stop[i] = start[35 - i].
    for (int i = 0; i < 36; ++i) {
        double normal = std::sin(pi * (2 * i + 1) / 72.0);
        double start, stop;
        if (i < 18) start = normal;
        else if (i < 24) start = 1.0;
        else if (i < 30) start = std::sin(pi * (2 * (i - 18) + 1) / 24.0);
        else start = 0.0;
        if (i < 6) stop = 0.0;
        else if (i < 12) stop = std::sin(pi * (2 * (i - 6) + 1) / 24.0);
        else if (i < 18) stop = 1.0;
        else stop = normal;
        t.window_long[0][i] = (float)normal;
        t.window_long[1][i] = (float)start;
        t.window_long[2][i] = (float)normal;
        t.window_long[3][i] = (float)stop;
    }
    for (int i = 0; i < 12; ++i)
        t.window_short[i] = (float)std::sin(pi * (2 * i + 1) / 24.0);
    // cs² + ca² = 1, so each pair is a rotation; c = -0.6 gives about 0.857 and -0.514.
    static const double c[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
    for (int i = 0; i < 8; ++i) {
        double s = std::sqrt(1.0 + c[i] * c[i]);
        t.cs[i] = (float)(1.0 / s);
        t.ca[i] = (float)(c[i] / s);
    }
    // MPEG-1: ratio tan(p pi / 12); left ratio / (1 + ratio), right 1 / (1 + ratio)
    for (int p = 0; p < 7; ++p) {
        // tan(pi / 2) has no finite value, so the limits 1 and 0 are stored directly.
        if (p == 6) {
            t.intensity[p][0] = 1.0f;
            t.intensity[p][1] = 0.0f;
            continue;
        }
        const double ratio = std::tan(p * pi / 12.0);
        t.intensity[p][0] = (float)(ratio / (1.0 + ratio));
        t.intensity[p][1] = (float)(1.0 / (1.0 + ratio));
    }
    // MPEG-2/2.5: io = 2^(-1/4) (scale 0) or 2^(-1/2) (scale 1); position 0
    // both 1, odd p left io^((p + 1) / 2), even p right io^(p / 2)
    for (int scale = 0; scale < 2; ++scale)
        for (int p = 0; p < 32; ++p) {
            const double io = std::pow(2.0, scale ? -0.5 : -0.25);
            double left = 1.0, right = 1.0;
            // Integer division pairs the positions: at scale 0, p = 3 gives left io^2 = 0.707 and
            // p = 4 gives right the same.
            if (p & 1)
                left = std::pow(io, (p + 1) / 2);
            else
                right = std::pow(io, p / 2);
            t.intensity_lsf[scale][p][0] = (float)left;
            t.intensity_lsf[scale][p][1] = (float)right;
        }
}

static void build_synthesis(synthesis_tables& t)
{
    const double pi = 3.14159265358979323846;
    // offset must advance before n is halved.
    for (int n = 32, offset = 0; n >= 2; offset += n / 2, n /= 2)
        for (int k = 0; k < n / 2; ++k)
            t.dct_scale[offset + k] = (float)(0.5 / std::cos(pi * (2 * k + 1) / (2.0 * n)));
    for (int i = 0; i < 512; ++i)
        t.window[i] = (float)(synthesis_window_numerator[i] / 2.0);
    // even taps read V_j of the block 2i back, odd taps V_{32+j} of the
    // block 2i + 1 back; V_i = x[16 + i], V_{16+m} = -V_{16-m},
    // V_{32+j} = -x[16 - j], V_{48+m} = V_{48-m}
    for (int j = 0; j < 32; ++j) {
        float even_sign = 1.0f;
        if (j < 16) {
            t.source[j][0] = 16 + j;
            t.source[j][1] = 16 - j;
        } else {
            t.source[j][0] = j == 16 ? -1 : 48 - j;
            t.source[j][1] = j - 16;
            even_sign = j == 16 ? 0.0f : -1.0f;
        }
        for (int i = 0; i < 8; ++i) {
            // For j = 20, i = 1, the even tap is -window[84] on x[28] and the odd tap is
            // -window[116] on x[4].
            t.tap[j][2 * i] = even_sign * t.window[64 * i + j];
            t.tap[j][2 * i + 1] = -t.window[64 * i + 32 + j];
        }
    }
}

const layer3_tables& get_layer3_tables()
{
    static const layer3_tables* tables = [] {
        static layer3_tables t;
        build_layer3(t);
        return &t;
    }();
    return *tables;
}

const synthesis_tables& get_synthesis_tables()
{
    static const synthesis_tables* tables = [] {
        static synthesis_tables t;
        build_synthesis(t);
        return &t;
    }();
    return *tables;
}
