/*
 * Holds a picture's RGBA bytes and one rectangle around the changes that wait for upload, which
 * the renderer reads and clears.
 */
#include "platform/render/RendererTexture.h"

#include <algorithm>

namespace gb {

RendererTexture::RendererTexture(int width, int height) { Resize(width, height); }

void RendererTexture::Resize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    // A new size needs a new backend texture.
    id_ = 0;
    backendSerial_ = 0;
    MarkAllDirty();
}

void RendererTexture::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
    MarkDirty(x, y, 1, 1);
}

// Clips the block to the picture, then widens the pending rectangle to enclose both. Marking
// pixels (2,2) and (9,5) one by one gives x 2, y 2, width 8 and height 4, so unchanged pixels
// between them are uploaded too.
void RendererTexture::MarkDirty(int x, int y, int width, int height) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + width), y1 = std::min(height_, y + height);
    if (x1 <= x0 || y1 <= y0) return;
    if (dirty()) {
        x0 = std::min(x0, dirty_.x);
        y0 = std::min(y0, dirty_.y);
        x1 = std::max(x1, dirty_.x + dirty_.width);
        y1 = std::max(y1, dirty_.y + dirty_.height);
    }
    dirty_ = {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gb
