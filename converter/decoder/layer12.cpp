// Layers I and II: allocation, scalefactors, requantised subband samples and
// their synthesis.
#include <cmath>
#include <cstring>

#include "decoder_internal.h"

namespace {

struct layer12_tables {
    float scalefactor[64];          // 2^(1 - i/3), entry 63 = 0
    // Indexed by the allocation value a, whose codes are a + 1 bits wide. For a = 1 the factor is
    // 2/3 and the offset -1, so codes 0, 1, 2 become -2/3, 0, 2/3.
    float layer1_factor[15];
    float layer1_offset[15];
    // The grouped tables have 2^5, 2^7 and 2^10 rows, matching the code widths set in fill_class,
    // so a code that was read cannot index past the end.
    float group3[32][3];
    float group5[128][3];
    float group9[1024][3];
    allocation_class classes[9];
    // Maps a subband to its allocation class; null from the table's subband limit upwards.
    const allocation_class* table_a[32];
    const allocation_class* table_b[32];
    const allocation_class* table_c[32];
    const allocation_class* table_d[32];
    const allocation_class* table_lsf[32];
};

// Splits a code into three base-"levels" digits, lowest digit first, and centres each around zero.
// With 3 levels, code 5 has digits 2, 1, 0 and yields 2/3, 0, -2/3.
void fill_group(float (*g)[3], int levels, int codes)
{
    const int cube = levels * levels * levels;
    for (int c = 0; c < codes; ++c)
        for (int j = 0; j < 3; ++j) {
            int q = c;
            for (int k = 0; k < j; ++k) q /= levels;
            // Codes from levels^3 upwards have no triplet; for 3 levels these are 27 to 31, and
            // they decode to silence.
            g[c][j] = c < cube ? (float)(((q % levels) - (levels - 1) / 2.0) * 2.0 / levels) : 0.0f;
        }
}

// Lists the quantisers an nbal-bit allocation value can select. The level count decides whether a
// sample triplet is packed into one code (3, 5, 9) or stored as three separate codes.
void fill_class(layer12_tables& t, allocation_class& cl, int nbal, const int* levels, int count)
{
    cl.nbal = nbal;
    std::memset(cl.entry, 0, sizeof cl.entry);
    for (int i = 0; i < count; ++i) {
        // Shifted by one because allocation 0 means "no bits"; entry 0 keeps its zeros.
        layer2_class_entry& e = cl.entry[i + 1];
        int l = levels[i];
        if (l == 3) {
            e.bits = 5;
            e.group = t.group3;
        } else if (l == 5) {
            e.bits = 7;
            e.group = t.group5;
        } else if (l == 9) {
            e.bits = 10;
            e.group = t.group9;
        } else {
            // Finds the smallest width whose all-ones value reaches l: 7 levels take 3 bits, 65535
            // take 16.
            int bits = 0;
            while ((1 << bits) - 1 < l) ++bits;
            e.bits = bits;
            // The null group tells layer2_read_samples to read three codes and apply (code -
            // offset) * factor. With 7 levels the offset is 3 and the factor 2/7, so codes 0 to 6
            // span -6/7 to 6/7.
            e.group = nullptr;
            e.factor = (float)(2.0 / l);
            e.offset = (float)((l - 1) / 2.0);
        }
    }
}

// The ends are exclusive and ascending. With {3, 11, 23, 27}, subbands 0-2 get the first class,
// 3-10 the second, 11-22 the third and 23-26 the fourth.
void fill_allocation(const allocation_class** table, const allocation_class* const* classes, const int* ends, int parts)
{
    int sb = 0;
    for (int p = 0; p < parts; ++p)
        for (; sb < ends[p]; ++sb) table[sb] = classes[p];
    // layer2_read_allocation dereferences the class without a null check, so a table's sblimit
    // must not exceed its last end.
    for (; sb < 32; ++sb) table[sb] = nullptr;
}

// The classes and subband tables keep pointers into t itself, so t has to stay at its address once
// built.
void build(layer12_tables& t)
{
    for (int i = 0; i < 63; ++i) t.scalefactor[i] = (float)std::pow(2.0, 1.0 - i / 3.0);
    t.scalefactor[63] = 0.0f;
    for (int a = 0; a < 15; ++a) {
        t.layer1_factor[a] = (float)(2.0 / ((1 << (a + 1)) - 1));
        t.layer1_offset[a] = (float)-((1 << a) - 1);
    }
    fill_group(t.group3, 3, 32);
    fill_group(t.group5, 5, 128);
    fill_group(t.group9, 9, 1024);

    static const int c1[] = {3, 7, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32767, 65535};
    static const int c2[] = {3, 5, 7, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 65535};
    static const int c3[] = {3, 5, 7, 9, 15, 31, 65535};
    static const int c4[] = {3, 5, 65535};
    static const int c5[] = {3, 5, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32767};
    static const int c6[] = {3, 5, 9, 15, 31, 63, 127};
    static const int c7[] = {3, 5, 7, 9, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383};
    static const int c9[] = {3, 5, 9};
    // The count passed is 2^nbal - 1 in these calls (15, 7 or 3), so whatever nbal bits deliver
    // selects a filled entry or entry 0.
    fill_class(t, t.classes[1], 4, c1, 15);
    fill_class(t, t.classes[2], 4, c2, 15);
    fill_class(t, t.classes[3], 3, c3, 7);
    fill_class(t, t.classes[4], 2, c4, 3);
    fill_class(t, t.classes[5], 4, c5, 15);
    fill_class(t, t.classes[6], 3, c6, 7);
    fill_class(t, t.classes[7], 4, c7, 15);
    fill_class(t, t.classes[8], 2, c9, 3);
    // A copy by value, so it has to follow the filling of class 6.
    t.classes[0] = t.classes[6];   // MPEG-2 middle class equals class 6

    const allocation_class* abcd[4] = {&t.classes[1], &t.classes[2], &t.classes[3], &t.classes[4]};
    static const int ends_a[] = {3, 11, 23, 27};
    static const int ends_b[] = {3, 11, 23, 30};
    fill_allocation(t.table_a, abcd, ends_a, 4);
    fill_allocation(t.table_b, abcd, ends_b, 4);
    const allocation_class* cd[2] = {&t.classes[5], &t.classes[6]};
    static const int ends_c[] = {2, 8};
    static const int ends_d[] = {2, 12};
    fill_allocation(t.table_c, cd, ends_c, 2);
    fill_allocation(t.table_d, cd, ends_d, 2);
    const allocation_class* lsf[3] = {&t.classes[7], &t.classes[0], &t.classes[8]};
    static const int ends_lsf[] = {4, 11, 30};
    fill_allocation(t.table_lsf, lsf, ends_lsf, 3);
}

const layer12_tables& tables()
{
    // Initialisation of a local static runs once, even when several threads make the first call
    // together.
    static const layer12_tables* t = [] {
        static layer12_tables storage;
        build(storage);
        return &storage;
    }();
    return *t;
}

// The left output's shift wins when both exist; the right one is not compared with it, so both are
// expected to agree.
int synthesis_shift(const synth_state* left, const synth_state* right)
{
    return left ? left->shift : (right ? right->shift : 0);
}

}  // namespace

// ---------------------------------------------------------------- Layer II

static void layer2_select_table(layer_state* ls)
{
    const layer12_tables& t = tables();
    const frame_header* h = &ls->header;
    layer2_state* l2 = &ls->l2;
    const allocation_class* const* table;
    if (h->mpeg_version != 1) {
        l2->sblimit = 30;
        table = t.table_lsf;
    } else {
        // Turns the bitrate index into one for the rate per channel. Mono uses it directly; with
        // two channels index 8 (128 kbit/s) becomes 4 (64 kbit/s), and index 4 is mapped to 1
        // because subtraction would give 0.
        int k = h->mode == 3 ? h->bitrate_index : (h->bitrate_index == 4 ? 1 : h->bitrate_index - 4);
        if (k < 0) k = 0;   // free format (index 0) as well: table A at 48 kHz, B at the others
        // Mono indices reach beyond 10, but the choice below is the same for everything from 6 up.
        if (k > 10) k = 10;
        int which;   // 0 A, 1 B, 2 C, 3 D
        if (h->rate_index == 1)
            which = (k == 1 || k == 2) ? 2 : 0;
        else if (k == 1 || k == 2)
            which = h->rate_index == 2 ? 3 : 2;
        else if (k >= 3 && k <= 5)
            which = 0;
        else
            which = 1;
        // These must equal the last ends used in build for tables A to D, or null classes would be
        // reached.
        static const int limits[4] = {27, 30, 8, 12};
        const allocation_class* const* choices[4] = {t.table_a, t.table_b, t.table_c, t.table_d};
        l2->sblimit = limits[which];
        table = choices[which];
    }
    for (int sb = 0; sb < 32; ++sb) l2->classes[sb] = table[sb];
    // a bound beyond the transmitted subbands: every subband is plain stereo
    l2->bound = h->mode == 1 ? 4 * h->mode_extension + 4 : 0;
    // With table C and mode_extension 3 the bound drops from 16 to 8.
    if (l2->bound > l2->sblimit) l2->bound = l2->sblimit;
}

// The field width differs by subband, so layer2_select_table must have set the classes first. From
// the bound on, one field is stored for both channels.
static void layer2_read_allocation(frame_reader* r, layer2_state* l2, int channels, int bound)
{
    for (int sb = 0; sb < l2->sblimit; ++sb) {
        const int nbal = l2->classes[sb]->nbal;
        if (channels == 1) {
            l2->allocation[sb][0] = (int)get_bits(r, nbal);
            l2->allocation[sb][1] = 0;
        } else if (sb < bound) {
            l2->allocation[sb][0] = (int)get_bits(r, nbal);
            l2->allocation[sb][1] = (int)get_bits(r, nbal);
        } else {
            l2->allocation[sb][0] = l2->allocation[sb][1] = (int)get_bits(r, nbal);
        }
    }
}

// A separate pass, because the selection codes of the whole frame precede the first scalefactor.
// Subbands shared by both channels still carry one code per channel.
static void layer2_read_scfsi(frame_reader* r, layer2_state* l2, int channels)
{
    for (int sb = 0; sb < l2->sblimit; ++sb)
        for (int ch = 0; ch < channels; ++ch)
            if (l2->allocation[sb][ch]) l2->scfsi[sb][ch] = (int)get_bits(r, 2);
}

static void layer2_read_scalefactors(frame_reader* r, layer2_state* l2, int channels)
{
    const layer12_tables& t = tables();
    for (int sb = 0; sb < l2->sblimit; ++sb)
        for (int ch = 0; ch < channels; ++ch) {
            const int a = l2->allocation[sb][ch];
            l2->entry[sb][ch] = &l2->classes[sb]->entry[a];
            // The old scalefactors stay in place here; they do no harm because the sample reader
            // leaves out unallocated entries.
            if (!a) continue;
            float* sf = l2->scalefactor[sb][ch];
            switch (l2->scfsi[sb][ch]) {
            case 0:
                for (int j = 0; j < 3; ++j) sf[j] = t.scalefactor[get_bits(r, 6)];
                break;
            case 1:
                sf[0] = sf[1] = t.scalefactor[get_bits(r, 6)];
                sf[2] = t.scalefactor[get_bits(r, 6)];
                break;
            case 2:
                sf[0] = sf[1] = sf[2] = t.scalefactor[get_bits(r, 6)];
                break;
            default:
                sf[0] = t.scalefactor[get_bits(r, 6)];
                sf[1] = sf[2] = t.scalefactor[get_bits(r, 6)];
                break;
            }
        }
}

// 12 granules of three samples per subband; above the joint-stereo bound one
// set of codes serves both channels, each with its own scalefactor.
// Unallocated subbands give 0 and read nothing.
static void layer2_read_samples(frame_reader* r, layer2_state* l2, int channels, int bound)
{
    // the allocated subbands and channels in bitstream order
    struct coded {
        const layer2_class_entry* e;
        int sb;
        int ch;
        int both;   // one set of codes for both channels
    };
    // Room for the worst case of 32 subbands times 2 channels. Collecting the units once keeps the
    // allocation tests out of the loop over the 12 granules.
    coded units[64];
    int count = 0;
    for (int sb = 0; sb < l2->sblimit; ++sb)
        for (int ch = 0; ch < channels; ++ch) {
            const int shared = channels == 2 && sb >= bound;
            if (shared && ch == 1) break;
            if (l2->allocation[sb][ch]) units[count++] = coded{l2->entry[sb][ch], sb, ch, shared};
        }
    // The loop below writes allocated subbands only, so the others would otherwise keep the
    // previous frame's samples.
    std::memset(l2->samples, 0, sizeof l2->samples);
    bit_cursor bits;
    start_cursor(&bits, r);
    for (int gr = 0; gr < 12; ++gr) {
        // Granules 0-3, 4-7 and 8-11 use the first, second and third scalefactor.
        const int third = gr / 4;
        float(*out0)[32] = l2->samples[0] + 3 * gr;
        float(*out1)[32] = l2->samples[1] + 3 * gr;
        for (int u = 0; u < count; ++u) {
            const coded& c = units[u];
            const layer2_class_entry* e = c.e;
            float v[3];
            if (e->group) {
                const float* g = e->group[read_bits(&bits, e->bits)];
                v[0] = g[0];
                v[1] = g[1];
                v[2] = g[2];
            } else {
                for (int j = 0; j < 3; ++j) v[j] = ((float)read_bits(&bits, e->bits) - e->offset) * e->factor;
            }
            float(*out)[32] = c.ch ? out1 : out0;
            const float sf = l2->scalefactor[c.sb][c.ch][third];
            for (int j = 0; j < 3; ++j) out[j][c.sb] = v[j] * sf;
            if (c.both) {
                // v is still unscaled at this point, which is why it can serve the second channel
                // too.
                const float sf1 = l2->scalefactor[c.sb][1][third];
                for (int j = 0; j < 3; ++j) out1[j][c.sb] = v[j] * sf1;
            }
        }
    }
    // The cursor advances separately from the reader, so its position has to be handed back.
    r->bit_position = cursor_position(&bits);
}

static void layer2_synthesize(layer2_state* l2, synth_state* left, synth_state* right)
{
    int limit = l2->sblimit;
    const int shift = synthesis_shift(left, right);
    // A synthesis with shift 1 takes just 16 subbands, so higher decoded ones are dropped.
    if (limit > (32 >> shift)) limit = 32 >> shift;
    synth_channels(left, right, l2->samples[0], l2->samples[1], 36, limit);
}

int decode_layer2_frame(frame_reader* r, layer_state* ls, synth_state* left, synth_state* right)
{
    layer2_select_table(ls);
    layer2_state* l2 = &ls->l2;
    const int channels = ls->header.mode == 3 ? 1 : 2;
    // l2->bound is 0 outside joint stereo, which would make every subband shared; sblimit makes
    // none shared.
    const int bound = ls->header.mode == 1 ? l2->bound : l2->sblimit;
    layer2_read_allocation(r, l2, channels, bound);
    layer2_read_scfsi(r, l2, channels);
    layer2_read_scalefactors(r, l2, channels);
    layer2_read_samples(r, l2, channels, bound);
    layer2_synthesize(l2, left, right);
    return 0;
}

// ---------------------------------------------------------------- Layer I

static void layer1_bound(layer_state* ls)
{
    ls->l1.bound = ls->header.mode == 1 ? 4 * ls->header.mode_extension + 4 : 0;
}

// An allocation of 15 makes the frame invalid.
static int layer1_read_allocation(frame_reader* r, layer1_state* l1, int channels, int bound)
{
    for (int sb = 0; sb < 32; ++sb) {
        if (channels == 1) {
            l1->allocation[sb][0] = (int)get_bits(r, 4);
            // Needed for mono as well: the check below looks at both entries, and a stale 15 would
            // reject the frame.
            l1->allocation[sb][1] = 0;
        } else if (sb < bound) {
            l1->allocation[sb][0] = (int)get_bits(r, 4);
            l1->allocation[sb][1] = (int)get_bits(r, 4);
        } else {
            l1->allocation[sb][0] = l1->allocation[sb][1] = (int)get_bits(r, 4);
        }
        // 15 would also index past the 15-entry factor and offset tables.
        if (l1->allocation[sb][0] == 15 || l1->allocation[sb][1] == 15) return MPEG_INVALID_FRAME;
    }
    return 0;
}

// A scalefactor index of 63 makes the frame invalid.
static int layer1_read_scalefactors(frame_reader* r, layer1_state* l1, int channels)
{
    const layer12_tables& t = tables();
    for (int sb = 0; sb < 32; ++sb)
        for (int ch = 0; ch < channels; ++ch)
            if (l1->allocation[sb][ch]) {
                unsigned index = get_bits(r, 6);
                // Returning here skips the sample and synthesis stages, so a rejected frame
                // produces no output from this decoder.
                if (index == 63) return MPEG_INVALID_FRAME;
                l1->scalefactor[sb][ch] = t.scalefactor[index];
            }
    return 0;
}

static void layer1_read_samples(frame_reader* r, layer1_state* l1, int channels, int bound)
{
    const layer12_tables& t = tables();
    bit_cursor bits;
    start_cursor(&bits, r);
    for (int slot = 0; slot < 12; ++slot)
        for (int sb = 0; sb < 32; ++sb)
            for (int ch = 0; ch < channels; ++ch) {
                const int shared = channels == 2 && sb >= bound;
                if (shared && ch == 1) break;
                const int a = l1->allocation[sb][ch];
                float v = 0.0f;
                if (a) v = ((float)read_bits(&bits, a + 1) + t.layer1_offset[a]) * t.layer1_factor[a];
                // Runs once for a channel's own code and twice for a shared one, scaling the same
                // v by either channel's scalefactor.
                for (int c = ch; c <= (shared ? 1 : ch); ++c)
                    l1->samples[c][slot][sb] = a ? v * l1->scalefactor[sb][c] : 0.0f;
            }
    r->bit_position = cursor_position(&bits);
}

static void layer1_synthesize(layer1_state* l1, synth_state* left, synth_state* right)
{
    synth_channels(left, right, l1->samples[0], l1->samples[1], 12, 32 >> synthesis_shift(left, right));
}

int decode_layer1_frame(frame_reader* r, layer_state* ls, synth_state* left, synth_state* right)
{
    layer1_state* l1 = &ls->l1;
    const int channels = ls->header.mode == 3 ? 1 : 2;
    layer1_bound(ls);
    // 32 places every subband below the bound, so nothing is shared outside joint stereo.
    const int bound = ls->header.mode == 1 ? l1->bound : 32;
    int e = layer1_read_allocation(r, l1, channels, bound);
    if (e != 0) return e;
    e = layer1_read_scalefactors(r, l1, channels);
    if (e != 0) return e;
    layer1_read_samples(r, l1, channels, bound);
    layer1_synthesize(l1, left, right);
    return 0;
}
