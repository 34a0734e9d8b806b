// A recycling list (or grid) of views: it asks for the view of an index only
// while that index is on screen, and hands views that scroll away back to a
// free pool, so a list of a thousand rows keeps a screenful of objects.
// Dragging scrolls it, a flick carries on with inertia, and with `snap` it
// settles with one item on its centre line (the carousel). With `unlimited`
// there is no first or last index: negative indices scroll in from the left.
//
//     list->RegisterTemplate("Item0", [&](UiListView& l) { return MakeRow(l.content()); });
//     list->onGetItemByIndex = [](UiListView& l, int index) {
//         GameObject* view = l.NewListViewItem("Item0");
//         FillRow(view, index);
//         return view;
//     };
//     list->SetListItemCount(5);
//
// Views are placed by their local position relative to the list's centre
// (their UiRect anchors should be centred). A drag starts on anything of the
// list that pointers hit; give the list object a (clear) image so the gaps
// between its views catch pointers too. All motion runs in unscaled
// time, so a list scrolls on a frozen screen too.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class UiRect;

class UiListView : public Behaviour {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Vertical;
    /// Size of one view, canvas pixels; the step between views adds `spacing`.
    glm::vec2 itemSize{200.0f, 120.0f};
    float spacing = 16.0f;
    /// Views side by side across the scroll axis (1: a list; more: a grid).
    int columns = 1;
    /// Space before the first and after the last line (lists without snap).
    float padding = 12.0f;
    /// Settle with the nearest item on the centre line.
    bool snap = false;
    /// No ends: every integer index exists.
    bool unlimited = false;
    /// Share of the fling speed kept after one second (inertia).
    float decelerationRate = 0.05f;
    /// Seconds a snap takes to settle (about 95 % of the way).
    float snapSeconds = 0.25f;
    /// Pointer travel, canvas pixels, before a press becomes a drag.
    float dragThreshold = 12.0f;

    /// Supplies the view of an index (usually through NewListViewItem).
    std::function<GameObject*(UiListView&, int)> onGetItemByIndex;
    /// Runs when the index nearest to the centre line changes (snap lists).
    std::function<void(UiListView&, int)> onSnapTargetChanged;

    /// How views of a template are made; they are parented to content().
    void RegisterTemplate(const std::string& name, std::function<GameObject*(UiListView&)> factory);
    /// A free view of `templateName`, or a new one. `isNew` tells which.
    GameObject* NewListViewItem(const std::string& templateName, bool* isNew = nullptr);

    /// Sets the number of items (ignored while unlimited) and asks again for
    /// every shown view.
    void SetListItemCount(int count);
    int itemCount() const { return itemCount_; }
    /// Asks again for every shown view.
    void RefreshAllShownItem();

    /// Scrolls so that `index` sits at the start (or on the centre line with
    /// snap); at once when `immediate`, else with the snap motion.
    void MovePanelToItemIndex(int index, bool immediate);
    /// Scroll offset along the axis, canvas pixels (0: first item placed).
    float scrollPosition() const { return scroll_; }
    void SetScrollPosition(float position);
    /// The index nearest to the centre line.
    int CurrentSnapIndex() const;
    /// Signed distance, along the axis, of the view of `index` from the centre line.
    float DistanceFromCenter(int index) const;
    /// The views on screen with their indices, in index order.
    const std::vector<std::pair<int, GameObject*>>& shownItems() const { return shown_; }
    /// The view of `index` if it is shown, else null.
    GameObject* ShownItem(int index) const;
    /// Parent of the views.
    GameObject* content() const;
    /// True while a finger drags the list or it still moves after a fling.
    bool isMoving() const { return dragging_ || settling_ || velocity_ != 0.0f; }
    bool isDragging() const { return dragging_; }

    /// Places the views for the current scroll now (runs every frame after the updates).
    void UpdateViews();

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnLateUpdate() override { UpdateViews(); }

private:
    struct Pool {
        std::string name;
        std::function<GameObject*(UiListView&)> factory;
        std::vector<Handle<GameObject>> free;
    };
    float Step() const;
    float ViewportLength() const;
    float MaxScroll() const;
    float ClampScroll(float s) const;
    float SnapScrollFor(int line) const;
    int Lines() const;
    glm::vec2 PositionOf(int index) const;
    void Recycle(GameObject* view);
    void ApplyInertia(float dt);

    std::vector<Pool> pools_;
    std::vector<std::pair<int, GameObject*>> shown_;
    std::vector<std::pair<int, GameObject*>> nextShown_;
    Handle<GameObject> content_;
    int itemCount_ = 0;
    float scroll_ = 0.0f;
    float velocity_ = 0.0f;
    float snapTarget_ = 0.0f;
    bool settling_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    float pressScroll_ = 0.0f;
    glm::vec2 pressPoint_{0.0f};
    glm::vec2 lastPoint_{0.0f};
    int lastSnapIndex_ = 0x7fffffff;
    bool refreshAll_ = false;
};

}  // namespace gb
