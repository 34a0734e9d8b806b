/*
 * Builds the title screen in code and runs its short intro. Create lays out the canvas and the
 * hero figures, OnStart sets their animations and the click delay, and OnLateUpdate keeps calling
 * Follow on the figures. A click on Play goes through OnClickPlay, which either notes the tap or
 * switches the object off and calls onDismissed. canClick and playAsked_ link the delay and the
 * button, whichever comes first.
 */
#include "screens/LoadingStart.h"

#include "data/Extension.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/SelectHeroAnimation.h"
#include "screens/Splash.h"

namespace gb {

namespace {

// The heroes in a row on the title screen: skeleton, x, and how they stand.
struct TitleHero {
    const char* skeleton;
    float x;
    float pixelsPerUnit;
};
constexpr TitleHero kHeroes[] = {{"hero_archer", -620, 165},
                                 {"hero_tempest", -320, 175},
                                 {"hero_titan", 0, 200},
                                 {"hero_vanguard", 320, 175},
                                 {"hero_blaster", 620, 165}};
// Canvas y of the bottom edge of the stands: each is 300 high and centred at 380 - 150 = 230, so
// it reaches from 80 down to 380.
constexpr float kFeetY = 380.0f;

}  // namespace

LoadingStart* LoadingStart::Create(Scene& scene, int order) {
    GameObject* root = scene.CreateObject("LoadingStart");
    auto* canvas = root->AddComponent<UiCanvas>();
    canvas->SetLayer(RenderLayer::Overlay);
    canvas->SetOrder(order);
    root->AddComponent<UiRect>()->SetStretch();
    auto* title = root->AddComponent<LoadingStart>();

    // The stage scenery behind, darkened at the bottom where the heroes stand.
    PopupWidgets::Shade(scene, root, Color(0.02f, 0.03f, 0.08f, 0.2f));
    PopupWidgets::Image(scene, "Vignette", root, {0, 250}, {PopupWidgets::kScreenWide, 600}, "vignette");
    GameObject* logo = PopupWidgets::Element(scene, "Logo", root, {0, -340}, {1100, 260});
    GameObject* ribbon = &PopupWidgets::Image(scene, "Ribbon", logo, {0, 0}, {1100, 240}, "title_ribbon")->gameObject();
    UiText* name = PopupWidgets::Label(scene, "Name", ribbon, {0, -10}, {900, 160}, 132, "GATEBREAK");
    PopupWidgets::Localized(name, "cover.title");
    UiText* tagline = PopupWidgets::Label(scene, "Tagline", logo, {0, 150}, {1100, 60}, 44,
                                          "Break the gates. Beat the waves.", PopupWidgets::kGold);
    PopupWidgets::Localized(tagline, "title.tagline");
    auto* slam = PopupWidgets::Image(scene, "Slam", logo, {-470, -105}, {110, 110}, "icon_swords")->gameObject()
                     .AddComponent<Splash>();
    slam->parent = logo;
    slam->dir = {0.0f, 60.0f, 0.0f};
    slam->timeMove = 0.35f;
    slam->timeDelay = 2.2f;
    slam->shakeStrength = 14.0f;

    UiButton* play = PopupWidgets::Button(scene, "title.btnPlay", root, {0, 440}, {440, 130}, "btn_normal",
                                          "btn_pressed", "PLAY", 72);
    PopupWidgets::Localized(play, "title.play");
    MenuWidgets::Name(play, "title.btnPlay");
    title->btnPlay = play;

    for (const TitleHero& h : kHeroes) {
        SelectHeroAnimation* figure = SelectHeroAnimation::Create(scene, std::string("Title_") + h.skeleton, h.skeleton,
                                                                  order + 1);
        // The figures go into the canvas's own layer, with an order one above the canvas's, so
        // that they are not hidden by its scenery.
        if (SkeletonAnimation* a = figure->ani.Get()) a->SetDrawLayer(RenderLayer::Overlay);
        figure->pixelsPerUnit = h.pixelsPerUnit;
        figure->anchor = PopupWidgets::Element(scene, "Stand", root, {h.x, kFeetY - 150}, {200, 300});
        figure->aniAtk = "appear";
        figure->gameObject().SetActive(true);
        title->figures.emplace_back(figure);
        // The hero at x 0 becomes the one that plays the intro. If no entry of kHeroes had x 0,
        // ani would stay empty and all the figures would start in the idle loop.
        if (h.x == 0) title->ani = figure->ani;
    }
    return title;
}

void LoadingStart::OnStart() {
    // canClick must be set before the kept tap is answered, or OnClickPlay would only note it
    // again. A tap at 1.2 s sets playAsked_, and the title then leaves at 2 s; with no tap the
    // title stays until Play is clicked.
    Extension::StartDelayMethod(this, kClickDelay, [this] {
        canClick = true;
        if (playAsked_) OnClickPlay();
    });
    if (UiButton* b = btnPlay.Get()) b->AddListener([this] { OnClickPlay(); });
    // The middle hero steps in and stands ready; the others stand ready at once.
    for (auto& f : figures)
        if (SelectHeroAnimation* figure = f.Get()) {
            figure->Follow();
            // The figure that matches ani plays aniStart once, and the rest loop aniLoop. Follow
            // comes first, so that a figure is at its stand before its animation begins.
            if (SkeletonAnimation* a = figure->ani.Get()) a->SetAnimation(0, a == ani.Get() ? aniStart : aniLoop, a != ani.Get());
        }
    if (SkeletonAnimation* a = ani.Get())
        if (AnimationState* state = a->state())
            state->AddCompleteListener([this](TrackEntry& entry) {
                // Only the end of the intro switches to the loop. Without this test a completed
                // idle would be set again from its start.
                if (entry.animationName() != aniStart) return;
                if (SkeletonAnimation* an = ani.Get()) an->SetAnimation(0, aniLoop, true);
            });
}

void LoadingStart::OnLateUpdate() {
    for (auto& f : figures)
        if (SelectHeroAnimation* figure = f.Get()) figure->Follow();
}

// Called by the button and, for a tap kept during the intro, by the delay in OnStart. The object
// is switched off before onDismissed runs, so the next screen opens with the title already gone.
void LoadingStart::OnClickPlay() {
    if (!canClick) {
        playAsked_ = true;
        return;
    }
    PopupWidgets::Play(TypeClip::click);
    gameObject().SetActive(false);
    if (onDismissed) onDismissed();
}

// The figures are created without the title's root as their parent, so hiding the root has to be
// passed on to them by hand.
void LoadingStart::OnDisabled() {
    for (auto& f : figures)
        if (SelectHeroAnimation* figure = f.Get()) figure->gameObject().SetActive(false);
}

}  // namespace gb
