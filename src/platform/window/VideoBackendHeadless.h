// The video backend of headless runs: no window and no pixels. It hands out
// texture ids, keeps the sizes it was given and counts the draw calls, so
// the renderer's batching can be checked without a display.
#pragma once

#include <vector>

#include "platform/window/VideoBackend.h"

namespace gb {

class VideoBackendHeadless final : public VideoBackend {
public:
    /// `size` is the pretend drawable size (1920 × 1080 by default).
    explicit VideoBackendHeadless(glm::ivec2 size = {1920, 1080});

    /// Changes the pretend drawable size (as a window resize would).
    void SetOutputSize(glm::ivec2 size) { size_ = size; }

    bool headless() const override { return true; }
    glm::ivec2 OutputSize() const override { return size_; }
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(TextureId texture, int x, int y, int width, int height, const uint8_t* rgba,
                       int pitch) override;
    void DestroyTexture(TextureId texture) override;
    void Clear(Color color) override;
    void SetClip(const PixelRect* rect) override;
    void DrawTriangles(TextureId texture, BlendMode blend, const Vertex2D* vertices, int count) override;
    void Present() override {}
    bool ReadPixels(std::vector<uint8_t>* rgba, int* width, int* height) override;

    /// Every vertex drawn since the last Clear, in window pixels, in draw order.
    const std::vector<Vertex2D>& frameVertices() const { return frameVertices_; }
    /// Texture uploads (UpdateTexture calls) since creation.
    int uploadCount() const { return uploadCount_; }
    /// Number of textures alive.
    int textureCount() const;
    /// The clip in force for the most recent draw (null-equivalent when unset).
    bool clipSet() const { return clipSet_; }
    const PixelRect& clip() const { return clip_; }

private:
    glm::ivec2 size_;
    std::vector<glm::ivec2> textures_;  // index = id - 1; (0, 0) = freed
    std::vector<Vertex2D> frameVertices_;
    int uploadCount_ = 0;
    bool clipSet_ = false;
    PixelRect clip_;
};

}  // namespace gb
