// Numeric boundaries of the camera framework: up to four world lines (left,
// right, top, bottom), each with its own on/off flag, that the edges of the
// view must stay inside. Where the two lines of an axis are closer together
// than the view is wide (or tall), the view centres between them. The left
// and right lines may be held a set share of the view inside its edges, so
// what stands at them is not under the controls drawn over those edges.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace gb {

/// Starting values of a CameraBounds. Every line starts switched off.
struct CameraBoundsDef {
    bool useLeft = false;
    float left = 0.0f;  ///< world x
    bool useRight = false;
    float right = 0.0f;  ///< world x
    bool useTop = false;
    float top = 0.0f;  ///< world y
    bool useBottom = false;
    float bottom = 0.0f;  ///< world y
    /// Shares of the view's width at its left and right edges that the left
    /// and right lines may reach into: what the screen's own controls cover
    /// there, so a line held by the view stands clear of them.
    float insetLeft = 0.0f;
    float insetRight = 0.0f;

    GB_JSON_RECORD(CameraBoundsDef, useLeft, left, useRight, right, useTop, top, useBottom, bottom, insetLeft,
                   insetRight)
};

/// Lives on the camera object beside a CameraRig, which applies it after
/// following and zooming, before any shake.
class CameraBounds : public Component {
public:
    explicit CameraBounds(const CameraBoundsDef& def = {});

    bool useLeft;
    float left;
    bool useRight;
    float right;
    bool useTop;
    float top;
    bool useBottom;
    float bottom;
    float insetLeft;
    float insetRight;

    /// The view centre closest to `center` whose view of `halfSize` (half
    /// width, half height, world units) lies inside every switched-on line.
    glm::vec2 Clamp(const glm::vec2& center, const glm::vec2& halfSize) const;
};

}  // namespace gb
