// The developer panel (only with --dev): a button that folds out a grid of
// shortcuts: coins, gems, every level open, and a reset of the balance and map.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
class UiButton;

class CanvasTest : public Behaviour {
public:
    Handle<UiButton> btnHack;
    Handle<GameObject> gridBtn;
    bool isClick = false;

    static CanvasTest* Create(Scene& scene, GameObject* canvas);

    static void AddCoin();
    static void AddGem();
    static void OpenAllMap();
    static void ResetAll();

protected:
    void OnStart() override;
};

}  // namespace gb
