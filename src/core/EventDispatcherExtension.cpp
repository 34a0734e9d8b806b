#include "core/EventDispatcherExtension.h"

namespace gb {

void RegisterListener(Behaviour* self, EventID id, EventCallback callback, int tag) {
    EventDispatcher::Instance().RegisterListener(id, ListenerKey{self, tag}, std::move(callback));
}

void RemoveListener(Behaviour* self, EventID id, int tag) {
    // Removing from a hub that is gone would only create an empty one.
    if (!EventDispatcher::HasInstance()) return;
    EventDispatcher::Instance().RemoveListener(id, ListenerKey{self, tag});
}

void PostEvent(Behaviour* /*self*/, EventID id, const std::any& param) { EventDispatcher::Instance().PostEvent(id, param); }

void PostEvent(Behaviour* /*self*/, EventID id) { EventDispatcher::Instance().PostEvent(id, std::any{}); }

}  // namespace gb
