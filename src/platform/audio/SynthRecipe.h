// The records our sound recipes parse into. A recipe is a handful of layers,
// each one oscillator shaped by an envelope, pitch sweep, filters and a few
// effects; a song is instruments (stacks of layers) played by note patterns.
// See SynthParser.h for the JSON that fills them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gb {

enum class SynthWave : uint8_t { Sine, Square, Saw, Triangle, Noise };

/// A value that moves from `from` to `to` over a layer's sweep time.
struct SynthSweep {
    bool set = false;
    float from = 0.0f;
    float to = 0.0f;
};

/// One oscillator voice of a recipe or an instrument.
struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    /// Pitch in Hz; for noise, the sample-and-hold rate (unset: white noise).
    /// Unset on an instrument layer: the note's pitch is used.
    SynthSweep freq;
    /// Exponential pitch sweep (true) or linear.
    bool sweepExp = true;
    /// Seconds the pitch and filter sweeps take; 0 means the whole gate.
    float sweepTime = 0.0f;
    /// Pitch multiplier reached at the end of the sweep for note-driven layers.
    float glide = 1.0f;
    /// Seconds after the recipe start (or the note start) the layer begins.
    float start = 0.0f;
    /// Gate length in seconds before the release; negative means "the note's length".
    float dur = -1.0f;
    /// Envelope: attack and decay in seconds, sustain level 0–1, release in seconds.
    float attack = 0.002f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.08f;
    /// Linear gain of the layer.
    float vol = 1.0f;
    /// Pulse width of the square wave, 0–1.
    float duty = 0.5f;
    /// One-pole cutoffs in Hz (12 dB/octave), optionally swept.
    SynthSweep lowPass;
    SynthSweep highPass;
    /// Vibrato rate in Hz and depth in semitones.
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    /// Bit depth of the bit-crusher; 0 is off.
    int crush = 0;
    /// Soft-clip drive; 0 is off, 1–8 from warm to crunchy.
    float drive = 0.0f;
    /// Repeats the layer at these semitone offsets, `step` seconds apart (arpeggios, rattles).
    std::vector<float> seq;
    float step = 0.0f;
    /// Noise generator seed.
    uint32_t seed = 1;
};

/// A feedback echo added to a whole recipe or song.
struct SynthEcho {
    bool set = false;
    float delay = 0.1f;     ///< seconds between repeats
    float feedback = 0.3f;  ///< level of each repeat relative to the one before, 0–0.9
    float mix = 0.5f;       ///< level of the first repeat relative to the dry sound
};

/// A one-shot sound effect.
struct SynthRecipe {
    std::vector<SynthLayer> layers;
    SynthEcho echo;
    /// The loudest sample after normalising, 0–0.95.
    float peak = 0.9f;
};

/// One note (or chord, or drum hit) of a pattern.
struct SynthNote {
    int step = 0;             ///< first step, from the start of the pattern
    int length = 1;           ///< steps held
    std::vector<float> freqs; ///< pitches in Hz; empty for a drum hit
    float velocity = 1.0f;
};

/// A pattern played by one instrument, repeated to fill the song.
struct SynthTrack {
    std::string instrument;
    float vol = 1.0f;
    int patternSteps = 0;
    std::vector<SynthNote> notes;
};

/// A seamlessly looping piece of music.
struct SynthSong {
    float bpm = 120.0f;
    int beatsPerBar = 4;
    int stepsPerBeat = 4;
    int bars = 8;
    float peak = 0.5f;
    SynthEcho echo;
    std::map<std::string, std::vector<SynthLayer>> instruments;
    std::vector<SynthTrack> tracks;

    double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
    int TotalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
    double LengthSeconds() const { return StepSeconds() * TotalSteps(); }
};

}  // namespace gb
