/*
 * Turns JSON text into a SynthRecipe or SynthSong, or throws a SynthError naming the file and,
 * where there is one, the offending field. Reader checks types, ranges and field names while the
 * Parse functions walk the document and pass down the path used in messages. Values out of range
 * are refused, not clamped, and optional fields left out keep the defaults of their structs. In a
 * song, instruments are read before tracks, because each track is checked against the instrument
 * it names.
 */
#include "platform/audio/SynthParser.h"

#include <cmath>
#include <initializer_list>
#include <sstream>

#include "platform/system/Json.h"

namespace gb {

namespace {

// Limits that keep a typo from rendering minutes of audio or a DC blast.
constexpr float kMaxLayerSeconds = 4.0f;
constexpr float kMaxFrequency = 20000.0f;
constexpr float kMaxPeak = 0.95f;
constexpr int kMaxSongBars = 64;
constexpr float kMaxFeedback = 0.9f;

// Holds only the file name for messages. Callers build the path as they descend, so an error can
// point to a spot such as layers[0].env[2].
class Reader {
public:
    explicit Reader(const std::string& fileName) : file_(fileName) {}

    // Being noreturn, it lets callers use a value straight after its check, with no else branch or
    // dummy return.
    [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
        throw SynthError(file_ + ": " + (path.empty() ? "" : path + ": ") + problem);
    }

    // Refusing unknown names keeps a misspelt optional field from silently leaving its default in
    // place. It also establishes that j is an object, so the readers call it before looking up
    // fields.
    void OnlyKeys(const Json& j, const std::string& path, std::initializer_list<const char*> keys) const {
        if (!j.is_object()) Fail(path, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) Fail(Join(path, it.key()), "unknown field");
        }
    }

    float Number(const Json& j, const std::string& path, float lo, float hi) const {
        if (!j.is_number()) Fail(path, "expected a number");
        const float v = j.get<float>();
        // Written as a negation so that NaN, which fails both comparisons, is refused as well.
        if (!(v >= lo && v <= hi)) {
            std::ostringstream s;
            s << "must be between " << lo << " and " << hi << " (got " << v << ")";
            Fail(path, s.str());
        }
        return v;
    }

    /// Reads an optional whole-number field into `out`.
    void OptInt(const Json& obj, const std::string& path, const char* key, int& out, int lo, int hi) const {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // A value such as 4.5 is refused here, not truncated by the cast below.
        if (!it->is_number_integer()) Fail(Join(path, key), "expected a whole number");
        out = static_cast<int>(Number(*it, Join(path, key), static_cast<float>(lo), static_cast<float>(hi)));
    }

    /// Reads an optional number field into `out`.
    void Opt(const Json& obj, const std::string& path, const char* key, float& out, float lo, float hi) const {
        // An absent field leaves out untouched, which is how the defaults survive.
        if (auto it = obj.find(key); it != obj.end()) out = Number(*it, Join(path, key), lo, hi);
    }

    // A single number becomes a sweep with equal ends, which the renderer treats as constant;
    // [800, 200] moves from the first to the second. The set flag tells a field that was given
    // from one left out.
    SynthSweep Sweep(const Json& j, const std::string& path, float lo, float hi) const {
        SynthSweep s;
        s.set = true;
        if (j.is_number()) {
            s.from = s.to = Number(j, path, lo, hi);
        } else if (j.is_array() && j.size() == 2) {
            s.from = Number(j[0], path + "[0]", lo, hi);
            s.to = Number(j[1], path + "[1]", lo, hi);
        } else {
            Fail(path, "expected a number or [from, to]");
        }
        return s;
    }

    static std::string Join(const std::string& path, const std::string& key) {
        // Top-level fields have an empty path and must not get a leading dot.
        return path.empty() ? key : path + "." + key;
    }

    // Reads one layer, for recipes and instruments alike. Only wave is required here. Whether freq
    // may be missing depends on the caller, since in a song the note can supply the pitch.
    SynthLayer Layer(const Json& j, const std::string& path) const {
        OnlyKeys(j, path,
                 {"wave", "freq", "sweep", "sweepTime", "glide", "start", "dur", "env", "vol", "duty", "lp", "hp",
                  "vibrato", "crush", "drive", "seq", "step", "seed"});
        SynthLayer l;
        auto wave = j.find("wave");
        if (wave == j.end()) Fail(Join(path, "wave"), "missing");
        if (!wave->is_string()) Fail(Join(path, "wave"), "expected a string");
        const std::string w = wave->get<std::string>();
        if (w == "sine") l.wave = SynthWave::Sine;
        else if (w == "square") l.wave = SynthWave::Square;
        else if (w == "saw") l.wave = SynthWave::Saw;
        else if (w == "triangle") l.wave = SynthWave::Triangle;
        else if (w == "noise") l.wave = SynthWave::Noise;
        else Fail(Join(path, "wave"), "unknown wave '" + w + "' (sine, square, saw, triangle or noise)");

        // The lower bound above zero matters to exponential sweeps, which divide the end frequency
        // by the start.
        if (auto it = j.find("freq"); it != j.end()) l.freq = Sweep(*it, Join(path, "freq"), 1.0f, kMaxFrequency);
        if (auto it = j.find("sweep"); it != j.end()) {
            const std::string s = it->is_string() ? it->get<std::string>() : "";
            if (s == "exp") l.sweepExp = true;
            else if (s == "lin") l.sweepExp = false;
            else Fail(Join(path, "sweep"), "expected \"exp\" or \"lin\"");
        }
        Opt(j, path, "sweepTime", l.sweepTime, 0.0f, kMaxLayerSeconds);
        // The ratio of end pitch to start pitch for layers that follow the note: 0.5 falls an
        // octave by the end of the sweep.
        Opt(j, path, "glide", l.glide, 0.05f, 20.0f);
        Opt(j, path, "start", l.start, 0.0f, kMaxLayerSeconds);
        Opt(j, path, "dur", l.dur, 0.0f, kMaxLayerSeconds);
        if (auto it = j.find("env"); it != j.end()) {
            const std::string p = Join(path, "env");
            // All four values must be given together. Sustain is a level from 0 to 1, the other
            // three are seconds.
            if (!it->is_array() || it->size() != 4) Fail(p, "expected [attack, decay, sustain, release]");
            l.attack = Number((*it)[0], p + "[0]", 0.0f, kMaxLayerSeconds);
            l.decay = Number((*it)[1], p + "[1]", 0.0f, kMaxLayerSeconds);
            l.sustain = Number((*it)[2], p + "[2]", 0.0f, 1.0f);
            l.release = Number((*it)[3], p + "[3]", 0.0f, kMaxLayerSeconds);
        }
        Opt(j, path, "vol", l.vol, 0.0f, 4.0f);
        // Keeping away from 0 and 1 leaves the pulse both a high and a low part.
        Opt(j, path, "duty", l.duty, 0.01f, 0.99f);
        if (auto it = j.find("lp"); it != j.end()) l.lowPass = Sweep(*it, Join(path, "lp"), 10.0f, kMaxFrequency);
        if (auto it = j.find("hp"); it != j.end()) l.highPass = Sweep(*it, Join(path, "hp"), 10.0f, kMaxFrequency);
        if (auto it = j.find("vibrato"); it != j.end()) {
            const std::string p = Join(path, "vibrato");
            if (!it->is_array() || it->size() != 2) Fail(p, "expected [rate Hz, depth semitones]");
            l.vibratoRate = Number((*it)[0], p + "[0]", 0.0f, 50.0f);
            l.vibratoDepth = Number((*it)[1], p + "[1]", 0.0f, 24.0f);
        }
        // There is no value for "off": leaving crush out does that, and 1 is the coarsest setting,
        // rounding to -1, 0 or 1.
        OptInt(j, path, "crush", l.crush, 1, 16);
        Opt(j, path, "drive", l.drive, 0.0f, 20.0f);
        if (auto it = j.find("seq"); it != j.end()) {
            const std::string p = Join(path, "seq");
            // An empty list is refused because ForEachVoice reads an empty seq as a layer without
            // a sequence.
            if (!it->is_array() || it->empty()) Fail(p, "expected a list of semitone offsets");
            for (size_t i = 0; i < it->size(); ++i)
                l.seq.push_back(Number((*it)[i], p + "[" + std::to_string(i) + "]", -48.0f, 48.0f));
        }
        Opt(j, path, "step", l.step, 0.0f, kMaxLayerSeconds);
        if (auto it = j.find("seed"); it != j.end()) {
            if (!it->is_number_unsigned()) Fail(Join(path, "seed"), "expected a whole number");
            l.seed = it->get<uint32_t>();
        }
        return l;
    }

    SynthEcho Echo(const Json& j, const std::string& path) const {
        OnlyKeys(j, path, {"delay", "feedback", "mix"});
        SynthEcho e;
        e.set = true;
        Opt(j, path, "delay", e.delay, 0.005f, 2.0f);
        // Feedback below 1 makes each repeat quieter than the last. At mix 1 and feedback 0.9 the
        // level is still about 0.31 at the twelfth repeat, so there the renderer's repeat limit
        // ends the echo, not its loudness floor.
        Opt(j, path, "feedback", e.feedback, 0.0f, kMaxFeedback);
        Opt(j, path, "mix", e.mix, 0.0f, 1.0f);
        return e;
    }

    Json Parse(const std::string& text) const {
        try {
            return Json::parse(text);
        } catch (const std::exception& e) {
            // Rethrown as a SynthError, so a syntax error reaches the caller in the same form as a
            // bad field. Fail does not return, so no value is needed after it.
            Fail("", std::string("not valid JSON: ") + e.what());
        }
    }

private:
    std::string file_;
};

// Reads one pattern string into notes; `instrument` is needed to check drum hits.
void ReadPattern(const Reader& r, const std::string& path, const std::string& text,
                 const std::vector<SynthLayer>& instrument, SynthTrack& track) {
    // Tokens are split at white space and each takes one step, except the bar sign. "C4 - | . E4"
    // gives a note at step 0 with length 2, a note at step 3 with length 1, and a pattern of 4
    // steps.
    std::istringstream in(text);
    std::string token;
    int stepIndex = 0;
    bool holding = false;  // the last note may still be extended by "-"
    while (in >> token) {
        // A bar sign is only for the reader's eye: it takes no step and does not end a held note,
        // so "C4 | -" still lasts two steps.
        if (token == "|") continue;
        // Messages count steps from 1, while stepIndex counts from 0.
        const std::string where = path + " (step " + std::to_string(stepIndex + 1) + " '" + token + "')";
        if (token == ".") {
            holding = false;
        } else if (token == "-") {
            // After a rest, or at the very start, "-" is just another silent step. The check also
            // keeps back() from being called on an empty list.
            if (holding) ++track.notes.back().length;
        } else if (token == "x" || token == "X") {
            // A hit carries no pitch, so a tonal layer without its own freq would have nothing to
            // play. Noise can do without one.
            for (size_t i = 0; i < instrument.size(); ++i)
                if (!instrument[i].freq.set && instrument[i].wave != SynthWave::Noise)
                    r.Fail(where, "a drum hit needs every layer of the instrument to set its own freq (layer " +
                                      std::to_string(i) + " has none)");
            // The empty frequency list is what marks a drum hit for the renderer. "X" is the
            // accented hit, at 1.0 against 0.7.
            track.notes.push_back({stepIndex, 1, {}, token == "X" ? 1.0f : 0.7f});
            holding = true;
        } else {
            SynthNote note{stepIndex, 1, {}, 1.0f};
            std::string part;
            std::istringstream chord(token);
            // "C4+E4+G4" becomes one note with three frequencies that share step, length and
            // velocity. One bad part refuses the whole token.
            while (std::getline(chord, part, '+')) {
                float hz = 0.0f;
                if (!SynthParser::NoteFrequency(part, hz)) r.Fail(where, "not a note, '.', '-', 'x' or 'X'");
                note.freqs.push_back(hz);
            }
            if (note.freqs.empty()) r.Fail(where, "not a note, '.', '-', 'x' or 'X'");
            track.notes.push_back(std::move(note));
            holding = true;
        }
        ++stepIndex;
    }
    // Ensures a pattern of at least one step; Render moves through the song by this count. Rests
    // count too, so trailing dots lengthen the loop.
    if (stepIndex == 0) r.Fail(path, "empty pattern");
    track.patternSteps = stepIndex;
}

}  // namespace

// Accepts a letter A to G, an optional # or b, an optional minus and one octave digit. C4 is MIDI
// note 60, nine semitones below A4 (69, 440 Hz), so about 261.6 Hz. On failure hz is left
// unchanged.
bool SynthParser::NoteFrequency(const std::string& name, float& hz) {
    // Octaves start at C, so A and B sit at the top, 9 and 11 semitones above it.
    static constexpr int kSemitoneOfLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = kSemitoneOfLetter[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        // The result may leave 0 to 11 and needs no wrapping: Cb4 gives MIDI 59, the same as B3,
        // and B#4 gives 72, the same as C5.
        --semitone;
        ++i;
    }
    if (i >= name.size()) return false;
    bool negative = false;
    if (name[i] == '-') {
        negative = true;
        ++i;
    }
    // Exactly one digit must remain, so "C10" and "C4x" are both refused.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    const int octave = (negative ? -1 : 1) * (name[i] - '0');
    const int midi = (octave + 1) * 12 + semitone;
    hz = 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
    return true;
}

SynthRecipe SynthParser::ParseRecipe(const std::string& text, const std::string& fileName) {
    Reader r(fileName);
    const Json j = r.Parse(text);
    r.OnlyKeys(j, "", {"peak", "echo", "layers"});
    SynthRecipe recipe;
    r.Opt(j, "", "peak", recipe.peak, 0.01f, kMaxPeak);
    if (auto it = j.find("echo"); it != j.end()) recipe.echo = r.Echo(*it, "echo");
    auto layers = j.find("layers");
    if (layers == j.end()) r.Fail("layers", "missing");
    if (!layers->is_array() || layers->empty()) r.Fail("layers", "expected a non-empty list of layers");
    for (size_t i = 0; i < layers->size(); ++i) {
        const std::string path = "layers[" + std::to_string(i) + "]";
        SynthLayer l = r.Layer((*layers)[i], path);
        // A recipe has no notes to lend a pitch, so the check that Layer leaves open is made here.
        if (!l.freq.set && l.wave != SynthWave::Noise) r.Fail(path + ".freq", "missing (only noise may leave it out)");
        recipe.layers.push_back(std::move(l));
    }
    return recipe;
}

SynthSong SynthParser::ParseSong(const std::string& text, const std::string& fileName) {
    Reader r(fileName);
    const Json j = r.Parse(text);
    r.OnlyKeys(j, "", {"bpm", "beatsPerBar", "stepsPerBeat", "bars", "peak", "echo", "instruments", "tracks"});
    SynthSong song;
    r.Opt(j, "", "bpm", song.bpm, 20.0f, 400.0f);
    r.OptInt(j, "", "beatsPerBar", song.beatsPerBar, 1, 16);
    r.OptInt(j, "", "stepsPerBeat", song.stepsPerBeat, 1, 16);
    r.OptInt(j, "", "bars", song.bars, 1, kMaxSongBars);
    r.Opt(j, "", "peak", song.peak, 0.01f, kMaxPeak);
    if (auto it = j.find("echo"); it != j.end()) song.echo = r.Echo(*it, "echo");

    auto instruments = j.find("instruments");
    if (instruments == j.end() || !instruments->is_object() || instruments->empty())
        r.Fail("instruments", "expected an object of named instruments");
    // An instrument may be a list of layers or, for the common single layer, a bare object; both
    // end up as a list. A missing freq is accepted here, as the notes can supply it.
    for (auto it = instruments->begin(); it != instruments->end(); ++it) {
        const std::string path = "instruments." + it.key();
        std::vector<SynthLayer> layers;
        if (it->is_array()) {
            if (it->empty()) r.Fail(path, "no layers");
            for (size_t i = 0; i < it->size(); ++i)
                layers.push_back(r.Layer((*it)[i], path + "[" + std::to_string(i) + "]"));
        } else {
            layers.push_back(r.Layer(*it, path));
        }
        song.instruments[it.key()] = std::move(layers);
    }

    auto tracks = j.find("tracks");
    if (tracks == j.end() || !tracks->is_array() || tracks->empty()) r.Fail("tracks", "expected a non-empty list");
    for (size_t i = 0; i < tracks->size(); ++i) {
        const std::string path = "tracks[" + std::to_string(i) + "]";
        const Json& t = (*tracks)[i];
        r.OnlyKeys(t, path, {"inst", "vol", "notes"});
        SynthTrack track;
        auto inst = t.find("inst");
        if (inst == t.end() || !inst->is_string()) r.Fail(path + ".inst", "expected an instrument name");
        track.instrument = inst->get<std::string>();
        auto found = song.instruments.find(track.instrument);
        // Reported here because Render skips a track whose instrument it cannot find, which would
        // only show as silence.
        if (found == song.instruments.end()) r.Fail(path + ".inst", "no instrument named '" + track.instrument + "'");
        r.Opt(t, path, "vol", track.vol, 0.0f, 4.0f);
        auto notes = t.find("notes");
        if (notes == t.end() || !notes->is_string()) r.Fail(path + ".notes", "expected a pattern string");
        // Needs the instrument's layers to judge drum hits, which is why inst is resolved before
        // notes are read.
        ReadPattern(r, path + ".notes", notes->get<std::string>(), found->second, track);
        song.tracks.push_back(std::move(track));
    }
    return song;
}

}  // namespace gb
