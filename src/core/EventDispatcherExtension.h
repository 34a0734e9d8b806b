// Shorthand event operations for any behaviour, forwarding to the live hub
// (created on first use). Registrations are keyed by the behaviour and `tag`,
// so a behaviour with two handlers for one event gives them different tags.
//
//     RegisterListener(this, EventID::LevelUp, [this](const std::any& p) { ... });
//     PostEvent(this, EventID::SpawnWave, std::any(&gameObject()));
#pragma once

#include <any>

#include "core/EventDispatcher.h"

namespace gb {

/// Registers `callback` for `id` on the hub under the key (self, tag).
void RegisterListener(Behaviour* self, EventID id, EventCallback callback, int tag = 0);
/// Drops the most recent registration of (self, tag) for `id`; never creates a hub.
void RemoveListener(Behaviour* self, EventID id, int tag = 0);
/// Posts `id` with `param` on the hub.
void PostEvent(Behaviour* self, EventID id, const std::any& param);
/// Posts `id` with no argument on the hub.
void PostEvent(Behaviour* self, EventID id);

}  // namespace gb
