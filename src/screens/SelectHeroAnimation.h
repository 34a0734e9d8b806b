// One hero's animated figure on the hero screen: plays its attack once, then
// stands idle. Drawn on the menu canvas's layer just above it, at the place
// of an anchor element, so it moves and hides with the screen.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
class SkeletonAnimation;

class SelectHeroAnimation : public Behaviour {
public:
    Handle<SkeletonAnimation> ani;
    std::string aniStand = "idle";
    std::string aniAtk = "atk3";
    /// Where the figure's feet stand, and how many canvas pixels one skeleton unit is.
    Handle<GameObject> anchor;
    float pixelsPerUnit = 175.0f;

    /// A figure of `skeleton` drawn at sorting order `order` of the Canvas layer.
    static SelectHeroAnimation* Create(Scene& scene, const std::string& name, const std::string& skeleton, int order);

    /// Attack once, then idle.
    void PlayAttack();
    /// Follows the anchor (the hero screen calls it after its updates).
    void Follow();

protected:
    void OnStart() override;
};

}  // namespace gb
