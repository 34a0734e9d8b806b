#include "heroes/SwipeManager.h"

#include "platform/input/VirtualButtons.h"

namespace gb {

SwipeState SwipeManager::Classify(glm::vec2 press, glm::vec2 release, float minLength, SwipeState previous) {
    glm::vec2 swipe = release - press;
    if (glm::length(swipe) < minLength) return SwipeState::None;
    swipe = glm::normalize(swipe);
    // Screen y grows downwards; a swipe up moves the finger towards y = 0.
    const float x = swipe.x;
    const float y = -swipe.y;
    if (y > 0 && x > -0.5f && x < 0.5f) return SwipeState::Up;
    if (y < 0 && x > -0.5f && x < 0.5f) return SwipeState::Down;
    if (x < 0 && y > -0.5f && y < 0.5f) return SwipeState::Left;
    if (x > 0 && y > -0.5f && y < 0.5f) return SwipeState::Right;
    return previous;
}

void SwipeManager::DetectSwipe() {
    if (VirtualButtons::GetPointerDown()) {
        firstPressPos = VirtualButtons::PointerPressPosition();
        // A tap that comes and goes inside one frame is no swipe either.
        if (!VirtualButtons::GetPointerUp()) return;
    }
    if (VirtualButtons::GetPointerUp()) {
        secondPressPos = VirtualButtons::PointerReleasePosition();
        currentSwipe = secondPressPos - firstPressPos;
        swipeDirection = Classify(firstPressPos, secondPressPos, minSwipeLength, swipeDirection);
        if (glm::length(currentSwipe) >= minSwipeLength) currentSwipe = glm::normalize(currentSwipe);
        return;
    }
    swipeDirection = SwipeState::None;
}

}  // namespace gb
