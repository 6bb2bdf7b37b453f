// MPEG-1/2/2.5 audio decoder (Layers I, II and III) of the converter.
//
// Plain C++ over plain structs; no dependency on the stream engine, so the
// sources of this folder build alone (library `mpegdecoder`).
//
// Smallest use, decoding a byte buffer (as a fuzz target or a test would):
//
//     memory_source src = {data, size, 0};
//     mpeg_decoder dec;
//     if (mpeg_decoder_init(&dec, byte_source{memory_source_read, &src}) != 0) fail;
//     dec.settings.channel_mode = 0;     // 0 interleaved, 1 left, 2 right, 3 mix
//     dec.settings.downsampling = 0;     // 0 none, 1 half, 2 quarter rate
//     int16_t pcm[MPEG_MAX_FRAME_SAMPLES];
//     for (;;) {
//         pcm_out out = {pcm, 0, 0, 0};
//         int r = mpeg_decoder_decode(&dec, &out);
//         if (r == MPEG_INVALID_FRAME) continue;  // corrupt frame dropped, go on
//         if (r != 0) break;                      // MPEG_END_OF_INPUT (-514) or a read error
//         // out.samples_per_channel x out.channels interleaved samples at out.sample_rate
//     }
//     mpeg_decoder_free(&dec);
//
// A byte_source's read gives 0 only when exactly `count` bytes arrived and a
// negative code otherwise (-514 at the end of the input). Nothing is
// allocated per frame; init allocates everything once.
#pragma once

#include <cstddef>
#include <cstdint>

enum mpeg_result {
    MPEG_OK = 0,
    MPEG_NO_MEMORY = -100,
    MPEG_END_OF_INPUT = -514,
    MPEG_INVALID_FRAME = -700,   // a layer decoder found the frame corrupt; no samples
};

const int MPEG_MAX_FRAME_SAMPLES = 1152 * 2;   // samples (all channels) one frame can give
// The frame buffer holds the longest Layer I/II body (a free-format Layer II
// frame of 450 kbit/s at 16 kHz: 4051 bytes); the ring a Layer III frame's
// main data (up to 5740 bytes in free format) and the reservoir before it.
const int FRAME_BUFFER_BYTES = 4096;
const int MAIN_DATA_RING_BYTES = 8192;
// Free format: the highest bitrate (kbit/s) whose frames the size search
// accepts, by layer number - 1. Layer I: the standard's highest, 448;
// Layer II: 450, the most twolame writes (above the table's 384); Layer
// III: 640, the most lame writes (above the table's 320).
const int FREE_FORMAT_MAX_KBPS[3] = {448, 450, 640};
// Bytes the search may read ahead: two of the longest free-format frames
// (640 kbit/s Layer III at 8 kHz, 5761 bytes with the padding slot) and
// the header after them.
const int LOOKAHEAD_BYTES = 11528;

struct byte_source {
    int (*read)(void* context, unsigned char* buffer, int count);
    void* context;
};

struct memory_source {
    const unsigned char* data;
    size_t size;
    size_t position;
};
// All or nothing: the requested bytes and 0, or -514 (the rest is consumed).
int memory_source_read(void* context, unsigned char* buffer, int count);

// ---------------------------------------------------------------- frame layer
struct frame_header {
    int mpeg_version;     // 1 MPEG-1, 0 MPEG-2, 2 MPEG-2.5, 3 reserved
    int layer_code;       // 3 Layer I, 2 Layer II, 1 Layer III, 0 reserved
    int protection;       // 0: a CRC word follows the header
    int bitrate_index;
    int rate_index;
    int padding;
    int private_bit;
    int mode;             // 0 stereo, 1 joint stereo, 2 dual channel, 3 single channel
    int mode_extension;
    int rights_bit;
    int orig_bit;
    int emphasis;
    int free_bytes;       // free format (bitrate_index 0): frame size without padding, 0 while unknown
};

struct header_summary {
    int level;            // 1 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
    int layer;            // 1, 2 or 3
    int bitrate;          // kbps
    int sample_rate;      // Hz
    int mode;
};

struct frame_reader {
    byte_source source;
    uint32_t* frame_words;       // FRAME_BUFFER_BYTES as native words
    unsigned bit_position;       // next bit, counted from the buffer start
    unsigned bit_limit;          // bits that hold data; reads past it give zeros
    unsigned char* ring;         // Layer III main data, MAIN_DATA_RING_BYTES
    int frame_start;
    int write_position;
    int reservoir_fill;
    int swap;                    // words are reordered to native order (always 1)
    int synced;
    int contiguous;              // no byte skipped since the reset or the last confirmed frame
    int state;                   // 0 header, 1 body, 2 side info read, 3 main data partly read, 4 check next header,
                                 // 5 free-format size search
    int have_lookahead;
    frame_header lookahead;
    unsigned char next_header[4];   // bytes of the next header read so far in state 4
    int next_header_bytes;
    // Bytes read ahead by the free-format size search (state 5), handed
    // out before the source's: ahead[ahead_start..ahead_end).
    unsigned char* ahead;        // LOOKAHEAD_BYTES
    int ahead_start;
    int ahead_end;
    int free_bytes;              // free-format frame size of the stream (without padding), 0 while unknown
    frame_header free_stream;    // the frame it was found at
};

int frame_reader_init(frame_reader* reader, byte_source source);
void frame_reader_reset(frame_reader* reader);
void frame_reader_free(frame_reader* reader);

unsigned get_bits(frame_reader* reader, int n);     // n = 0..16
void unget_bits(frame_reader* reader, int n);

void parse_frame_header(uint32_t word, frame_header* header);
int frame_header_valid(const frame_header* header);
void header_summary(const frame_header* header, struct header_summary* summary);
int frame_length(const frame_header* header);       // bytes, header included (4 for free format of unknown size)
// The longest frame (without padding) of a free-format header's stream.
int free_format_longest(const frame_header* header);
int layer3_side_info_length(const frame_header* header);
int header_bitrate(const frame_header* header);     // kbps (free format: from the size, 0 while unknown)
int header_sample_rate(const frame_header* header); // Hz

// ---------------------------------------------------------------- layer state
struct granule_info {
    int part2_3_length;
    int part2_length;
    int big_values;
    int global_gain;
    int scalefac_compress;
    int window_switching_flag;
    int block_type;
    int mixed_block_flag;
    int table_select[3];
    int subblock_gain[3];        // region0_count, region1_count without window switching
    int region1_start;
    int region2_start;
    int preflag;
    int scalefac_scale;
    int count1table_select;
    int scalefac_s[13][3];
    int scalefac_l[22];
    // MPEG-2/2.5, right channel of intensity stereo: the largest value of
    // each band's scalefactor (2^slen - 1), the illegal intensity position.
    int illegal_l[22];
    int illegal_s[13];
};

// Rows by line or time sample, columns by subband, so that one vector holds
// neighbouring subbands: line k of subband s is lines[k][s] (after a short
// block the three windows interleave: line 3f + w); samples holds both
// granules of a frame, granule g at rows 18g..18g+17.
struct layer3_channel {
    alignas(64) float lines[18][32];
    alignas(64) float samples[36][32];   // row t: time sample t of every subband
    alignas(64) float overlap[18][32];   // row i: second half of the last IMDCT, sample i
    int zero_subbands;
};

struct layer3_state {
    int main_data_begin;
    int total_bits;
    int private_bits;
    int scfsi[2][4];
    int granules;
    int mid_side;
    int intensity;
    // gain-table steps of the mid/side 2^(-1/2) folded into the requantisation:
    // 2 when every line is mid/side coded (mid/side without intensity), else 0
    int mid_side_steps;
    granule_info granule[2][2];  // [granule][channel]
    layer3_channel channel[2];
    int shift;                   // down-sampling shift of the frame
};

// One allocation of a Layer II class: codeword bits, and either a grouping
// table (3, 5 or 9 levels, three values per codeword) or factor and offset.
struct layer2_class_entry {
    int bits;
    const float (*group)[3];
    float factor;
    float offset;
};

struct allocation_class {
    int nbal;
    layer2_class_entry entry[16];   // entry 0: not allocated
};

struct layer1_state {
    int bound;
    int allocation[32][2];
    float scalefactor[32][2];
    float samples[2][12][32];    // [channel][slot][subband]
};

struct layer2_state {
    int bound;
    int sblimit;
    const allocation_class* classes[32];
    int allocation[32][2];
    const layer2_class_entry* entry[32][2];
    int scfsi[32][2];
    float scalefactor[32][2][3];
    float samples[2][36][32];    // [channel][sample][subband]
};

struct layer_state {
    frame_header header;         // the current frame
    int previous_mono;           // the last frame decoded was mono
    layer3_state l3;
    layer1_state l1;
    layer2_state l2;
};

// ---------------------------------------------------------------- synthesis
const int SYNTH_MAX_BLOCKS = 36;   // blocks of one synth_rows call
const int SYNTH_PAST = 16;         // columns before the blocks of a call: the last 15 blocks, and one spare
const int SYNTH_SPAN = 64;         // past, the blocks of a call, and room for the widest vector

struct synth_state {
    // The 32 outputs x[m] of the matrixing DCT over time: x[m] of block t of
    // the running call in column SYNTH_PAST + t, earlier blocks to its left.
    // They hold the V vector: V_i = x[16 + i], V_{32+j} = -x[16 - j].
    alignas(64) float x[32][SYNTH_SPAN];
    float input[32];             // block of synth_block
    float* gains;                // 32 per-subband gains or none (owned by the codec module)
    int shift;                   // down-sampling shift 0, 1 or 2
    int16_t* output;             // next sample goes here
    int stride;                  // 1, or 2 when two channels are interleaved
};

synth_state* synth_create();
void synth_free(synth_state* state);
void synth_reset(synth_state* state);
// The history of `from` becomes that of `to`.
void synth_copy_history(synth_state* to, const synth_state* from);
// Synthesises `count` (1..SYNTH_MAX_BLOCKS) blocks: block t is rows[t], or
// with `other` the mean (rows[t][k] + other[t][k]) * 0.5; subbands from
// `limit` on count as 0. Writes count * (32 >> shift) samples.
void synth_rows(synth_state* state, const float (*rows)[32], const float (*other)[32], int count, int limit);
// synth_rows of two states, left with left_rows and right with right_rows;
// one pass when their samples interleave (stride 2, right one sample after left).
void synth_rows_pair(synth_state* left, synth_state* right, const float (*left_rows)[32],
                     const float (*right_rows)[32], int count, int limit);
// The blocks of both channels as the output takes them: left from ch0, right
// from ch1, or one state for both (left == right) from their mean; a state
// may be absent.
void synth_channels(synth_state* left, synth_state* right, const float (*ch0)[32], const float (*ch1)[32], int count,
                    int limit);
// The block at the state's input, after the gains were applied to it in place.
void synth_block(synth_state* state);
void silent_block(synth_state* state);

// ---------------------------------------------------------------- layers
// Each returns 0, or MPEG_INVALID_FRAME for a corrupt frame (nothing was
// synthesised then). `left` or `right` may be null; left == right means mix.
int decode_layer1_frame(frame_reader* reader, layer_state* ls, synth_state* left, synth_state* right);
int decode_layer2_frame(frame_reader* reader, layer_state* ls, synth_state* left, synth_state* right);
int decode_layer3_frame(frame_reader* reader, layer_state* ls, synth_state* left, synth_state* right);
void layer3_reset(layer_state* ls);
// The right channel's overlap becomes the left channel's.
void layer3_copy_overlap(layer_state* ls);

// ---------------------------------------------------------------- dispatch
struct decoder_settings {
    int channel_mode;     // 0 interleaved, 1 left only, 2 right only, 3 mix; others act as 0
    int downsampling;     // 0 none, 1 half rate, 2 quarter rate
};

struct pcm_out {
    int16_t* samples;             // room for MPEG_MAX_FRAME_SAMPLES
    int samples_per_channel;
    int channels;
    int sample_rate;
};

// Reads the next frame and decodes it into pcm. 0, a read error of the
// source (-514 at the end), or MPEG_INVALID_FRAME for a corrupt frame.
int read_frame(frame_reader* reader, layer_state* ls);
int mpeg_decode_frame(frame_reader* reader, synth_state* s0, synth_state* s1, const decoder_settings* settings,
                      layer_state* ls, pcm_out* pcm);

// ---------------------------------------------------------------- decoder bundle
// Everything one stream needs; the MPEG codec module keeps one per instance.
struct mpeg_decoder {
    frame_reader reader;
    layer_state* layers;
    synth_state* synth[2];
    decoder_settings settings;
};

int mpeg_decoder_init(mpeg_decoder* dec, byte_source source);   // 0 or MPEG_NO_MEMORY
void mpeg_decoder_reset(mpeg_decoder* dec);                     // as after init, keeping settings
void mpeg_decoder_free(mpeg_decoder* dec);
int mpeg_decoder_decode(mpeg_decoder* dec, pcm_out* pcm);
