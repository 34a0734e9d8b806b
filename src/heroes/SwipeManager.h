// Turns a press-drag-release of the primary pointer (a finger or the mouse)
// into a swipe direction, visible for exactly the frame of the release.
// The level screen slides its stage pages with it.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace gb {

enum class SwipeState : int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

class SwipeManager : public Behaviour {
public:
    /// Shortest drag, canvas pixels, that counts as a swipe.
    float minSwipeLength = 50.0f;
    glm::vec2 firstPressPos{0.0f};
    glm::vec2 secondPressPos{0.0f};
    glm::vec2 currentSwipe{0.0f};
    /// The swipe recognised on this frame, shared by every instance.
    static inline SwipeState swipeDirection = SwipeState::None;

    /// One frame of detection from the primary pointer's press and release.
    void DetectSwipe();
    /// The same rule for given press and release positions: the new
    /// direction, `previous` for a diagonal drag.
    static SwipeState Classify(glm::vec2 press, glm::vec2 release, float minLength, SwipeState previous);

protected:
    void OnUpdate() override { DetectSwipe(); }
};

}  // namespace gb
