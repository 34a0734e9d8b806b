// A text in a UI rectangle: style (size, bold, alignment, wrapping, colour,
// outline or shadow) and `<color=#RRGGBBAA>` tags. The layout is kept and
// made again only when the text, the style or the rectangle's size change,
// so a HUD number that stays the same costs no layout work per frame.
// With `bestFit` the size shrinks (down to `minSize`) until the text fits.
// No text is drawn below `minReadableSize`: a text that does not fit its box
// shrinks down to that floor, and a single line that still does not fit ends
// in "…".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TextLayout.h"
#include "platform/render/TextStyle.h"
#include "platform/ui/UiGraphic.h"

namespace gb {

class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    /// How the text looks; change fields freely, the next draw notices.
    /// `style.color` is the untagged colour; UiGraphic::color tints it all.
    TextStyle style;
    /// Shrink the size until the text fits the rectangle.
    bool bestFit = false;
    /// Smallest size best fit goes down to.
    float minSize = 12.0f;
    /// The smallest size any text is drawn at, canvas pixels (0: none); the
    /// game sets it to what reads at arm's length on a phone.
    static inline float minReadableSize = 0.0f;

    void SetText(std::string_view utf8);
    /// Room for a text of `bytes`, so one rewritten often (a counter) does
    /// not allocate when it grows.
    void ReserveText(size_t bytes) { text_.reserve(bytes); }
    const std::string& text() const { return text_; }

    /// Lays the text out for the element's current rectangle if anything
    /// changed since the last time, and returns the kept layout.
    const TextLayout& Layout();
    /// The size the text was laid out at (smaller than style.size after best fit).
    float fittedSize() const { return fittedSize_; }
    /// What is drawn: the text, or its beginning and "…" when it is cut.
    const std::string& shownText() const { return cut_.empty() ? text_ : cut_; }
    /// Layouts made so far (tests check that unchanged texts are not laid out again).
    int layoutCount() const { return layoutCount_; }

    void AppendUi(Renderer& renderer, const DrawState& state, const UiRect& rect, float alpha) override;

private:
    bool StyleChanged() const;
    void Build(glm::vec2 box);
    /// Cuts the text to what fits `box` at style `s`, ending in "…".
    void Shorten(const TextStyle& s, glm::vec2 box);

    std::string text_;
    std::string cut_;  // the shortened text drawn when the whole one does not fit
    bool dirty_ = true;
    TextLayout layout_;
    TextStyle laidStyle_;
    glm::vec2 laidBox_{-1.0f};
    bool laidBestFit_ = false;
    float laidMinSize_ = 0.0f;
    float fittedSize_ = 0.0f;
    int layoutCount_ = 0;
    std::vector<Vertex2D> quads_;
};

}  // namespace gb
