/*
 * Keeps a view inside up to four optional world lines, solving x and y independently; only the
 * horizontal lines are widened by insets.
 */
#include "platform/camera/CameraBounds.h"

namespace gb {

namespace {

// One axis: keep [c - half, c + half] inside whichever of [low, high] are on.
float ClampAxis(float c, float half, bool useLow, float low, bool useHigh, float high) {
    // With low 0, high 10 and half 6.4 the centre becomes 5; otherwise at most one clamp below
    // fires.
    if (useLow && useHigh && high - low < 2.0f * half) return (low + high) * 0.5f;
    if (useLow && c - half < low) c = low + half;
    if (useHigh && c + half > high) c = high - half;
    return c;
}

}  // namespace

CameraBounds::CameraBounds(const CameraBoundsDef& def)
    : useLeft(def.useLeft),
      left(def.left),
      useRight(def.useRight),
      right(def.right),
      useTop(def.useTop),
      top(def.top),
      useBottom(def.useBottom),
      bottom(def.bottom),
      insetLeft(def.insetLeft),
      insetRight(def.insetRight) {}

glm::vec2 CameraBounds::Clamp(const glm::vec2& center, const glm::vec2& halfSize) const {
    // An inset of 0.1 on a 12.8 wide view lets its edge pass the line by 1.28.
    const float width = 2.0f * halfSize.x;
    return {ClampAxis(center.x, halfSize.x, useLeft, left - insetLeft * width, useRight, right + insetRight * width),
            ClampAxis(center.y, halfSize.y, useBottom, bottom, useTop, top)};
}

}  // namespace gb
