/*
 * Checks how SoundManager hands out audio players, picks volumes, obeys its mute switches and runs
 * music fades. The fixture builds a fresh engine and manager per test and swaps in five synthetic
 * half-second clips, so sound lifetimes can be counted in frames. A test issues play requests,
 * steps the engine to let audio time pass, then inspects the effect-player pool or the separate
 * music player. The last test skips the fixture and checks the clip table against the real assets.
 * The mute switches are static and therefore shared by all tests, so the fixture clears them
 * before and after each one.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/system/Storage.h"
#include "platform/scene/Time.h"
#include "support/TempFolder.h"
#include "world/SoundManager.h"

using namespace gb;

namespace {

constexpr double kClipSeconds = 0.5;
// 32 frames at 60 fps last 0.533 s, just beyond the 0.5 s clip.
constexpr int kFramesPastClip = 32;  // a little over kClipSeconds at 60 fps

std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds = kClipSeconds) {
    return std::make_shared<const AudioClip>(name, AudioClip::kSampleRate,
                                             std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.5f));
}

// A volume of 0 means "use the caller's volume", so the default lets each test choose its own.
std::shared_ptr<SoundManager::ClipModel> Model(TypeClip type, float volume = 0.0f, bool unRecycle = false) {
    auto m = std::make_shared<SoundManager::ClipModel>();
    m->type = type;
    m->clip = Clip(SoundManager::ClipName(type));
    m->volume = volume;
    m->unRecycle = unRecycle;
    return m;
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioBackend::Start(true);
        SoundManager::isMuteSound = SoundManager::isMuteMusic = SoundManager::isMuteAll = false;
        sm = engine.scene().CreateObject("SoundManager")->AddComponent<SoundManager>();
        // bigBoom is left out on purpose: one test needs an identifier that has no model.
        sm->clips = {Model(TypeClip::collectCoin), Model(TypeClip::click, 0.5f), Model(TypeClip::heroRun, 0.0f, true),
                     Model(TypeClip::menu1), Model(TypeClip::musicGamePlay)};
    }
    void TearDown() override { SoundManager::isMuteSound = SoundManager::isMuteMusic = SoundManager::isMuteAll = false; }

    // Counts the shared pool only; music and unRecycle sounds play elsewhere and do not show up
    // here.
    int Playing() const {
        int n = 0;
        for (AudioPlayer* p : sm->audioSource) n += p->isPlaying();
        return n;
    }

    Engine engine;
    SoundManager* sm = nullptr;
};

}  // namespace

TEST_F(SoundManagerTest, PoolGrowsToTheMostSoundsAtOnceThenReusesTheFirstIdlePlayer) {
    EXPECT_EQ(SoundManager::Ins, sm);
    // No frame passes between the three requests, so no player is idle and each request has to add
    // one.
    for (int i = 0; i < 3; ++i) sm->PlayClipSingle(TypeClip::collectCoin, 1);
    ASSERT_EQ(sm->audioSource.size(), 3u);
    EXPECT_EQ(Playing(), 3);

    engine.StepFrames(kFramesPastClip);
    EXPECT_EQ(Playing(), 0);
    sm->PlayClipSingle(TypeClip::collectCoin, 1);
    EXPECT_EQ(sm->audioSource.size(), 3u);
    EXPECT_TRUE(sm->audioSource[0]->isPlaying());
    EXPECT_EQ(Playing(), 1);
}

TEST_F(SoundManagerTest, ModelVolumeWinsOverTheCallersUnlessItIsZero) {
    sm->PlayClipSingle(TypeClip::click, 1);         // model volume 0.5
    sm->PlayClipSingle(TypeClip::collectCoin, 0.6f);  // model volume 0
    ASSERT_EQ(sm->audioSource.size(), 2u);
    EXPECT_FLOAT_EQ(sm->audioSource[0]->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sm->audioSource[1]->volume(), 0.6f);
}

TEST_F(SoundManagerTest, UnRecycleSoundIsIgnoredWhilePlayingAndUsesItsOwnPlayer) {
    sm->PlayClipSingle(TypeClip::heroRun, 1);
    // An unRecycle sound keeps its player on its model, which is why the shared pool stays empty.
    AudioPlayer* own = sm->GetClip(TypeClip::heroRun)->audioSource.Get();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(sm->audioSource.empty());
    engine.StepFrames(12);  // 0.2 s in
    sm->PlayClipSingle(TypeClip::heroRun, 1);
    EXPECT_EQ(sm->GetClip(TypeClip::heroRun)->audioSource.Get(), own);
    // 12 + 20 frames make 0.533 s. Had the request at 0.2 s restarted the clip, it would run until
    // 0.7 s and still be playing here.
    engine.StepFrames(20);  // 0.53 s: over, so the second request did not restart it
    EXPECT_FALSE(own->isPlaying());
    sm->PlayClipSingle(TypeClip::heroRun, 1);
    EXPECT_TRUE(own->isPlaying());
}

TEST_F(SoundManagerTest, IdentifierWithoutModelReplaysThePreviousSound) {
    sm->PlayClipSingle(TypeClip::bigBoom, 1);  // nothing played before: silence
    EXPECT_TRUE(sm->audioSource.empty());
    sm->PlayClipSingle(TypeClip::collectCoin, 1);
    sm->PlayClipSingle(TypeClip::bigBoom, 1);
    // The first collectCoin is still sounding, so the replay lands in a second player.
    ASSERT_EQ(sm->audioSource.size(), 2u);
    EXPECT_EQ(sm->audioSource[1]->clip()->name(), "collectCoin");
}

TEST_F(SoundManagerTest, MuteSwitchesSilenceWithoutRememberingRequests) {
    SoundManager::isMuteSound = true;
    sm->PlayClipSingle(TypeClip::collectCoin, 1);
    sm->PlayClipLoop(TypeClip::collectCoin, 1);
    EXPECT_TRUE(sm->audioSource.empty());
    EXPECT_FALSE(sm->GetClip(TypeClip::collectCoin)->audioSource);
    sm->PlayMusic(TypeClip::menu1, 1);  // sound mute leaves music alone
    EXPECT_TRUE(sm->music()->isPlaying());
    // Stops the track so that the later isPlaying checks can only be true if a muted request got
    // through.
    sm->StopMusic();

    SoundManager::isMuteSound = false;
    SoundManager::isMuteAll = true;
    sm->PlayClipSingle(TypeClip::collectCoin, 1);
    sm->PlayMusic(TypeClip::menu1, 1);
    EXPECT_TRUE(sm->audioSource.empty());
    EXPECT_FALSE(sm->music()->isPlaying());

    SoundManager::isMuteAll = false;
    SoundManager::isMuteMusic = true;
    sm->PlayMusic(TypeClip::menu1, 1);
    EXPECT_FALSE(sm->music()->isPlaying());
    SoundManager::isMuteMusic = false;
    // Unmuting and stepping on shows that the refused request was not queued for later.
    engine.StepFrames(2);
    EXPECT_FALSE(sm->music()->isPlaying());
}

TEST_F(SoundManagerTest, MusicLoopsKeepsTheRunningTrackAndStopRestoresVolume) {
    sm->PlayMusic(TypeClip::menu1, 1);
    // Ignored as a whole while menu1 runs: neither the clip nor the 0.6 volume is taken over.
    sm->PlayMusic(TypeClip::musicGamePlay, 0.6f);
    EXPECT_EQ(sm->music()->clip()->name(), "menu1");
    EXPECT_FLOAT_EQ(sm->music()->volume(), 1.0f);
    // 96 frames are 1.6 s, more than three clip lengths, so only a looping track is still playing.
    engine.StepFrames(3 * kFramesPastClip);
    EXPECT_TRUE(sm->music()->isPlaying());

    // Changes the volume alone; the track runs on silently until StopMusic ends it and puts the
    // volume back to 1.
    sm->MuteMusic(0);
    EXPECT_FLOAT_EQ(sm->music()->volume(), 0.0f);
    EXPECT_TRUE(sm->music()->isPlaying());
    sm->StopMusic();
    EXPECT_FALSE(sm->music()->isPlaying());
    EXPECT_FLOAT_EQ(sm->music()->volume(), 1.0f);
    sm->PlayMusic(TypeClip::musicGamePlay, 0.6f);
    EXPECT_EQ(sm->music()->clip()->name(), "musicGamePlay");
    EXPECT_FLOAT_EQ(sm->music()->volume(), 0.6f);
}

TEST_F(SoundManagerTest, FadeRunsInRealTimeDuringAPauseThenStopsAndCallsBack) {
    sm->PlayMusic(TypeClip::menu1, 1);
    Time::SetTimeScale(0.0f);
    int calls = 0;
    sm->FadeMusic([&] { ++calls; }, 1.0f);
    // At 0.9 s of a 1 s fade, a straight ramp from 1 would be at 0.1; the bounds allow anything
    // between 0 and 0.2. With the time scale at 0, a fade on game time would not have moved.
    engine.StepFrames(54);  // 0.9 s
    EXPECT_TRUE(sm->music()->isPlaying());
    EXPECT_GT(sm->music()->volume(), 0.0f);
    EXPECT_LT(sm->music()->volume(), 0.2f);
    EXPECT_EQ(calls, 0);
    // 61 frames in total are 1.017 s, just past the end of the fade.
    engine.StepFrames(7);
    EXPECT_FALSE(sm->music()->isPlaying());
    EXPECT_FLOAT_EQ(sm->music()->volume(), 1.0f);
    EXPECT_EQ(calls, 1);
    engine.StepFrames(60);
    EXPECT_EQ(calls, 1);

    sm->FadeMusic([&] { ++calls; }, 1.0f);  // no track playing: no fade, no callback
    engine.StepFrames(70);
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundManagerTest, LeavingALevelWithMusicMutedEndsInSilence) {
    sm->PlayMusic(TypeClip::musicGamePlay, 0.6f);
    SoundManager::isMuteMusic = true;
    // The track keeps running at volume 0, so the fade below still has something to fade and its
    // callback can fire.
    sm->MuteMusic(0);
    sm->FadeMusic([&] { sm->PlayMusic(TypeClip::menu1, 1); }, 1.7f);
    // 110 frames are 1.83 s, beyond the 1.7 s fade; the callback's PlayMusic is then refused by
    // the music mute.
    engine.StepFrames(110);
    EXPECT_FALSE(sm->music()->isPlaying());
}

TEST_F(SoundManagerTest, NewerFadeReplacesOneInProgress) {
    sm->PlayMusic(TypeClip::musicGamePlay, 0.6f);
    std::vector<std::string> started;
    sm->FadeMusic([&] { started.push_back("first"); }, 3.0f);
    engine.StepFrames(30);
    sm->FadeMusic(
        [&] {
            started.push_back("second");
            // This works only because the fade stops the old track before calling back; a running
            // track would make PlayMusic ignore the request.
            sm->PlayMusic(TypeClip::menu1, 1);
        },
        1.0f);
    // 4 s outlasts the 2.5 s the first fade had left, so a surviving first callback would show up
    // in the list.
    engine.StepFrames(4 * 60);
    EXPECT_EQ(started, std::vector<std::string>{"second"});
    EXPECT_TRUE(sm->music()->isPlaying());
    EXPECT_EQ(sm->music()->clip()->name(), "menu1");
    EXPECT_FLOAT_EQ(sm->music()->volume(), 1.0f);
}

TEST_F(SoundManagerTest, SecondInstanceDestroysItself) {
    // The different name lets Find tell the duplicate from the fixture's manager.
    GameObject* other = engine.scene().CreateObject("SoundManager2");
    other->AddComponent<SoundManager>();
    engine.StepFrames(1);
    EXPECT_EQ(SoundManager::Ins, sm);
    EXPECT_EQ(engine.scene().Find("SoundManager2"), nullptr);
}

TEST(SoundManagerTable, EveryIdentifierHasItsShippedClip) {
    testing_support::TempFolder privateDir;
    Storage storage(privateDir.path().string(), GB_ASSETS_DIR);
    AudioLibrary library;
    library.Load(storage);
    const auto table = SoundManager::BuildClipTable(library);
    // Fatal on purpose, since the loop below indexes up to 75.
    ASSERT_EQ(table.size(), 76u);
    for (int i = 1; i <= 76; ++i) {
        // Identifiers start at 1 and the table at 0, so identifier 76 sits at index 75.
        const auto& model = table[i - 1];
        EXPECT_EQ(static_cast<int>(model->type), i);
        ASSERT_TRUE(model->clip) << SoundManager::ClipName(model->type);
        EXPECT_EQ(model->clip->name(), SoundManager::ClipName(model->type));
    }

    Engine engine;
    SoundManager* sm = engine.scene().CreateObject("SoundManager")->AddComponent<SoundManager>();
    sm->CreateAutoSound();
    ASSERT_EQ(sm->clips.size(), 76u);
    EXPECT_EQ(sm->clips.front()->type, TypeClip::musicGamePlay);
    EXPECT_EQ(sm->clips.back()->type, TypeClip::iceBreak);
    // A model may exist without a clip: the list keeps its 76 entries even where no audio is
    // attached.
    EXPECT_FALSE(sm->clips.back()->clip);
}
