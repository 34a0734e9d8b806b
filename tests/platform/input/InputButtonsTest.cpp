/*
 * Scripts keys, pointers and button presses on a headless input backend, runs them through
 * InputSystem and reads the result from VirtualButtons, frame by frame. Script frames count from
 * 1, the first Step, so each test has to keep its frame numbers in line with the steps it has run.
 * Most checks compare short strings of flags for the watched button. VirtualButtons is shared by
 * the whole program, so the fixture clears it after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Engine.h"
#include "platform/input/InputBackendHeadless.h"
#include "platform/input/InputSystem.h"
#include "platform/system/Log.h"
#include "platform/input/VirtualButtons.h"
#include "platform/window/WindowViewport.h"

using namespace gb;

namespace {

// One engine with scripted input; Step() runs one frame and returns what the
// frame saw for `watched` as "held down up" flags, e.g. "H D -".
struct InputButtons : ::testing::Test {
    Engine engine;
    InputBackendHeadless input;
    // Holds a reference to input, which therefore has to be declared first.
    InputSystem system{input};
    std::string watched = "Attack";

    void SetUp() override { engine.AddSystem(&system, InputSystem::kOrder); }
    void TearDown() override {
        // The system is a fixture member destroyed before the engine, so it is taken out of the
        // engine here.
        engine.RemoveSystem(&system);
        VirtualButtons::Clear();
    }
    std::string Step() {
        engine.Step(1.0f / 60.0f);
        return State();
    }
    std::string State() const {
        std::string s;
        s += VirtualButtons::GetButton(watched) ? 'H' : '-';
        s += VirtualButtons::GetButtonDown(watched) ? 'D' : '-';
        s += VirtualButtons::GetButtonUp(watched) ? 'U' : '-';
        return s;
    }
    std::string Run(int frames) {
        std::string s;
        // Every frame adds four characters, three flags and a space, so frame n starts at (n - 1)
        // * 4.
        for (int i = 0; i < frames; ++i) s += Step() + " ";
        return s;
    }
};

}  // namespace

TEST_F(InputButtons, ScriptedPressGivesHeldDownUpOnTheRightFrames) {
    input.PressAtFrame("Attack", 2);
    input.ReleaseAtFrame("Attack", 4);
    EXPECT_EQ(Run(5), "--- HD- H-- --U --- ");
}

TEST_F(InputButtons, APressAndReleaseInOneFrameStillCountsAsATap) {
    input.PressAtFrame("Attack", 1);
    input.ReleaseAtFrame("Attack", 1);
    // The release is held back to frame 2, so that game code sees the button down for one whole
    // frame.
    EXPECT_EQ(Run(3), "HD- --U --- ");
}

TEST_F(InputButtons, PressesByGameTimeLandOnTheFrameThatReachesIt) {
    input.PressAtTime("Attack", 0.5);  // frame 30 at 1/60 s
    std::string s = Run(31);
    // Skips 28 frames and reads frames 29 and 30, to show that the press comes neither early nor
    // late.
    EXPECT_EQ(s.substr(28 * 4, 8), "--- HD- ");
}

TEST_F(InputButtons, BotPressesShowOnTheNextFrame) {
    Step();
    VirtualButtons::Press("Attack");
    // A press made between frames waits for the next one, so all code in a frame sees the same
    // state.
    EXPECT_EQ(State(), "---");
    EXPECT_EQ(Run(2), "HD- H-- ");
    VirtualButtons::Release("Attack");
    EXPECT_EQ(Run(1), "--U ");
}

TEST_F(InputButtons, ResetDropsAHoldUntilTheSourceLetsGo) {
    watched = "MoveRight";
    input.KeyAtFrame(Key::D, 1, true);
    input.KeyAtFrame(Key::D, 5, false);
    input.KeyAtFrame(Key::D, 7, true);
    EXPECT_EQ(Run(2), "HD- H-- ");
    VirtualButtons::Reset("MoveRight");
    EXPECT_EQ(State(), "---");  // no release is reported for a reset
    // These are frames 3 to 7. The key is let go on frame 5, which ends the block, but only the
    // new press on frame 7 counts.
    EXPECT_EQ(Run(5), "--- --- --- --- HD- ");  // still held by D on frames 3–4: ignored; pressed anew on 7

    VirtualButtons::Press("Skill1");
    Step();
    // Without a name, the reset applies to all buttons.
    VirtualButtons::Reset();
    watched = "Skill1";
    EXPECT_EQ(Run(1), "--- ");  // a scripted hold is let go by a reset
}

TEST_F(InputButtons, KeyboardMapsOntoTheNamedButtons) {
    const struct {
        Key key;
        const char* button;
    } cases[] = {
        {Key::A, "MoveLeft"}, {Key::Left, "MoveLeft"}, {Key::D, "MoveRight"}, {Key::Right, "MoveRight"},
        {Key::J, "Attack"},   {Key::Num1, "Skill1"},   {Key::U, "Skill1"},    {Key::I, "Skill2"},
        {Key::O, "Skill3"},   {Key::Num4, "Skill4"},   {Key::L, "Skill4"},    {Key::Escape, "Pause"},
    };
    // Each case uses two frames, one for the press and one for the release, and the counter must
    // move with the two Step calls.
    uint64_t frame = 1;
    for (const auto& c : cases) {
        input.KeyAtFrame(c.key, frame, true);
        input.KeyAtFrame(c.key, frame + 1, false);
        watched = c.button;
        EXPECT_EQ(Step(), "HD-") << c.button;
        EXPECT_EQ(Step(), "--U") << c.button;
        frame += 2;
    }
    // Opposite directions do not cancel each other here; both buttons read as held.
    input.KeyAtFrame(Key::A, frame, true);
    input.KeyAtFrame(Key::D, frame, true);
    Step();
    EXPECT_TRUE(VirtualButtons::GetButton("MoveLeft"));
    EXPECT_TRUE(VirtualButtons::GetButton("MoveRight"));
    EXPECT_TRUE(VirtualButtons::GetKey(Key::A));
    EXPECT_TRUE(VirtualButtons::GetKeyDown(Key::D));
}

TEST_F(InputButtons, OnScreenButtonsFollowFingersAndIgnoreThemWhenDisabled) {
    // The rectangle is x, y, width and height, so the left button covers x from 100 to 300 and the
    // right one from 300 to 500. The finger at 150 is on the first, at 350 on the second.
    VirtualButtons::SetOnScreen("MoveLeft", {100, 800, 200, 200});
    VirtualButtons::SetOnScreen("MoveRight", {300, 800, 200, 200});
    watched = "MoveLeft";
    input.PointerAtFrame(1, {150, 900}, true, 3);
    input.PointerAtFrame(3, {350, 900}, true, 3);  // slide onto the right button without lifting
    input.PointerAtFrame(4, {350, 900}, false, 3);
    EXPECT_EQ(Run(3), "HD- H-- --U ");
    // The slide is a release of one button and a press of the other within the same frame.
    EXPECT_TRUE(VirtualButtons::GetButtonDown("MoveRight"));
    Step();
    EXPECT_TRUE(VirtualButtons::GetButtonUp("MoveRight"));

    watched = "Skill4";
    VirtualButtons::SetOnScreen("Skill4", {1700, 700, 150, 150}, false);  // a locked slot
    input.PointerAtFrame(5, {1750, 750}, true, 0);
    EXPECT_EQ(Step(), "---");
    // Enabled while the finger is still down; the finger is then lifted on frame 6 and put down
    // again on frame 7, which counts as a new press.
    VirtualButtons::SetOnScreenEnabled("Skill4", true);
    input.PointerAtFrame(6, {1750, 750}, false, 0);
    input.PointerAtFrame(7, {1750, 750}, true, 0);
    Step();
    EXPECT_EQ(Step(), "HD-");
}

TEST_F(InputButtons, PrimaryPointerGivesSwipeEndsInCanvasPixels) {
    // A window twice the canvas size: scripted canvas points come back as canvas points.
    WindowViewport::Main().SetWindowSize({3840, 2160});
    input.PointerAtFrame(1, {1000, 500}, true, 1);
    input.PointerAtFrame(2, {600, 500}, true, 2);  // a second finger is not the primary
    input.PointerAtFrame(3, {800, 520}, true, 1);
    input.PointerAtFrame(4, {800, 520}, false, 1);
    Step();
    EXPECT_TRUE(VirtualButtons::GetPointerDown());
    EXPECT_EQ(VirtualButtons::PointerPressPosition(), glm::vec2(1000, 500));
    Step();
    EXPECT_FALSE(VirtualButtons::GetPointerDown());
    // Both fingers are counted, although the second caused no new pointer press.
    EXPECT_EQ(VirtualButtons::PointerCount(), 2);
    Step();
    Step();
    EXPECT_TRUE(VirtualButtons::GetPointerUp());
    EXPECT_FALSE(VirtualButtons::GetPointer());
    EXPECT_EQ(VirtualButtons::PointerReleasePosition(), glm::vec2(800, 520));
    // The main viewport is shared, so its default size is put back for the tests that follow.
    WindowViewport::Main() = WindowViewport();
}

TEST_F(InputButtons, UnknownNamesReadAsUnpressedWithOneWarning) {
    const int problems = Log::ProblemCount();
    EXPECT_FALSE(VirtualButtons::GetButton("Atack"));
    EXPECT_FALSE(VirtualButtons::GetButtonDown("Atack"));
    // Two reads of the same unknown name add one problem, not two, so a misspelt name polled every
    // frame cannot flood the log.
    EXPECT_EQ(Log::ProblemCount(), problems + 1);
    EXPECT_TRUE(VirtualButtons::HasButton("infoSkill3"));
}

TEST_F(InputButtons, ClosingTheWindowQuitsTheEngine) {
    // The request is acted on in frame 2 itself, not in the frame after.
    input.QuitAtFrame(2);
    Step();
    EXPECT_FALSE(engine.quitRequested());
    Step();
    EXPECT_TRUE(engine.quitRequested());
}
