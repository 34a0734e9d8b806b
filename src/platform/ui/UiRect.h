// The rectangle of a UI element. Every object under a UiCanvas that takes part
// in layout carries one. Coordinates are canvas pixels (1080 high, as wide as
// the screen's shape makes it; y down): anchors and pivot are fractions of the
// parent rectangle with (0, 0) at its top-left and (1, 1) at its bottom-right.
// The canvas's own children are laid out in its safe area, so an element
// anchored to a corner stays clear of a notch; `fillScreen` elements
// (backgrounds, shades) reach the real edges instead.
//
// The element's position relative to its anchors is the object's
// transform().localPosition (x, y), so move tweens and "put this button where
// that one is" work on UI objects exactly as on world objects. The
// transform's local scale and z rotation act about the pivot and carry the
// whole subtree with them (a tweened scale animates a button and its label).
//
//     UiRect* r = obj->AddComponent<UiRect>();
//     r->SetAnchors({1, 0}, {1, 0});          // pinned to the top-right corner
//     r->pivot = {1, 0};
//     r->SetSize({220, 96});
//     r->SetAnchoredPosition({-24, 24});      // 24 px in from both edges
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/window/RendererTypes.h"

namespace gb {

/// A 2D affine map p' = m * p + t, used to carry UI geometry from an
/// element's unscaled layout rectangle to where it appears on the canvas.
struct UiAffine {
    glm::mat2 m{1.0f};
    glm::vec2 t{0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return m * p + t; }
    UiAffine operator*(const UiAffine& o) const { return {m * o.m, m * o.t + t}; }
    /// The inverse map; the identity when this one is degenerate (scale 0).
    UiAffine Inverse() const;
    /// Average length of the two axes (how much bigger things look).
    float Scale() const;
};

class UiRect : public Component {
public:
    /// Lower and upper anchor corners, 0..1 of the parent rectangle. Equal
    /// anchors pin the element to a point; different ones stretch it.
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    /// The point the element is positioned, scaled and rotated about, 0..1 of its own rectangle.
    glm::vec2 pivot{0.5f, 0.5f};
    /// Size minus the anchors' span (for pinned anchors, simply the size), canvas pixels.
    glm::vec2 sizeDelta{100.0f, 100.0f};
    /// Covers the whole screen (every edge, the safe area's margins too),
    /// wherever the element sits; anchors, size and position are not used.
    bool fillScreen = false;

    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    /// Stretches over the whole parent with no margins.
    void SetStretch();
    /// Sets the size for the current anchors: the width/height the element
    /// gets inside a parent of the current size (pinned anchors: exactly `size`).
    void SetSize(glm::vec2 size);
    /// The pivot's offset from its anchor reference point (the local position).
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    /// Offsets of the top-left and bottom-right corners from their anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsets(glm::vec2 min, glm::vec2 max);

    /// Computes this element's rectangle inside a parent laid out at
    /// `parentRect` (unscaled canvas space) that maps to the canvas by
    /// `parentToCanvas`. The canvas calls it every frame, parents first.
    void Layout(const Rect& parentRect, const UiAffine& parentToCanvas);
    /// The same for a `fillScreen` element: its rectangle becomes `screen`
    /// (canvas pixels) as seen from its parent's space.
    void LayoutFillingScreen(const Rect& screen, const UiAffine& parentToCanvas);

    /// The rectangle from the last layout, before any scale or rotation
    /// (unscaled canvas space). What children are anchored to.
    const Rect& rect() const { return rect_; }
    /// Maps the unscaled rectangle to the canvas (scales and rotations of this
    /// element and every parent).
    const UiAffine& toCanvas() const { return toCanvas_; }
    /// Corners as drawn on the canvas, clockwise from the top-left.
    void CanvasCorners(glm::vec2 out[4]) const;
    /// Axis-aligned bounds of the drawn rectangle on the canvas (e.g. for the
    /// on-screen virtual buttons).
    Rect CanvasBounds() const;
    /// True when a canvas point falls inside the drawn rectangle.
    bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;
    /// The size the element has after its last layout (unscaled).
    glm::vec2 size() const { return {rect_.width, rect_.height}; }

private:
    /// The element's own scale and turn about `pivotPoint`, after its parents'.
    void PlaceAbout(glm::vec2 pivotPoint, const UiAffine& parentToCanvas);

    Rect rect_{0.0f, 0.0f, 100.0f, 100.0f};
    UiAffine toCanvas_;
    Rect parentRect_{0.0f, 0.0f, 1920.0f, 1080.0f};
};

}  // namespace gb
