/*
 * Keeps a table of named buttons and one primary pointer in a single Kit shared by the whole
 * program. Once per frame Update merges each button's script, key, controller and on-screen
 * sources into a held state, and compares it with the previous one to get the down and up edges.
 * The getters read what the last Update left, so Press, Release and changes to bindings or
 * on-screen areas show only after the next one. Reset is different: it clears a button at once.
 * Nothing takes a lock, so calls belong on one thread.
 */
#include "platform/input/VirtualButtons.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/system/Log.h"
#include "platform/window/WindowViewport.h"

namespace gb {

namespace {

constexpr int kMaxBindings = 6;

// held, down and up are the results Update writes; the other fields are its inputs.
struct Button {
    std::string name;
    bool held = false;
    bool down = false;
    bool up = false;
    // Set by Reset. The button reads as not pressed until every source has let go or one of them
    // reports a new press.
    bool suppressed = false;
    bool scriptHeld = false;
    // Kept until the next Update even if Release comes first, so a scripted tap between two
    // updates still counts for one frame.
    bool scriptPressed = false;
    bool onScreen = false;
    bool onScreenEnabled = false;
    Rect rect;
    Key keys[kMaxBindings] = {};
    int keyCount = 0;
    PadButton pads[kMaxBindings] = {};
    int padCount = 0;
};

struct Kit {
    std::vector<Button> buttons;
    std::vector<std::string> warnedNames;
    InputFrame frame;
    // Keys held in the frame before the current one, for GetKeyDown.
    std::array<bool, kKeyCount> keyPrev{};
    PointerState pointers[kMaxPointers];
    int pointerCount = 0;
    // Primary pointer.
    bool hasPrimary = false;
    int64_t primaryId = 0;
    bool primaryDown = false;
    bool primaryUp = false;
    // The primary pointer was pressed and lifted in one poll; its up is reported on the next
    // frame.
    bool primaryUpPending = false;
    glm::vec2 primaryPosition{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 releasePosition{0.0f};

    Kit() { Defaults(); }

    void Defaults() {
        buttons.clear();
        buttons.reserve(32);
        // add does not check for room, so no list may hold more than kMaxBindings entries.
        auto add = [&](const char* name, std::initializer_list<Key> keys, std::initializer_list<PadButton> pads) {
            Button b;
            b.name = name;
            for (Key k : keys) b.keys[b.keyCount++] = k;
            for (PadButton p : pads) b.pads[b.padCount++] = p;
            buttons.push_back(std::move(b));
        };
        add("MoveLeft", {Key::A, Key::Left}, {PadButton::DpadLeft, PadButton::StickLeft});
        add("MoveRight", {Key::D, Key::Right}, {PadButton::DpadRight, PadButton::StickRight});
        add("Attack", {Key::J}, {PadButton::A});
        add("Skill1", {Key::Num1, Key::U}, {PadButton::X});
        add("Skill2", {Key::Num2, Key::I}, {PadButton::Y});
        add("Skill3", {Key::Num3, Key::O}, {PadButton::B});
        add("Skill4", {Key::Num4, Key::L}, {PadButton::LeftShoulder, PadButton::RightShoulder});
        add("Pause", {Key::Escape, Key::Back}, {PadButton::Start});
        // These have no key or controller button, but being in the table they can be read without
        // the unknown-name warning. Scripts and on-screen areas can press them.
        add("infoSkill1", {}, {});
        add("infoSkill2", {}, {});
        add("infoSkill3", {}, {});
        add("infoSkill4", {}, {});
    }

    Button* Find(std::string_view name) {
        for (Button& b : buttons)
            if (b.name == name) return &b;
        return nullptr;
    }

    // The reference is good only until another button is added, since the vector may then move its
    // contents.
    Button& FindOrAdd(std::string_view name) {
        if (Button* b = Find(name)) return *b;
        buttons.emplace_back();
        buttons.back().name = std::string(name);
        return buttons.back();
    }

    // Reading a name nothing ever created is most likely a typo: say so once.
    const Button* FindForRead(std::string_view name) {
        if (const Button* b = Find(name)) return b;
        if (std::find(warnedNames.begin(), warnedNames.end(), name) == warnedNames.end()) {
            warnedNames.emplace_back(name);
            Log::Warning("No virtual button named \"", name, "\"; it reads as never pressed");
        }
        return nullptr;
    }
};

Kit& TheKit() {
    static Kit kit;
    return kit;
}

// The primary pointer is the first one pressed while there is none, and it stays so until it
// lifts; further fingers do not take over. Positions are converted to canvas coordinates, the same
// space as the on-screen rectangles.
void UpdatePointers(Kit& kit, const InputFrame& frame) {
    const WindowViewport& mapping = WindowViewport::Main();
    kit.pointerCount = std::min(frame.pointerCount, kMaxPointers);
    for (int i = 0; i < kit.pointerCount; ++i) {
        const PointerSample& s = frame.pointers[i];
        kit.pointers[i] = {s.id, mapping.WindowToCanvas(s.window), s.down, s.pressed, s.released};
    }

    kit.primaryDown = false;
    kit.primaryUp = false;
    // The tap was reported as down on the previous frame and gets its up now. Clearing hasPrimary
    // skips the block below, so the release position stored with the tap is kept.
    if (kit.primaryUpPending) {  // a tap that came and went inside one poll
        kit.primaryUp = true;
        kit.primaryUpPending = false;
        kit.hasPrimary = false;
    }
    if (kit.hasPrimary) {
        const PointerState* p = nullptr;
        for (int i = 0; i < kit.pointerCount; ++i)
            if (kit.pointers[i].id == kit.primaryId) p = &kit.pointers[i];
        if (p) kit.primaryPosition = p->position;
        // A pointer that has vanished from the frame counts as lifted, at its last known position.
        if (!p || !p->down) {
            kit.primaryUp = true;
            kit.hasPrimary = false;
            kit.releasePosition = kit.primaryPosition;
        }
    }
    // A frame that reports an up takes on no new primary, so down and up never fall on the same
    // frame.
    if (!kit.hasPrimary && !kit.primaryUp) {
        for (int i = 0; i < kit.pointerCount; ++i) {
            const PointerState& p = kit.pointers[i];
            if (!p.pressed) continue;
            kit.hasPrimary = true;
            kit.primaryId = p.id;
            kit.primaryDown = true;
            kit.primaryPosition = kit.pressPosition = p.position;
            if (!p.down) {
                kit.primaryUpPending = true;
                kit.releasePosition = p.position;
            }
            break;
        }
    }
    // The mouse gives a position even when nothing is pressed.
    if (!kit.hasPrimary && !kit.primaryUp)
        for (int i = 0; i < kit.pointerCount; ++i)
            if (kit.pointers[i].id == kMousePointerId) kit.primaryPosition = kit.pointers[i].position;
}

}  // namespace

bool VirtualButtons::GetButton(std::string_view name) {
    const Button* b = TheKit().FindForRead(name);
    return b && b->held;
}

bool VirtualButtons::GetButtonDown(std::string_view name) {
    const Button* b = TheKit().FindForRead(name);
    return b && b->down;
}

bool VirtualButtons::GetButtonUp(std::string_view name) {
    const Button* b = TheKit().FindForRead(name);
    return b && b->up;
}

// Clears the button at once, so later readers in the same frame see neither held nor an edge, and
// no up follows. A key that is still held stays ignored until it is let go or pressed anew.
void VirtualButtons::Reset(std::string_view name) {
    Button* b = TheKit().Find(name);
    if (!b) {
        Log::Warning("Reset of unknown virtual button \"", name, "\"");
        return;
    }
    b->held = b->down = b->up = false;
    b->scriptHeld = b->scriptPressed = false;
    b->suppressed = true;
}

void VirtualButtons::Reset() {
    for (Button& b : TheKit().buttons) Reset(b.name);
}

// Pressing a button the script already holds gives no new edge. A Press made inside the backend's
// Poll shows in that same frame, because InputSystem calls Update after polling.
void VirtualButtons::Press(std::string_view name) {
    Button& b = TheKit().FindOrAdd(name);
    if (!b.scriptHeld) b.scriptPressed = true;
    b.scriptHeld = true;
}

void VirtualButtons::Release(std::string_view name) {
    if (Button* b = TheKit().Find(name)) b->scriptHeld = false;
}

void VirtualButtons::SetOnScreen(std::string_view name, const Rect& canvasRect, bool enabled) {
    Button& b = TheKit().FindOrAdd(name);
    b.onScreen = true;
    b.rect = canvasRect;
    b.onScreenEnabled = enabled;
}

void VirtualButtons::SetOnScreenEnabled(std::string_view name, bool enabled) {
    if (Button* b = TheKit().Find(name)) b->onScreenEnabled = enabled;
}

void VirtualButtons::RemoveOnScreen(std::string_view name) {
    if (Button* b = TheKit().Find(name)) b->onScreen = false;
}

// Reports disabled areas too, unlike ForEachOnScreen. out is left untouched when the result is
// false.
bool VirtualButtons::GetOnScreenRect(std::string_view name, Rect* out) {
    const Button* b = TheKit().Find(name);
    if (!b || !b->onScreen) return false;
    *out = b->rect;
    return true;
}

// visit must not add buttons, for instance through SetOnScreen with a new name, because that can
// move the vector being walked.
void VirtualButtons::ForEachOnScreen(const std::function<void(std::string_view, const Rect&)>& visit) {
    for (const Button& b : TheKit().buttons)
        if (b.onScreen && b.onScreenEnabled) visit(b.name, b.rect);
}

void VirtualButtons::BindKey(std::string_view name, Key key) {
    Button& b = TheKit().FindOrAdd(name);
    if (std::find(b.keys, b.keys + b.keyCount, key) != b.keys + b.keyCount) return;
    if (b.keyCount == kMaxBindings) {
        Log::Warning("Virtual button \"", name, "\" has no room for another key");
        return;
    }
    b.keys[b.keyCount++] = key;
}

void VirtualButtons::BindPad(std::string_view name, PadButton button) {
    Button& b = TheKit().FindOrAdd(name);
    if (std::find(b.pads, b.pads + b.padCount, button) != b.pads + b.padCount) return;
    if (b.padCount == kMaxBindings) {
        Log::Warning("Virtual button \"", name, "\" has no room for another controller button");
        return;
    }
    b.pads[b.padCount++] = button;
}

// Removes keys and controller buttons only; scripts and the on-screen area can still press the
// button.
void VirtualButtons::ClearBindings(std::string_view name) {
    if (Button* b = TheKit().Find(name)) b->keyCount = b->padCount = 0;
}

bool VirtualButtons::HasButton(std::string_view name) { return TheKit().Find(name) != nullptr; }

bool VirtualButtons::GetKey(Key key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < kKeyCount && TheKit().frame.keyHeld[i];
}

bool VirtualButtons::GetKeyDown(Key key) {
    const Kit& kit = TheKit();
    const int i = static_cast<int>(key);
    if (i <= 0 || i >= kKeyCount) return false;
    // The second test catches a key reported as held without a press flag, by comparing it with
    // the previous frame.
    return kit.frame.keyPressed[i] || (kit.frame.keyHeld[i] && !kit.keyPrev[i]);
}

bool VirtualButtons::ControllerConnected() { return TheKit().frame.controllerConnected; }

bool VirtualButtons::GetPointer() { return TheKit().hasPrimary; }
bool VirtualButtons::GetPointerDown() { return TheKit().primaryDown; }
bool VirtualButtons::GetPointerUp() { return TheKit().primaryUp; }
glm::vec2 VirtualButtons::PointerPosition() { return TheKit().primaryPosition; }
glm::vec2 VirtualButtons::PointerPressPosition() { return TheKit().pressPosition; }
glm::vec2 VirtualButtons::PointerReleasePosition() { return TheKit().releasePosition; }
int VirtualButtons::PointerCount() { return TheKit().pointerCount; }

// An index out of range gives a shared empty state, so the reference is always usable. A valid one
// points into the Kit, and its contents change with the next Update.
const PointerState& VirtualButtons::GetPointerAt(int index) {
    static const PointerState none;
    const Kit& kit = TheKit();
    return (index >= 0 && index < kit.pointerCount) ? kit.pointers[index] : none;
}

void VirtualButtons::Update(const InputFrame& frame) {
    Kit& kit = TheKit();
    // Must come before the new frame is stored, or the previous key states would be lost.
    kit.keyPrev = kit.frame.keyHeld;
    kit.frame = frame;
    UpdatePointers(kit, frame);

    for (Button& b : kit.buttons) {
        bool raw = b.scriptHeld;
        bool edge = b.scriptPressed;
        b.scriptPressed = false;
        for (int i = 0; i < b.keyCount; ++i) {
            const int k = static_cast<int>(b.keys[i]);
            raw |= frame.keyHeld[k];
            edge |= frame.keyPressed[k];
        }
        for (int i = 0; i < b.padCount; ++i) {
            const int p = static_cast<int>(b.pads[i]);
            raw |= frame.padHeld[p];
            edge |= frame.padPressed[p];
        }
        if (b.onScreen && b.onScreenEnabled) {
            // A finger held over the button holds it, so sliding from one walk
            // button to the other switches direction without lifting.
            for (int i = 0; i < kit.pointerCount; ++i) {
                const PointerState& p = kit.pointers[i];
                if (!b.rect.Contains(p.position)) continue;
                raw |= p.down;
                edge |= p.pressed;
            }
        }
        // A key held since Reset has raw true and edge false, so it stays suppressed. Letting go
        // makes raw false and lifts that; a new press lifts it too and counts in the same frame.
        if (b.suppressed && (edge || !raw)) b.suppressed = false;
        // Including edge makes a tap shorter than one poll count: raw is false and edge true, so
        // the button is held for this frame and reports up on the next.
        const bool now = !b.suppressed && (raw || edge);
        // down and up compare with the previous held, so held must be assigned last. A second
        // source pressed while the button is held gives no new down.
        b.down = now && !b.held;
        b.up = !now && b.held;
        b.held = now;
    }
}

// Goes back to the default buttons and bindings, dropping added buttons, on-screen areas, script
// holds and pointer state.
void VirtualButtons::Clear() {
    Kit& kit = TheKit();
    kit = Kit();
}

}  // namespace gb
