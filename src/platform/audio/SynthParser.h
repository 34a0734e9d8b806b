// Reads sound recipes and songs from their compact JSON form.
//
// A recipe (assets/sounds/*.json):
//     { "peak": 0.9,                                   loudest sample after normalising
//       "echo": { "delay": 0.09, "feedback": 0.3, "mix": 0.4 },
//       "layers": [ { "wave": "saw",                   sine square saw triangle noise
//                     "freq": [900, 180],              Hz, or one number; noise: hold rate
//                     "sweep": "exp", "sweepTime": 0.1,  exp or lin; seconds (0: the gate)
//                     "start": 0.0, "dur": 0.12,       seconds
//                     "env": [0.002, 0.05, 0.4, 0.1],  attack, decay, sustain level, release
//                     "vol": 0.8, "duty": 0.3,
//                     "lp": [6000, 800], "hp": 200,    filter cutoffs in Hz, swept or fixed
//                     "vibrato": [6, 0.3],             rate in Hz, depth in semitones
//                     "crush": 6, "drive": 2,          bit depth; soft-clip drive
//                     "seq": [0, 4, 7, 12], "step": 0.07,  repeats at semitone offsets
//                     "seed": 3 } ] }
//
// A song (assets/music/*.json) adds a tempo and patterns:
//     { "bpm": 90, "beatsPerBar": 4, "stepsPerBeat": 4, "bars": 8, "peak": 0.5, "echo": {…},
//       "instruments": { "bass": { layer }, "kick": [ layer, layer ] },
//       "tracks": [ { "inst": "bass", "vol": 0.8, "notes": "C2 - . C2 | Eb2+G2 - - ." } ] }
// A pattern is one token per step: a note (C4, F#3, Bb2; chords joined by +),
// "-" holds the previous note, "." rests, "x"/"X" hit a drum (soft/accented)
// whose layers carry their own "freq". "|" is only for the reader. The pattern
// repeats to fill the song. On an instrument layer "glide" multiplies the
// note's pitch by the end of the sweep and "dur" (if given) overrides the
// note's length.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/audio/SynthRecipe.h"

namespace gb {

/// A recipe that cannot be read; the message names the file and the field.
class SynthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SynthParser {
public:
    /// Parses a sound-effect recipe. Throws SynthError ("file: field: problem").
    static SynthRecipe ParseRecipe(const std::string& text, const std::string& fileName);
    /// Parses a song. Throws SynthError ("file: field: problem").
    static SynthSong ParseSong(const std::string& text, const std::string& fileName);
    /// Frequency in Hz of a note name such as "A4", "C#3" or "Bb2"; false if it is not one.
    static bool NoteFrequency(const std::string& name, float& hz);
};

}  // namespace gb
