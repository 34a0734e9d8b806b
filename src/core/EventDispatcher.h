// The event hub: loosely coupled notifications keyed by EventID, each with one
// optional argument of any type. Posts are synchronous; a listener that throws
// stops the post and the exception reaches the poster.
//
// Callbacks have no identity of their own in C++, so every registration
// carries a ListenerKey (usually the registering object and a small tag).
// Registering under one key twice calls twice; removing a key drops its most
// recent registration only.
//
//     hub.RegisterListener(EventID::SpawnWave, {this, 0},
//                          [this](const std::any&) { OnEnemyDied(); });
//     hub.PostEvent(EventID::LevelUp, 12.0f);
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"

namespace gb {

/// A listener's argument; empty stands for "no argument".
using EventCallback = std::function<void(const std::any&)>;

/// Identity of a registration: who registered and which of its handlers.
struct ListenerKey {
    const void* owner = nullptr;
    int tag = 0;
    friend bool operator==(const ListenerKey&, const ListenerKey&) = default;
};

class EventDispatcher : public Behaviour {
public:
    /// Name of the scene object Instance() creates when no hub exists.
    static constexpr const char* kObjectName = "Singleton - EventDispatcher";

    /// The live hub, created in the current scene on first use (also after
    /// the previous one was destroyed).
    static EventDispatcher& Instance();
    /// True while a live hub exists; never creates one.
    static bool HasInstance();

    /// Appends `callback` to the listeners of `id` under `key`.
    void RegisterListener(EventID id, ListenerKey key, EventCallback callback);
    /// Registers under a fresh key, which is returned for RemoveListener.
    ListenerKey RegisterListener(EventID id, EventCallback callback);
    /// Drops the most recent registration of `key` for `id`, if any. The
    /// entry for `id` stays even when it becomes empty.
    void RemoveListener(EventID id, ListenerKey key);
    /// Calls every listener of `id` in registration order with `param`. An id
    /// nobody registered is ignored; an emptied entry is dropped here.
    void PostEvent(EventID id, const std::any& param = {});
    /// Forgets every keyed listener.
    void ClearAllListener();

    /// The argument-less channel, kept apart from the keyed one.
    void RegisterGamePlay(std::function<void()> callback);
    void PostEventGamePlay();

    /// Whether `id` has an entry (possibly with no listeners left).
    bool HasEntry(EventID id) const { return _listeners.count(id) != 0; }
    /// Listeners registered for `id`.
    size_t ListenerCount(EventID id) const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    /// Callbacks are shared so that a post can hold on to the ones it calls
    /// without copying them.
    using SharedCallback = std::shared_ptr<const EventCallback>;
    struct Listener {
        ListenerKey key;
        SharedCallback callback;
    };

    std::map<EventID, std::vector<Listener>> _listeners;
    /// The listeners each post in progress calls, by nesting depth; the
    /// buffers are kept so a post allocates nothing once they have grown.
    std::vector<std::vector<SharedCallback>> snapshots_;
    size_t postDepth_ = 0;
    std::vector<std::function<void()>> _listenerGamePlay;
    int nextAnonymousTag_ = 0;

    static inline EventDispatcher* s_instance = nullptr;
};

}  // namespace gb
