#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/audio/AudioBackendSdl.h"
#include "platform/system/Log.h"

using namespace gb;

// SDL's dummy driver consumes audio without a sound card, so the mixer path
// runs for real on build machines.
TEST(AudioBackendSdl, PlaysStopsAndGrowsChannelsOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioBackendSdl> backend = AudioBackendSdl::Open();
    ASSERT_NE(backend, nullptr);

    const AudioClip clip("long", 22050, std::vector<float>(22050 * 5, 0.25f));  // resampled to the device rate
    backend->Prepare(clip);
    std::vector<AudioBackend::Voice> voices;
    for (int i = 0; i < 40; ++i) {  // more than the initial channel count
        voices.push_back(backend->CreateVoice());
        backend->Play(voices.back(), clip, 0.5f, i == 0);
    }
    for (AudioBackend::Voice v : voices) EXPECT_TRUE(backend->IsPlaying(v)) << v;

    backend->Stop(voices[3]);
    EXPECT_FALSE(backend->IsPlaying(voices[3]));
    // The freed channel goes to the next sound without disturbing the others.
    const AudioBackend::Voice late = backend->CreateVoice();
    backend->Play(late, clip, 1.0f, false);
    EXPECT_TRUE(backend->IsPlaying(late));
    EXPECT_FALSE(backend->IsPlaying(voices[3]));
    EXPECT_TRUE(backend->IsPlaying(voices[4]));

    backend->ReleaseVoice(voices[0]);
    EXPECT_FALSE(backend->IsPlaying(voices[0]));
    unsetenv("SDL_AUDIODRIVER");
}

// A windowed start does not wait for the sound system: the backend is there
// at once, and a sound played while the device opens is still playing on it.
TEST(AudioBackendSdl, WindowedStartPlaysIntoTheMixWhileTheDeviceOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioBackend& backend = AudioBackend::Start(false);
    EXPECT_STREQ(backend.name(), "sdl");
    const AudioClip clip("title", AudioClip::kSampleRate, std::vector<float>(AudioClip::kSampleRate * 2, 0.25f));
    const AudioBackend::Voice voice = backend.CreateVoice();
    backend.Play(voice, clip, 1.0f, true);
    AudioBackend::SettleDevice(true);
    EXPECT_EQ(&AudioBackend::Current(), &backend);
    EXPECT_TRUE(AudioBackend::Current().IsPlaying(voice));
    unsetenv("SDL_AUDIODRIVER");
    AudioBackend::Install(nullptr);
}

// No device: the silent mix gives way to the headless backend, once its
// fate is known, with a log line.
TEST(AudioBackendSdl, WindowedStartFallsBackToHeadlessWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_STREQ(AudioBackend::Start(false).name(), "sdl");
    AudioBackend::SettleDevice(true);
    EXPECT_STREQ(AudioBackend::Current().name(), "headless");
    EXPECT_NE(Log::LastProblem().find("Audio"), std::string::npos) << Log::LastProblem();
    unsetenv("SDL_AUDIODRIVER");
    AudioBackend::Install(nullptr);
}
