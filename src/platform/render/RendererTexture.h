// Pixels that the renderer can draw with: the font atlas pages, generated
// sprites and UI pictures. The owner edits `pixels` and calls MarkDirty; the
// renderer creates the backend texture the first time the picture is drawn
// and uploads only the changed block before the frame's triangles go out.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window/RendererTypes.h"

namespace gb {

class RendererTexture {
public:
    RendererTexture() = default;
    /// A transparent picture of `width` × `height` pixels.
    RendererTexture(int width, int height);
    RendererTexture(const RendererTexture&) = delete;
    RendererTexture& operator=(const RendererTexture&) = delete;

    /// Resizes to `width` × `height` transparent pixels (sizes below 1 become 1).
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    /// RGBA8, row-major, top row first; edit then call MarkDirty.
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    /// Sets one pixel (out-of-range coordinates are ignored).
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    /// Marks a changed block; it is uploaded before the next frame is drawn.
    void MarkDirty(int x, int y, int width, int height);
    void MarkAllDirty() { MarkDirty(0, 0, width_, height_); }

    /// Marks the middle of an opaque white block at `uv`, so the renderer can
    /// draw untextured triangles with this texture and keep them in its batch.
    void SetWhiteTexel(glm::vec2 uv) {
        hasWhite_ = true;
        whiteUv_ = uv;
    }
    bool hasWhiteTexel() const { return hasWhite_; }
    glm::vec2 whiteUv() const { return whiteUv_; }

    /// True while changes wait for upload.
    bool dirty() const { return dirty_.width > 0 && dirty_.height > 0; }
    const PixelRect& dirtyRect() const { return dirty_; }

private:
    friend class Renderer;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    PixelRect dirty_;
    bool hasWhite_ = false;
    glm::vec2 whiteUv_{0.0f};
    // Renderer bookkeeping: which backend holds the texture, and its id there.
    uint64_t backendSerial_ = 0;
    TextureId id_ = 0;
    uint64_t touchedFrame_ = 0;
};

}  // namespace gb
