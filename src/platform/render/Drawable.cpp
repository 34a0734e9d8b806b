#include "platform/render/Drawable.h"

#include <algorithm>

namespace gb {

namespace {

struct Registry {
    std::vector<Drawable*> list;
    bool iterating = false;
    bool holes = false;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Drawable::~Drawable() { SetDrawing(false); }

void Drawable::SetDrawing(bool on) {
    if (on == drawing_) return;
    drawing_ = on;
    Registry& r = TheRegistry();
    if (on) {
        r.list.push_back(this);
        return;
    }
    auto it = std::find(r.list.begin(), r.list.end(), this);
    if (it == r.list.end()) return;
    if (r.iterating) {
        *it = nullptr;  // the running draw skips it; compacted after
        r.holes = true;
    } else {
        r.list.erase(it);
    }
}

const std::vector<Drawable*>& Drawable::All() { return TheRegistry().list; }

void Drawable::AppendAll(Renderer& renderer) {
    Registry& r = TheRegistry();
    r.iterating = true;
    // Index loop and a fixed end: drawables switched on during the draw wait
    // for the next frame, and push_back may move the storage.
    const size_t count = r.list.size();
    for (size_t i = 0; i < count; ++i)
        if (Drawable* d = r.list[i]) d->AppendGeometry(renderer);
    r.iterating = false;
    if (r.holes) {
        r.list.erase(std::remove(r.list.begin(), r.list.end(), nullptr), r.list.end());
        r.holes = false;
    }
}

}  // namespace gb
