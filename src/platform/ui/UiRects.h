// What a finger and an eye find on the screen now, for layout checks: every
// element a tap could reach (UI buttons and the on-screen controls) and every
// visible text, one JSON object each, in window pixels.
//
//     {"name":"home.btnHero","x":12,"y":40,"w":130,"h":130,"pressable":true,"text":"Heroes"}
//
// A button's rectangle is its hit area ("shown" is its picture when the hit
// area is larger). A text's rectangle is its box, and
// "textW"/"textH" give what its letters take at the size it is drawn at
// ("textSize", the em in window pixels) and "ink" [x, y, w, h] where they
// are, so a check can tell a text that leaves its box; "panel" is the
// picture the text sits on. "z" grows with the drawing order. Texts under a popup's shade and buttons covered by another
// element are left out: a finger cannot reach them and an eye does not read them.
#pragma once

#include <string>
#include <vector>

namespace gb {

class UiRects {
public:
    /// One JSON line per element, buttons first, then controls, then texts;
    /// `screen` (when not empty) is added to each as "screen".
    static std::vector<std::string> Lines(const std::string& screen = {});
};

}  // namespace gb
