#include "world/ParaModel.h"

#include "platform/camera/Camera.h"
#include "platform/render/SpriteShape.h"
#include "world/EndlessStrip.h"

namespace gb {

namespace {
constexpr float kFallbackTileWidth = 12.8f;  // world units, one view width at zoom 1
}  // namespace

void ParaModel::OnStart() {
    leftIndex = 0;
    rightIndex = static_cast<int32_t>(layers.size()) - 1;
    bgSize = kFallbackTileWidth;
    if (!layers.empty()) {
        if (GameObject* first = layers.front().Get()) {
            if (SpriteShape* shape = first->GetComponent<SpriteShape>()) {
                const float width = shape->SpriteBounds().width;
                // A tile whose sprite is missing has no width; spacing its
                // neighbours 0 apart would stack the whole strip on one spot.
                if (width > 0.0f) bgSize = width;
            }
            posY = first->transform().position().y;
        }
    }
    if (!cameraFollow)
        if (Camera* main = Camera::Main()) cameraFollow = &main->gameObject();
    if (const GameObject* camera = cameraFollow.Get()) lastCameraX = camera->transform().position().x;
}

void ParaModel::OnLateUpdate() {
    const GameObject* camera = cameraFollow.Get();
    if (!camera) return;
    const float cameraX = camera->transform().position().x;
    transform().TranslateWorld({(cameraX - lastCameraX) * speedMove, 0.0f, 0.0f});
    lastCameraX = cameraX;
    EndlessStrip::MoveTiles(layers, cameraX, bgSize, viewZone, posY, leftIndex, rightIndex);
}

}  // namespace gb
