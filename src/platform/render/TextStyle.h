// How a piece of text looks and sits in its box.
#pragma once

#include <glm/glm.hpp>

#include "platform/system/Geometry.h"

namespace gb {

class Font;

enum class TextAlignH : uint8_t { Left = 0, Center = 1, Right = 2 };
enum class TextAlignV : uint8_t { Top = 0, Middle = 1, Bottom = 2 };

/// Readability aids drawn under the glyphs.
enum class TextEffect : uint8_t {
    None = 0,
    /// The glyphs repeated around themselves in `effectColor`, `effectSize` out.
    Outline = 1,
    /// The glyphs repeated once at `shadowOffset` in `effectColor`.
    Shadow = 2,
};

struct TextStyle {
    /// Null: DejaVu Sans (Bold when `bold`).
    Font* font = nullptr;
    bool bold = false;
    /// Em size in the layout's units (canvas pixels or world units).
    float size = 36.0f;
    /// Colour of untagged text; its alpha also fades tagged parts.
    Color color = Color::White();
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    /// Break lines at spaces (or inside words longer than the box) to fit
    /// the box's width. Boxes of width 0 never wrap.
    bool wrap = true;
    /// Multiplier of the font's line height.
    float lineSpacing = 1.0f;
    /// Understand `<color=#RRGGBB>` / `<color=#RRGGBBAA>` … `</color>`.
    bool richText = true;
    TextEffect effect = TextEffect::None;
    Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.85f);
    /// Outline width in layout units.
    float effectSize = 2.0f;
    /// Shadow displacement in layout units, x right and y down the page.
    glm::vec2 shadowOffset{2.0f, 3.0f};
};

}  // namespace gb
