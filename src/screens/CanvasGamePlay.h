// The game canvas of a level: the loading cover that plays at every
// (re)start, the arrow that tells the player to walk on, the dark overlay
// that skills dim the world with, and the popup holder. Reached through Ins.
//
//     CanvasGamePlay* canvas = CanvasGamePlay::Create(scene);
//     UIGamePlay::Create(scene, &canvas->gameObject());   // the HUD on the same canvas
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class PopupControl;
class Scene;
class SkeletonAnimation;
class TrackEntry;
class UiImage;

class CanvasGamePlay : public Behaviour {
public:
    /// The single instance: the first one created, until it is destroyed.
    static inline CanvasGamePlay* Ins = nullptr;
    /// Skeleton file of the cover animation.
    static constexpr const char* kCoverSkeleton = "loading_cover";
    /// Sorting order of the cover's canvas in the Overlay layer (above the popups).
    static constexpr int kCoverOrder = 200;

    /// Arrow that tells the player to walk on.
    Handle<GameObject> imgDirection;
    Handle<PopupControl> popupControl;
    /// The loading cover and its animation.
    Handle<GameObject> loading;
    Handle<SkeletonAnimation> ani;
    std::string aniStart = "cover_open";
    /// Runs each time the cover ends (stays set; the next hero spawn replaces it).
    std::function<void()> loadingDoneAction;
    /// Dark full-screen overlay shown and hidden by hero skills.
    Handle<GameObject> imgDark;

    /// Builds the canvas with its cover, arrow, overlay and popup holder.
    static CanvasGamePlay* Create(Scene& scene);

    /// Shows the cover and plays its animation; EndLoading follows when it completes.
    void Loading();
    /// Hides the cover and runs loadingDoneAction.
    void EndLoading();
    /// The cover animation's completion handler.
    void State_Complete(TrackEntry& trackEntry);

    /// Points the hero's game-over, advert and platform hooks at this canvas,
    /// the live ads service and LevelFlow (the scene assembly calls it once).
    void ConnectHeroHooks();

protected:
    void OnCreated() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    void PoseCover();

    Handle<GameObject> doorLeft_, doorRight_, emblem_;
    Handle<UiImage> progress_;
    bool ownsHeroHooks_ = false;
};

}  // namespace gb
