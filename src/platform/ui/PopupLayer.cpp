/*
 * Keeps popups as children of one overlay canvas, where a later child lies above an earlier one,
 * and moves a single backdrop among them. No list of open popups is kept: the child order and
 * active flags are the whole state. Showing and hiding change these and then call Sync, which
 * works out the backdrop's place afresh.
 */
#include "platform/ui/PopupLayer.h"

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"

namespace gb {

PopupLayer* PopupLayer::Create(Scene& scene, std::string name, int order) {
    GameObject* root = scene.CreateObject(std::move(name), nullptr, false);
    UiCanvas* canvas = root->AddComponent<UiCanvas>();
    canvas->SetLayer(RenderLayer::Overlay);
    canvas->SetOrder(order);
    PopupLayer* layer = root->AddComponent<PopupLayer>();
    root->SetActive(true);
    return layer;
}

void PopupLayer::OnCreated() {
    // A layer that already has its backdrop must not get a second one, as Sync moves only the one
    // in the handle.
    if (backdrop_) return;
    GameObject* dim = UiCanvas::CreateElement(scene(), "Backdrop", &gameObject());
    dim->GetComponent<UiRect>()->fillScreen = true;
    UiImage* image = dim->AddComponent<UiImage>();
    image->color = dimColor_;
    dim->SetActive(false);
    backdrop_ = dim;
}

void PopupLayer::SetDimColor(Color color) {
    // Remembered even without a backdrop, because OnCreated takes its colour from here.
    dimColor_ = color;
    if (GameObject* dim = backdrop_.Get())
        if (UiImage* image = dim->GetComponent<UiImage>()) image->color = color;
}

void PopupLayer::Show(GameObject* popup) {
    if (!popup) return;
    if (popup == backdrop_.Get()) return;
    if (popup->transform().parent() != &transform()) popup->transform().SetParent(&transform(), false);
    // Moves the popup to the end of the children, which Top searches first; this also raises one
    // that was already open lower down.
    popup->transform().SetSiblingIndex(transform().childCount());
    popup->SetActive(true);
    Sync();
}

void PopupLayer::Hide(GameObject* popup) {
    if (!popup || popup->transform().parent() != &transform()) {
        if (popup) Log::Warning("PopupLayer: ", popup->name, " is not one of its popups");
        return;
    }
    popup->SetActive(false);
    Sync();
}

void PopupLayer::HideAll() {
    for (Transform* child : transform().children())
        if (&child->gameObject() != backdrop_.Get()) child->gameObject().SetActive(false);
    Sync();
}

GameObject* PopupLayer::Top() const {
    const auto& children = transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // A popup waiting to be destroyed may still be active, so it is passed over and the
        // backdrop can drop to the next one.
        GameObject& g = (*it)->gameObject();
        if (&g != backdrop_.Get() && g.activeSelf() && !g.destroyRequested()) return &g;
    }
    return nullptr;
}

bool PopupLayer::IsShown(const GameObject* popup) const {
    return popup && popup->transform().parent() == &transform() && popup->activeSelf() &&
           popup != backdrop_.Get();
}

void PopupLayer::Sync() {
    GameObject* dim = backdrop_.Get();
    if (!dim) return;
    GameObject* top = Top();
    if (!top) {
        if (dim->activeSelf()) dim->SetActive(false);
        return;
    }
    // Directly below the top popup: everything earlier is covered by it.
    const size_t topIndex = top->transform().siblingIndex();
    const size_t dimIndex = dim->transform().siblingIndex();
    // Taking the backdrop out from below the popup shifts the popup down by one. With the backdrop
    // at 0 and the popup at 3, the target is 2 and the popup ends at 3; with the backdrop at 4 and
    // the popup at 2, it goes to 2 and pushes the popup to 3.
    if (dimIndex + 1 != topIndex) dim->transform().SetSiblingIndex(dimIndex < topIndex ? topIndex - 1 : topIndex);
    if (!dim->activeSelf()) dim->SetActive(true);
}

void PopupLayer::ShowOnItsLayer(GameObject* popup) {
    if (!popup) return;
    Transform* parent = popup->transform().parent();
    if (PopupLayer* layer = parent ? parent->gameObject().GetComponent<PopupLayer>() : nullptr) layer->Show(popup);
    else popup->SetActive(true);
}

}  // namespace gb
