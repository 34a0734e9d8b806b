/*
 * Keeps a strip of child tiles under the camera through EndlessStrip, which works on the tile list
 * and the two end indices prepared in OnStart.
 */
#include "world/ParalaxParaModel.h"

#include "platform/camera/Camera.h"
#include "platform/system/Log.h"
#include "platform/render/SpriteShape.h"
#include "world/EndlessStrip.h"

namespace gb::paralax {

void ParaModel::CollectTiles() {
    layers.clear();
    for (Transform* child : transform().children()) layers.emplace_back(&child->gameObject());
}

void ParaModel::OnStart() {
    CollectTiles();
    leftIndex = 0;
    // This is -1 without children, so OnLateUpdate leaves on an empty list before the indices are
    // used.
    rightIndex = static_cast<int32_t>(layers.size()) - 1;
    if (!cameraFollow)
        if (Camera* main = Camera::Main()) cameraFollow = &main->gameObject();
}

void ParaModel::OnLateUpdate() {
    if (layers.empty()) return;
    const GameObject* camera = cameraFollow.Get();
    if (!camera) return;
    EndlessStrip::MoveTiles(layers, camera->transform().position().x, bgSize, viewZone, transform().position().y,
                            leftIndex, rightIndex);
}

void ParaModel::SetBG(int index) {
    if (index < 0 || index >= static_cast<int>(materialBG.size())) {
        Log::Warning("Background strip \"", gameObject().name, "\" has no look ", index, " (it has ",
                     materialBG.size(), "); keeping the current one");
        return;
    }
    const TileMaterial& look = materialBG[static_cast<size_t>(index)];
    for (Transform* child : transform().children()) {
        SpriteShape* shape = child->gameObject().GetComponent<SpriteShape>();
        if (!shape) continue;
        // A look with an empty sprite name keeps the sprite already shown and changes only the
        // tint.
        if (!look.sprite.empty()) shape->SetSprite(look.sprite);
        shape->color = look.tint;
    }
    glm::vec3 p = transform().position();
    p.y = index == 0 ? offsetY : 0.0f;
    transform().SetPosition(p);
}

void ParaModel::Recenter(float x) {
    // Lets the strip be laid out before OnStart has run. A list that is already filled is not
    // refreshed, so children added since are left out.
    if (layers.empty()) CollectTiles();
    EndlessStrip::LayOut(layers, x, bgSize, transform().position().y, leftIndex, rightIndex);
}

}  // namespace gb::paralax
