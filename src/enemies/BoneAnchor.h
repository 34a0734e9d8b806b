// Keeps a child object on a bone of its enemy's skeleton, so that the points
// an enemy spawns things at (muzzle, skill point, blood and number anchor)
// move with the animation. Without the bone the object keeps its place.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class SkeletonAnimation;

class BoneAnchor : public Behaviour {
public:
    /// The followed skeleton and bone.
    Handle<SkeletonAnimation> skeleton;
    std::string bone;

    /// Moves the object onto the bone now.
    void Follow();

protected:
    void OnEnabled() override { Follow(); }
    void OnLateUpdate() override { Follow(); }
};

}  // namespace gb
