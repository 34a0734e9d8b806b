// Exact clipping of triangle lists for partly filled images: a bar that is
// 30 % full keeps the left 30 % of its shape (rounded end cut straight), a
// cooldown wipe keeps the wedge swept clockwise from twelve o'clock. The
// geometry is cut, never squashed, so gradients and outlines stay in place.
// All coordinates are canvas pixels (y down).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/system/Geometry.h"
#include "platform/window/RendererTypes.h"

namespace gb {

class UiFill {
public:
    /// Keeps the part of `in` (triangles, 3 vertices each) whose x lies in the
    /// first `amount` (0..1) of [`x0`, `x1`], counted from the left or, with
    /// `fromEnd`, from the right. Appends to `out`.
    static void ClipHorizontal(const Vertex2D* in, int count, float x0, float x1, float amount, bool fromEnd,
                               std::vector<Vertex2D>& out);
    /// The same along y over [`y0`, `y1`]: from the bottom up, or with
    /// `fromEnd` from the top down.
    static void ClipVertical(const Vertex2D* in, int count, float y0, float y1, float amount, bool fromEnd,
                             std::vector<Vertex2D>& out);
    /// Keeps the wedge around `center` that starts straight up and sweeps
    /// `amount` × 360° clockwise on screen (counter-clockwise when `clockwise`
    /// is false).
    static void ClipRadial(const Vertex2D* in, int count, glm::vec2 center, float amount, bool clockwise,
                           std::vector<Vertex2D>& out);
    /// Total area of a triangle list (either winding).
    static float Area(const Vertex2D* in, int count);
    static float Area(const std::vector<Vertex2D>& in) { return Area(in.data(), static_cast<int>(in.size())); }
};

}  // namespace gb
