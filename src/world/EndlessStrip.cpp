/*
 * Keeps a row of tiles around the camera by moving the tile at the far end to the near one. The
 * tiles never change places in the vector; leftIndex and rightIndex travel round it as a ring, so
 * the caller must keep both between calls. LayOut sets the row and the indices that MoveTiles
 * continues from.
 */
#include "world/EndlessStrip.h"

#include "platform/system/Log.h"

namespace gb {

int EndlessStrip::MoveTiles(const std::vector<Handle<GameObject>>& layers, float cameraX, float bgSize,
                            float viewZone, float h, int32_t& leftIndex, int32_t& rightIndex) {
    const int32_t count = static_cast<int32_t>(layers.size());
    if (count == 0) return 0;
    if (leftIndex < 0 || leftIndex >= count || rightIndex < 0 || rightIndex >= count) {
        Log::Warning("Background strip indices ", leftIndex, "/", rightIndex, " outside its ", count,
                     " tiles; starting again from the whole strip");
        leftIndex = 0;
        rightIndex = count - 1;
    }
    int moved = 0;
    GameObject* left = layers[static_cast<size_t>(leftIndex)].Get();
    GameObject* right = layers[static_cast<size_t>(rightIndex)].Get();
    if (!left || !right) return 0;

    // With tiles at 0, 10 and 20, bgSize 10 and viewZone 4, a camera at 3 sends the tile from 20
    // to -10, and the indices go from 0/2 to 2/1.
    if (cameraX < left->transform().position().x + viewZone) {
        right->transform().SetPosition({left->transform().position().x - bgSize, h, 0.0f});
        leftIndex = rightIndex;
        rightIndex = rightIndex - 1 < 0 ? count - 1 : rightIndex - 1;
        ++moved;
        // Both ends have changed, and the right-hand test below must measure from the new ones.
        left = layers[static_cast<size_t>(leftIndex)].Get();
        right = layers[static_cast<size_t>(rightIndex)].Get();
        if (!left || !right) return moved;
    }
    if (cameraX > right->transform().position().x - viewZone) {
        left->transform().SetPosition({right->transform().position().x + bgSize, h, 0.0f});
        rightIndex = leftIndex;
        leftIndex = leftIndex + 1 >= count ? 0 : leftIndex + 1;
        ++moved;
    }
    return moved;
}

void EndlessStrip::LayOut(const std::vector<Handle<GameObject>>& layers, float centreX, float bgSize, float h,
                          int32_t& leftIndex, int32_t& rightIndex) {
    const size_t count = layers.size();
    // Three tiles of 12.8 around 0 start at -12.8 and end at 12.8.
    const float first = centreX - 0.5f * bgSize * static_cast<float>(count > 0 ? count - 1 : 0);
    for (size_t i = 0; i < count; ++i)
        if (GameObject* tile = layers[i].Get())
            tile->transform().SetPosition({first + bgSize * static_cast<float>(i), h, 0.0f});
    leftIndex = 0;
    rightIndex = count > 0 ? static_cast<int32_t>(count) - 1 : 0;
}

}  // namespace gb
