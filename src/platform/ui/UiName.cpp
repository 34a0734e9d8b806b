/*
 * Keeps live name components in a shared list, filled by the constructor and emptied by the
 * destructor, and answers queries about the objects behind them. Describe runs the whole chain:
 * Find resolves the path, StateOf tests visibility and then pressability, and the centre is
 * converted to window pixels. Positions come from each UiRect's last layout, so an element queried
 * before its first one reports default geometry. The list has no lock, so creation, destruction
 * and lookup must not overlap across threads.
 */
#include "platform/ui/UiName.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/system/Json.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/window/WindowViewport.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace gb {

namespace {
Rect CanvasRect() {
    const glm::vec2 size = WindowViewport::Main().canvasSize();
    return {0.0f, 0.0f, size.x, size.y};
}
}  // namespace

UiName::UiName() { all_.push_back(this); }

// Erasing keeps the order of the rest, which decides between duplicates in Find.
UiName::~UiName() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

UiName* UiName::Set(GameObject& object, const std::string& path) {
    UiName* name = object.GetComponent<UiName>();
    if (!name) name = object.AddComponent<UiName>();
    name->path = path;
    return name;
}

GameObject* UiName::Find(const std::string& path) {
    GameObject* any = nullptr;
    // With duplicate paths the oldest active object wins. If A is inactive and the later B is
    // active, B is returned; A is only the fallback.
    for (UiName* n : all_) {
        if (n->path != path) continue;
        if (n->gameObject().activeInHierarchy()) return &n->gameObject();
        if (!any) any = &n->gameObject();
    }
    return any;
}

bool UiName::IsVisible(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const UiGroup* g = t->gameObject().GetComponent<UiGroup>(); g && g->alpha <= 0.01f) return false;
    const UiRect* rect = object.GetComponent<UiRect>();
    // Without a rectangle there is no position to test, so being active and not faded is enough.
    if (!rect) return true;
    const Rect b = rect->CanvasBounds();
    const Rect kCanvas = CanvasRect();
    // The comparisons are strict: an element whose left edge is exactly at the canvas width is
    // outside. A side of half a pixel or less also counts as hidden, which covers elements scaled
    // to nothing.
    return b.x < kCanvas.x + kCanvas.width && b.x + b.width > kCanvas.x && b.y < kCanvas.y + kCanvas.height &&
           b.y + b.height > kCanvas.y && b.width > 0.5f && b.height > 0.5f;
}

glm::vec2 UiName::CanvasCenter(const GameObject& object) {
    const UiRect* rect = object.GetComponent<UiRect>();
    if (!rect) return WindowViewport::Main().canvasSize() * 0.5f;
    const Rect b = rect->CanvasBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

bool UiName::IsPressable(const GameObject& object) {
    if (!IsVisible(object)) return false;
    UiButton* button = object.GetComponent<UiButton>();
    if (!button) return false;
    // Comparing pointers makes another button found at the centre count as a cover.
    return UiCanvas::ButtonAt(CanvasCenter(object)) == button;
}

std::string UiName::TextOf(const GameObject& object) {
    if (const UiText* t = object.GetComponent<UiText>()) return t->text();
    if (const UiText* t = object.GetComponentInChildren<UiText>()) return t->text();
    return {};
}

const char* UiName::StateOf(const GameObject* object) {
    if (!object || !IsVisible(*object)) return "hidden";
    return IsPressable(*object) ? "pressable" : "visible";
}

std::string UiName::Describe(const std::string& path) {
    const GameObject* object = Find(path);
    Json out = Json::object();
    out["found"] = object != nullptr;
    out["state"] = StateOf(object);
    out["text"] = object ? TextOf(*object) : std::string();
    // A missing element reports 0, 0, also a valid position, so callers should check "found"
    // first.
    const glm::vec2 at = object ? WindowViewport::Main().CanvasToWindow(CanvasCenter(*object)) : glm::vec2(0.0f);
    out["x"] = at.x;
    out["y"] = at.y;
    // The replace handler substitutes invalid UTF-8 in the text; the default one would throw.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace gb

#ifdef __EMSCRIPTEN__
// The page's tests find the buttons to touch and read the screens by name.
// The answer lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gb_ui_element(const char* path) {
    static std::string answer;
    answer = gb::UiName::Describe(path ? path : "");
    return answer.c_str();
}
#endif
