// The engine's clock for game logic. Every update reads its frame time from
// here; nothing in the game reads the wall clock. The engine advances it once
// per frame (and switches DeltaTime to the fixed step during physics steps).
#pragma once

#include <cstdint>

namespace gb {

class Time {
public:
    /// Seconds of scaled time covered by the current frame (the fixed step
    /// while physics-step hooks run).
    static float DeltaTime() { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Seconds of real time covered by the current frame, ignoring the scale.
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    /// Scaled seconds since the engine started (game time).
    static float GameTime() { return static_cast<float>(gameTime_); }
    static double GameTimeD() { return gameTime_; }
    /// Real seconds since the engine started.
    static float UnscaledTime() { return static_cast<float>(unscaledTime_); }
    static double UnscaledTimeD() { return unscaledTime_; }
    /// Multiplier from real to game time; 0 freezes game time (pause).
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    /// Seconds of game time per physics step.
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 1e-5f ? seconds : 1e-5f; }
    /// Frames per second the windowed loop aims for (headless ignores it).
    static int TargetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// Number of frames started since the engine started.
    static uint64_t FrameCount() { return frameCount_; }
    /// True while per-physics-step hooks run.
    static bool InPhysicsStep() { return inPhysicsStep_; }

    /// Engine only: start a frame that covered `realSeconds` of real time.
    static void BeginFrame(float realSeconds);
    static void SetInPhysicsStep(bool inStep) { inPhysicsStep_ = inStep; }
    /// Back to the start-up state (used when an engine is created).
    static void Reset();

private:
    static inline float deltaTime_ = 0.0f;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double gameTime_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float timeScale_ = 1.0f;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline int targetFrameRate_ = 60;
    static inline uint64_t frameCount_ = 0;
    static inline bool inPhysicsStep_ = false;
};

}  // namespace gb
