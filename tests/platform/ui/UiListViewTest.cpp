/*
 * Drives a list view and the swipe detector with a scripted finger, on an engine stepped by hand
 * at 60 frames a second. The fixture connects the headless input to the engine and builds a list
 * of 1000 by 400; each test then sets the axis and sizes and steps at least one frame before it
 * looks at the result. Pointer positions are queued for coming frames, so a drag takes effect only
 * while those frames are stepped. What is checked is which indices are shown, where the list comes
 * to rest and on which frame a swipe is seen.
 */
#include <gtest/gtest.h>

#include <set>

#include "heroes/SwipeManager.h"
#include "platform/input/InputBackendHeadless.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualButtons.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiListView.h"
#include "platform/ui/UiRect.h"

namespace gb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ListWorld : ::testing::Test {
    Engine engine;
    InputBackendHeadless input;
    InputSystem system{input};
    GameObject* root = nullptr;
    UiListView* list = nullptr;
    // Counts views built by the template. Views taken over from rows that scrolled away do not
    // raise it, which is how reuse is measured.
    int made = 0;
    std::vector<int> asked;

    void SetUp() override {
        engine.AddSystem(&system, InputSystem::kOrder);
        root = engine.scene().CreateObject("Canvas");
        root->AddComponent<UiCanvas>();
        root->AddComponent<UiRect>()->SetStretch();
        GameObject* view = UiCanvas::CreateElement(engine.scene(), "List", root);
        view->GetComponent<UiRect>()->SetSize({1000, 400});  // centred on the canvas: x 460..1460
        list = view->AddComponent<UiListView>();
        // Runs when a new view has to be built, and parents it to the list's content at the
        // current item size, so tests set itemSize before the first step.
        list->RegisterTemplate("Item0", [this](UiListView& l) {
            ++made;
            GameObject* g = UiCanvas::CreateElement(engine.scene(), "Item0", l.content());
            g->GetComponent<UiRect>()->SetSize(l.itemSize);
            return g;
        });
        list->onGetItemByIndex = [this](UiListView& l, int index) {
            asked.push_back(index);
            return l.NewListViewItem("Item0");
        };
    }
    void TearDown() override {
        // The input system is a member declared after the engine and is destroyed first, so it is
        // taken out before the engine could still refer to it.
        engine.RemoveSystem(&system);
        // The virtual buttons are shared static state and would otherwise carry over into the next
        // test.
        VirtualButtons::Clear();
    }
    void Step(int n = 1) { engine.StepFrames(n, kFrame); }
    std::set<int> Shown() const {
        std::set<int> out;
        for (const auto& [i, v] : list->shownItems()) out.insert(i);
        return out;
    }
    // A drag of the scripted finger from `from` to `to` over `frames` frames.
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        // Starts at the next frame, as the current one has already been stepped. With frames = 4
        // there are five samples from start to start + 4, the release at start + 5, and so six
        // steps. frames must be at least 1 because it is a divisor.
        const uint64_t start = Time::FrameCount() + 1;
        for (int i = 0; i <= frames; ++i)
            input.PointerAtFrame(start + i, from + (to - from) * (static_cast<float>(i) / frames), true);
        input.PointerAtFrame(start + frames + 1, to, false);
        Step(frames + 2);
    }
};

TEST_F(ListWorld, AsksOnlyForShownItemsAndReusesViews) {
    list->axis = UiListView::Axis::Vertical;
    list->itemSize = {800, 100};
    list->spacing = 0;
    list->padding = 0;
    list->SetListItemCount(1000);
    Step();
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4}));  // 400 px of 100 px rows, and one beyond
    const int viewsAtStart = made;
    list->SetScrollPosition(1e9f);  // clamped: the last row at the bottom edge
    Step();
    // 1000 rows of 100 px less the 400 px view give 99600. Rows 996 to 999 fill the view, with 995
    // as the extra one.
    EXPECT_FLOAT_EQ(list->scrollPosition(), 99600.0f);
    EXPECT_EQ(Shown(), (std::set<int>{995, 996, 997, 998, 999}));
    // Jumping across the whole list may build at most one more view; the others must be reused.
    EXPECT_LE(made, viewsAtStart + 1);
    list->SetListItemCount(3);
    Step();
    EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0.0f);  // three rows fit: nothing to scroll
}

TEST_F(ListWorld, GridPlacesColumnsAcrossTheAxis) {
    list->axis = UiListView::Axis::Vertical;
    list->columns = 3;
    list->itemSize = {200, 100};
    list->spacing = 20;
    list->padding = 0;
    list->SetListItemCount(7);
    Step();
    ASSERT_TRUE(list->ShownItem(4));
    // Item 4 is in the second line and middle column. Columns are 200 + 20 apart, giving x of
    // -220, 0 and 220. For y, the view's top is at -200, half an item adds 50 and one line adds
    // 120, so it is -30. Item 6 opens the third line at x = -220.
    const glm::vec3 p = list->ShownItem(4)->transform().localPosition;
    EXPECT_FLOAT_EQ(p.x, 0.0f);           // middle column
    EXPECT_FLOAT_EQ(p.y, -200 + 50 + 120);  // second line
    EXPECT_FLOAT_EQ(list->ShownItem(6)->transform().localPosition.x, -220.0f);
}

TEST_F(ListWorld, EndlessCarouselWrapsBothWaysAndSnaps) {
    list->axis = UiListView::Axis::Horizontal;
    list->snap = true;
    list->unlimited = true;
    list->itemSize = {300, 300};
    // One step of the carousel is 300 + 50 = 350 px, the distance the drags below are built on.
    list->spacing = 50;
    std::vector<int> targets;
    list->onSnapTargetChanged = [&](UiListView&, int index) { targets.push_back(index); };
    list->MovePanelToItemIndex(4, true);
    Step();
    EXPECT_EQ(list->CurrentSnapIndex(), 4);
    EXPECT_FLOAT_EQ(list->DistanceFromCenter(4), 0.0f);
    EXPECT_EQ(targets.back(), 4);

    // A slow drag of a little over one step to the right brings index 3 in.
    Drag({900, 540}, {900 + 380, 540}, 40);
    // The drag ends 30 px past one step; these frames give the snap time to pull item 3 back to
    // the centre.
    Step(60);
    EXPECT_EQ(list->CurrentSnapIndex(), 3);
    EXPECT_NEAR(list->DistanceFromCenter(3), 0.0f, 0.01f);
    // Far enough the same way reaches negative indices.
    for (int i = 0; i < 5; ++i) {
        Drag({700, 540}, {700 + 350, 540}, 40);
        Step(60);
    }
    // Five drags of one step each, starting from index 3, end at -2; the eight drags back then end
    // at 6.
    EXPECT_EQ(list->CurrentSnapIndex(), -2);
    EXPECT_TRUE(Shown().count(-2));
    // And back the other way past the start.
    for (int i = 0; i < 8; ++i) {
        Drag({1200, 540}, {1200 - 350, 540}, 40);
        Step(60);
    }
    EXPECT_EQ(list->CurrentSnapIndex(), 6);
    EXPECT_FALSE(list->isMoving());
}

TEST_F(ListWorld, FlingCarriesOnAndStopsAtTheEnd) {
    list->axis = UiListView::Axis::Vertical;
    list->itemSize = {800, 100};
    list->spacing = 0;
    list->padding = 0;
    list->SetListItemCount(20);  // 2000 px of rows in a 400 px view
    Step();
    Drag({960, 700}, {960, 500}, 4);  // quick upward flick
    // Taken just after the release, so any further movement comes from the fling and not from the
    // finger.
    const float afterDrag = list->scrollPosition();
    Step(30);
    EXPECT_GT(list->scrollPosition(), afterDrag + 20.0f);
    // Ten seconds of frames, enough for the fling to die out. The furthest position is 2000 - 400
    // = 1600.
    Step(600);
    EXPECT_FALSE(list->isMoving());
    EXPECT_LE(list->scrollPosition(), 1600.0f);
    // A press outside the list does not move it.
    const float still = list->scrollPosition();
    // x = 100 lies left of the list, which starts at 460.
    Drag({100, 900}, {100, 100}, 10);
    EXPECT_FLOAT_EQ(list->scrollPosition(), still);
}

TEST(SwipeTest, DirectionsFromPressAndRelease) {
    struct Case {
        glm::vec2 from, to;
        SwipeState previous, expected;
    };
    const Case cases[] = {
        {{500, 500}, {460, 500}, SwipeState::Left, SwipeState::None},   // 40 px: too short
        {{500, 500}, {300, 500}, SwipeState::None, SwipeState::Left},
        {{500, 500}, {700, 510}, SwipeState::None, SwipeState::Right},
        {{500, 500}, {500, 300}, SwipeState::None, SwipeState::Up},     // towards the top of the screen
        {{500, 500}, {500, 700}, SwipeState::None, SwipeState::Down},
        {{500, 500}, {700, 700}, SwipeState::Right, SwipeState::Right},  // 45 degrees keeps the last one
    };
    // The shortest distance is 50 px. A 40 px move gives None even though Left came before it, so
    // a short swipe clears the direction, while an exact diagonal keeps the previous one.
    for (const Case& c : cases)
        EXPECT_EQ(SwipeManager::Classify(c.from, c.to, 50.0f, c.previous), c.expected)
            << c.to.x << "," << c.to.y;
}

TEST_F(ListWorld, SwipeIsSeenOnTheReleaseFrameOnly) {
    GameObject* o = engine.scene().CreateObject("Swipe");
    o->AddComponent<SwipeManager>();
    std::vector<SwipeState> seen;
    // Frames count from the start of this test's engine. By frame 3 the finger has already moved
    // 600 px, yet nothing is reported until it lifts on frame 5, which is the fifth entry in seen.
    // One frame later the direction is None again, so code that reads it has to look on every
    // frame.
    input.PointerAtFrame(1, {1400, 540}, true);
    input.PointerAtFrame(3, {800, 540}, true);
    input.PointerAtFrame(5, {600, 540}, false);
    for (int i = 0; i < 7; ++i) {
        Step();
        seen.push_back(SwipeManager::swipeDirection);
    }
    EXPECT_EQ(seen, (std::vector<SwipeState>{SwipeState::None, SwipeState::None, SwipeState::None, SwipeState::None,
                                             SwipeState::Left, SwipeState::None, SwipeState::None}));
}

}  // namespace
}  // namespace gb
