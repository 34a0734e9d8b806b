/*
 * Drives the pause popup from its triggers (pause button, Escape, lost focus) through to resume,
 * restart and quit, and checks game state, time scale and sound on the way. The popup tests build
 * a ScreensWorld, set the state to interrupt where it matters, then click or queue input for a
 * coming frame; they step the world before looking at the result. A pause sets the time scale to 0
 * and remembers the state it interrupted, so that resuming can return to either playing or
 * prepair. Sound suspension outlives a world, so the focus tests hold a guard that lifts it.
 */
#include <gtest/gtest.h>

#include "core/AdsHooks.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/ui/LocalAdsService.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/ScreensFixture.h"

using namespace gb;
using gb::test::ScreensWorld;

// Each state gets a fresh world, so nothing left by one refusal can hide a failure in the next. A
// refused pause must also leave the time scale at 1: a clock stopped behind a hidden popup would
// leave the player no resume button.
TEST(PausePopup, OnlyAGameBeingPlayedPauses) {
    for (GameState state : {GameState::menu, GameState::pause, GameState::gameover, GameState::win}) {
        ScreensWorld w;
        w.game->gameState = state;
        w.popups->OnClickBtnPause();
        w.Step(1);
        EXPECT_FALSE(ScreensWorld::Shown(w.pause())) << int(state);
        EXPECT_EQ(w.game->gameState, state);
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    }
}

TEST(PausePopup, FreezesWhileShownAndResumes) {
    ScreensWorld w;
    w.map->level = 9;
    w.map->stage = 1;
    w.popups->OnClickBtnPause();
    w.Step(1);
    ASSERT_TRUE(ScreensWorld::Shown(w.pause()));
    EXPECT_EQ(w.game->gameState, GameState::pause);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_EQ(w.pause().txtLevel->text(), "Lv.3 - Stage 2");
    EXPECT_EQ(w.pause().imgHero->spriteName(), "heroTempestBig");

    w.pause().btnResume->Click();
    w.Step(1);
    EXPECT_FALSE(ScreensWorld::Shown(w.pause()));
    EXPECT_EQ(w.game->gameState, GameState::playing);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // Resuming must make none of the recorded calls, such as the "clean" that restart and quit
    // both make.
    EXPECT_TRUE(w.calls.empty());
}

TEST(PausePopup, RestartAndQuitLeaveTheLevelWithTimeRunning) {
    struct Case {
        const char* button;
        std::vector<std::string> calls;
        GameState state;  // the restart's hero entrance sets playing later
    };
    // The vectors compare in order as well as content: restart cleans the level before starting it
    // again, while quit goes home first and cleans afterwards.
    for (const Case& c : {Case{"restart", {"clean", "restart:1"}, GameState::pause},
                          Case{"quit", {"home", "clean"}, GameState::menu}}) {
        ScreensWorld w;
        w.popups->OnClickBtnPause();
        w.Step(1);
        (std::string(c.button) == "restart" ? w.pause().btnRestart : w.pause().btnQuit)->Click();
        w.Step(1);
        EXPECT_FALSE(ScreensWorld::Shown(w.pause())) << c.button;
        EXPECT_EQ(w.calls, c.calls) << c.button;
        EXPECT_EQ(w.game->gameState, c.state) << c.button;
        EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f) << c.button;
    }
}

TEST(PausePopup, EscapePausesAndResumes) {
    ScreensWorld w;
    // Key events are queued by absolute frame, so both are placed ahead of the current one. Three
    // steps run past the press at now + 1 and the release at now + 2, leaving the key up before
    // the next tap.
    auto tapEscape = [&] {
        const uint64_t now = Time::FrameCount();
        w.input.KeyAtFrame(Key::Escape, now + 1, true);
        w.input.KeyAtFrame(Key::Escape, now + 2, false);
        w.Step(3);
    };
    tapEscape();
    EXPECT_TRUE(ScreensWorld::Shown(w.pause()));
    EXPECT_EQ(w.game->gameState, GameState::pause);
    tapEscape();
    EXPECT_FALSE(ScreensWorld::Shown(w.pause()));
    EXPECT_EQ(w.game->gameState, GameState::playing);
}

// The loading cover and the entrance take about four seconds of every
// (re)start; Escape must answer there too, and resuming goes back to the
// entrance rather than skipping it.
TEST(PausePopup, EscapeAnswersDuringALevelsEntranceAndResumesIt) {
    ScreensWorld w;
    w.game->gameState = GameState::prepair;
    const uint64_t now = Time::FrameCount();
    w.input.KeyAtFrame(Key::Escape, now + 1, true);
    w.input.KeyAtFrame(Key::Escape, now + 2, false);
    w.Step(3);
    ASSERT_TRUE(ScreensWorld::Shown(w.pause()));
    EXPECT_EQ(w.game->gameState, GameState::pause);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    w.pause().btnResume->Click();
    w.Step(1);
    // The state returned to is the one found when pausing; a fixed return to playing would cut the
    // entrance short.
    EXPECT_EQ(w.game->gameState, GameState::prepair);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);

    // The next pause, in the fight, resumes the fight.
    w.game->gameState = GameState::playing;
    // This pause must overwrite the remembered prepair, or the resume below would send a running
    // fight back to its entrance.
    w.popups->OnClickBtnPause();
    w.Step(1);
    w.pause().btnResume->Click();
    w.Step(1);
    EXPECT_EQ(w.game->gameState, GameState::playing);
}

TEST(PausePopup, EveryOtherPauseWithAReadyAdvertShowsItFirstOnAndroidOnly) {
    ScreensWorld w;
    LocalAdsService* ads = LocalAdsService::Create(w.scene());
    ads->Initialize();
    auto pauseAndResume = [&](bool expectAdvert) {
        w.popups->OnClickBtnPause();
        w.Step(1);
        EXPECT_EQ(ads->IsShowing(), expectAdvert);
        if (expectAdvert) {
            // Nothing fights on behind the advert; the popup waits for it.
            EXPECT_FALSE(ScreensWorld::Shown(w.pause()));
            EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
            ads->CloseInterstitial();
            w.Step(1);
        }
        EXPECT_TRUE(ScreensWorld::Shown(w.pause()));
        w.pause().OnClickResume();
        w.Step(1);
    };

    // This pause must not use up an advert turn: isShow is false after it, and the first Android
    // pause below still gets the advert.
    pauseAndResume(false);  // not Android
    EXPECT_FALSE(w.popups->isShow);

    AdsHooks::isAndroid = [] { return true; };
    pauseAndResume(true);
    pauseAndResume(false);
    pauseAndResume(true);
    // The three Android pauses alternate advert, none, advert, so the flag that was false before
    // them ends true.
    EXPECT_TRUE(w.popups->isShow);
    // The service was created in this world's scene, which ends with the test, so it must not stay
    // behind as the current one.
    AdsService::SetCurrent(nullptr);
}

// The three cases fit seven levels to a stage, with both arguments counted from zero: 27 in stage
// 3 gives 27 - 3 * 7 + 1 = 7, and the stage shows as 3 + 1 = 4.
TEST(PausePopup, LevelTextCountsWithinTheStageFromOne) {
    EXPECT_EQ(Pause::LevelText(0, 0), "Lv.1 - Stage 1");
    EXPECT_EQ(Pause::LevelText(9, 1), "Lv.3 - Stage 2");
    EXPECT_EQ(Pause::LevelText(27, 3), "Lv.7 - Stage 4");
}

namespace {
// The sound's suspension belongs to the process's one audio backend.
struct SoundUnheldAfterwards {
    // A destructor runs even when an ASSERT leaves the test early, so a failure here cannot
    // silence the tests that follow.
    ~SoundUnheldAfterwards() { AudioPlayer::SetAllSuspended(false); }
};
}  // namespace

// Switching away from the game (another window, a hidden browser tab): a
// level being played or entering pauses and the sound stops; back again, the
// pause popup and the silence wait for the player. Elsewhere nothing pauses
// and the sound comes back with the focus.
TEST(PausePopup, LosingTheFocusPausesTheLevelAndHoldsTheSoundUntilResumed) {
    SoundUnheldAfterwards guard;
    struct Case {
        GameState before;
        bool pauses;
    };
    for (const Case& c : {Case{GameState::playing, true}, Case{GameState::prepair, true}, Case{GameState::menu, false},
                          Case{GameState::win, false}, Case{GameState::gameover, false}}) {
        ScreensWorld w;
        w.game->gameState = c.before;
        const uint64_t now = Time::FrameCount();
        w.input.FocusAtFrame(now + 1, false);
        w.Step(2);
        EXPECT_EQ(ScreensWorld::Shown(w.pause()), c.pauses) << int(c.before);
        EXPECT_EQ(w.game->gameState, c.pauses ? GameState::pause : c.before) << int(c.before);
        // Losing the focus suspends the sound in every state, including those where no popup
        // appears.
        EXPECT_TRUE(AudioPlayer::AllSuspended()) << int(c.before);

        w.input.FocusAtFrame(Time::FrameCount() + 1, true);
        w.Step(3);
        EXPECT_EQ(ScreensWorld::Shown(w.pause()), c.pauses) << int(c.before);
        EXPECT_EQ(AudioPlayer::AllSuspended(), c.pauses) << int(c.before);
        // Without a pause there is no popup to resume from, and the sound has already come back
        // with the focus.
        if (!c.pauses) continue;
        w.pause().btnResume->Click();
        w.Step(2);
        EXPECT_EQ(w.game->gameState, c.before);
        EXPECT_FALSE(AudioPlayer::AllSuspended());
    }
}

// A pause the player chose before switching away stays silent on return too.
TEST(PausePopup, APauseChosenBeforeSwitchingAwayKeepsTheSoundHeldOnReturn) {
    SoundUnheldAfterwards guard;
    ScreensWorld w;
    w.popups->OnClickBtnPause();
    w.Step(1);
    w.input.FocusAtFrame(Time::FrameCount() + 1, false);
    // Both changes are queued before stepping, so the five frames cover the loss at + 1 and the
    // return at + 3 in one run.
    w.input.FocusAtFrame(Time::FrameCount() + 3, true);
    w.Step(5);
    EXPECT_TRUE(ScreensWorld::Shown(w.pause()));
    EXPECT_TRUE(AudioPlayer::AllSuspended());
    // Losing the focus while already paused must not record pause as the state to return to, or
    // resuming would leave the game paused.
    EXPECT_EQ(w.pause().resumeState, GameState::playing);
    w.pause().btnResume->Click();
    w.Step(2);
    EXPECT_FALSE(AudioPlayer::AllSuspended());
}
