/*
 * Stands in for a real display by recording what it is asked to do. Textures are reduced to their
 * sizes, and drawn vertices pile up in frameVertices_ until Clear starts the next frame.
 */
#include "platform/window/VideoBackendHeadless.h"

#include "platform/system/Log.h"

namespace gb {

VideoBackendHeadless::VideoBackendHeadless(glm::ivec2 size) : size_(size) {}

TextureId VideoBackendHeadless::CreateTexture(int width, int height, const uint8_t* /*rgba*/) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Texture size must be positive, got ", width, " x ", height);
        return 0;
    }
    textures_.push_back({width, height});
    // The id is the index plus one, which leaves 0 free for failure. Freed slots are not reused
    // here, so ids keep growing.
    return static_cast<TextureId>(textures_.size());
}

bool VideoBackendHeadless::UpdateTexture(TextureId texture, int x, int y, int width, int height,
                                         const uint8_t* /*rgba*/, int /*pitch*/) {
    // CreateTexture refuses sizes below 1, so a width of 0 can only mean a freed slot.
    if (texture == 0 || texture > textures_.size() || textures_[texture - 1].x == 0) return false;
    const glm::ivec2 size = textures_[texture - 1];
    ++uploadCount_;
    return x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= size.x && y + height <= size.y;
}

void VideoBackendHeadless::DestroyTexture(TextureId texture) {
    // The slot stays in place, because erasing it would shift the ids of later textures.
    if (texture != 0 && texture <= textures_.size()) textures_[texture - 1] = {0, 0};
}

void VideoBackendHeadless::Clear(Color /*color*/) {
    ResetStats();
    frameVertices_.clear();
    clipSet_ = false;
}

void VideoBackendHeadless::SetClip(const PixelRect* rect) {
    // A null rectangle only lowers the flag; clip_ keeps its last value, so read it together with
    // clipSet().
    clipSet_ = rect != nullptr;
    if (rect) clip_ = *rect;
}

void VideoBackendHeadless::DrawTriangles(TextureId texture, BlendMode /*blend*/, const Vertex2D* vertices,
                                         int count) {
    if (count < 3) return;
    CountDraw(texture, count);
    frameVertices_.insert(frameVertices_.end(), vertices, vertices + count);
}

bool VideoBackendHeadless::ReadPixels(std::vector<uint8_t>* /*rgba*/, int* /*width*/, int* /*height*/) {
    return false;
}

int VideoBackendHeadless::textureCount() const {
    int n = 0;
    for (const auto& t : textures_) n += t.x != 0;
    return n;
}

}  // namespace gb
