// Drawing text through the renderer. A layout is made (or a kept one is
// used), then its glyphs become textured quads from the font's atlas pages,
// with the outline or shadow underneath when the style asks for one.
//
//     TextStyle style;
//     style.size = 48;
//     style.alignH = TextAlignH::Center;
//     Text::Draw(renderer, DrawState(RenderLayer::Canvas, 5), "Lv. <color=#FFD040>12</color>", style,
//                {660, 40, 600, 80});
//
// In the world layer the box is in world units with y up (box.y is its
// bottom edge) and text still reads top to bottom.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/window/RendererTypes.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextStyle.h"

namespace gb {

class Renderer;

class Text {
public:
    /// Lays out and draws `utf8` in `box`.
    static void Draw(Renderer& renderer, const DrawState& state, std::string_view utf8, const TextStyle& style,
                     const Rect& box);
    /// Draws one unwrapped block positioned around `anchor` by the style's
    /// alignment (Center/Middle centres it on the point).
    static void DrawAt(Renderer& renderer, const DrawState& state, std::string_view utf8, const TextStyle& style,
                       glm::vec2 anchor);
    /// Draws a layout made for `box`'s size (UI texts keep theirs between frames).
    static void DrawLayout(Renderer& renderer, const DrawState& state, const TextLayout& layout,
                           const TextStyle& style, const Rect& box);
    /// Size of the laid-out text; `maxWidth` 0 means one line per explicit line break.
    static glm::vec2 Measure(std::string_view utf8, const TextStyle& style, float maxWidth = 0.0f);
};

}  // namespace gb
