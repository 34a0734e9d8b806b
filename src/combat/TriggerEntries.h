// An object with more than one collider hears one trigger entry per collider
// that another collider overlaps: a hero's solid body and its trigger area
// both report the same sword swing. This keeps count per other collider so
// that the owner reacts once when something comes in and forgets it when the
// last of its colliders has been left.
#pragma once

#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Object.h"

namespace gb {

class TriggerEntries {
public:
    // Room for a crowd of attackers, taken when the owner is built rather
    // than mid-fight.
    TriggerEntries() { entries_.reserve(16); }

    /// Records an entry of `other`; true when none of the owner's colliders
    /// touched it before, which is when the owner should react.
    bool Enter(Collider& other) {
        Prune();
        for (auto& [held, count] : entries_)
            if (held.Get() == &other) return ++count == 1;
        entries_.emplace_back(Handle<Collider>(&other), 1);
        return true;
    }

    /// Records an exit of `other` from one of the owner's colliders.
    void Exit(Collider& other) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first.Get() != &other) continue;
            if (--it->second <= 0) entries_.erase(it);
            return;
        }
    }

    /// Forgets everything: exits are not heard while the owner is switched off.
    void Clear() { entries_.clear(); }

    size_t size() const { return entries_.size(); }

private:
    // A collider destroyed without an exit leaves a dead handle behind.
    void Prune() {
        std::erase_if(entries_, [](const auto& e) { return !e.first; });
    }

    std::vector<std::pair<Handle<Collider>, int>> entries_;
};

}  // namespace gb
