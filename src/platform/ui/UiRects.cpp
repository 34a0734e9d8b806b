/*
 * Reports what can be tapped or read on the screen as compact JSON lines. Lines first updates the
 * layout of every canvas and ranks the objects by drawing order, then adds buttons, controls and
 * texts in three passes. Whether something is covered is decided by raycasts at its centre point
 * alone, so an element with only its edge hidden is still reported. Geometry stays in canvas units
 * until ToWindow converts it, just before the numbers are rounded and written.
 */
#include "platform/ui/UiRects.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/input/VirtualButtons.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Json.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiName.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/window/WindowViewport.h"

namespace gb {

namespace {

// Where an object is drawn among everything on the screen: its canvas's
// place, then its place in that canvas's depth-first walk.
struct DrawOrder {
    // The pairs compare canvas first, then place in the walk. Keys are bare addresses, so the map
    // is good only while the scene is unchanged; Lines builds a new one on each call.
    std::map<const GameObject*, std::pair<size_t, size_t>> rank;

    void Index(const std::vector<UiCanvas*>& canvases) {
        std::vector<UiCanvas*> sorted = canvases;
        // The order the canvases are drawn in (a stable sort keeps the order they came in).
        std::stable_sort(sorted.begin(), sorted.end(), [](const UiCanvas* a, const UiCanvas* b) {
            // The layer decides before the sorting order: a canvas on Overlay with order 0 ranks
            // after one on Canvas with order 50.
            if (a->drawLayer() != b->drawLayer()) return a->drawLayer() < b->drawLayer();
            return a->sortingOrder() < b->sortingOrder();
        });
        for (size_t c = 0; c < sorted.size(); ++c) {
            // Places restart at 0 in each canvas, so the third object visited in the second canvas
            // gets {1, 2}.
            size_t next = 0;
            Walk(sorted[c]->gameObject(), c, &next, true);
        }
    }
    void Walk(const GameObject& object, size_t canvas, size_t* next, bool root) {
        // The root carries a UiCanvas itself, so without the flag each walk would end before
        // ranking anything. Nested canvases are skipped here because they take their rank from
        // their own entry in the sorted list.
        if (!root && object.GetComponent<UiCanvas>()) return;  // drawn on its own
        // A parent takes its number before its children, which places it beneath them.
        rank[&object] = {canvas, (*next)++};
        for (const Transform* child : object.transform().children()) Walk(child->gameObject(), canvas, next, false);
    }
    /// A number that grows with the drawing order (0 for objects not drawn).
    long Depth(const GameObject& o) const {
        const auto i = rank.find(&o);
        // Each canvas has room for 100000 places: place 37 in the third canvas gives 200037. The
        // first canvas's root also gives 0, the same as an unranked object.
        return i == rank.end() ? 0 : static_cast<long>(i->second.first * 100000 + i->second.second);
    }
    // Compares the pairs themselves instead of Depth, so an unranked object is told apart from
    // rank 0 and is neither above nor below anything.
    bool Above(const GameObject& a, const GameObject& b) const {
        const auto ia = rank.find(&a), ib = rank.find(&b);
        if (ia == rank.end() || ib == rank.end()) return false;
        return ia->second > ib->second;
    }
};

bool IsAncestorOrSelf(const GameObject& maybeAncestor, const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &maybeAncestor) return true;
    return false;
}

// A stable name for anything: the element's own script name, else the
// nearest named ancestor's followed by the object names below it.
std::string NameOf(const GameObject& object) {
    // Built from the leaf upwards: for "Label" inside "Box" inside an element whose path is
    // "home.panel", the tail grows to "Box/Label" and the result is "home.panel/Box/Label".
    std::string tail;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (const UiName* n = o.GetComponent<UiName>(); n && !n->path.empty())
            return tail.empty() ? n->path : n->path + "/" + tail;
        tail = tail.empty() ? o.name : o.name + "/" + tail;
        // Tested after the canvas's own path and name have been used, so a name without any UiName
        // starts with the canvas object's name.
        if (o.GetComponent<UiCanvas>()) break;
    }
    return tail;
}

Rect ToWindow(const Rect& canvas) {
    const WindowViewport& v = WindowViewport::Main();
    // Both corners are mapped as points and then subtracted, so the window offset cancels out of
    // the width and height and only the scale remains.
    const glm::vec2 lo = v.CanvasToWindow({canvas.x, canvas.y});
    const glm::vec2 hi = v.CanvasToWindow({canvas.xMax(), canvas.yMax()});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Widened to double before rounding so that 12.34 is written as 12.3; a float 12.3 widened
// afterwards would print a long tail of digits.
double Round1(float v) { return std::round(double(v) * 10.0) / 10.0; }

Json Entry(const std::string& name, const Rect& window, bool pressable, const std::string& text,
           const std::string& screen) {
    Json j = Json::object();
    j["name"] = name;
    j["x"] = Round1(window.x);
    j["y"] = Round1(window.y);
    j["w"] = Round1(window.width);
    j["h"] = Round1(window.height);
    j["pressable"] = pressable;
    j["text"] = text;
    if (!screen.empty()) j["screen"] = screen;
    return j;
}

// Indent -1 keeps the object on one line, and the replace handler swaps invalid UTF-8 for the
// replacement character where the default would throw.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::vector<std::string> UiRects::Lines(const std::string& screen) {
    std::vector<std::string> out;
    const std::vector<UiCanvas*>& canvases = UiCanvas::All();
    // All canvases are laid out before any is examined, since a raycast for an element of one
    // canvas can meet an element of another.
    for (UiCanvas* canvas : canvases) canvas->UpdateLayout();
    DrawOrder order;
    order.Index(canvases);

    // A component under a nested canvas can be found from the outer canvas and again from the
    // inner one; these sets let it through once.
    std::set<const UiButton*> buttonsSeen;
    std::set<const UiText*> textsSeen;
    std::vector<UiButton*> buttons;
    std::vector<UiText*> texts;
    for (UiCanvas* canvas : canvases) {
        buttons.clear();
        canvas->gameObject().GetComponentsInChildren<UiButton>(buttons);
        for (UiButton* b : buttons) {
            if (!buttonsSeen.insert(b).second) continue;
            const GameObject& object = b->gameObject();
            const UiRect* rect = object.GetComponent<UiRect>();
            if (!rect || !UiName::IsVisible(object)) continue;
            const glm::vec2 center = UiName::CanvasCenter(object);
            const bool pressable = UiCanvas::ButtonAt(center) == b;
            // A button that does not answer ButtonAt is still listed, with pressable false, when
            // LockedButtonAt names it at the same point.
            if (!pressable && UiCanvas::LockedButtonAt(center) != b) continue;  // covered
            const Rect shown = rect->CanvasBounds(), hit = UiButton::HitArea(shown);
            Json j = Entry(NameOf(object), ToWindow(hit), pressable, UiName::TextOf(object), screen);
            j["z"] = order.Depth(object);
            // Compared in canvas units, before rounding could hide a small difference.
            if (hit.width != shown.width || hit.height != shown.height) {
                const Rect w = ToWindow(shown);
                j["shown"] = {Round1(w.x), Round1(w.y), Round1(w.width), Round1(w.height)};
            }
            out.push_back(Dump(j));
        }
    }
    VirtualButtons::ForEachOnScreen([&](std::string_view name, const Rect& canvasRect) {
        // Under a popup the controls are shaded over; a finger there meets the popup.
        const glm::vec2 center(canvasRect.x + canvasRect.width / 2, canvasRect.y + canvasRect.height / 2);
        // Only a hit belonging to an Overlay canvas hides a control; one on the ordinary canvas
        // layer does not. The return leaves the callback for this control alone, and the next
        // control is still examined.
        if (const GameObject* top = UiCanvas::RaycastAll(center))
            if (const UiCanvas* c = top->GetComponentInParent<UiCanvas>(); c && c->drawLayer() == RenderLayer::Overlay)
                return;
        out.push_back(Dump(Entry("control." + std::string(name), ToWindow(canvasRect), true, "", screen)));
    });
    const float windowPerCanvas = WindowViewport::Main().canvasScale().y;
    for (UiCanvas* canvas : canvases) {
        texts.clear();
        canvas->gameObject().GetComponentsInChildren<UiText>(texts);
        for (UiText* t : texts) {
            if (!textsSeen.insert(t).second) continue;
            const GameObject& object = t->gameObject();
            const UiRect* rect = object.GetComponent<UiRect>();
            if (!t->enabled() || t->text().empty() || !rect || !UiName::IsVisible(object)) continue;
            // Glyph colours are multiplied by the element's tint when drawn, so either alpha near
            // zero is enough to hide the text.
            if (t->color.a <= 0.01f || t->style.color.a <= 0.01f) continue;
            const glm::vec2 center = UiName::CanvasCenter(object);
            // A label on a button usually meets that button here, and being an ancestor it does
            // not count as cover. A hit ranked {1, 4} over a text ranked {0, 9} does, because the
            // canvas place is compared first.
            if (const GameObject* top = UiCanvas::RaycastAll(center);
                top && !IsAncestorOrSelf(*top, object) && order.Above(*top, object))
                continue;  // under a popup or another panel
            // Brings the layout up to date, so the measurements include any shrinking or cutting.
            // The "text" field still holds the whole text, even when a shortened one is drawn.
            const TextLayout& layout = t->Layout();
            // Takes layout units to window pixels: a width of 40 under an element scale of 0.5 and
            // 2 window pixels per canvas unit is reported as 40.
            const float scale = rect->toCanvas().Scale() * windowPerCanvas;
            Json j = Entry(NameOf(object), ToWindow(rect->CanvasBounds()), false, t->text(), screen);
            j["z"] = order.Depth(object);
            j["textW"] = Round1(layout.measured().x * scale);
            j["textH"] = Round1(layout.measured().y * scale);
            j["textSize"] = Round1(layout.size() * scale);
            // Where the letters are: the block's place in the box, as drawn.
            const glm::vec2 inkLo = glm::vec2(rect->rect().x, rect->rect().y) + layout.blockOrigin();
            const UiAffine& m = rect->toCanvas();
            const glm::vec2 a = m.Apply(inkLo), b = m.Apply(inkLo + layout.measured());
            // The minimum and absolute difference keep the rectangle's size positive when the
            // element's transform mirrors an axis.
            const Rect ink = ToWindow({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)});
            j["ink"] = {Round1(ink.x), Round1(ink.y), Round1(ink.width), Round1(ink.height)};
            // The picture the text sits on (a panel, a badge, a button), so a
            // check can tell letters that cross its edge.
            for (const Transform* p = object.transform().parent(); p; p = p->parent()) {
                const GameObject& o = p->gameObject();
                if (o.GetComponent<UiCanvas>()) break;
                const UiImage* image = o.GetComponent<UiImage>();
                const UiRect* r = o.GetComponent<UiRect>();
                // An image that is disabled or nearly transparent is passed over and the climb
                // goes on, so the nearest visible one is reported. The climb ends at the canvas
                // without considering an image on the canvas object itself.
                if (!image || !image->enabled() || image->color.a <= 0.01f || !r) continue;
                const Rect panel = ToWindow(r->CanvasBounds());
                j["panel"] = {Round1(panel.x), Round1(panel.y), Round1(panel.width), Round1(panel.height)};
                j["panelName"] = NameOf(o);
                break;
            }
            out.push_back(Dump(j));
        }
    }
    return out;
}

}  // namespace gb
