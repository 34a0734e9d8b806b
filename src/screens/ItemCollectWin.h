// One item row of the win popup: the item's icon in a slot and a count badge.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
class UiImage;
class UiText;

class ItemCollectWin : public Component {
public:
    /// Width and height of one row's slot (canvas pixels).
    static constexpr float kSlotSize = 120.0f;

    Handle<UiImage> imgItem;
    Handle<UiText> txtCount;

    /// Builds a row under `parent`.
    static ItemCollectWin* Create(Scene& scene, GameObject* parent);

    /// Shows the catalog icon of the item of kind `typeItem` and grade
    /// `typeItemDetail` (a kind outside the five leaves the icon as it was)
    /// and `count`.
    void SetData(int typeItem, int typeItemDetail, int count);
};

}  // namespace gb
