/*
 * Feeds generated sine tones to an AudioMixer and checks the samples and peak meters that come
 * out. One test sets a quiet voice against ten loud ones to exercise the limiter, the other counts
 * rendered frames to see when a voice ends or wraps. A voice moves on only by the frames Render is
 * asked for, so block sizes stand in for time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"

using namespace gb;

namespace {

AudioClip Tone(const char* name, float amplitude, float seconds, float hz) {
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::kSampleRate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / AudioClip::kSampleRate);
    return AudioClip(name, AudioClip::kSampleRate, std::move(s));
}

}  // namespace

// Ten loud sounds at once would sum far past full scale; the mix dips under
// its ceiling instead, while one quiet sound passes with only the headroom gain.
TEST(AudioMixer, ALoudCrowdIsLimitedAndAQuietSoundPassesUntouched) {
    AudioMixer mixer;
    const AudioClip quiet = Tone("quiet", 0.5f, 0.5f, 440.0f);
    const int solo = mixer.AddVoice();
    mixer.Play(solo, quiet, 1.0f, false);
    std::vector<float> out(2 * 4410);
    mixer.Render(out.data(), 4410, 2);
    EXPECT_NEAR(mixer.PeakOut(), 0.5f * AudioMixer::kHeadroom, 0.01f);
    EXPECT_EQ(out[200], out[201]) << "both channels carry the same mix";

    // Clears the quiet tone's peak so that the readings below belong to the crowd alone.
    mixer.ResetPeaks();
    const AudioClip loud = Tone("loud", 0.9f, 1.0f, 220.0f);
    // The tones start together and in phase, so ten of 0.9 add up to 9.0 before any gain, well
    // above the 4.0 checked below.
    for (int i = 0; i < 10; ++i) mixer.Play(mixer.AddVoice(), loud, 1.0f, false);
    int atFullScale = 0;
    for (int block = 0; block < 10; ++block) {
        mixer.Render(out.data(), 4410, 2);
        for (float s : out) atFullScale += std::abs(s) >= 1.0f ? 1 : 0;
    }
    EXPECT_GT(mixer.PeakBeforeLimiter(), 4.0f);
    EXPECT_LE(mixer.PeakOut(), AudioMixer::kCeiling);
    EXPECT_GT(mixer.PeakOut(), AudioMixer::kCeiling * 0.9f) << "limited, not muted";
    EXPECT_EQ(atFullScale, 0);
}

TEST(AudioMixer, VoicesPlayForTheirClipsLengthOfRenderedSoundOrLoop) {
    AudioMixer mixer;
    const AudioClip beep = Tone("beep", 0.3f, 0.1f, 880.0f);
    const int once = mixer.AddVoice(), again = mixer.AddVoice();
    mixer.Play(once, beep, 1.0f, false);
    mixer.Play(again, beep, 0.5f, true);
    std::vector<float> out(4000);
    mixer.Render(out.data(), 4000, 1);
    EXPECT_TRUE(mixer.IsPlaying(once));
    mixer.Render(out.data(), 500, 1);  // 4500 frames: past the clip's 4410
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(again));
    // This is frame 4499 counted from 0, so 89 frames into the second pass, where an 880 Hz sine
    // is far from zero.
    EXPECT_NE(out[499], 0.0f) << "the loop wrapped round";
    mixer.Stop(again);
    EXPECT_FALSE(mixer.IsPlaying(again));
    mixer.RemoveVoice(once);
    EXPECT_FALSE(mixer.IsPlaying(once));
}
