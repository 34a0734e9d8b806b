// The layer popups open on: a canvas above the game (Overlay layer) whose
// children are the popups. While any popup is shown a dimming backdrop sits
// directly below the topmost one, so that popup gets the input and
// everything under it (the game's canvas, lower popups) is darkened and
// cannot be pressed.
//
//     PopupLayer* popups = PopupLayer::Create(scene, "Popups");
//     popups->Show(pausePopup);   // re-parented under the layer, on top
//     popups->Hide(pausePopup);
//
// Popups switched on or off with SetActive directly are noticed too: the
// backdrop follows the last active popup after every frame's updates.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/system/Geometry.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
class UiCanvas;

class PopupLayer : public Behaviour {
public:
    /// Sorting order of the layer's canvas in the Overlay layer.
    static constexpr int kDefaultOrder = 100;

    /// Builds a root object with a canvas on the Overlay layer and this layer.
    static PopupLayer* Create(Scene& scene, std::string name = "PopupLayer", int order = kDefaultOrder);

    /// Colour of the backdrop behind the topmost popup.
    void SetDimColor(Color color);
    Color dimColor() const { return dimColor_; }

    /// Puts `popup` under the layer (keeping its local layout), above every
    /// other popup, and shows it with the backdrop below it.
    void Show(GameObject* popup);
    /// Shows `popup` on top of the layer that is its parent, or simply
    /// activates it when its parent is no layer.
    static void ShowOnItsLayer(GameObject* popup);
    /// Hides `popup`; the backdrop moves under the next shown popup, or goes.
    void Hide(GameObject* popup);
    /// Hides every popup.
    void HideAll();
    /// The topmost shown popup, or null.
    GameObject* Top() const;
    bool IsShown(const GameObject* popup) const;
    /// The backdrop object (a full-screen image that catches pointers).
    GameObject* backdrop() const { return backdrop_.Get(); }

    /// Moves the backdrop under the topmost shown popup (or hides it).
    void Sync();

protected:
    void OnCreated() override;
    void OnLateUpdate() override { Sync(); }

private:
    Handle<GameObject> backdrop_;
    Color dimColor_ = Color(0.02f, 0.02f, 0.06f, 0.62f);
};

}  // namespace gb
