/*
 * Turns an image element into triangles on the canvas. AppendUi gathers what the result depends on
 * into a Shape and rebuilds when it differs from the last one built; otherwise the stored
 * triangles are submitted again. BuildGeometry places the sprite in its fitted box, either as
 * quads over a picture from the atlas or as the sprite's own triangles, and cuts it to the fill
 * amount; AppendUi then applies the element's transform. The scale asked of the atlas and the
 * geometry must follow the same border rule.
 */
#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureAtlas.h"
#include "platform/window/WindowViewport.h"
#include "platform/ui/UiFill.h"
#include "platform/ui/UiRect.h"

namespace gb {

namespace {

// Where a coordinate `u` along a sprite of length `size` lands in a target
// of length `length`: the two borders keep `scale` pixels per unit (shrunk
// together when they do not fit), the middle stretches.
float SliceMap(float u, float size, float lowBorder, float highBorder, float length, float scale) {
    // For a sprite 100 long with borders of 20 and a scale of 1, a target of 200 maps 10 to 10, 50
    // to 100 and 90 to 190. In a target of 20 the scale drops to 0.5, the borders take 10 each and
    // the middle shrinks to nothing.
    float k = scale;
    if ((lowBorder + highBorder) * k > length) k = length / std::max(lowBorder + highBorder, 1e-6f);
    if (u < lowBorder) return u * k;
    if (u > size - highBorder) return length - (size - u) * k;
    const float middle = size - lowBorder - highBorder;
    // Borders that meet leave no middle to divide by.
    if (middle <= 0.0f) return lowBorder * k;
    return lowBorder * k + (u - lowBorder) * (length - (lowBorder + highBorder) * k) / middle;
}

}  // namespace

void UiImage::SetSprite(const std::string& name) { sprite_.SetName(name); }

glm::vec2 UiImage::NativeSize() {
    if (const Sprite* s = sprite()) return s->size;
    const UiRect* r = GetComponent<UiRect>();
    return r ? r->size() : glm::vec2(0.0f);
}

void UiImage::SetNativeSize() {
    if (UiRect* r = GetComponent<UiRect>()) r->SetSize(NativeSize());
}

Rect UiImage::FittedBox(const Rect& rect) {
    const Sprite* s = sprite();
    // Written as not greater than zero, so a NaN size is turned away along with zero and negative
    // ones before the division.
    if (!s || !preserveAspect || !(s->size.x > 0.0f) || !(s->size.y > 0.0f)) return rect;
    // The smaller ratio fits both axes: a 100 by 50 sprite in a 200 by 200 rectangle gets k = 2
    // and is drawn 200 by 100, 50 below the top edge.
    const float k = std::min(rect.width / s->size.x, rect.height / s->size.y);
    const glm::vec2 fitted = s->size * k;
    return Rect(rect.x + (rect.width - fitted.x) * 0.5f, rect.y + (rect.height - fitted.y) * 0.5f, fitted.x, fitted.y);
}

glm::vec2 UiImage::PixelsPerSpriteUnit(const Rect& rect, float windowPixelsPerCanvasPixel) {
    const Sprite* s = sprite();
    if (!s || !(s->size.x > 0.0f) || !(s->size.y > 0.0f)) return glm::vec2(0.0f);
    const Rect box = FittedBox(rect);
    glm::vec2 k(box.width / s->size.x, box.height / s->size.y);
    if (sliced && s->HasBorder()) {
        // The borders keep their scale (shrunk when they do not fit) and the
        // middle stretches, so the pixels are made at the borders' scale.
        auto borderScale1 = [&](float low, float high, float length) {
            const float sum = std::max(low + high, 1e-6f);
            // Has to shrink as SliceMap does, or the borders would be made at another scale than
            // they are drawn.
            return (low + high) * borderScale > length ? length / sum : borderScale;
        };
        k = {borderScale1(s->border.x, s->border.z, box.width), borderScale1(s->border.y, s->border.w, box.height)};
    }
    return k * windowPixelsPerCanvasPixel;
}

// Appends to out and leaves clearing to the caller. Coordinates u and w count from the sprite's
// left and top edge, so w runs against the sprite's upward y.
void UiImage::BuildGeometry(const Rect& rect, Color tint, std::vector<Vertex2D>& out,
                            const SpriteAtlas::Entry* pixels) {
    const Sprite* s = sprite();
    if (!sprite_.name().empty() && !s) return;  // unknown sprite: nothing, as logged
    const Rect box = FittedBox(rect);

    base_.clear();
    if (s && pixels) {
        const glm::vec2 lo = s->RectMin(), hi = s->RectMax();
        const bool slice = sliced && s->HasBorder() && s->size.x - s->border.x - s->border.z > 0.0f &&
                           s->size.y - s->border.y - s->border.w > 0.0f;
        // Cut lines along each axis: the block's edges and, when sliced, the
        // borders, where the mapping below bends.
        const glm::vec2 tl = pixels->topLeft, br = pixels->BottomRight();
        float us[4] = {tl.x - lo.x, 0, 0, br.x - lo.x}, ws[4] = {hi.y - tl.y, 0, 0, hi.y - br.y};
        int nu = 1, nw = 1;
        if (slice) {
            // Borders outside the block add no cut. A block covering 0 to 100 with borders of 20
            // gives 0, 20, 80, 100 and nu = 3, so slicing both axes this way makes nine quads.
            for (float u : {s->border.x, s->size.x - s->border.z})
                if (u > us[0] && u < us[3]) us[nu++] = u;
            for (float w : {s->border.y, s->size.y - s->border.w})
                if (w > ws[0] && w < ws[3]) ws[nw++] = w;
        }
        us[nu] = us[3];
        ws[nw] = ws[3];
        auto place = [&](float u, float w) {
            if (slice)
                return glm::vec2(box.x + SliceMap(u, s->size.x, s->border.x, s->border.z, box.width, borderScale),
                                 box.y + SliceMap(w, s->size.y, s->border.y, s->border.w, box.height, borderScale));
            return glm::vec2(box.x + u * box.width / s->size.x, box.y + w * box.height / s->size.y);
        };
        for (int j = 0; j < nw; ++j)
            for (int i = 0; i < nu; ++i) {
                const float u0 = us[i], u1 = us[i + 1], w0 = ws[j], w1 = ws[j + 1];
                // The position follows the mapping into the box, while Uv is asked at the sprite
                // point itself, with w turned back into an upward y.
                const Vertex2D a{place(u0, w0), tint, pixels->Uv({lo.x + u0, hi.y - w0})};
                const Vertex2D b{place(u1, w0), tint, pixels->Uv({lo.x + u1, hi.y - w0})};
                const Vertex2D c{place(u1, w1), tint, pixels->Uv({lo.x + u1, hi.y - w1})};
                const Vertex2D d{place(u0, w1), tint, pixels->Uv({lo.x + u0, hi.y - w1})};
                base_.insert(base_.end(), {a, b, c, a, c, d});
            }
    } else if (!s) {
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
                p.x = box.x + SliceMap(u, s->size.x, s->border.x, s->border.z, box.width, borderScale);
                p.y = box.y + SliceMap(w, s->size.y, s->border.y, s->border.w, box.height, borderScale);
            } else {
                p.x = box.x + u * box.width / s->size.x;
                p.y = box.y + w * box.height / s->size.y;
            }
            base_.push_back({p, v.color * tint, {}});
        }
    }

    // Filling is measured on the fitted box, not the whole rectangle: with the box from x = 50 to
    // 250, an amount of 0.3 counted from the left keeps what lies up to x = 110.
    const int n = static_cast<int>(base_.size());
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

// Anything that changes what BuildGeometry produces has to be compared here, or stale triangles
// would stay on screen. The sprite's triangle list is compared by address and length, not by
// content.
bool UiImage::Shape::operator==(const Shape& o) const {
    return sprite == o.sprite && triangles == o.triangles && triangleCount == o.triangleCount && named == o.named &&
           rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width && rect.height == o.rect.height &&
           tint == o.tint && toCanvas == o.toCanvas && offset == o.offset && preserveAspect == o.preserveAspect &&
           sliced == o.sliced && borderScale == o.borderScale && fillMethod == o.fillMethod &&
           fillAmount == o.fillAmount && fillFromEnd == o.fillFromEnd && fillClockwise == o.fillClockwise &&
           pixels == o.pixels;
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
    DrawState drawn = state;
    // A translucent sprite's pixels carry its transparency (see SpriteAtlas::Find);
    // while the transparency changes (a fade) the triangles are drawn instead,
    // so a fade does not render a picture per frame.
    steadyAlphaFrames_ = tint.a == lastAlpha_ ? steadyAlphaFrames_ + 1 : 0;
    lastAlpha_ = tint.a;
    // Opaque images ask for the atlas picture at once; translucent ones wait until the alpha has
    // stayed the same for kSteadyAlphaFrames frames, the count restarting at 0 on a change.
    if (s && renderer.video() && (tint.a >= 1.0f || steadyAlphaFrames_ >= kSteadyAlphaFrames)) {
        const float windowScale = m.Scale() * WindowViewport::Main().WindowPixelsPerUnit(state.layer);
        shape.pixels = SpriteAtlas::Shared().Find(*s, PixelsPerSpriteUnit(shape.rect, windowScale), tint.a);
        // When Find gives no entry, the sprite's own triangles are drawn with the texture the
        // state came with.
        if (shape.pixels) drawn.texture = renderer.Texture(TextureAtlas::Shared().page(shape.pixels->page));
    }
    if (!hasBuilt_ || !(shape == built_)) {
        filled_.clear();
        Color quadTint = tint;
        // Applying the alpha again would fade twice: 0.5 would show as 0.25.
        if (shape.pixels) quadTint.a = 1.0f;  // in the pixels already
        BuildGeometry(shape.rect, shape.pixels ? quadTint : tint, filled_, shape.pixels);
        // Transformed after the cut, so the fill follows the element's own axes when it is turned
        // or scaled.
        for (Vertex2D& v : filled_) v.position = m.Apply(v.position);
        built_ = shape;
        hasBuilt_ = true;
    }
    if (!filled_.empty()) renderer.Submit(drawn, filled_);
}

}  // namespace gb
