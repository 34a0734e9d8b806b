/*
 * Drives AudioPlayer components through an Engine and checks what reaches the audio backend. The
 * tests on the headless backend step frames of 1/60 s and watch when isPlaying changes. The
 * forwarding test installs a RecordingBackend instead and reads the voices, volumes and releases
 * it was given. The current backend is global, so the fixture starts one before each test and
 * removes it afterwards.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioBackendHeadless.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

using namespace gb;

namespace {

// The samples are a constant 0.5, since only the length matters here. Zero seconds gives a clip
// with no samples, which the empty clip test relies on.
std::shared_ptr<const AudioClip> ClipOfSeconds(double seconds) {
    return std::make_shared<const AudioClip>(
        "test", AudioClip::kSampleRate, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.5f));
}

// Records what players ask of a backend, so forwarding can be checked.
class RecordingBackend final : public AudioBackend {
public:
    // Voices are numbered from 0 in the order they are asked for, so a test can tell which player
    // owns which entry.
    Voice CreateVoice() override { return next_++; }
    void ReleaseVoice(Voice v) override { released.push_back(v); }
    void Play(Voice v, const AudioClip&, float volume, bool) override {
        playing[v] = true;
        volumes[v] = volume;
    }
    void Stop(Voice v) override { playing[v] = false; }
    void SetVolume(Voice v, float volume) override { volumes[v] = volume; }
    // The count check comes first because at() throws for a voice that was never played; such a
    // voice reads as silent.
    bool IsPlaying(Voice v) const override { return playing.count(v) && playing.at(v); }
    const char* name() const override { return "recording"; }

    std::map<Voice, bool> playing;
    std::map<Voice, float> volumes;
    std::vector<Voice> released;

private:
    Voice next_ = 0;
};

class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { AudioBackend::Start(true); }
    // Runs before the engine member is destroyed, so players still in the scene outlive the
    // backend.
    void TearDown() override { AudioBackend::Install(nullptr); }

    AudioPlayer* NewPlayer(std::shared_ptr<const AudioClip> clip) {
        AudioPlayer* p = engine.scene().CreateObject("speaker")->AddComponent<AudioPlayer>();
        p->SetClip(std::move(clip));
        return p;
    }

    Engine engine;
};

}  // namespace

TEST_F(AudioPlayerTest, HeadlessPlaysForTheClipLengthOfRealTime) {
    EXPECT_STREQ(AudioBackend::Current().name(), "headless");
    AudioPlayer* p = NewPlayer(ClipOfSeconds(0.5));
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    Time::SetTimeScale(0.0f);  // a paused game still hears its sounds end
    engine.StepFrames(27);     // 0.45 s
    EXPECT_TRUE(p->isPlaying());
    engine.StepFrames(4);  // 0.52 s
    EXPECT_FALSE(p->isPlaying());

    // Play restarts from the beginning; Stop ends at once.
    p->Play();
    // Twice 27 frames is 0.9 s in all, longer than the 0.5 s clip, so the player is still sounding
    // only if the second Play started over.
    engine.StepFrames(27);
    p->Play();
    engine.StepFrames(27);
    EXPECT_TRUE(p->isPlaying());
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(AudioPlayerTest, LoopingPlaysUntilStoppedOrDisabled) {
    AudioPlayer* p = NewPlayer(ClipOfSeconds(0.2));
    p->SetLoop(true);
    p->Play();
    // 120 frames are 2 s, ten times the clip's length.
    engine.StepFrames(120);
    EXPECT_TRUE(p->isPlaying());
    p->gameObject().SetActive(false);
    EXPECT_FALSE(p->isPlaying());
    p->Play();  // an inactive player stays silent
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(AudioPlayerTest, PlayWithoutAClipOrAnEmptyClipIsSilent) {
    AudioPlayer* none = NewPlayer(nullptr);
    none->Play();
    EXPECT_FALSE(none->isPlaying());
    AudioPlayer* empty = NewPlayer(ClipOfSeconds(0.0));
    empty->SetLoop(true);
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(AudioPlayerTest, VolumeClipAndLifetimeReachTheBackend) {
    auto owned = std::make_unique<RecordingBackend>();
    // Taken before the move, because Install takes over the pointer; it is good only while this
    // backend stays installed.
    RecordingBackend* backend = owned.get();
    AudioBackend::Install(std::move(owned));

    AudioPlayer* a = NewPlayer(ClipOfSeconds(1.0));
    AudioPlayer* b = NewPlayer(ClipOfSeconds(1.0));
    a->SetVolume(0.3f);
    a->Play();
    b->Play();
    a->SetVolume(0.7f);  // applies while playing
    b->SetVolume(3.0f);  // clamped
    EXPECT_FLOAT_EQ(backend->volumes[0], 0.7f);
    EXPECT_FLOAT_EQ(backend->volumes[1], 1.0f);

    a->SetClip(ClipOfSeconds(2.0));  // a new clip stops the old one
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());

    engine.scene().DestroyImmediate(&b->gameObject());
    // Exactly one release, of b's voice: giving a new clip to a must stop its voice without
    // releasing it.
    EXPECT_EQ(backend->released, std::vector<AudioBackend::Voice>{1});
}

TEST_F(AudioPlayerTest, PlayersSurviveABackendChange) {
    AudioPlayer* p = NewPlayer(ClipOfSeconds(1.0));
    p->Play();
    AudioBackend::Start(true);  // e.g. the device was reopened
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_TRUE(p->isPlaying());
}
