/*
 * Builds a level's game canvas and runs the loading cover that hides the world while a level
 * starts. Create lays out the overlay, arrow, popups and cover, then binds the skeleton's
 * completion event. Loading shows the cover and starts its animation; while the cover is active,
 * OnLateUpdate copies bone values onto the door, emblem and bar pictures. Completion leads through
 * State_Complete to EndLoading, which hides the cover and runs loadingDoneAction. If the animation
 * cannot play, Loading goes straight to EndLoading, so the action still runs.
 */
#include "screens/CanvasGamePlay.h"

#include <algorithm>

#include "heroes/PlayerControl.h"
#include "platform/animation/AnimationState.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/scene/Tween.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "screens/LevelFlow.h"
#include "screens/PopupControl.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {

constexpr Color kDark(0.0f, 0.0f, 0.04f, 0.6f);
constexpr Color kCoverShade(0.03f, 0.04f, 0.08f, 1.0f);
constexpr glm::vec2 kArrowSize{170.0f, 150.0f};
constexpr float kArrowNudge = 36.0f;       // canvas pixels the arrow bobs to the right
constexpr float kArrowNudgeSeconds = 0.45f;
// Cover bones move in skeleton units; one unit is this many canvas pixels.
constexpr float kCoverPixelsPerUnit = 100.0f;
constexpr float kDoorWidth = 990.0f;
// With both doors at their base positions the left one spans -975 to 15 and the right one -15 to
// 975, so they overlap by 30 pixels in the middle and leave no gap there.
constexpr float kDoorCenterX = 480.0f;

}  // namespace

CanvasGamePlay* CanvasGamePlay::Create(Scene& scene) {
    GameObject* root = scene.CreateObject("CanvasGamePlay");
    root->AddComponent<UiCanvas>();
    auto* canvas = root->AddComponent<CanvasGamePlay>();

    GameObject* dark = PopupWidgets::Fill(scene, "ImgDark", root);
    dark->GetComponent<UiRect>()->fillScreen = true;
    auto* shade = dark->AddComponent<UiImage>();
    shade->color = kDark;
    // The overlay only dims; input still reaches whatever lies beneath it.
    shade->raycastTarget = false;
    dark->SetActive(false);
    canvas->imgDark = dark;

    auto* arrow = PopupWidgets::Image(scene, "ImgDirection", root, {0, 0}, kArrowSize, "icon_arrow");
    UiRect* arrowRect = arrow->GetComponent<UiRect>();
    arrowRect->SetAnchors({1, 0.5f}, {1, 0.5f});
    // Measured from the middle of the right edge: x starts at -170 - 36 = -206, and the relative
    // tween below carries it to -170 and back, so the arrow stays on the screen side of that edge.
    arrowRect->SetAnchoredPosition({-kArrowSize.x - kArrowNudge, -40.0f});
    Tween::LocalMoveX(&arrow->gameObject(), kArrowNudge, kArrowNudgeSeconds)
        .SetRelative()
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetUnscaled();
    arrow->gameObject().SetActive(false);
    canvas->imgDirection = &arrow->gameObject();

    canvas->popupControl = PopupControl::Create(scene, root);

    // The cover draws on its own canvas so it also hides the popups.
    GameObject* cover = scene.CreateObject("LoadingCover", &root->transform());
    auto* coverCanvas = cover->AddComponent<UiCanvas>();
    coverCanvas->SetLayer(RenderLayer::Overlay);
    coverCanvas->SetOrder(kCoverOrder);
    GameObject* back = PopupWidgets::Fill(scene, "Shade", cover);
    back->GetComponent<UiRect>()->fillScreen = true;
    back->AddComponent<UiImage>()->color = kCoverShade;
    canvas->doorLeft_ =
        &PopupWidgets::Image(scene, "DoorLeft", cover, {-kDoorCenterX, 0}, {kDoorWidth, 1080}, "cover_door_left")
             ->gameObject();
    canvas->doorRight_ =
        &PopupWidgets::Image(scene, "DoorRight", cover, {kDoorCenterX, 0}, {kDoorWidth, 1080}, "cover_door_right")
             ->gameObject();
    // The title and the bar are children of the emblem, so the scale PoseCover gives the emblem
    // applies to them too.
    GameObject* emblem =
        &PopupWidgets::Image(scene, "Emblem", cover, {0, -80}, {300, 300}, "cover_emblem")->gameObject();
    PopupWidgets::Localized(
        PopupWidgets::Label(scene, "Title", emblem, {0, 220}, {900, 120}, 96, "GATEBREAK", PopupWidgets::kGold),
        "cover.title");
    GameObject* barFrame = &PopupWidgets::Image(scene, "BarFrame", emblem, {0, 330}, {600, 40}, "bar_frame")
                                ->gameObject();
    auto* bar = PopupWidgets::Image(scene, "BarFill", barFrame, {0, 0}, {600, 40}, "bar_fill_exp");
    bar->fillMethod = UiFillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    canvas->progress_ = bar;
    canvas->emblem_ = emblem;

    GameObject* animated = scene.CreateObject("CoverAnimation", &cover->transform());
    auto* animation = animated->AddComponent<SkeletonAnimation>(std::string(kCoverSkeleton));
    animation->unscaledTime = true;  // the cover also plays over a frozen world
    canvas->ani = animation;
    canvas->loading = cover;

    // Bound before the canvas's first frame: a level may start in the very
    // frame the scene is built.
    if (AnimationState* state = animation->state()) {
        Handle<CanvasGamePlay> self(canvas);
        state->AddCompleteListener([self](TrackEntry& entry) {
            if (CanvasGamePlay* c = self.Get()) c->State_Complete(entry);
        });
    }
    cover->SetActive(false);
    return canvas;
}

// The first canvas keeps the Ins slot. A second one built meanwhile leaves it alone, and does not
// take over when the first is destroyed.
void CanvasGamePlay::OnCreated() {
    if (!Ins) Ins = this;
}

void CanvasGamePlay::OnDestroyed() {
    // The hook is static and outlives the canvas, so the canvas that set it clears it; one that
    // never called ConnectHeroHooks leaves it as it is.
    if (ownsHeroHooks_) {
        PlayerControl::openGameOver = nullptr;
    }
    if (Ins == this) Ins = nullptr;
}

// On the fallback path loadingDoneAction runs before this call returns, so callers must have set
// it beforehand.
void CanvasGamePlay::Loading() {
    GameObject* cover = loading.Get();
    SkeletonAnimation* animation = ani.Get();
    if (cover) cover->SetActive(true);
    if (!animation || !animation->valid() || !animation->state() ||
        !animation->state()->SetAnimation(0, aniStart, false)) {
        // Without its animation the cover would never lift: end it now.
        Log::Warning("Loading cover: animation \"", aniStart, "\" cannot play; skipping the cover");
        EndLoading();
        return;
    }
    PoseCover();
}

void CanvasGamePlay::State_Complete(TrackEntry& trackEntry) {
    // Completion of a track playing any other animation is ignored, so it cannot lift the cover
    // early.
    if (trackEntry.animationName() == aniStart) EndLoading();
}

void CanvasGamePlay::EndLoading() {
    if (SkeletonAnimation* animation = ani.Get()) animation->ClearTracks();
    if (GameObject* cover = loading.Get()) cover->SetActive(false);
    // Runs last, when the cover is already hidden: an action that calls Loading again gets a cover
    // that stays up.
    if (loadingDoneAction) loadingDoneAction();
}

void CanvasGamePlay::OnLateUpdate() {
    GameObject* cover = loading.Get();
    if (cover && cover->activeSelf()) PoseCover();
}

void CanvasGamePlay::PoseCover() {
    SkeletonAnimation* animation = ani.Get();
    Skeleton* skeleton = animation ? animation->skeleton() : nullptr;
    if (!skeleton) return;
    // The skeleton's y grows upwards, the canvas's downwards.
    auto place = [&](const Handle<GameObject>& part, const char* boneName, float baseX) {
        GameObject* g = part.Get();
        const Bone* bone = skeleton->FindBone(boneName);
        if (!g || !bone) return;
        // The bone gives an offset from the closed position: with bone x at -5 the left door
        // stands at -480 - 500 = -980. A missing bone or picture leaves that part where it is.
        g->transform().localPosition.x = baseX + bone->x * kCoverPixelsPerUnit;
    };
    place(doorLeft_, "doorLeft", -kDoorCenterX);
    place(doorRight_, "doorRight", kDoorCenterX);
    if (GameObject* emblem = emblem_.Get())
        if (const Bone* bone = skeleton->FindBone("emblem"))
            emblem->transform().localScale = glm::vec3(bone->scaleX, bone->scaleY, 1.0f);
    if (UiImage* bar = progress_.Get())
        if (const Bone* bone = skeleton->FindBone("progress")) bar->fillAmount = std::clamp(bone->scaleX, 0.0f, 1.0f);
}

void CanvasGamePlay::ConnectHeroHooks() {
    ownsHeroHooks_ = true;
    // The hook holds a handle instead of the raw pointer, so a game over reported after the canvas
    // is gone does nothing.
    Handle<CanvasGamePlay> self(this);
    PlayerControl::openGameOver = [self] {
        if (CanvasGamePlay* c = self.Get())
            if (PopupControl* popups = c->popupControl.Get()) popups->OpenGameOver();
    };
}

}  // namespace gb
