/*
 * Renders layered waveforms into one float buffer. SampleCount sizes the buffer, ForEachVoice
 * expands each layer into voices, RenderVoice adds each voice to what is already there, and
 * ApplyEcho and Normalise then work on the finished mix. Effects are cut at the buffer's end,
 * while songs wrap past it onto their start. Noise is seeded from layer indices or a running note
 * number, so the same input renders the same samples.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace gb {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A layer without its own gate in a one-shot effect sounds this long.
constexpr float kDefaultEffectGate = 0.15f;
// Echo repeats quieter than this are dropped.
constexpr float kEchoFloor = 0.02f;
constexpr int kMaxEchoRepeats = 12;
// Filter coefficients are recomputed this often while a cutoff sweeps.
constexpr int kFilterUpdateSamples = 16;
// Effects never ring longer than this, whatever the recipe says.
constexpr double kMaxEffectSeconds = 6.0;

// What differs between two soundings of the same layer. ForEachVoice copies a base voice and
// shifts its start, pitch offset and seed; gate counts only when the layer has no dur of its own.
struct Voice {
    double start = 0.0;     // seconds
    float baseFreq = 0.0f;  // note pitch; 0 for effects and drum hits
    float gate = kDefaultEffectGate;
    float gain = 1.0f;
    float semitones = 0.0f;
    uint32_t seed = 1;
};

// Vibrato depth is recomputed this often; far faster than any vibrato rate.
constexpr int kVibratoUpdateSamples = 8;

// One cycle of sine, read with linear interpolation: libm's sin was most of
// the start-up cost, and the table's error (~1e-5) is far below audibility.
class SineTable {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        // The loop includes kSize itself: interpolating from the last entry, 4095, reads entry
        // 4096.
        for (int i = 0; i <= kSize; ++i) values_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    /// sin(2π·phase) for phase in [0, 1).
    float operator()(double phase) const {
        const double x = phase * kSize;
        const int i = static_cast<int>(x);
        const float frac = static_cast<float>(x - i);
        return values_[i] + (values_[i + 1] - values_[i]) * frac;
    }

private:
    float values_[kSize + 1];
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// A cheap soft clipper shaped like tanh in the range drive pushes signals into.
float SoftClip(float x) {
    // The curve reaches exactly 1 at x = 3 (3 · 36 / 108), so the cut-off joins it without a jump.
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Xorshift generator. A state of zero would stay zero for good, so the seed must be non-zero.
uint32_t NextRandom(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float RandomSigned(uint32_t& state) { return static_cast<float>(NextRandom(state)) / 2147483648.0f - 1.0f; }

// Softens the discontinuity of a naive saw or square edge (polyBLEP).
float Blep(double phase, double dt) {
    // The correction is non-zero only within one sample step of the wrap, going from +1 just
    // before it to -1 just after. With dt = 0.1, phase 0.95 gives 0.25 and phase 0.05 gives -0.25.
    // A rising edge adds it and a falling edge subtracts it. With dt = 0 neither branch is taken,
    // so nothing divides by zero.
    if (phase < dt) {
        const double t = phase / dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (phase > 1.0 - dt) {
        const double t = (phase - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.0f;
}

// The share of the distance to the input that the filter covers per sample, between 0 and 1. At
// 48000 Hz a 1000 Hz cutoff gives about 0.12.
float OnePoleCoefficient(float cutoff, int sampleRate) {
    return 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoff / static_cast<float>(sampleRate));
}

// Level at time t: a linear attack, a squared decay to sustain, then a squared release from
// whatever level the gate end had reached, so a short gate does not click. With attack 0.1, decay
// 0.2, sustain 0.5, release 0.1 and gate 0.2, the level is 0.625 at t = 0.2 and about 0.156 at t =
// 0.25. Zero attack or decay skips its stage before any division.
float Envelope(const SynthLayer& l, float gate, float t) {
    auto held = [&](float time) {
        if (time < l.attack) return time / l.attack;
        const float x = time - l.attack;
        if (x < l.decay) {
            const float k = 1.0f - x / l.decay;
            return l.sustain + (1.0f - l.sustain) * k * k;
        }
        return l.sustain;
    };
    if (t < gate) return held(t);
    if (l.release <= 0.0f) return 0.0f;
    const float x = (t - gate) / l.release;
    if (x >= 1.0f) return 0.0f;
    const float k = 1.0f - x;
    return held(gate) * k * k;
}

// A dur of zero counts as set; only a negative one falls back to the voice's gate.
float VoiceGate(const SynthLayer& l, const Voice& v) { return l.dur >= 0.0f ? l.dur : v.gate; }

double VoiceSeconds(const SynthLayer& l, const Voice& v) { return VoiceGate(l, v) + l.release; }

// Adds one voice of `l` into `out`. With `wrap` the voice continues at the
// start of the buffer when it runs past the end.
void RenderVoice(const SynthLayer& l, const Voice& v, int sampleRate, std::vector<float>& out, bool wrap) {
    const float gate = VoiceGate(l, v);
    const size_t count = static_cast<size_t>(std::ceil((gate + l.release) * sampleRate));
    const size_t first = static_cast<size_t>(std::llround(v.start * sampleRate));
    if (count == 0 || out.empty()) return;

    const float pitch = std::exp2(v.semitones / 12.0f);
    float from = 0.0f, to = 0.0f;
    // A layer's own freq wins over the note's pitch, and glide applies only to the note's pitch.
    // With neither, the voice is unpitched and from stays 0.
    if (l.freq.set) {
        from = l.freq.from * pitch;
        to = l.freq.to * pitch;
    } else if (v.baseFreq > 0.0f) {
        from = v.baseFreq * pitch;
        to = from * l.glide;
    }
    const bool pitched = from > 0.0f;
    // Without a sweepTime the sweep spans the gate, or the release when the gate is zero. The same
    // span drives the filter sweeps below.
    const double sweepSeconds = l.sweepTime > 0.0f ? l.sweepTime : (gate > 0.0f ? gate : gate + l.release);
    const double sweepSamples = std::max(1.0, sweepSeconds * sampleRate);
    // A factor per sample for exponential sweeps, an amount in Hz for linear ones. From 400 to 100
    // Hz, the halfway point is 200 Hz exponentially and 250 Hz linearly.
    const double freqStep = l.sweepExp && pitched ? std::pow(static_cast<double>(to) / from, 1.0 / sweepSamples)
                                                  : (to - from) / sweepSamples;

    const bool lowPass = l.lowPass.set, highPass = l.highPass.set;
    float lp1 = 0.0f, lp2 = 0.0f, hp1 = 0.0f, hp2 = 0.0f;
    float lpCoef = 0.0f, hpCoef = 0.0f;
    // Steps on each side of zero: crush 4 gives 8, so 0.3 rounds to 2/8 = 0.25.
    const float crushLevels = l.crush > 0 ? static_cast<float>(1 << (l.crush - 1)) : 0.0f;
    // Scales a full-scale input back to 1 after clipping, so drive changes the shape more than the
    // peak.
    const float driveNorm = l.drive > 0.0f ? 1.0f / SoftClip(l.drive) : 1.0f;
    const SineTable& sine = Sine();
    float vibrato = 1.0f;
    const double vibratoStep = static_cast<double>(l.vibratoRate) / sampleRate;  // cycles per sample

    uint32_t noise = v.seed * 2654435761u + 0x9E3779B9u;
    if (noise == 0) noise = 1;
    float held = RandomSigned(noise);

    double freq = from;
    double phase = 0.0;
    double vibratoPhase = 0.0;
    const float dtSample = 1.0f / sampleRate;
    const float gain = l.vol * v.gain;

    for (size_t i = 0; i < count; ++i) {
        const float t = i * dtSample;
        // Runs at i = 0 too, so the coefficients are set before their first use. Cutoffs move
        // geometrically, 8000 to 2000 passing 4000 halfway, and hold their end value once the
        // sweep is over.
        if (i % kFilterUpdateSamples == 0 && (lowPass || highPass)) {
            const float progress = static_cast<float>(std::min(1.0, i / sweepSamples));
            auto cutoff = [&](const SynthSweep& s) {
                return s.from == s.to ? s.from : s.from * std::pow(s.to / s.from, progress);
            };
            if (lowPass) lpCoef = OnePoleCoefficient(cutoff(l.lowPass), sampleRate);
            if (highPass) hpCoef = OnePoleCoefficient(cutoff(l.highPass), sampleRate);
        }

        // Vibrato scales a copy of the frequency, so it never builds up in the sweep. Its phase
        // moves on by a whole block of samples at a time.
        if (l.vibratoDepth > 0.0f && i % kVibratoUpdateSamples == 0) {
            vibrato = std::exp2(l.vibratoDepth / 12.0f * sine(vibratoPhase));
            vibratoPhase += vibratoStep * kVibratoUpdateSamples;
            if (vibratoPhase >= 1.0) vibratoPhase -= std::floor(vibratoPhase);
        }
        const double f = freq * vibrato;
        // At most half a cycle per sample: a single subtraction then brings phase back below 1,
        // which the sine table needs.
        const double dt = std::min(0.5, f / sampleRate);

        float s = 0.0f;
        switch (l.wave) {
            case SynthWave::Sine: s = sine(phase); break;
            case SynthWave::Saw: s = static_cast<float>(2.0 * phase - 1.0) - Blep(phase, dt); break;
            case SynthWave::Square: {
                s = phase < l.duty ? 1.0f : -1.0f;
                s += Blep(phase, dt);
                // Shifts the phase so that the falling edge at duty lands on 0, where Blep expects
                // an edge.
                double shifted = phase - l.duty;
                if (shifted < 0.0) shifted += 1.0;
                s -= Blep(shifted, dt);
                s -= 2.0f * l.duty - 1.0f;  // a narrow pulse is lopsided; keep it centred on zero
                break;
            }
            case SynthWave::Triangle: s = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0); break;
            case SynthWave::Noise: s = pitched ? held : RandomSigned(noise); break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            // Pitched noise keeps one random value per cycle, so freq sets how coarse it sounds.
            if (l.wave == SynthWave::Noise) held = RandomSigned(noise);
        }
        // Past the sweep the frequency stays where it ended.
        if (i < sweepSamples) freq = l.sweepExp && pitched ? freq * freqStep : freq + freqStep;

        if (lowPass) {
            lp1 += lpCoef * (s - lp1);
            lp2 += lpCoef * (lp1 - lp2);
            s = lp2;
        }
        // Each stage subtracts its own low-passed copy; two stages give a steeper slope than one.
        if (highPass) {
            hp1 += hpCoef * (s - hp1);
            s -= hp1;
            hp2 += hpCoef * (s - hp2);
            s -= hp2;
        }
        if (l.drive > 0.0f) s = SoftClip(l.drive * s) * driveNorm;
        if (crushLevels > 0.0f) s = std::round(s * crushLevels) / crushLevels;

        size_t index = first + i;
        // Without wrap every later sample would also fall outside, so the voice ends here. With
        // wrap, index 1010 in a buffer of 1000 lands on 10.
        if (index >= out.size()) {
            if (!wrap) break;
            index %= out.size();
        }
        out[index] += s * Envelope(l, gate, t) * gain;
    }
}

// Calls `emit` for every voice a layer produces (one, or one per step of its sequence).
template <class Emit>
void ForEachVoice(const SynthLayer& l, const Voice& base, Emit emit) {
    if (l.seq.empty()) {
        Voice v = base;
        v.start += l.start;
        v.seed = base.seed * 31u + l.seed;
        emit(v);
        return;
    }
    for (size_t k = 0; k < l.seq.size(); ++k) {
        Voice v = base;
        // With start 0.1 and step 0.05, the third entry begins at 0.2 s. A step of 0 sounds all
        // entries together.
        v.start += l.start + k * static_cast<double>(l.step);
        v.semitones += l.seq[k];
        v.seed = base.seed * 31u + l.seed + static_cast<uint32_t>(k) * 7919u;
        emit(v);
    }
}

int EchoRepeats(const SynthEcho& echo) {
    if (!echo.set || echo.mix <= 0.0f) return 0;
    // The first repeat is kept however quiet it is. Mix 0.5 with feedback 0.5 gives 0.5, 0.25,
    // 0.125, 0.0625 and 0.03125, so 5 repeats; the next would be below the floor.
    int repeats = 1;
    float level = echo.mix;
    while (repeats < kMaxEchoRepeats && (level *= echo.feedback) >= kEchoFloor) ++repeats;
    return repeats;
}

void ApplyEcho(const SynthEcho& echo, int sampleRate, std::vector<float>& buffer, bool wrap) {
    const int repeats = EchoRepeats(echo);
    if (repeats == 0 || buffer.empty()) return;
    // Repeats read this untouched copy; reading the buffer itself would echo the echoes already
    // added.
    const std::vector<float> dry = buffer;
    const size_t n = buffer.size();
    const size_t delay = std::max<size_t>(1, static_cast<size_t>(std::llround(echo.delay * sampleRate)));
    float level = echo.mix;
    for (int k = 1; k <= repeats; ++k, level *= echo.feedback) {
        const size_t offset = delay * k;
        if (wrap) {
            const size_t shift = offset % n;
            // Adding n before subtracting keeps the unsigned index from going below zero.
            for (size_t i = 0; i < n; ++i) buffer[i] += level * dry[(i + n - shift) % n];
        } else {
            for (size_t i = offset; i < n; ++i) buffer[i] += level * dry[i - offset];
        }
    }
}

void Normalise(std::vector<float>& buffer, float peak) {
    float loudest = 0.0f;
    for (float s : buffer) loudest = std::max(loudest, std::fabs(s));
    // A silent buffer is left as it is, since scaling it would divide by zero.
    if (loudest < 1e-9f) return;
    const float scale = peak / loudest;
    for (float& s : buffer) s *= scale;
}

}  // namespace

// Must expand layers just as Render does, or voices would be cut short or the clip padded with
// silence.
size_t Synth::SampleCount(const SynthRecipe& recipe, int sampleRate) {
    double seconds = 0.0;
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        const SynthLayer& l = recipe.layers[i];
        Voice base;
        base.seed = static_cast<uint32_t>(i + 1);
        ForEachVoice(l, base,
                     [&](const Voice& v) { seconds = std::max(seconds, v.start + VoiceSeconds(l, v)); });
    }
    // A voice ending at 0.25 s with 5 repeats 0.2 s apart makes 1.25 s.
    seconds += EchoRepeats(recipe.echo) * static_cast<double>(recipe.echo.delay);
    seconds = std::min(seconds, kMaxEffectSeconds);
    return static_cast<size_t>(std::ceil(seconds * sampleRate));
}

size_t Synth::SampleCount(const SynthSong& song, int sampleRate) {
    return static_cast<size_t>(std::llround(song.LengthSeconds() * sampleRate));
}

AudioClip Synth::Render(const SynthRecipe& recipe, const std::string& name, int sampleRate) {
    std::vector<float> buffer(SampleCount(recipe, sampleRate), 0.0f);
    for (size_t i = 0; i < recipe.layers.size(); ++i) {
        const SynthLayer& l = recipe.layers[i];
        Voice base;
        base.seed = static_cast<uint32_t>(i + 1);
        ForEachVoice(l, base, [&](const Voice& v) { RenderVoice(l, v, sampleRate, buffer, false); });
    }
    ApplyEcho(recipe.echo, sampleRate, buffer, false);
    Normalise(buffer, recipe.peak);
    return AudioClip(name, sampleRate, std::move(buffer));
}

AudioClip Synth::Render(const SynthSong& song, const std::string& name, int sampleRate) {
    const double stepSeconds = song.StepSeconds();
    const int totalSteps = song.TotalSteps();
    std::vector<float> buffer(SampleCount(song, sampleRate), 0.0f);

    // A new seed for each note keeps repeated noise hits from sounding identical; the pitches of
    // one chord share it.
    uint32_t noteSerial = 1;
    for (const SynthTrack& track : song.tracks) {
        auto found = song.instruments.find(track.instrument);
        // A pattern of zero steps would never advance the loop below.
        if (found == song.instruments.end() || track.patternSteps <= 0) continue;
        const std::vector<SynthLayer>& layers = found->second;
        // The pattern repeats to the song's end and its last pass may be cut: 16 steps in a
        // 40-step song start at 0, 16 and 32, and the third pass plays only its first 8.
        for (int base = 0; base < totalSteps; base += track.patternSteps) {
            for (const SynthNote& note : track.notes) {
                const int stepIndex = base + note.step;
                // Leaving the loop here relies on the notes being in step order, as ReadPattern
                // writes them.
                if (stepIndex >= totalSteps) break;
                Voice voice;
                voice.start = stepIndex * stepSeconds;
                voice.gate = static_cast<float>(note.length * stepSeconds);
                voice.gain = track.vol * note.velocity;
                voice.seed = noteSerial++;
                // A drum hit has no freqs but still needs one pass, with baseFreq 0 so that the
                // layers use their own freq or plain noise.
                const size_t pitches = std::max<size_t>(1, note.freqs.size());
                for (size_t p = 0; p < pitches; ++p) {
                    voice.baseFreq = note.freqs.empty() ? 0.0f : note.freqs[p];
                    for (const SynthLayer& l : layers)
                        ForEachVoice(l, voice,
                                     [&](const Voice& v) { RenderVoice(l, v, sampleRate, buffer, true); });
                }
            }
        }
    }
    ApplyEcho(song.echo, sampleRate, buffer, true);
    Normalise(buffer, song.peak);
    return AudioClip(name, sampleRate, std::move(buffer));
}

}  // namespace gb
