#include "core/EventDispatcher.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"

namespace gb {

namespace {
// Owner of the keys handed out by the key-less RegisterListener; no real
// object has this address, so they never collide with a caller's keys.
const char kAnonymousOwner = 0;
}  // namespace

bool EventDispatcher::HasInstance() {
    // A hub whose object is already on its way out counts as gone, so that
    // listeners registered now land on a hub that survives the frame.
    return s_instance != nullptr && !s_instance->gameObject().destroyRequested();
}

EventDispatcher& EventDispatcher::Instance() {
    if (HasInstance()) return *s_instance;
    Scene* scene = Scene::Current();
    if (scene == nullptr) {
        // Without a scene there is nowhere to put the hub; hand out a detached
        // one so callers keep working instead of crashing.
        Log::Error("EventDispatcher: no scene to create the hub in; using a detached hub");
        static EventDispatcher* detached = new EventDispatcher();
        return *detached;
    }
    GameObject* holder = scene->CreateObject(kObjectName);
    EventDispatcher* hub = holder->AddComponent<EventDispatcher>();  // becomes s_instance in OnCreated
    return s_instance != nullptr ? *s_instance : *hub;
}

void EventDispatcher::OnCreated() {
    if (HasInstance() && s_instance != this) {
        scene().Destroy(&gameObject());
        return;
    }
    s_instance = this;
    // Posts nest (a death posts from inside a hit's post): room for the
    // depths and listeners a fight reaches, so that the first deep post of a
    // level does not allocate.
    snapshots_.resize(8);
    for (auto& snapshot : snapshots_) snapshot.reserve(64);
}

void EventDispatcher::OnDestroyed() {
    if (s_instance != this) return;
    ClearAllListener();
    s_instance = nullptr;
}

void EventDispatcher::RegisterListener(EventID id, ListenerKey key, EventCallback callback) {
    if (!callback) {
        Log::Warning("EventDispatcher: empty callback not registered for event ", static_cast<int>(id));
        return;
    }
    _listeners[id].push_back({key, std::make_shared<const EventCallback>(std::move(callback))});
}

ListenerKey EventDispatcher::RegisterListener(EventID id, EventCallback callback) {
    ListenerKey key{&kAnonymousOwner, ++nextAnonymousTag_};
    RegisterListener(id, key, std::move(callback));
    return key;
}

void EventDispatcher::RemoveListener(EventID id, ListenerKey key) {
    auto entry = _listeners.find(id);
    if (entry == _listeners.end()) return;
    auto& list = entry->second;
    auto last = std::find_if(list.rbegin(), list.rend(), [&](const Listener& l) { return l.key == key; });
    if (last != list.rend()) list.erase(std::next(last).base());
}

void EventDispatcher::PostEvent(EventID id, const std::any& param) {
    auto entry = _listeners.find(id);
    if (entry == _listeners.end()) return;
    if (entry->second.empty()) {
        _listeners.erase(entry);
        return;
    }
    // Listeners may register, remove or post while we call them; the post
    // goes to the listeners as they were when it started.
    const size_t depth = postDepth_;
    if (depth >= snapshots_.size()) snapshots_.emplace_back();
    snapshots_[depth].clear();
    for (const Listener& l : entry->second) snapshots_[depth].push_back(l.callback);
    // A load error may travel out of a listener; the depth must unwind with it.
    struct Depth {
        EventDispatcher& hub;
        size_t depth;
        ~Depth() {
            hub.snapshots_[depth].clear();
            --hub.postDepth_;
        }
    } guard{*this, depth};
    ++postDepth_;
    // By index: a nested post may grow the list of buffers.
    for (size_t i = 0; i < snapshots_[depth].size(); ++i) {
        const SharedCallback callback = snapshots_[depth][i];
        (*callback)(param);
    }
}

void EventDispatcher::ClearAllListener() { _listeners.clear(); }

void EventDispatcher::RegisterGamePlay(std::function<void()> callback) {
    if (!callback) return;
    _listenerGamePlay.push_back(std::move(callback));
}

void EventDispatcher::PostEventGamePlay() {
    std::vector<std::function<void()>> callbacks = _listenerGamePlay;
    for (const auto& callback : callbacks) callback();
}

size_t EventDispatcher::ListenerCount(EventID id) const {
    auto entry = _listeners.find(id);
    return entry == _listeners.end() ? 0 : entry->second.size();
}

}  // namespace gb
