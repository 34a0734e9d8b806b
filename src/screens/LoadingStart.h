// The title screen shown at launch: the game's name over the heroes, who
// step in and then stand ready, and a Play button that leaves no sooner than
// two seconds after start (so an early tap does not cut the intro short); a
// tap during the intro is kept and answered when it ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
class SelectHeroAnimation;
class SkeletonAnimation;
class UiButton;

class LoadingStart : public Behaviour {
public:
    static constexpr float kClickDelay = 2.0f;

    Handle<UiButton> btnPlay;
    Handle<SkeletonAnimation> ani;
    std::string aniStart = "appear";
    std::string aniLoop = "idle";
    bool canClick = false;
    /// The heroes standing on the title screen.
    std::vector<Handle<SelectHeroAnimation>> figures;
    /// Runs when Play dismisses the title (the home page shows).
    std::function<void()> onDismissed;

    /// The title screen on its own canvas of sorting order `order` in the Overlay layer.
    static LoadingStart* Create(Scene& scene, int order);

    void OnClickPlay();

protected:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    /// Play was tapped during the intro.
    bool playAsked_ = false;
};

}  // namespace gb
