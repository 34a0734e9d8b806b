/*
 * Builds a skeleton figure on the Canvas layer and places it at its anchor's bottom centre each
 * time Follow is called. PlayAttack starts the attack, and a listener added in OnStart brings the
 * figure back to idle.
 */
#include "screens/SelectHeroAnimation.h"

#include "platform/animation/AnimationState.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiRect.h"

namespace gb {

SelectHeroAnimation* SelectHeroAnimation::Create(Scene& scene, const std::string& name, const std::string& skeleton,
                                                 int order) {
    GameObject* object = scene.CreateObject(name, nullptr, false);
    auto* figure = object->AddComponent<SelectHeroAnimation>();
    auto* animation = object->AddComponent<SkeletonAnimation>(skeleton);
    animation->SetDrawLayer(RenderLayer::Canvas);
    animation->SetSortingOrder(order);
    animation->unscaledTime = true;
    figure->ani = animation;
    return figure;
}

void SelectHeroAnimation::OnStart() {
    SkeletonAnimation* a = ani.Get();
    if (!a || !a->state()) return;
    Handle<SelectHeroAnimation> self(this);
    // Completions of the looping idle arrive here too, so the name check lets the attack alone
    // lead to idle. The handle makes the callback do nothing once the figure is gone.
    a->state()->AddCompleteListener([self](TrackEntry& entry) {
        SelectHeroAnimation* figure = self.Get();
        if (!figure || entry.animationName() != figure->aniAtk) return;
        if (SkeletonAnimation* an = figure->ani.Get()) {
            an->ClearTrack(0);
            an->SetAnimation(0, figure->aniStand, true);
        }
    });
}

void SelectHeroAnimation::PlayAttack() {
    if (SkeletonAnimation* a = ani.Get()) a->SetAnimation(0, aniAtk, false);
}

void SelectHeroAnimation::Follow() {
    GameObject* a = anchor.Get();
    const UiRect* rect = a ? a->GetComponent<UiRect>() : nullptr;
    if (!rect) return;
    // Bounds with x 100, y 50, width 200 and height 300 put the feet at (200, 350). Without a rect
    // the figure keeps its last place.
    const Rect b = rect->CanvasBounds();
    // Skeletons stand on y = 0 with y growing upwards; the canvas grows downwards.
    transform().localPosition = glm::vec3(b.x + b.width / 2, b.y + b.height, 0.0f);
    transform().localScale = glm::vec3(pixelsPerUnit, -pixelsPerUnit, 1.0f);
}

}  // namespace gb
