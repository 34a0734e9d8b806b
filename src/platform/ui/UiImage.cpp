/*
 * Turns an image into coloured triangles and hands them to the renderer. The sprite's triangles,
 * or a plain rectangle when no sprite is named, are first placed in the element's own rectangle,
 * then cut to the fill amount, and only then moved into canvas space. The result is kept along
 * with a snapshot of the inputs it was built from, and is rebuilt only when that snapshot differs.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/UiFill.h"
#include "platform/ui/UiRect.h"

namespace gb {

namespace {

// Where a coordinate `u` along a sprite of length `size` lands in a target
// of length `length`: the two borders keep `scale` pixels per unit (shrunk
// together when they do not fit), the middle stretches.
float SliceMap(float u, float size, float lowBorder, float highBorder, float length, float scale) {
    // For a sprite 30 long with borders of 10 at scale 1 and a target of 100, 5 lands on 5, 15 on
    // 50 and 25 on 95. If the target is only 15, the scale drops to 0.75 and the borders take 7.5
    // each.
    float k = scale;
    if ((lowBorder + highBorder) * k > length) k = length / std::max(lowBorder + highBorder, 1e-6f);
    if (u < lowBorder) return u * k;
    if (u > size - highBorder) return length - (size - u) * k;
    const float middle = size - lowBorder - highBorder;
    // The borders cover the whole sprite, so there is no middle to divide by.
    if (middle <= 0.0f) return lowBorder * k;
    return lowBorder * k + (u - lowBorder) * (length - (lowBorder + highBorder) * k) / middle;
}

}  // namespace

void UiImage::SetSprite(const std::string& name) { sprite_.SetName(name); }

glm::vec2 UiImage::NativeSize() {
    if (const Sprite* s = sprite()) return s->size;
    // Without a sprite the current size is returned.
    const UiRect* r = GetComponent<UiRect>();
    return r ? r->size() : glm::vec2(0.0f);
}

void UiImage::SetNativeSize() {
    if (UiRect* r = GetComponent<UiRect>()) r->SetSize(NativeSize());
}

void UiImage::BuildGeometry(const Rect& rect, Color tint, std::vector<Vertex2D>& out) {
    const Sprite* s = sprite();
    // An empty name goes on to draw a plain rectangle; only a name that finds no sprite draws
    // nothing.
    if (!sprite_.name().empty() && !s) return;  // unknown sprite: nothing, as logged
    Rect box = rect;
    if (s && preserveAspect && s->size.x > 0.0f && s->size.y > 0.0f) {
        // The smaller ratio makes the whole sprite fit. A 100 by 50 sprite in a 200 by 200
        // rectangle gets a factor of 2, becomes 200 by 100 and is centred 50 down.
        const float k = std::min(rect.width / s->size.x, rect.height / s->size.y);
        const glm::vec2 fitted = s->size * k;
        box = Rect(rect.x + (rect.width - fitted.x) * 0.5f, rect.y + (rect.height - fitted.y) * 0.5f, fitted.x,
                   fitted.y);
    }

    base_.clear();
    if (!s) {
        const glm::vec2 p[4] = {{box.x, box.y}, {box.xMax(), box.y}, {box.xMax(), box.yMax()}, {box.x, box.yMax()}};
        base_.insert(base_.end(), {{p[0], tint, {}}, {p[1], tint, {}}, {p[2], tint, {}}, {p[0], tint, {}},
                                   {p[2], tint, {}}, {p[3], tint, {}}});
    } else {
        const glm::vec2 lo = s->RectMin(), hi = s->RectMax();
        const bool slice = sliced && s->HasBorder();
        base_.reserve(s->triangles.size());
        for (const Vertex2D& v : s->triangles) {
            const float u = v.position.x - lo.x;  // from the left
            const float w = hi.y - v.position.y;  // from the top (sprites are y up)
            glm::vec2 p;
            if (slice) {
                // Borders are read as x left, z right, y top and w bottom, matching u from the
                // left and w from the top.
                p.x = box.x + SliceMap(u, s->size.x, s->border.x, s->border.z, box.width, borderScale);
                p.y = box.y + SliceMap(w, s->size.y, s->border.y, s->border.w, box.height, borderScale);
            } else {
                p.x = box.x + u * box.width / s->size.x;
                p.y = box.y + w * box.height / s->size.y;
            }
            base_.push_back({p, v.color * tint, {}});
        }
    }

    const int n = static_cast<int>(base_.size());
    // Cuts against the fitted box, so with preserveAspect half a fill is half the picture, not
    // half of the rectangle with its empty margins.
    switch (fillMethod) {
        case UiFillMethod::None:
            out.insert(out.end(), base_.begin(), base_.end());
            break;
        case UiFillMethod::Horizontal:
            UiFill::ClipHorizontal(base_.data(), n, box.x, box.xMax(), fillAmount, fillFromEnd, out);
            break;
        case UiFillMethod::Vertical:
            UiFill::ClipVertical(base_.data(), n, box.y, box.yMax(), fillAmount, fillFromEnd, out);
            break;
        case UiFillMethod::Radial360:
            UiFill::ClipRadial(base_.data(), n, box.center(), fillAmount, fillClockwise, out);
            break;
    }
}

// Has to cover everything BuildGeometry and the transform depend on. A new input must be added
// here and in AppendUi, or a change to it would leave the old triangles on screen.
bool UiImage::Shape::operator==(const Shape& o) const {
    return sprite == o.sprite && triangles == o.triangles && triangleCount == o.triangleCount && named == o.named &&
           rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width && rect.height == o.rect.height &&
           tint == o.tint && toCanvas == o.toCanvas && offset == o.offset && preserveAspect == o.preserveAspect &&
           sliced == o.sliced && borderScale == o.borderScale && fillMethod == o.fillMethod &&
           fillAmount == o.fillAmount && fillFromEnd == o.fillFromEnd && fillClockwise == o.fillClockwise;
}

void UiImage::AppendUi(Renderer& renderer, const DrawState& state, const UiRect& rect, float alpha) {
    const Color tint = EffectiveColor(alpha);
    if (tint.a <= 0.0f) return;
    const Sprite* s = sprite();
    const UiAffine& m = rect.toCanvas();
    Shape shape;
    shape.sprite = s;
    shape.triangles = s ? s->triangles.data() : nullptr;
    shape.triangleCount = s ? s->triangles.size() : 0;
    // Tells an image without a sprite name, drawn as a rectangle, from one whose sprite is not
    // found, drawn as nothing; the sprite pointer is null in both.
    shape.named = !sprite_.name().empty();
    shape.rect = rect.rect();
    shape.tint = tint;
    shape.toCanvas = m.m;
    shape.offset = m.t;
    shape.preserveAspect = preserveAspect;
    shape.sliced = sliced;
    shape.borderScale = borderScale;
    shape.fillMethod = fillMethod;
    shape.fillAmount = fillAmount;
    shape.fillFromEnd = fillFromEnd;
    shape.fillClockwise = fillClockwise;
    if (!hasBuilt_ || !(shape == built_)) {
        // BuildGeometry appends, so the previous triangles have to go first.
        filled_.clear();
        BuildGeometry(shape.rect, tint, filled_);
        // Applied after the fill, so the cut follows the element's own axes and turns with it.
        for (Vertex2D& v : filled_) v.position = m.Apply(v.position);
        built_ = shape;
        hasBuilt_ = true;
    }
    // Submitted on every draw, rebuilt or not. The list is empty when the fill is zero or the
    // named sprite is not found.
    if (!filled_.empty()) renderer.Submit(state, filled_);
}

}  // namespace gb
