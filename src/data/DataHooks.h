// Where the data layer reaches the sound manager and the map holder, which
// sit above it. Each of them points its hook here while it is the live
// instance (its `Ins`) and unsets it when it goes, so an unset hook means
// there is none: a balance change is then silent, and a win opens the next
// level without moving the selection.
#pragma once

#include <functional>

#include "core/EnumControl.h"

namespace gb {

struct DataHooks {
    /// Plays `clip` once at full volume (the sound manager's PlayClipSingle):
    /// a button's click, a coin or gem balance change.
    static inline std::function<void(TypeClip clip)> playClip;
    /// Moves the selected level (the map holder's `level`) on by one.
    static inline std::function<void()> selectNextLevel;
};

}  // namespace gb
