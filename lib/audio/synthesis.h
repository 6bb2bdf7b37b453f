// Tone synthesis of cAudio (pitch2wave, note2wave, note2pv). A tone is made
// of whole periods of 0.8 sin(2 pi j / P), P = fs / frequency rounded to a
// whole number of samples; pitch 0 is silence.
#ifndef VOXKIT_SYNTHESIS_H
#define VOXKIT_SYNTHESIS_H

// Period in samples of a pitch (semitones, 69 = 440 Hz) at fs; 0 for pitch 0.
int tonePeriod(double pitch, int fs);

#endif
