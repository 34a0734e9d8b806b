// The root of a UI tree. The canvas is 1080 rows high and as wide as the
// screen's shape (WindowViewport); its children are laid out in the safe
// area, `fillScreen` rectangles over the whole screen. The canvas lays out its subtree
// (parents before children) whenever something in it changed since the last
// layout (an object switched on or off, moved, added or reordered, a
// rectangle or group edited, a component added), draws it in hierarchy order (depth first,
// later siblings on top) on its layer, and routes pointers: a press goes to
// the topmost raycast target under it across every canvas (Overlay above
// Canvas, then higher sorting order, then the later canvas), and a button
// above that target receives the click when the release lands on it too.
//
//     GameObject* root = scene.CreateObject("CanvasMenu");
//     root->AddComponent<UiCanvas>();
//     GameObject* panel = UiCanvas::CreateElement(scene, "Panel", root);
//
// Objects under a canvas without a UiRect take their parent's rectangle.
// A canvas nested in another canvas's subtree draws itself, not as part of
// the outer one.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/render/Drawable.h"
#include "platform/ui/UiRect.h"

#include <cstdint>

namespace gb {

class UiButton;
class UiGroup;
class Scene;

class UiCanvas : public Behaviour, public Drawable {
public:
    UiCanvas();

    /// Canvas (the default) or Overlay (popups), and the order inside it.
    void SetLayer(RenderLayer layer) { SetDrawLayer(layer); }
    void SetOrder(int order) { SetSortingOrder(order); }

    /// Makes a new UI object with a UiRect under `parent` (a root when null).
    static GameObject* CreateElement(Scene& scene, std::string name, GameObject* parent = nullptr);

    /// Lays the subtree out now (the canvas does so before routing input and
    /// before drawing; tests and code that read rectangles may call it).
    void UpdateLayout();

    /// The topmost raycast target of this canvas under `canvasPoint` (as of
    /// the last layout), or null.
    GameObject* Raycast(glm::vec2 canvasPoint) const;
    /// The topmost raycast target of any canvas, or null.
    static GameObject* RaycastAll(glm::vec2 canvasPoint);
    /// The button that a press at `canvasPoint` would go to, or null (nothing
    /// there, something that is not a button on top, or not interactable).
    static UiButton* ButtonAt(glm::vec2 canvasPoint);
    /// The button under `canvasPoint` when it is shown but locked by its own
    /// `interactable` flag, else null: a press there is refused.
    static UiButton* LockedButtonAt(glm::vec2 canvasPoint);
    /// True when any UI element would catch a pointer at `canvasPoint`, so
    /// touches there are not also read as game input (swipes, taps in the world).
    static bool IsPointerOverUi(glm::vec2 canvasPoint) { return RaycastAll(canvasPoint) != nullptr; }
    /// Lays out every canvas and hands this frame's pointer presses and
    /// releases to the buttons. Runs once per frame, from the first canvas
    /// that updates; calling it again in the same frame does nothing.
    static void RouteInput();
    /// Live canvases, in the order they were enabled.
    static const std::vector<UiCanvas*>& All();

    void AppendGeometry(Renderer& renderer) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    struct Node {
        GameObject* object;
        UiRect* rect;
        UiButton* button;
        // Queries between layouts may come after a destruction; the handle tells.
        Handle<GameObject> alive;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
    };
    struct Hit {
        GameObject* object = nullptr;
        const Node* node = nullptr;
    };

    /// What the last layout read from one object it reached: if all of it
    /// still holds, the layout would come out the same.
    struct Visit {
        GameObject* object;
        Handle<GameObject> alive;
        uint64_t localStamp;
        uint64_t childrenVersion;
        size_t components;
        bool active;
        const UiRect* rect;
        glm::vec2 anchorMin, anchorMax, pivot, sizeDelta;
        bool fillScreen;
        const UiGroup* group;
        float alpha;
        bool interactable, blocks;
    };

    void Walk(GameObject* object, const Rect& parentRect, const UiAffine& parentToCanvas, float alpha,
              bool interactable, bool blocks);
    bool LayoutStillHolds() const;
    Hit RaycastNode(glm::vec2 canvasPoint) const;
    static Hit RaycastAllNodes(glm::vec2 canvasPoint);
    static UiButton* ButtonFor(const Hit& hit);
    /// The object is a button or lies inside one (below this canvas).
    static bool InsideButton(const GameObject& object);
    void RefreshButtons();

    std::vector<Node> nodes_;
    std::vector<Visit> visits_;
    bool laidOut_ = false;
    Rect fullRect_;  // the whole canvas, as of the last layout
    Rect safeRect_;  // its safe area
    uint64_t sequence_ = 0;
};

}  // namespace gb
