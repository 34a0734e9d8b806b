// The gallery: a developer's and artist's view of every skeleton under
// assets/skeletons/. One skeleton stands on a floor at a time; Left/Right
// switch skeletons, Up/Down switch animations, S cycles skins, C drops a
// physics crate, F3 shows collider outlines (triggers in their own colour).
// The names of animation events flash as they fire.
//
// Headless, it plays every animation of every skeleton once and reports the
// first file that fails to load or play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/render/Drawable.h"
#include "platform/animation/SkeletonData.h"

namespace gb {

class Runtime;
class SkeletonAnimation;

/// Runs the gallery mode; returns the process exit status.
int RunGallery(Runtime& runtime);

/// Plays every animation of every skeleton file in `folder` to its end.
/// Returns false with "file: reason" in `error` for the first broken one.
bool CheckAllSkeletons(const std::string& folder, std::string* error, int* animationsPlayed = nullptr);

/// The gallery's behaviour and overlay.
class GalleryController : public Behaviour, public Drawable {
public:
    /// Skeleton files (names without ".json") shown, in order.
    std::vector<std::string> skeletonNames;

    int currentSkeleton() const { return skeletonIndex_; }
    const std::string& currentAnimation() const { return animationName_; }
    /// Shows skeleton `index` (wrapping) with its first animation.
    void ShowSkeleton(int index);
    /// Switches to animation `index` of the current skeleton (wrapping).
    void ShowAnimation(int index);
    /// Puts on the next skin of the current skeleton.
    void NextSkin();
    /// Drops a crate above the character.
    void DropCrate();

    void AppendGeometry(Renderer& renderer) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Flash {
        std::string name;
        float age = 0.0f;
    };

    SkeletonAnimation* character_ = nullptr;
    std::shared_ptr<const SkeletonData> data_;
    int skeletonIndex_ = 0;
    int animationIndex_ = 0;
    int skinIndex_ = 0;
    std::string animationName_;
    std::string loadError_;
    std::vector<Flash> flashes_;
    std::vector<GameObject*> crates_;
    bool showColliders_ = false;
};

}  // namespace gb
