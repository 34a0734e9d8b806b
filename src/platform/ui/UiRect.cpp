/*
 * Turns anchors, pivot, size and local position into an unscaled rectangle and an affine map to
 * the canvas. Both layout methods store the rectangles and finish in PlaceAbout, which builds the
 * map; the corner, bounds and hit queries read these stored results. A parent must be laid out
 * before its children, because its rectangle and map are their input. Later edits to anchors, size
 * or transform reach the queries only with the next layout.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"

namespace gb {

UiAffine UiAffine::Inverse() const {
    const float det = glm::determinant(m);
    // A zero scale on either axis makes the matrix singular, and inverting it would divide by
    // zero.
    if (std::fabs(det) < 1e-12f) return {};
    const glm::mat2 inv = glm::inverse(m);
    return {inv, -(inv * t)};
}

float UiAffine::Scale() const {
    // The columns are the images of the unit axes, so rotation leaves the result alone; scales 2
    // and 4 give 3.
    return 0.5f * (glm::length(m[0]) + glm::length(m[1]));
}

void UiRect::SetStretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

void UiRect::SetSize(glm::vec2 size) {
    // Uses the parent size of the last layout, or the 1920 by 1080 default before one. Stretched
    // across 1920, a width of 1800 stores -120. Set the anchors first, since the span depends on
    // them.
    const glm::vec2 span = (anchorMax - anchorMin) * glm::vec2(parentRect_.width, parentRect_.height);
    sizeDelta = size - span;
}

glm::vec2 UiRect::anchoredPosition() const {
    const glm::vec3& p = transform().localPosition;
    return {p.x, p.y};
}

void UiRect::SetAnchoredPosition(glm::vec2 position) {
    glm::vec3& p = transform().localPosition;
    p.x = position.x;
    p.y = position.y;
}

glm::vec2 UiRect::offsetMin() const { return anchoredPosition() - pivot * sizeDelta; }

glm::vec2 UiRect::offsetMax() const { return anchoredPosition() + (glm::vec2(1.0f) - pivot) * sizeDelta; }

void UiRect::SetOffsets(glm::vec2 min, glm::vec2 max) {
    sizeDelta = max - min;
    // Inverts offsetMin with the new sizeDelta, so that must be stored first. Offsets 10 and -10
    // with pivot 0.5 give size -20 and position 0.
    SetAnchoredPosition(min + pivot * sizeDelta);
}

void UiRect::Layout(const Rect& parentRect, const UiAffine& parentToCanvas) {
    parentRect_ = parentRect;
    const glm::vec2 parentMin(parentRect.x, parentRect.y);
    const glm::vec2 parentSize(parentRect.width, parentRect.height);
    const glm::vec2 anchorLo = parentMin + anchorMin * parentSize;
    const glm::vec2 anchorHi = parentMin + anchorMax * parentSize;
    // Margins wider than the parent would give a negative size; 100 - 120 becomes 0.
    const glm::vec2 size = glm::max(anchorHi - anchorLo + sizeDelta, glm::vec2(0.0f));
    const glm::vec2 pivotPoint = anchorLo + pivot * (anchorHi - anchorLo) + anchoredPosition();
    const glm::vec2 lo = pivotPoint - pivot * size;
    rect_ = Rect(lo.x, lo.y, size.x, size.y);
    PlaceAbout(pivotPoint, parentToCanvas);
}

void UiRect::PlaceAbout(glm::vec2 pivotPoint, const UiAffine& parentToCanvas) {
    // Scale and turn about the pivot. Positive z degrees turn counter-clockwise
    // on screen as they do in the world, which in y-down axes is the negative angle.
    const Transform& tf = transform();
    const float degrees = Transform::ToEuler(tf.localRotation).z;
    const float a = -glm::radians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    const glm::mat2 rotation(c, s, -s, c);
    const glm::mat2 scale(tf.localScale.x, 0.0f, 0.0f, tf.localScale.y);
    UiAffine local;
    local.m = rotation * scale;
    // Keeps the pivot fixed: m * p + (p - m * p) = p. At scale 2, a pivot at (100, 50) gives t =
    // (-100, -50).
    local.t = pivotPoint - local.m * pivotPoint;
    toCanvas_ = parentToCanvas * local;
}

void UiRect::LayoutFillingScreen(const Rect& screen, const UiAffine& parentToCanvas) {
    // The screen's corners in the parent's space (a parent scaled by a tween
    // must not shrink the backdrop with it).
    const UiAffine toParent = parentToCanvas.Inverse();
    const glm::vec2 a = toParent.Apply({screen.x, screen.y}), b = toParent.Apply({screen.xMax(), screen.yMax()});
    // A turned or mirrored parent can swap the corners, so they are sorted to keep width and
    // height from going negative.
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    parentRect_ = Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
    rect_ = parentRect_;
    PlaceAbout(lo + pivot * (hi - lo), parentToCanvas);
}

void UiRect::CanvasCorners(glm::vec2 out[4]) const {
    out[0] = toCanvas_.Apply({rect_.x, rect_.y});
    out[1] = toCanvas_.Apply({rect_.xMax(), rect_.y});
    out[2] = toCanvas_.Apply({rect_.xMax(), rect_.yMax()});
    out[3] = toCanvas_.Apply({rect_.x, rect_.yMax()});
}

Rect UiRect::CanvasBounds() const {
    glm::vec2 c[4];
    CanvasCorners(c);
    glm::vec2 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, c[i]);
        hi = glm::max(hi, c[i]);
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool UiRect::ContainsCanvasPoint(glm::vec2 canvasPoint) const {
    // Inverse would return the identity here, and a collapsed element would then be hit across its
    // unscaled rectangle.
    if (std::fabs(glm::determinant(toCanvas_.m)) < 1e-12f) return false;  // scaled to nothing
    // Testing in unscaled space follows a rotated element's real outline, which is tighter than
    // CanvasBounds.
    return rect_.Contains(toCanvas_.Inverse().Apply(canvasPoint));
}

}  // namespace gb
