/*
 * Keeps a laid-out text and turns it into textured triangles. Layout compares the present box and
 * style with those recorded by the last Build and rebuilds on a difference; Build searches for a
 * size that fits and leaves a line that is still too long to Shorten. AppendUi goes through Layout
 * too, so measuring and drawing use the same result.
 */
#include "platform/ui/UiText.h"

#include <algorithm>

#include "platform/render/Font.h"
#include "platform/scene/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRect.h"
#include "platform/window/WindowViewport.h"

namespace gb {

namespace {

// Seven halvings narrow a range of 12 to 40 down to about 0.22 units, at the cost of one layout
// each.
constexpr int kBestFitSteps = 7;
constexpr int kMaxPages = TextLayout::kMaxPages;
// Makes the diagonal directions unit length, so the outline is equally thick all round.
constexpr float kDiagonal = 0.70710678f;
const glm::vec2 kOutlineDirections[8] = {{1, 0},  {-1, 0}, {0, 1},  {0, -1}, {kDiagonal, kDiagonal},
                                         {-kDiagonal, kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};

bool SameColor(const Color& a, const Color& b) { return a == b; }

bool Fits(const TextLayout& layout, glm::vec2 box) {
    const glm::vec2 m = layout.measured();
    // Half a unit of slack on each axis: in a box 100 wide, 100.4 fits and 100.6 does not.
    return m.x <= box.x + 0.5f && m.y <= box.y + 0.5f;
}

}  // namespace

void UiText::SetText(std::string_view utf8) {
    if (utf8 == text_) return;
    text_.assign(utf8.data(), utf8.size());
    dirty_ = true;
}

// The effect fields are not compared because AppendUi reads them at draw time and they do not move
// glyphs. The colour is compared because the layout stores a colour in each glyph.
bool UiText::StyleChanged() const {
    const TextStyle& a = style;
    const TextStyle& b = laidStyle_;
    return a.font != b.font || a.bold != b.bold || a.size != b.size || !SameColor(a.color, b.color) ||
           a.alignH != b.alignH || a.alignV != b.alignV || a.wrap != b.wrap || a.lineSpacing != b.lineSpacing ||
           a.richText != b.richText || bestFit != laidBestFit_ || minSize != laidMinSize_;
}

void UiText::Build(glm::vec2 box) {
    ++layoutCount_;
    TextStyle s = style;
    const float floor = minReadableSize;
    s.size = std::max(s.size, floor);
    cut_.clear();
    layout_.Build(text_, s, box);
    fittedSize_ = s.size;
    // Boxes with no size of their own do not ask the text to fit.
    const bool bounded = box.x > 0.5f && box.y > 0.5f;
    const float smallest = bestFit ? std::max(minSize, floor) : floor;
    if ((bestFit || (floor > 0.0f && bounded)) && !Fits(layout_, box) && s.size > smallest) {
        // Bisect for the largest size that fits; the smallest is used even if it does not.
        const float top = s.size;
        float lo = std::min(smallest, top), hi = top;
        for (int i = 0; i < kBestFitSteps; ++i) {
            // From 40 with a smallest size of 12, the first try is 26; if it fits the next is 33,
            // otherwise 19.
            s.size = 0.5f * (lo + hi);
            layout_.Build(text_, s, box);
            if (Fits(layout_, box)) lo = s.size;
            else hi = s.size;
        }
        // The last try may have been too big, so the text is laid out once more at the largest
        // size known to fit, or at the smallest when none did.
        s.size = lo;
        layout_.Build(text_, s, box);
        fittedSize_ = lo;
    }
    if (floor > 0.0f && bounded && !s.wrap && !Fits(layout_, box)) Shorten(s, box);
    // Records the requested style, not s: its size may have been changed above, and StyleChanged
    // would then ask for a rebuild on every call.
    laidStyle_ = style;
    laidBox_ = box;
    laidBestFit_ = bestFit;
    laidMinSize_ = minSize;
    dirty_ = false;
}

void UiText::Shorten(const TextStyle& s, glm::vec2 box) {
    // Whole characters off the end until the rest and an ellipsis fit; tags
    // are not cut through, so a tagged text is left whole.
    if (s.richText && text_.find('<') != std::string::npos) return;
    if (layout_.measured().y > box.y + 0.5f) return;  // too tall: a shorter line would not help
    std::vector<size_t> starts;
    // UTF-8 continuation bytes have the form 10xxxxxx, so only offsets where a character begins
    // are kept. The bytes C3 A9 21 give 0 and 2.
    for (size_t i = 0; i < text_.size(); ++i)
        if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) starts.push_back(i);
    // At least one character is kept: "abcd" tries "abc…", "ab…" and "a…". An empty or
    // one-character text skips the loop.
    for (size_t keep = starts.size(); keep-- > 1;) {
        cut_.assign(text_, 0, starts[keep]);
        while (!cut_.empty() && cut_.back() == ' ') cut_.pop_back();
        cut_ += "\u2026";
        layout_.Build(cut_, s, box);
        if (Fits(layout_, box)) return;
    }
    // Nothing fitted, so the whole text is restored and may overflow; an empty cut_ makes
    // shownText return it.
    cut_.clear();
    layout_.Build(text_, s, box);
}

const TextLayout& UiText::Layout() {
    const UiRect* r = GetComponent<UiRect>();
    // Without a UiRect the box is zero, which Build treats as unbounded when applying the readable
    // floor.
    const glm::vec2 box = r ? r->size() : glm::vec2(0.0f);
    if (dirty_ || box != laidBox_ || StyleChanged()) Build(box);
    return layout_;
}

void UiText::AppendUi(Renderer& renderer, const DrawState& state, const UiRect& rect, float alpha) {
    const TextLayout& layout = Layout();
    const Color tint = EffectiveColor(alpha);
    Font* font = layout.font();
    if (!font || layout.glyphs().empty() || tint.a <= 0.0f) return;

    const UiAffine& m = rect.toCanvas();
    const float size = layout.size();
    const float onScreen = size * m.Scale() * WindowViewport::Main().WindowPixelsPerUnit(state.layer);
    const int bake = Font::BakeSizeFor(onScreen);
    // Converts baked pixels to layout units: size 30 baked at 60 gives 0.5, so a glyph 40 pixels
    // wide covers 20 units.
    const float k = size / static_cast<float>(bake);

    const uint64_t pagesUsed = layout.BakeGlyphs(*font, bake);
    if (pagesUsed == 0) return;

    const glm::vec2 origin(rect.rect().x, rect.rect().y);
    auto emitPass = [&](glm::vec2 shift, const Color* override) {
        for (int page = 0; page < font->pageCount() && page < kMaxPages; ++page) {
            // Bit n of the mask stands for page n; pages this text does not use are skipped.
            if (!(pagesUsed & (uint64_t(1) << page))) continue;
            quads_.clear();
            for (const PlacedGlyph& g : layout.glyphs()) {
                const BakedGlyph& b = font->Glyph(g.codepoint, bake);
                if (b.page != page) continue;
                // An effect pass replaces the colour but keeps the glyph's alpha, so letters faded
                // by a tag get an equally faded outline or shadow.
                Color c = override ? Color(override->r, override->g, override->b, override->a * g.color.a) : g.color;
                c = c * tint;
                const glm::vec2 p0 = origin + g.pen + shift + glm::vec2(b.x0, b.y0) * k;
                const glm::vec2 p1 = p0 + glm::vec2(b.width, b.height) * k;
                // Each corner is transformed separately, so the quad follows a rotated element;
                // its two triangles share the diagonal from a to d.
                const glm::vec2 a = m.Apply(p0), bq = m.Apply({p1.x, p0.y});
                const glm::vec2 d = m.Apply(p1), cq = m.Apply({p0.x, p1.y});
                quads_.insert(quads_.end(), {{a, c, {b.u0, b.v0}}, {bq, c, {b.u1, b.v0}}, {d, c, {b.u1, b.v1}},
                                             {a, c, {b.u0, b.v0}}, {d, c, {b.u1, b.v1}}, {cq, c, {b.u0, b.v1}}});
            }
            DrawState s = state;
            s.texture = renderer.Texture(font->page(page));
            renderer.Submit(s, quads_);
        }
    };
    // Effect passes are submitted before the letters, since triangles of equal layer and order are
    // drawn in submission order.
    if (style.effect == TextEffect::Outline && style.effectSize > 0.0f) {
        for (const glm::vec2& dir : kOutlineDirections) emitPass(dir * style.effectSize, &style.effectColor);
    } else if (style.effect == TextEffect::Shadow) {
        emitPass(style.shadowOffset, &style.effectColor);
    }
    emitPass({0.0f, 0.0f}, nullptr);
}

}  // namespace gb
