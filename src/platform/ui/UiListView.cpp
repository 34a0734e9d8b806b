/*
 * Scrolling comes down to one number, scroll_, which input and motion change and from which the
 * view positions are computed. OnUpdate turns pointer presses into drags and otherwise lets
 * ApplyInertia move scroll_ by the fling speed or towards snapTarget_. UpdateViews, run later in
 * the frame, works out which indices are near the viewport, recycles the views outside that range,
 * asks onGetItemByIndex for the missing ones and places them. That callback normally calls
 * NewListViewItem, which takes views from the pools Recycle fills, so recycling comes before
 * asking.
 */
#include "platform/ui/UiListView.h"

#include <algorithm>
#include <cmath>

#include "platform/input/VirtualButtons.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"

namespace gb {

namespace {

// Fling speeds below this (canvas pixels per second) stop the list.
constexpr float kStopSpeed = 20.0f;
// How far ahead of a fling a snap list looks for the item to settle on, seconds.
constexpr float kFlingLookAhead = 0.18f;
// The farthest a fling looks ahead, in items.
constexpr float kFlingReach = 0.3f;
// A settle closer than this to its target ends there, canvas pixels.
constexpr float kSettleDone = 0.5f;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool IsWithin(const GameObject* object, const GameObject* root) {
    for (const GameObject* o = object; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (o == root) return true;
    return false;
}

}  // namespace

// NewListViewItem also calls this when content_ is missing, so views can be requested early; the
// guard keeps a second run from making another container.
void UiListView::OnCreated() {
    if (!content_) {
        GameObject* c = UiCanvas::CreateElement(scene(), "Content", &gameObject());
        c->GetComponent<UiRect>()->SetStretch();
        content_ = c;
    }
    shown_.reserve(32);
    nextShown_.reserve(32);
}

GameObject* UiListView::content() const { return content_.Get(); }

void UiListView::RegisterTemplate(const std::string& name, std::function<GameObject*(UiListView&)> factory) {
    for (Pool& p : pools_)
        if (p.name == name) {
            p.factory = std::move(factory);
            return;
        }
    pools_.push_back({name, std::move(factory), {}});
}

GameObject* UiListView::NewListViewItem(const std::string& templateName, bool* isNew) {
    if (!content_) OnCreated();
    for (Pool& p : pools_) {
        if (p.name != templateName) continue;
        while (!p.free.empty()) {
            GameObject* view = p.free.back().Get();
            p.free.pop_back();
            if (!view) continue;
            view->SetActive(true);
            if (isNew) *isNew = false;
            return view;
        }
        GameObject* view = p.factory ? p.factory(*this) : nullptr;
        if (view) {
            // Recycle finds the pool by this name, so it overrides whatever the factory set. A
            // view renamed later would be switched off but not returned to its pool.
            view->name = templateName;
            if (view->transform().parent() != &content_->transform()) view->transform().SetParent(&content_->transform(), false);
            view->SetActive(true);
        }
        if (isNew) *isNew = true;
        return view;
    }
    if (isNew) *isNew = false;
    return nullptr;
}

void UiListView::Recycle(GameObject* view) {
    if (!view) return;
    view->SetActive(false);
    for (Pool& p : pools_)
        if (p.name == view->name) {
            p.free.emplace_back(view);
            return;
        }
}

void UiListView::SetListItemCount(int count) {
    itemCount_ = std::max(0, count);
    // Clamped after the count is stored, so a list that shrinks while scrolled to its end is
    // pulled back to the new end. The views are rebuilt in the next UpdateViews.
    scroll_ = ClampScroll(scroll_);
    refreshAll_ = true;
}

void UiListView::RefreshAllShownItem() { refreshAll_ = true; }

float UiListView::Step() const {
    return (axis == Axis::Horizontal ? itemSize.x : itemSize.y) + spacing;
}

float UiListView::ViewportLength() const {
    const UiRect* rect = GetComponent<UiRect>();
    if (!rect) return 0.0f;
    return axis == Axis::Horizontal ? rect->size().x : rect->size().y;
}

int UiListView::Lines() const {
    const int cols = std::max(1, columns);
    // Rounds up so a part-filled last line counts: 7 items in 3 columns give (7 + 2) / 3 = 3
    // lines.
    return (itemCount_ + cols - 1) / cols;
}

// With snap the last line can reach the centre; otherwise scrolling stops when the end padding
// meets the viewport's edge. Ten rows with a 136 px step, 16 px spacing and 12 px padding are 24 +
// 1360 - 16 = 1368 px long, so a 600 px viewport scrolls 768 px.
float UiListView::MaxScroll() const {
    if (snap) return std::max(0.0f, (Lines() - 1) * Step());
    const float itemMain = axis == Axis::Horizontal ? itemSize.x : itemSize.y;
    const float contentLength = Lines() > 0 ? 2 * padding + Lines() * Step() - spacing : 0.0f;
    (void)itemMain;
    return std::max(0.0f, contentLength - ViewportLength());
}

float UiListView::ClampScroll(float s) const {
    if (unlimited) return s;
    return std::clamp(s, 0.0f, MaxScroll());
}

float UiListView::SnapScrollFor(int line) const { return line * Step(); }

glm::vec2 UiListView::PositionOf(int index) const {
    const int cols = std::max(1, columns);
    const int line = unlimited ? index : FloorDiv(index, cols);
    const int col = unlimited ? 0 : index - line * cols;
    const float itemMain = axis == Axis::Horizontal ? itemSize.x : itemSize.y;
    float main = line * Step() - scroll_;
    if (!snap) main += -ViewportLength() / 2 + padding + itemMain / 2;
    const float crossStep = (axis == Axis::Horizontal ? itemSize.y : itemSize.x) + spacing;
    const float cross = (col - (cols - 1) / 2.0f) * crossStep;
    return axis == Axis::Horizontal ? glm::vec2(main, cross) : glm::vec2(cross, main);
}

float UiListView::DistanceFromCenter(int index) const {
    const glm::vec2 p = PositionOf(index);
    return axis == Axis::Horizontal ? p.x : p.y;
}

int UiListView::CurrentSnapIndex() const {
    const float step = Step();
    if (step <= 0.0f) return 0;
    float offset = scroll_;
    // Undoes the start offset of PositionOf to find the line at the centre. In a grid the result
    // is the first index of that line.
    if (!snap) offset += ViewportLength() / 2 - padding - (axis == Axis::Horizontal ? itemSize.x : itemSize.y) / 2;
    int line = static_cast<int>(std::lround(offset / step));
    if (!unlimited) line = std::clamp(line, 0, std::max(0, Lines() - 1));
    return unlimited ? line : line * std::max(1, columns);
}

void UiListView::SetScrollPosition(float position) {
    scroll_ = ClampScroll(position);
    velocity_ = 0.0f;
    settling_ = false;
}

void UiListView::MovePanelToItemIndex(int index, bool immediate) {
    const int line = unlimited ? index : FloorDiv(index, std::max(1, columns));
    const float target = ClampScroll(snap ? SnapScrollFor(line) : line * Step());
    velocity_ = 0.0f;
    if (immediate) {
        scroll_ = target;
        settling_ = false;
        UpdateViews();
        return;
    }
    snapTarget_ = target;
    settling_ = true;
}

GameObject* UiListView::ShownItem(int index) const {
    for (const auto& [i, view] : shown_)
        if (i == index) return view;
    return nullptr;
}

void UiListView::OnUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    const UiRect* rect = GetComponent<UiRect>();
    if (!rect) return;
    const glm::vec2 point = VirtualButtons::PointerPosition();
    const float along = axis == Axis::Horizontal ? point.x : point.y;

    if (VirtualButtons::GetPointerDown() && rect->ContainsCanvasPoint(point)) {
        // Only a press that reaches this list (not a popup above it) grabs it.
        GameObject* hit = UiCanvas::RaycastAll(point);
        if (!hit || IsWithin(hit, &gameObject())) {
            pressed_ = true;
            dragging_ = false;
            pressPoint_ = lastPoint_ = point;
            pressScroll_ = scroll_;
        }
    }
    if (pressed_ && VirtualButtons::GetPointer()) {
        const glm::vec2 moved = point - pressPoint_;
        const float travel = axis == Axis::Horizontal ? moved.x : moved.y;
        if (!dragging_ && std::fabs(travel) >= dragThreshold) {
            dragging_ = true;
            settling_ = false;
            pressScroll_ = scroll_ + travel;  // no jump when the drag takes over
        }
        if (dragging_) {
            const float before = scroll_;
            scroll_ = ClampScroll(pressScroll_ - travel);
            if (dt > 0.0f) {
                const float frameSpeed = (scroll_ - before) / dt;
                // Averaging with the previous value smooths uneven pointer steps and halves the
                // speed each frame the finger rests, so holding still before letting go leaves
                // little or no fling.
                velocity_ = velocity_ * 0.5f + frameSpeed * 0.5f;
            }
        }
        lastPoint_ = point;
        (void)along;
        // Returning here skips ApplyInertia, so a held finger freezes the list. A settle that was
        // under way resumes if the press never becomes a drag, while a fling is dropped at
        // release.
        return;
    }
    if (pressed_) {  // let go
        pressed_ = false;
        if (dragging_) {
            dragging_ = false;
            if (snap) {
                const float step = Step();
                // A flick carries the carousel on by about one card, not a whole row of them.
                const float ahead =
                    scroll_ + std::clamp(velocity_ * kFlingLookAhead, -kFlingReach * step, kFlingReach * step);
                const int line = step > 0.0f ? static_cast<int>(std::lround(ahead / step)) : 0;
                const int clamped = unlimited ? line : std::clamp(line, 0, std::max(0, Lines() - 1));
                snapTarget_ = ClampScroll(SnapScrollFor(clamped));
                settling_ = true;
                velocity_ = 0.0f;
            }
        } else {
            velocity_ = 0.0f;
        }
    }
    ApplyInertia(dt);
}

void UiListView::ApplyInertia(float dt) {
    if (dt <= 0.0f) return;
    if (settling_) {
        // The share of the remaining way depends on dt, so the settle takes the same time at any
        // frame rate. After snapSeconds, 1 - e^-3 or about 95 % is covered; the floor of 0.01
        // avoids dividing by zero.
        const float k = 1.0f - std::exp(-3.0f * dt / std::max(0.01f, snapSeconds));
        scroll_ += (snapTarget_ - scroll_) * k;
        if (std::fabs(snapTarget_ - scroll_) < kSettleDone) {
            scroll_ = snapTarget_;
            settling_ = false;
        }
        return;
    }
    if (velocity_ == 0.0f) return;
    scroll_ += velocity_ * dt;
    velocity_ *= std::pow(decelerationRate, dt);
    const float clamped = ClampScroll(scroll_);
    if (clamped != scroll_ || std::fabs(velocity_) < kStopSpeed) {
        scroll_ = clamped;
        velocity_ = 0.0f;
    }
}

void UiListView::UpdateViews() {
    if (!content_) return;
    const float step = Step();
    if (step <= 0.0f) return;
    const int cols = unlimited ? 1 : std::max(1, columns);
    const float view = ViewportLength();
    const float itemMain = axis == Axis::Horizontal ? itemSize.x : itemSize.y;
    // Lines whose views overlap the viewport (and half an item beyond it).
    float start = scroll_ - view / 2 - itemMain;
    float end = scroll_ + view / 2 + itemMain;
    if (!snap) {
        const float origin = -view / 2 + padding + itemMain / 2;
        start = scroll_ - view / 2 - origin - itemMain;
        end = scroll_ + view / 2 - origin + itemMain;
    }
    int firstLine = static_cast<int>(std::ceil(start / step));
    int lastLine = static_cast<int>(std::floor(end / step));
    int firstIndex = firstLine * cols;
    int lastIndex = lastLine * cols + cols - 1;
    if (!unlimited) {
        firstIndex = std::max(firstIndex, 0);
        lastIndex = std::min(lastIndex, itemCount_ - 1);
    }

    nextShown_.clear();
    for (auto& [index, v] : shown_) {
        if (index < firstIndex || index > lastIndex || refreshAll_)
            Recycle(v);
        else
            nextShown_.emplace_back(index, v);
    }
    // Cleared before the callback runs, so a refresh requested from inside it is kept for the next
    // pass.
    refreshAll_ = false;
    if (onGetItemByIndex) {
        for (int index = firstIndex; index <= lastIndex; ++index) {
            bool have = false;
            for (const auto& entry : nextShown_)
                if (entry.first == index) {
                    have = true;
                    break;
                }
            if (have) continue;
            // A null view leaves a gap at that index, which is asked for again on the next pass.
            if (GameObject* v = onGetItemByIndex(*this, index)) nextShown_.emplace_back(index, v);
        }
    }
    // New views were appended behind the kept ones, so the index order of shownItems has to be
    // restored.
    std::sort(nextShown_.begin(), nextShown_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    shown_.swap(nextShown_);
    for (auto& [index, v] : shown_) {
        const glm::vec2 p = PositionOf(index);
        glm::vec3& local = v->transform().localPosition;
        local.x = p.x;
        local.y = p.y;
    }
    if (snap && onSnapTargetChanged) {
        const int target = CurrentSnapIndex();
        if (target != lastSnapIndex_) {
            lastSnapIndex_ = target;
            onSnapTargetChanged(*this, target);
        }
    }
}

}  // namespace gb
