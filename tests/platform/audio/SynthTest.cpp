/*
 * Checks the path from JSON text to sound: SynthParser turns text into a recipe or song,
 * Synth::Render turns that into an AudioClip, and AudioLibrary does both for whole asset folders.
 * Parser tests compare error text and note frequencies. Render tests measure length, peak and
 * pitch on the samples themselves, with pitch read from zero crossings. Library tests load the
 * shipped assets and a small temporary folder, and use the global Log to see whether a recipe was
 * refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/AudioLibrary.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthParser.h"
#include "support/TempFolder.h"

using namespace gb;

namespace {

// Returns the parser's message, or an empty string if the text was accepted, so a case that
// wrongly parses fails the search for its expected text. Exceptions other than SynthError pass
// through and fail the test.
std::string ParseError(const std::string& text, bool song) {
    try {
        if (song) SynthParser::ParseSong(text, "broken.json");
        else SynthParser::ParseRecipe(text, "broken.json");
    } catch (const SynthError& e) {
        return e.what();
    }
    return "";
}

// Zero crossings per second over a window of the clip.
double CrossingRate(const AudioClip& clip, double from, double to) {
    const auto& s = clip.samples();
    const size_t a = static_cast<size_t>(from * clip.sampleRate()), b = static_cast<size_t>(to * clip.sampleRate());
    int crossings = 0;
    // Compares each sample with the one before, hence the start at a + 1. Zero counts as positive,
    // and the window must lie inside the clip.
    for (size_t i = a + 1; i < b; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    // A sine changes sign twice per cycle, so a 300 Hz tone gives about 600.
    return crossings / (to - from);
}

// One bar at 120 bpm lasts 2 s and is cut into 16 steps of 0.125 s. The only note sits on the last
// step, from 1.875 s, and its 0.4 s release runs past the end of the bar.
constexpr const char* kSong = R"({
  "bpm": 120, "bars": 1,
  "instruments": { "pad": { "wave": "sine", "env": [0.001, 0.0, 1.0, 0.4] } },
  "tracks": [ { "inst": "pad", "notes": ". . . . . . . . . . . . . . . A4" } ] })";

}  // namespace

TEST(SynthParser, ErrorsNameTheFileAndField) {
    struct Case {
        const char* text;
        bool song;
        const char* expected;
    };
    // Positions in lists count from 0 while steps in a note string count from 1: env[2] is the
    // third value, and in "A4 - H4" the hold sign is step 2, so H4 is step 3.
    const Case cases[] = {
        {R"({"layers": [{"wave": "sine", "freq": 440, "env": [0.01, 0.1, 2, 0.1]}]})", false,
         "broken.json: layers[0].env[2]: must be between 0 and 1"},
        {R"({"layers": [{"wave": "sine", "freq": 440}, {"wave": "saw", "freq": 200, "atack": 1}]})", false,
         "broken.json: layers[1].atack: unknown field"},
        {R"({"layers": [{"wave": "kazoo", "freq": 440}]})", false, "broken.json: layers[0].wave: unknown wave 'kazoo'"},
        {R"({"layers": [{"wave": "square"}]})", false, "broken.json: layers[0].freq: missing"},
        {R"({"layers": [{"wave": "sine", "freq": "high"}]})", false, "broken.json: layers[0].freq: expected a number"},
        {R"({"layers": []})", false, "broken.json: layers: expected a non-empty list"},
        {R"({"layers": [{"wave": "sine", "freq": 440},)", false, "broken.json: not valid JSON"},
        {R"({"instruments": {"a": {"wave": "sine"}}, "tracks": [{"inst": "b", "notes": "A4"}]})", true,
         "broken.json: tracks[0].inst: no instrument named 'b'"},
        {R"({"instruments": {"a": {"wave": "sine"}}, "tracks": [{"inst": "a", "notes": "A4 - H4"}]})", true,
         "broken.json: tracks[0].notes (step 3 'H4'): not a note"},
        {R"({"instruments": {"a": {"wave": "sine"}}, "tracks": [{"inst": "a", "notes": "x ."}]})", true,
         "broken.json: tracks[0].notes (step 1 'x'): a drum hit needs every layer"},
        {R"({"bpm": 0, "instruments": {"a": {"wave": "sine"}}, "tracks": [{"inst": "a", "notes": "A4"}]})", true,
         "broken.json: bpm: must be between"},
    };
    for (const Case& c : cases) {
        const std::string error = ParseError(c.text, c.song);
        // Looks for a part of the message only, so the wording after the expected text, such as
        // the allowed bpm range, may change freely.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error << "\nfor: " << c.text;
    }
}

TEST(SynthParser, NoteNames) {
    struct Case {
        const char* name;
        float hz;
    };
    // The values are equal temperament around A4 = 440 Hz: C4 lies nine semitones lower, 440 *
    // 2^(-9/12) = 261.63. C-1 shows that the octave may be negative.
    for (const Case& c : {Case{"A4", 440.0f}, Case{"C4", 261.63f}, Case{"F#3", 185.0f}, Case{"Bb2", 116.54f},
                          Case{"C-1", 8.18f}})
    {
        float hz = 0.0f;
        ASSERT_TRUE(SynthParser::NoteFrequency(c.name, hz)) << c.name;
        EXPECT_NEAR(hz, c.hz, 0.01f) << c.name;
    }
    float hz = 0.0f;
    // In turn: a letter beyond G, a missing octave, a sharp without an octave, a two-digit octave,
    // a lower-case letter and an empty name.
    for (const char* bad : {"H4", "C", "C#", "A44", "a4", ""}) EXPECT_FALSE(SynthParser::NoteFrequency(bad, hz)) << bad;
}

TEST(Synth, EffectLengthCoversReleaseAndEchoAndIsNormalised) {
    SynthRecipe r = SynthParser::ParseRecipe(
        R"({"peak": 0.8, "echo": {"delay": 0.1, "feedback": 0.0, "mix": 0.5},
            "layers": [{"wave": "sine", "freq": 440, "start": 0.05, "dur": 0.1, "env": [0.001, 0.0, 1.0, 0.2]}]})",
        "t.json");
    AudioClip clip = Synth::Render(r, "t");
    // Start, duration, release and one echo delay, 0.45 s in all; with feedback at 0 the echo
    // repeats just once.
    EXPECT_NEAR(clip.length(), 0.05 + 0.1 + 0.2 + 0.1, 0.001);
    EXPECT_NEAR(clip.Peak(), 0.8f, 1e-4f);
    // Silent before the layer starts; the echo keeps sounding after the dry tail has died.
    EXPECT_EQ(clip.samples()[static_cast<size_t>(0.04 * clip.sampleRate())], 0.0f);
    // The dry layer ends at 0.35 s, so these samples can come only from the echo. Two are added up
    // because a single one might fall on a zero crossing.
    EXPECT_GT(std::fabs(clip.samples()[static_cast<size_t>(0.36 * clip.sampleRate())]) +
                  std::fabs(clip.samples()[static_cast<size_t>(0.365 * clip.sampleRate())]),
              0.0f);
}

TEST(Synth, PitchSweepsAndSequencesMoveThePitch) {
    AudioClip sweep = Synth::Render(
        SynthParser::ParseRecipe(R"({"layers": [{"wave": "sine", "freq": [200, 2000], "dur": 1.0, "env": [0, 0, 1, 0]}]})",
                                 "t.json"),
        "t");
    // The tolerance tells the sweep's shape. Moving by equal ratios averages about 212 Hz over
    // this window, or 424 crossings a second; a straight line would average 245 Hz, or 490, which
    // is out of range.
    EXPECT_NEAR(CrossingRate(sweep, 0.0, 0.05), 2 * 210.0, 40.0);
    EXPECT_NEAR(CrossingRate(sweep, 0.95, 1.0), 2 * 1950.0, 150.0);

    AudioClip octave = Synth::Render(
        SynthParser::ParseRecipe(
            R"({"layers": [{"wave": "sine", "freq": 300, "dur": 0.2, "env": [0, 0, 1, 0], "seq": [0, 12], "step": 0.3}]})",
            "t.json"),
        "t");
    // The notes start 0.3 s apart and last 0.2 s, so each window lies well inside one note. Twelve
    // semitones up doubles 300 Hz to 600 Hz.
    EXPECT_NEAR(CrossingRate(octave, 0.05, 0.15), 600.0, 30.0);
    EXPECT_NEAR(CrossingRate(octave, 0.35, 0.45), 1200.0, 30.0);
}

TEST(Synth, RenderingIsDeterministic) {
    const SynthRecipe r = SynthParser::ParseRecipe(
        R"({"layers": [{"wave": "noise", "dur": 0.1, "lp": [5000, 500]}, {"wave": "noise", "freq": 900, "dur": 0.1, "crush": 4}]})",
        "t.json");
    // The comparison is exact, sample by sample, and the differing names show that a clip's name
    // has no influence on its noise.
    EXPECT_EQ(Synth::Render(r, "a").samples(), Synth::Render(r, "b").samples());
}

TEST(Synth, SongIsExactlyItsBarsLongAndFoldsTailsOntoTheStart) {
    AudioClip clip = Synth::Render(SynthParser::ParseSong(kSong, "song.json"), "song");
    EXPECT_NEAR(clip.length(), 2.0, 1.0 / clip.sampleRate());  // one 4/4 bar at 120 bpm
    // The last step's note rings on past the loop point, so it is heard at the start.
    float startLevel = 0.0f;
    // All steps but the last are rests, so any sound in these first samples must be the folded
    // release.
    for (size_t i = 0; i < 2000; ++i) startLevel = std::fmax(startLevel, std::fabs(clip.samples()[i]));
    EXPECT_GT(startLevel, 0.1f);
    EXPECT_NEAR(clip.Peak(), 0.5f, 1e-4f);
}

TEST(AudioLibrary, EveryShippedRecipeSynthesisesLoudButUnclipped) {
    testing_support::TempFolder privateDir;
    Storage storage(privateDir.path().string(), GB_ASSETS_DIR);
    // The problem count is global and may already be above zero from earlier tests, so only its
    // change counts.
    const int problemsBefore = Log::ProblemCount();
    AudioLibrary library;
    const int made = library.Load(storage);
    EXPECT_EQ(Log::ProblemCount(), problemsBefore) << Log::LastProblem();

    int files = 0;
    for (const char* folder : {"sounds", "music"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(GB_ASSETS_DIR) / folder))
            files += entry.path().extension() == ".json";
    EXPECT_EQ(made, files);
    // Together with the count above, this makes sure that no two recipes end up under one name.
    ASSERT_EQ(library.size(), static_cast<size_t>(files));

    for (const std::string& name : library.Names()) {
        auto clip = library.Find(name);
        // Songs are told apart by name here. A new song has to be added to this line, or it is
        // held to the 3 s limit for effects.
        const bool music = name == "menu1" || name == "musicGamePlay";
        EXPECT_LE(clip->Peak(), 0.95f) << name;
        EXPECT_GT(clip->Rms(), 0.02f) << name << " is nearly silent";
        if (music) {
            EXPECT_GE(clip->length(), 8.0) << name;
            EXPECT_LE(clip->length(), 20.0) << name;
            EXPECT_LE(clip->Peak(), 0.6f) << name << " must sit below the effects";
        } else {
            EXPECT_LE(clip->length(), 3.0) << name << " is not short";
        }
    }
}

TEST(AudioLibrary, BadRecipeIsSkippedWithAnErrorLine) {
    testing_support::TempFolder privateDir, assets;
    assets.Put("sounds/good.json", R"({"layers": [{"wave": "sine", "freq": 440}]})");
    assets.Put("sounds/bad.json", R"({"layers": [{"wave": "sine", "freq": 440, "vol": -1}]})");
    assets.Put("music/tune.json", kSong);
    Storage storage(privateDir.path().string(), assets.path().string());
    AudioLibrary library;
    // Only recipes that were made are counted: one effect and one song, with the refused file left
    // out.
    EXPECT_EQ(library.Load(storage), 2);
    EXPECT_NE(Log::LastProblem().find("sounds/bad.json: layers[0].vol"), std::string::npos) << Log::LastProblem();
    EXPECT_TRUE(library.Has("good"));
    EXPECT_TRUE(library.Has("tune"));
    EXPECT_FALSE(library.Has("bad"));
}
