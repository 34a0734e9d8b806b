// The smallest screen the fight's layout is made for: a 6-inch phone of
// 19.5:9 held sideways. The 1080 canvas pixels of the letterboxed 16:9
// canvas then span the screen's 2.54-inch height, and a point (1/163 inch,
// the unit touch and text guidelines use) is about 2.6 canvas pixels.
#pragma once

namespace gb {

struct PhoneSize {
    static constexpr float kCanvasPixelsPerPoint = 1080.0f / (2.54f * 163.0f);
    /// Every button is at least this wide and tall: 44 points.
    static constexpr float kMinTouch = 44.0f * kCanvasPixelsPerPoint;
    /// The smallest text size (em) still read at arm's length: 11 points.
    static constexpr float kMinText = 11.0f * kCanvasPixelsPerPoint;
};

}  // namespace gb
