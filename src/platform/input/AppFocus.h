// Whether the player is looking at the game: the window has the focus and
// is not minimised (on the desktop), the page is visible (in a browser).
// Input polling reports the changes (frame step 1), so every behaviour of a
// frame sees the same answer; game code decides what a lost focus means
// (the level pauses, the sound stops).
#pragma once

namespace gb {

class AppFocus {
public:
    /// True while the player can see and reach the game.
    static bool Focused() { return focused_; }
    /// The focus went away during this frame's poll.
    static bool LostThisFrame() { return lostThisFrame_; }
    /// The focus came back during this frame's poll.
    static bool GainedThisFrame() { return gainedThisFrame_; }

    /// Frame step 1: what the poll saw, and the state at its end. A loss and
    /// a return in one poll (a page hidden while its frames were stopped)
    /// count as both, so the loss is not missed.
    static void Update(bool lost, bool gained, bool focusedNow) {
        lostThisFrame_ = lost;
        gainedThisFrame_ = gained;
        focused_ = focusedNow;
    }
    /// Focused, nothing this frame (a new run, tests).
    static void Reset() { Update(false, false, true); }

private:
    static inline bool focused_ = true;
    static inline bool lostThisFrame_ = false;
    static inline bool gainedThisFrame_ = false;
};

}  // namespace gb
