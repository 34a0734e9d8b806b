#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/input/InputBackendHeadless.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/PopupLayer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/input/VirtualButtons.h"
#include "platform/window/WindowViewport.h"

using namespace gb;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// Records what the canvas hands it, so order and group alpha can be checked.
struct Probe : UiGraphic {
    std::vector<std::string>* log = nullptr;
    float lastAlpha = -1.0f;
    void AppendUi(Renderer&, const DrawState&, const UiRect&, float alpha) override {
        lastAlpha = alpha;
        if (log) log->push_back(gameObject().name);
    }
};

struct Ui : ::testing::Test {
    Engine engine;
    InputBackendHeadless input;
    InputSystem system{input};
    GameObject* root = nullptr;
    UiCanvas* canvas = nullptr;

    void SetUp() override {
        engine.AddSystem(&system, InputSystem::kOrder);
        root = engine.scene().CreateObject("Canvas");
        canvas = root->AddComponent<UiCanvas>();
    }
    void TearDown() override {
        engine.RemoveSystem(&system);
        VirtualButtons::Clear();
    }
    GameObject* Element(const char* name, GameObject* parent, Rect at) {
        GameObject* g = UiCanvas::CreateElement(engine.scene(), name, parent ? parent : root);
        UiRect* r = g->GetComponent<UiRect>();
        r->SetAnchors({0, 0}, {0, 0});
        r->pivot = {0, 0};
        r->sizeDelta = {at.width, at.height};
        r->SetAnchoredPosition({at.x, at.y});
        return g;
    }
    UiButton* Button(const char* name, GameObject* parent, Rect at, int* clicks) {
        GameObject* g = Element(name, parent, at);
        g->AddComponent<UiImage>();
        UiButton* b = g->AddComponent<UiButton>();
        b->AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Pointer 0 down at `from` on `frame`, moved to `to` and up a frame later.
    void Tap(uint64_t frame, glm::vec2 from, glm::vec2 to) {
        input.PointerAtFrame(frame, from, true);
        input.PointerAtFrame(frame + 1, to, false);
    }
};

struct LayoutCase {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Rect expected;  // inside a parent at (100, 50) sized 800 × 400
};

TEST_F(Ui, RectsFollowAnchorsPivotAndOffsets) {
    const LayoutCase cases[] = {
        {"pinned centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {400, 200, 200, 100}},
        {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}, {110, 70, 200, 100}},
        {"bottom-right, pivot there", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -20}, {690, 330, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {120, 60, 760, 380}},
        {"stretched across the top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 0}, {100, 50, 800, 80}},
        {"pivot offsets a pinned rect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {200, 100}, {0, 0}, {500, 150, 200, 100}},
    };
    GameObject* parent = Element("Parent", nullptr, {100, 50, 800, 400});
    GameObject* child = UiCanvas::CreateElement(engine.scene(), "Child", parent);
    UiRect* r = child->GetComponent<UiRect>();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->pivot = c.pivot;
        r->sizeDelta = c.sizeDelta;
        r->SetAnchoredPosition(c.position);
        canvas->UpdateLayout();
        ExpectRect(r->rect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
        // Offsets describe the same rectangle and round-trip.
        const glm::vec2 lo = r->offsetMin(), hi = r->offsetMax();
        r->SetOffsets(lo, hi);
        canvas->UpdateLayout();
        ExpectRect(r->rect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

TEST_F(Ui, ParentScaleCarriesChildrenAndHitTests) {
    GameObject* parent = Element("Parent", nullptr, {100, 100, 200, 200});
    parent->GetComponent<UiRect>()->pivot = {0.5f, 0.5f};
    parent->GetComponent<UiRect>()->SetAnchoredPosition({200, 200});  // same place, pivot at its centre
    GameObject* child = Element("Child", parent, {0, 0, 100, 100});  // its parent's top-left quarter
    child->AddComponent<UiImage>();
    parent->transform().localScale = {0.5f, 0.5f, 1.0f};
    canvas->UpdateLayout();
    const UiRect* r = child->GetComponent<UiRect>();
    ExpectRect(r->rect(), 100, 100, 100, 100);               // layout ignores scale
    ExpectRect(r->CanvasBounds(), 150, 150, 50, 50);         // drawing shrinks towards the parent's pivot
    EXPECT_EQ(canvas->Raycast({160, 160}), child);
    EXPECT_EQ(canvas->Raycast({120, 120}), nullptr);          // inside the unscaled rect only
    // SetSize keeps the requested size under stretching anchors.
    UiRect* stretched = UiCanvas::CreateElement(engine.scene(), "S", parent)->GetComponent<UiRect>();
    stretched->SetAnchors({0, 0}, {1, 1});
    canvas->UpdateLayout();
    stretched->SetSize({50, 60});
    canvas->UpdateLayout();
    EXPECT_EQ(stretched->size(), glm::vec2(50, 60));
}

TEST_F(Ui, DrawsInHierarchyOrderWithGroupAlphaMultiplied) {
    std::vector<std::string> order;
    GameObject* a = Element("A", nullptr, {0, 0, 10, 10});
    GameObject* a1 = Element("A1", a, {0, 0, 10, 10});
    GameObject* b = Element("B", nullptr, {0, 0, 10, 10});
    GameObject* hidden = Element("Hidden", b, {0, 0, 10, 10});
    hidden->SetActive(false);
    for (GameObject* g : {a, a1, b, hidden}) g->AddComponent<Probe>()->log = &order;
    a->AddComponent<UiGroup>()->alpha = 0.5f;
    UiGroup* inner = a1->AddComponent<UiGroup>();
    inner->alpha = 0.4f;
    Renderer renderer;
    canvas->AppendGeometry(renderer);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "B"}));
    EXPECT_FLOAT_EQ(a->GetComponent<Probe>()->lastAlpha, 0.5f);
    EXPECT_FLOAT_EQ(a1->GetComponent<Probe>()->lastAlpha, 0.2f);
    EXPECT_FLOAT_EQ(b->GetComponent<Probe>()->lastAlpha, 1.0f);
}

TEST_F(Ui, TopmostTargetWinsAndGroupsDecideWhatBlocks) {
    GameObject* under = Element("Under", nullptr, {0, 0, 400, 400});
    under->AddComponent<UiImage>();
    GameObject* over = Element("Over", nullptr, {100, 100, 200, 200});
    UiImage* overImage = over->AddComponent<UiImage>();
    GameObject* label = Element("Label", over, {100, 100, 50, 50});
    label->AddComponent<UiImage>()->raycastTarget = false;

    canvas->UpdateLayout();
    EXPECT_EQ(canvas->Raycast({50, 50}), under);
    EXPECT_EQ(canvas->Raycast({150, 150}), over);   // later sibling on top
    EXPECT_EQ(canvas->Raycast({210, 210}), over);   // the label is not a target
    UiGroup* group = over->AddComponent<UiGroup>();
    group->blocksRaycasts = false;
    canvas->UpdateLayout();  // group flags are gathered by the layout pass
    EXPECT_EQ(canvas->Raycast({150, 150}), under);  // passes through
    group->blocksRaycasts = true;
    canvas->UpdateLayout();
    overImage->raycastTarget = false;
    EXPECT_EQ(canvas->Raycast({150, 150}), under);

    // Another canvas on the Overlay layer is above this one whatever its order.
    GameObject* topRoot = engine.scene().CreateObject("Top");
    UiCanvas* top = topRoot->AddComponent<UiCanvas>();
    top->SetLayer(RenderLayer::Overlay);
    top->SetOrder(-5);
    canvas->SetOrder(50);
    GameObject* cover = UiCanvas::CreateElement(engine.scene(), "Cover", topRoot);
    cover->GetComponent<UiRect>()->SetStretch();
    cover->AddComponent<UiImage>();
    top->UpdateLayout();
    canvas->UpdateLayout();
    EXPECT_EQ(UiCanvas::RaycastAll({50, 50}), cover);
    cover->SetActive(false);
    EXPECT_EQ(UiCanvas::RaycastAll({50, 50}), under);
}

TEST_F(Ui, ClickNeedsPressAndReleaseInsideTheSameInteractableButton) {
    int clicksA = 0, clicksB = 0;
    UiButton* a = Button("A", nullptr, {0, 0, 100, 100}, &clicksA);
    Button("B", nullptr, {200, 0, 100, 100}, &clicksB);
    GameObject* icon = Element("Icon", &a->gameObject(), {10, 10, 30, 30});
    icon->AddComponent<UiImage>();

    Tap(1, {50, 50}, {60, 60});     // inside A
    Tap(3, {20, 20}, {20, 20});     // on A's icon: bubbles up to A
    Tap(5, {50, 50}, {250, 50});    // pressed on A, released on B: neither
    Tap(7, {250, 50}, {500, 500});  // slid off B
    input.PointerAtFrame(9, {50, 50}, true);
    engine.StepFrames(9);
    EXPECT_TRUE(a->pressed());
    a->interactable = false;        // locked while held: the press is dropped
    input.PointerAtFrame(10, {50, 50}, false);
    Tap(11, {50, 50}, {50, 50});    // and locked buttons take no press
    engine.StepFrames(4);
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 0);
    EXPECT_FALSE(a->pressed());

    // A group that is not interactable locks its buttons but still catches the pointer.
    a->interactable = true;
    GameObject* panel = Element("Panel", nullptr, {0, 0, 1920, 1080});
    UiButton* inner = Button("Inner", panel, {0, 0, 100, 100}, &clicksB);
    panel->AddComponent<UiGroup>()->interactable = false;
    Tap(20, {50, 50}, {50, 50});
    engine.StepFrames(8);
    EXPECT_EQ(clicksA + clicksB, 2);
    EXPECT_EQ(inner->targetImage()->stateTint(), inner->disabledTint);
}

TEST_F(Ui, PressedPictureSwapsWhileHeldOverTheButton) {
    int clicks = 0;
    UiButton* b = Button("B", nullptr, {0, 0, 100, 100}, &clicks);
    b->SetPictures("btn_normal", "btn_pressed");
    input.PointerAtFrame(1, {50, 50}, true);
    input.PointerAtFrame(2, {300, 300}, true);  // dragged off, still held
    input.PointerAtFrame(3, {50, 50}, false);
    engine.StepFrames(1);
    EXPECT_EQ(b->targetImage()->spriteName(), "btn_pressed");
    engine.StepFrames(1);
    EXPECT_EQ(b->targetImage()->spriteName(), "btn_normal");
    EXPECT_TRUE(b->held());
    engine.StepFrames(1);
    EXPECT_EQ(clicks, 1);  // came back over it before letting go
}

// A locked button looks locked all over (grey face, dimmed caption) and a
// tap on it is reported as refused, so the game can answer it; a button
// locked by its group only (a popup still moving in) refuses nothing.
TEST_F(Ui, ALockedButtonLooksGreyAndATapOnItIsRefused) {
    int clicks = 0, refusals = 0;
    UiButton* b = Button("Buy", nullptr, {0, 0, 200, 100}, &clicks);
    b->SetPictures("btn_normal", "btn_pressed");
    b->SetDisabledPicture("btn_disabled");
    UiImage* icon = Element("Icon", &b->gameObject(), {10, 10, 40, 40})->AddComponent<UiImage>();
    UiButton::onRefused = [&](UiButton& refused) { refusals += &refused == b ? 1 : 100; };

    b->interactable = false;
    Tap(1, {100, 50}, {100, 50});
    Tap(3, {100, 50}, {500, 500});  // slid off: not even a refusal
    engine.StepFrames(5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(b->greyed());
    EXPECT_EQ(b->targetImage()->spriteName(), "btn_disabled");
    EXPECT_EQ(icon->stateTint(), b->disabledContentTint);

    b->interactable = true;
    Tap(6, {100, 50}, {100, 50});
    engine.StepFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refusals, 1);
    EXPECT_FALSE(b->greyed());
    EXPECT_EQ(b->targetImage()->spriteName(), "btn_normal");
    EXPECT_EQ(icon->stateTint(), Color::White());

    root->AddComponent<UiGroup>()->interactable = false;
    Tap(9, {100, 50}, {100, 50});
    engine.StepFrames(3);
    EXPECT_EQ(clicks + refusals, 2);
    UiButton::onRefused = nullptr;
}

TEST_F(Ui, PopupBackdropBlocksEverythingBelowTheTopPopup) {
    int game = 0, first = 0, second = 0;
    Button("GameButton", nullptr, {0, 0, 300, 300}, &game);
    PopupLayer* popups = PopupLayer::Create(engine.scene());
    GameObject* p1 = UiCanvas::CreateElement(engine.scene(), "Popup1");
    Button("Ok1", p1, {0, 0, 100, 100}, &first)->GetComponent<UiRect>()->SetAnchors({0, 0}, {0, 0});
    GameObject* p2 = UiCanvas::CreateElement(engine.scene(), "Popup2");
    Button("Ok2", p2, {200, 0, 100, 100}, &second);
    for (GameObject* p : {p1, p2}) p->GetComponent<UiRect>()->SetStretch();

    popups->Show(p1);
    popups->Show(p2);
    EXPECT_EQ(popups->Top(), p2);
    Tap(1, {50, 50}, {50, 50});    // on popup 1's button, under popup 2's backdrop
    Tap(3, {250, 50}, {250, 50});  // popup 2's button
    engine.StepFrames(4);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(game, 0);

    popups->Hide(p2);
    Tap(5, {50, 50}, {50, 50});
    Tap(7, {250, 250}, {250, 250});  // the game button, still under the backdrop
    engine.StepFrames(4);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(game, 0);

    p1->SetActive(false);  // hidden directly, not through the layer
    Tap(9, {250, 250}, {250, 250});
    engine.StepFrames(3);
    EXPECT_FALSE(popups->backdrop()->activeSelf());
    EXPECT_EQ(game, 1);
}

}  // namespace

// A 19.5:9 window with a notch's margin at each side: the canvas is 2340 wide,
// corners sit inside the safe area, and a shade still covers every edge.
TEST_F(Ui, WideScreensLayOutInTheSafeAreaAndShadesReachTheEdges) {
    WindowViewport& view = WindowViewport::Main();
    view.SetWindowSize({1560, 720});
    view.SetSafeInsets({60, 0, 60, 0});  // 90 canvas pixels at this scale
    GameObject* corner = UiCanvas::CreateElement(engine.scene(), "Corner", root);
    UiRect* c = corner->GetComponent<UiRect>();
    c->SetAnchors({1, 0}, {1, 0});
    c->pivot = {1, 0};
    c->sizeDelta = {100, 100};
    GameObject* panel = Element("Panel", nullptr, {500, 300, 400, 400});
    panel->transform().localScale = glm::vec3(0.5f);  // a popup on its way in
    GameObject* shade = UiCanvas::CreateElement(engine.scene(), "Shade", panel);
    shade->GetComponent<UiRect>()->fillScreen = true;
    canvas->UpdateLayout();
    ExpectRect(c->CanvasBounds(), 2340 - 90 - 100, 0, 100, 100);
    ExpectRect(shade->GetComponent<UiRect>()->CanvasBounds(), 0, 0, 2340, 1080);

    // Turning back to 16:9 without a notch lays it out again.
    view.SetSafeInsets({0, 0, 0, 0});
    view.SetWindowSize({1920, 1080});
    canvas->UpdateLayout();
    ExpectRect(c->CanvasBounds(), 1820, 0, 100, 100);
    ExpectRect(shade->GetComponent<UiRect>()->CanvasBounds(), 0, 0, 1920, 1080);
}

// A small button takes presses over a thumb's square around it, but never
// from a neighbouring button's own picture or from what is drawn over it.
TEST_F(Ui, SmallButtonsTakePressesOverAThumbsArea) {
    UiButton::minHitSize = 100.0f;
    int small = 0, neighbour = 0;
    UiButton* b = Button("Small", nullptr, {100, 100, 40, 40}, &small);  // centre (120, 120)
    UiButton* next = Button("Neighbour", nullptr, {165, 100, 40, 40}, &neighbour);
    GameObject* cover = Element("Cover", nullptr, {60, 150, 40, 20});
    cover->AddComponent<UiImage>();
    canvas->UpdateLayout();
    EXPECT_EQ(UiCanvas::ButtonAt({80, 120}), b);  // 20 px off the picture, inside the thumb's square
    EXPECT_EQ(UiCanvas::ButtonAt({168, 120}), next) << "the neighbour's own picture wins";
    EXPECT_EQ(UiCanvas::ButtonAt({75, 160}), nullptr) << "what is drawn over it wins";
    EXPECT_EQ(UiCanvas::ButtonAt({60, 60}), nullptr);  // outside the square
    ExpectRect(UiButton::HitArea({100, 100, 40, 40}), 70, 70, 100, 100);
    UiButton::minHitSize = 0.0f;
}

// Below the readable floor a text is drawn at the floor; one too long for its
// box shrinks down to the floor and no further, then ends in an ellipsis.
TEST_F(Ui, TextsKeepTheReadableFloorAndEndInAnEllipsisWhenTooLong) {
    UiText::minReadableSize = 30.0f;
    GameObject* g = Element("Label", nullptr, {0, 0, 200, 60});
    UiText* t = g->AddComponent<UiText>();
    t->style.wrap = false;
    t->style.size = 20.0f;
    t->SetText("Lv.1");
    canvas->UpdateLayout();
    t->Layout();
    EXPECT_FLOAT_EQ(t->fittedSize(), 30.0f);
    EXPECT_EQ(t->shownText(), "Lv.1");

    t->SetText("Pha Lê Rạng Ngời III of the far northern mountains");
    const TextLayout& cut = t->Layout();
    EXPECT_FLOAT_EQ(t->fittedSize(), 30.0f);
    ASSERT_GE(t->shownText().size(), 3u);
    EXPECT_EQ(t->shownText().substr(t->shownText().size() - 3), "\u2026");
    EXPECT_EQ(t->shownText().rfind("Pha", 0), 0u);
    EXPECT_LE(cut.measured().x, 200.5f);

    t->SetText("Pha Lê");  // short again: whole, and as large as it may be
    t->style.size = 36.0f;
    t->Layout();
    EXPECT_EQ(t->shownText(), "Pha Lê");
    EXPECT_FLOAT_EQ(t->fittedSize(), 36.0f);
    UiText::minReadableSize = 0.0f;
}
