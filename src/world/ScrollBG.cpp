#include "world/ScrollBG.h"

#include "platform/scene/GameObject.h"
#include "world/EndlessStrip.h"
#include "world/ParaModel.h"

namespace gb {

void ScrollBG::OnStart() {
    para.clear();
    for (Transform* child : transform().children())
        if (ParaModel* model = child->gameObject().GetComponent<ParaModel>()) para.push_back(model);
}

void ScrollBG::OnLateUpdate() {
    for (ParaModel* model : para) {
        const GameObject* camera = model->cameraFollow.Get();
        if (!camera) continue;
        // Copies: the move between the two ends must see its own first step
        // (or the right end would still name the tile just sent left), but
        // the model's indices stay the model's to keep.
        int32_t left = model->leftIndex;
        int32_t right = model->rightIndex;
        EndlessStrip::MoveTiles(model->layers, camera->transform().position().x, model->bgSize, model->viewZone,
                                model->posY, left, right);
    }
}

}  // namespace gb
