/*
 * Lays out UI trees, draws them and turns pointer presses into button clicks. A layout walk fills
 * nodes_ in drawing order and visits_ with what it read; drawing runs through nodes_ forwards and
 * hit-testing backwards, and the visits decide whether the next walk can be skipped. Canvases
 * share one Routing state with the enabled canvases, the held presses and the frame last routed.
 * The first canvas to update in a frame lays out the enabled ones, matches pointers to buttons,
 * refreshes the button looks and then fires the clicks. Hits point into nodes_, so they hold until
 * that canvas is laid out again.
 */
#include "platform/ui/UiCanvas.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/PopupLayer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGroup.h"
#include "platform/input/VirtualButtons.h"
#include "platform/window/WindowViewport.h"

namespace gb {

namespace {

// One pointer's press that went to a button, until that pointer lets go.
struct Press {
    int64_t pointerId = 0;
    Handle<UiButton> button;
    Handle<UiButton> refused;  // a shown but locked button under the press
    bool used = false;
};

constexpr int kMaxPresses = kMaxPointers + 1;  // every finger and the mouse

struct Routing {
    std::vector<UiCanvas*> canvases;
    std::vector<UiCanvas*> topFirst;
    Press presses[kMaxPresses];
    std::vector<Handle<UiButton>> clicked;
    std::vector<Handle<UiButton>> refused;
    uint64_t lastRoutedFrame = ~uint64_t(0);
    uint64_t nextSequence = 1;
};

bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

Routing& State() {
    static Routing routing;
    return routing;
}

// Free slots are passed over, because their default id 0 could equal a real pointer's id.
Press* FindPress(int64_t id) {
    for (Press& p : State().presses)
        if (p.used && p.pointerId == id) return &p;
    return nullptr;
}

// Whether the button and every group above it let it be pressed.
bool EffectivelyInteractable(const UiButton& button) {
    if (!button.interactable || !button.isActiveAndEnabled()) return false;
    // The walk starts at the button's own object and reads a canvas object's group before stopping
    // there, so a group beside the UiCanvas locks the buttons below it.
    for (const Transform* t = &button.transform(); t; t = t->parent()) {
        if (const UiGroup* g = t->gameObject().GetComponent<UiGroup>(); g && !g->interactable) return false;
        if (t->gameObject().GetComponent<UiCanvas>()) break;
    }
    return true;
}

}  // namespace

UiCanvas::UiCanvas() {
    SetDrawLayer(RenderLayer::Canvas);
    fullRect_ = Rect(0.0f, 0.0f, WindowViewport::kCanvasWidth, WindowViewport::kCanvasHeight);
    safeRect_ = fullRect_;
}

GameObject* UiCanvas::CreateElement(Scene& scene, std::string name, GameObject* parent) {
    GameObject* object = scene.CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    object->AddComponent<UiRect>();
    return object;
}

const std::vector<UiCanvas*>& UiCanvas::All() { return State().canvases; }

void UiCanvas::OnEnabled() {
    nodes_.reserve(256);  // a screen's worth, so that a popup opening mid-fight does not grow it
    visits_.reserve(512);
    Routing& r = State();
    // A canvas that is switched off and on again gets a higher number and so moves in front of
    // others with the same layer and order.
    sequence_ = r.nextSequence++;
    r.canvases.push_back(this);
    SetDrawing(true);
}

void UiCanvas::OnDisabled() {
    Routing& r = State();
    r.canvases.erase(std::remove(r.canvases.begin(), r.canvases.end(), this), r.canvases.end());
    SetDrawing(false);
    nodes_.clear();
    visits_.clear();
    // Forces a full walk on the next UpdateLayout; with the lists empty, LayoutStillHolds would
    // find nothing changed.
    laidOut_ = false;
    // A new engine starts counting frames from the beginning again.
    if (r.canvases.empty()) r.lastRoutedFrame = ~uint64_t(0);
}

void UiCanvas::OnUpdate() { RouteInput(); }

void UiCanvas::UpdateLayout() {
    // Popups may have been switched on or off directly since the last frame;
    // the backdrop must be in place before anything is hit-tested or drawn.
    if (PopupLayer* popups = GetComponent<PopupLayer>()) popups->Sync();
    // A window resized or turned, or a safe area that changed, lays everything out again.
    const WindowViewport& view = WindowViewport::Main();
    const glm::vec2 canvas = view.canvasSize();
    const Rect full(0.0f, 0.0f, canvas.x, canvas.y), safe = view.SafeCanvasRect();
    const bool screenChanged = !SameRect(full, fullRect_) || !SameRect(safe, safeRect_);
    fullRect_ = full;
    safeRect_ = safe;
    if (laidOut_ && !screenChanged && LayoutStillHolds()) return;
    nodes_.clear();
    visits_.clear();
    Walk(&gameObject(), safeRect_, UiAffine{}, 1.0f, true, true);
    laidOut_ = true;
}

bool UiCanvas::LayoutStillHolds() const {
    for (const Visit& v : visits_) {
        // The handle is checked first, because v.object may point to a destroyed object and is
        // dereferenced right after.
        if (v.alive.Get() != v.object) return false;
        const GameObject& o = *v.object;
        // The component count is compared before the stored rect and group pointers are followed,
        // as removing a component changes it.
        if (o.activeSelf() != v.active || o.components().size() != v.components) return false;
        if (!v.active) continue;  // nothing below it was read
        const Transform& t = o.transform();
        if (t.localStamp() != v.localStamp || t.childrenVersion() != v.childrenVersion) return false;
        if (v.rect && (v.rect->anchorMin != v.anchorMin || v.rect->anchorMax != v.anchorMax ||
                       v.rect->pivot != v.pivot || v.rect->sizeDelta != v.sizeDelta ||
                       v.rect->fillScreen != v.fillScreen))
            return false;
        if (v.group && (v.group->alpha != v.alpha || v.group->interactable != v.interactable ||
                        v.group->blocksRaycasts != v.blocks))
            return false;
    }
    return true;
}

// Visits an object before its children, so a child is laid out from its parent's fresh rectangle
// and transform. Alpha multiplies on the way down, while one false interactable or blocksRaycasts
// flag holds for the whole subtree. For example, a group at 0.5 inside another at 0.5 gives its
// elements 0.25.
void UiCanvas::Walk(GameObject* object, const Rect& parentRect, const UiAffine& parentToCanvas, float alpha,
                    bool interactable, bool blocks) {
    Visit visit{};
    visit.object = object;
    visit.alive = Handle<GameObject>(object);
    visit.components = object->components().size();
    visit.active = object->activeSelf();
    if (!visit.active) {
        visits_.push_back(visit);
        return;
    }
    visit.localStamp = object->transform().localStamp();
    visit.childrenVersion = object->transform().childrenVersion();
    if (object != &gameObject() && object->GetComponent<UiCanvas>()) {  // draws itself
        visit.active = false;  // nothing below it is read
        visits_.push_back(visit);
        return;
    }
    if (const UiGroup* g = object->GetComponent<UiGroup>()) {
        visit.group = g;
        // The raw value is kept for the later comparison; the clamped one enters the product, so
        // 1.5 counts as 1.
        visit.alpha = g->alpha;
        visit.interactable = g->interactable;
        visit.blocks = g->blocksRaycasts;
        alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        interactable = interactable && g->interactable;
        blocks = blocks && g->blocksRaycasts;
    }
    UiRect* rect = object->GetComponent<UiRect>();
    if (rect) {
        visit.rect = rect;
        visit.anchorMin = rect->anchorMin;
        visit.anchorMax = rect->anchorMax;
        visit.pivot = rect->pivot;
        visit.sizeDelta = rect->sizeDelta;
        visit.fillScreen = rect->fillScreen;
    }
    visits_.push_back(visit);
    Rect childParent = parentRect;
    UiAffine childToCanvas = parentToCanvas;
    if (rect) {
        if (rect->fillScreen) rect->LayoutFillingScreen(fullRect_, parentToCanvas);
        else rect->Layout(parentRect, parentToCanvas);
        childParent = rect->rect();
        childToCanvas = rect->toCanvas();
        // Appended before the children are walked, which puts parents ahead of children and
        // earlier siblings ahead of later ones. Drawing and hit-testing both rely on this order.
        nodes_.push_back({object, rect, object->GetComponent<UiButton>(), Handle<GameObject>(object), alpha, interactable,
                          blocks});
    }
    for (const Transform* child : object->transform().children())
        Walk(&child->gameObject(), childParent, childToCanvas, alpha, interactable, blocks);
}

void UiCanvas::AppendGeometry(Renderer& renderer) {
    UpdateLayout();
    RefreshButtons();
    const DrawState state = drawState();
    for (const Node& node : nodes_) {
        // Elements faded to zero are not drawn, but RaycastNode does not look at alpha, so they
        // can still catch pointers unless blocksRaycasts is off.
        if (node.alpha <= 0.0f) continue;
        for (const auto& c : node.object->components()) {
            auto* graphic = dynamic_cast<UiGraphic*>(c.get());
            if (graphic && graphic->enabled()) graphic->AppendUi(renderer, state, *node.rect, node.alpha);
        }
    }
}

UiCanvas::Hit UiCanvas::RaycastNode(glm::vec2 canvasPoint) const {
    // A small button's grown hit area takes the press when nothing above it
    // is hit and what is hit exactly below it is not a button of its own.
    Hit grown;
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        // The tree may have changed since the layout: the handle is tested before the object is
        // touched, and objects hidden since then are passed over.
        if (!it->blocksRaycasts || !it->alive || !it->object->activeInHierarchy()) continue;
        bool target = false;
        for (const auto& c : it->object->components()) {
            auto* graphic = dynamic_cast<const UiGraphic*>(c.get());
            if (graphic && graphic->enabled() && graphic->raycastTarget) {
                target = true;
                break;
            }
        }
        if (!target) continue;
        if (it->rect->ContainsCanvasPoint(canvasPoint)) {
            const Hit exact{it->object, &*it};
            // With a grown hit already found higher up, an exact hit on a plain panel gives way to
            // it, while one on a label inside another button wins.
            return grown.object && !InsideButton(*exact.object) ? grown : exact;
        }
        // Keeps the topmost grown hit and goes on looking for an exact one. The button must sit on
        // this very object, which also needs a raycast target of its own to get this far, and a
        // minHitSize of 0 or less turns growing off.
        if (!grown.object && it->button && UiButton::minHitSize > 0.0f &&
            UiButton::HitArea(it->rect->CanvasBounds()).Contains(canvasPoint))
            grown = {it->object, &*it};
    }
    return grown;
}

bool UiCanvas::InsideButton(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<UiButton>()) return true;
        if (t->gameObject().GetComponent<UiCanvas>()) break;
    }
    return false;
}

GameObject* UiCanvas::Raycast(glm::vec2 canvasPoint) const { return RaycastNode(canvasPoint).object; }

UiCanvas::Hit UiCanvas::RaycastAllNodes(glm::vec2 canvasPoint) {
    Routing& r = State();
    r.topFirst = r.canvases;
    std::sort(r.topFirst.begin(), r.topFirst.end(), [](const UiCanvas* a, const UiCanvas* b) {
        if (a->drawLayer() != b->drawLayer()) return a->drawLayer() > b->drawLayer();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() > b->sortingOrder();
        return a->sequence_ > b->sequence_;
    });
    // The first canvas with a hit ends the search, so a plain panel hides buttons on lower
    // canvases, and a grown hit beats an exact one further down.
    for (const UiCanvas* canvas : r.topFirst) {
        const Hit hit = canvas->RaycastNode(canvasPoint);
        if (hit.object) return hit;
    }
    return {};
}

GameObject* UiCanvas::RaycastAll(glm::vec2 canvasPoint) { return RaycastAllNodes(canvasPoint).object; }

UiButton* UiCanvas::ButtonFor(const Hit& hit) {
    if (!hit.object) return nullptr;
    // The hit bubbles up to the nearest button (a label or icon inside a
    // button presses the button), but not past the canvas.
    for (const Transform* t = &hit.object->transform(); t; t = t->parent()) {
        // The nearest button decides alone: if it is locked the result is null, and a button
        // further up is not tried.
        if (UiButton* b = t->gameObject().GetComponent<UiButton>())
            return EffectivelyInteractable(*b) ? b : nullptr;
        if (t->gameObject().GetComponent<UiCanvas>()) break;
    }
    return nullptr;
}

UiButton* UiCanvas::ButtonAt(glm::vec2 canvasPoint) { return ButtonFor(RaycastAllNodes(canvasPoint)); }

UiButton* UiCanvas::LockedButtonAt(glm::vec2 canvasPoint) {
    const Hit hit = RaycastAllNodes(canvasPoint);
    // Only the button's own lock counts: a group that is not interactable
    // (a popup still moving in) refuses nothing, it simply does not answer.
    if (!hit.object || (hit.node && !hit.node->interactable)) return nullptr;
    for (const Transform* t = &hit.object->transform(); t; t = t->parent()) {
        if (UiButton* b = t->gameObject().GetComponent<UiButton>())
            return b->isActiveAndEnabled() && !b->interactable ? b : nullptr;
        if (t->gameObject().GetComponent<UiCanvas>()) break;
    }
    return nullptr;
}

void UiCanvas::RouteInput() {
    Routing& r = State();
    if (Time::FrameCount() == r.lastRoutedFrame) return;
    r.lastRoutedFrame = Time::FrameCount();
    for (UiCanvas* canvas : r.canvases) canvas->UpdateLayout();

    r.clicked.clear();
    r.refused.clear();
    const int count = VirtualButtons::PointerCount();
    for (int i = 0; i < count; ++i) {
        const PointerState& p = VirtualButtons::GetPointerAt(i);
        if (p.pressed) {
            Press* press = FindPress(p.id);
            if (!press) {
                for (Press& slot : r.presses)
                    if (!slot.used) {
                        press = &slot;
                        break;
                    }
            }
            if (press) {
                press->used = true;
                press->pointerId = p.id;
                press->button = ButtonAt(p.position);
                press->refused = press->button ? nullptr : LockedButtonAt(p.position);
            }
        }
        // Not an else branch: a quick tap can be pressed and released within one frame and still
        // has to click.
        if (p.released) {
            if (Press* press = FindPress(p.id)) {
                UiButton* b = press->button.Get();
                // The release has to land on the button that took the press, so sliding off before
                // letting go cancels the click. The click is queued, not fired, so that handlers
                // do not run in the middle of the pointer loop.
                if (b && ButtonAt(p.position) == b) r.clicked.push_back(b);
                UiButton* locked = press->refused.Get();
                if (!b && locked && LockedButtonAt(p.position) == locked) r.refused.push_back(locked);
                *press = Press{};
            }
        }
    }
    // Presses whose pointer vanished, or whose button died, was hidden or
    // locked while held, end without a click.
    for (Press& press : r.presses) {
        if (!press.used) continue;
        bool stillDown = false;
        for (int i = 0; i < count; ++i)
            if (VirtualButtons::GetPointerAt(i).id == press.pointerId && VirtualButtons::GetPointerAt(i).down)
                stillDown = true;
        UiButton* b = press.button.Get();
        // A refused press has no button and is kept while its pointer is down. If its button is
        // unlocked meanwhile, LockedButtonAt no longer returns it at the release, and the press
        // ends with neither a click nor a refusal.
        if (!stillDown || (!press.refused && (!b || !EffectivelyInteractable(*b)))) press = Press{};
    }
    // Done after the sweep, so that a button let go in this frame is no longer shown as held.
    for (UiCanvas* canvas : r.canvases) canvas->RefreshButtons();
    // Checked again right before each click, because an earlier click may have destroyed, hidden
    // or locked a button. With two buttons released in one frame, the second stays silent if the
    // first one's click locks it.
    for (const Handle<UiButton>& h : r.clicked)
        if (UiButton* b = h.Get(); b && EffectivelyInteractable(*b)) b->Click();
    for (const Handle<UiButton>& h : r.refused)
        if (UiButton* b = h.Get(); b && UiButton::onRefused) UiButton::onRefused(*b);
}

// held means that a press belongs to the button, over that its pointer would still hit it. A
// finger that slid off gives held without over, and sliding back sets both again.
void UiCanvas::RefreshButtons() {
    for (const Node& node : nodes_) {
        if (!node.alive) continue;
        UiButton* button = node.button;
        if (!button) continue;
        bool held = false, over = false;
        for (const Press& press : State().presses) {
            if (!press.used || press.button.Get() != button) continue;
            held = true;
            const int count = VirtualButtons::PointerCount();
            for (int i = 0; i < count; ++i) {
                const PointerState& p = VirtualButtons::GetPointerAt(i);
                if (p.id == press.pointerId && ButtonAt(p.position) == button) over = true;
            }
        }
        button->SetVisualState(held, over, node.interactable && EffectivelyInteractable(*button));
    }
}

}  // namespace gb
