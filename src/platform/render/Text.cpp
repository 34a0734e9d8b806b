/*
 * Draws styled text as textured quads and measures it. Draw builds a layout in a shared scratch
 * object and hands it to DrawLayout, while a caller with a layout of its own can enter at
 * DrawLayout directly. DrawLayout picks a bake size for the current window scale, bakes the
 * glyphs, then appends quads page by page, with effect passes ahead of the plain one. Draw, DrawAt
 * and Measure rebuild the same scratch layout, so its contents last just until the next such call.
 */
#include "platform/render/Text.h"

#include <algorithm>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/window/WindowViewport.h"

namespace gb {

namespace {

constexpr int kMaxPages = TextLayout::kMaxPages;
// 1/√2 gives the diagonal directions length 1, so the outline is as thick at the diagonals as at
// the sides.
constexpr float kDiagonal = 0.70710678f;
const glm::vec2 kOutlineDirections[8] = {{1, 0},  {-1, 0}, {0, 1},  {0, -1}, {kDiagonal, kDiagonal},
                                         {-kDiagonal, kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};

TextLayout& Scratch() {
    static TextLayout layout;
    return layout;
}

}  // namespace

void Text::Draw(Renderer& renderer, const DrawState& state, std::string_view utf8, const TextStyle& style,
                const Rect& box) {
    TextLayout& layout = Scratch();
    layout.Build(utf8, style, {box.width, box.height});
    DrawLayout(renderer, state, layout, style, box);
}

void Text::DrawAt(Renderer& renderer, const DrawState& state, std::string_view utf8, const TextStyle& style,
                  glm::vec2 anchor) {
    TextStyle oneLine = style;
    oneLine.wrap = false;
    // A box of zero size turns alignment into an offset from the anchor: centred text 80 wide
    // starts at (0 - 80) / 2 = -40.
    Draw(renderer, state, utf8, oneLine, Rect(anchor.x, anchor.y, 0.0f, 0.0f));
}

glm::vec2 Text::Measure(std::string_view utf8, const TextStyle& style, float maxWidth) {
    TextLayout& layout = Scratch();
    TextStyle measured = style;
    measured.alignH = TextAlignH::Left;
    measured.alignV = TextAlignV::Top;
    // A negative width is clamped to 0, which Build takes as unbounded.
    layout.Build(utf8, measured, {std::max(0.0f, maxWidth), 0.0f});
    return layout.measured();
}

void Text::DrawLayout(Renderer& renderer, const DrawState& state, const TextLayout& layout, const TextStyle& style,
                      const Rect& box) {
    Font* font = layout.font();
    if (!font || layout.glyphs().empty()) return;
    const float size = layout.size();
    const bool world = state.layer == RenderLayer::World;
    // Glyphs are rasterised near their on-screen size, and k brings baked pixels back to layout
    // units. Size 36 baked at 54 gives k = 0.667.
    const int bake = Font::BakeSizeFor(size * WindowViewport::Main().WindowPixelsPerUnit(state.layer));
    const float k = size / static_cast<float>(bake);

    const uint64_t pagesUsed = layout.BakeGlyphs(*font, bake);
    if (pagesUsed == 0) return;

    // Layout space (y down from the box top) to layer space.
    const glm::vec2 origin = world ? glm::vec2(box.x, box.yMax()) : glm::vec2(box.x, box.y);
    // World y points up, so pens are subtracted from the box's top edge: with y = 2 and height 3,
    // a pen at 1 lands on 5 - 1 = 4.
    const glm::vec2 flip = world ? glm::vec2(1.0f, -1.0f) : glm::vec2(1.0f, 1.0f);

    auto emitPass = [&](glm::vec2 shift, const Color* override) {
        for (int page = 0; page < font->pageCount() && page < kMaxPages; ++page) {
            if (!(pagesUsed & (uint64_t(1) << page))) continue;
            DrawState s = state;
            s.texture = renderer.Texture(font->page(page));
            renderer.Append(s, [&](std::vector<Vertex2D>& out) {
                for (const PlacedGlyph& g : layout.glyphs()) {
                    const BakedGlyph& b = font->Glyph(g.codepoint, bake);
                    if (b.page != page) continue;
                    Color c = g.color;
                    // The glyph's own alpha scales the effect's, so both fade together: 0.85 × 0.5
                    // = 0.425.
                    if (override) c = Color(override->r, override->g, override->b, override->a * g.color.a);
                    const glm::vec2 p0 = g.pen + shift + glm::vec2(b.x0, b.y0) * k;
                    const glm::vec2 p1 = p0 + glm::vec2(b.width, b.height) * k;
                    const glm::vec2 a = origin + p0 * flip, d = origin + p1 * flip;
                    const glm::vec2 bq(d.x, a.y), cq(a.x, d.y);
                    out.push_back({a, c, {b.u0, b.v0}});
                    out.push_back({bq, c, {b.u1, b.v0}});
                    out.push_back({d, c, {b.u1, b.v1}});
                    out.push_back({a, c, {b.u0, b.v0}});
                    out.push_back({d, c, {b.u1, b.v1}});
                    out.push_back({cq, c, {b.u0, b.v1}});
                }
            });
        }
    };

    // Passes are appended back to front, and the plain pass must stay last to cover the effect
    // copies.
    if (style.effect == TextEffect::Outline && style.effectSize > 0.0f) {
        for (const glm::vec2& dir : kOutlineDirections) emitPass(dir * style.effectSize, &style.effectColor);
    } else if (style.effect == TextEffect::Shadow) {
        emitPass(style.shadowOffset, &style.effectColor);
    }
    emitPass({0.0f, 0.0f}, nullptr);
}

}  // namespace gb
