// Bounds the load checks of the tuning files hold their values to. They are
// far beyond anything authored: a value past them is a broken file, and
// clamping it keeps every tween, timer and body the game builds from it
// finite and every loop short.
#pragma once

namespace gb::tuning {

/// Durations and waits, seconds.
constexpr float kMaxSeconds = 600.0f;
/// Distances, offsets and sizes, world units (a level is a few hundred wide).
constexpr float kMaxWorldUnits = 1000.0f;
/// Speeds, velocities and impulses, world units per second.
constexpr float kMaxSpeed = 1000.0f;
/// Hit points, attack and other amounts the progression multiplies.
constexpr float kMaxAmount = 1e9f;
/// Scale factors (drawn size, gravity, damping, friction).
constexpr float kMaxFactor = 100.0f;
/// Drawing orders: room for the ones drawn above them.
constexpr int kMaxSortingOrder = 30000;

}  // namespace gb::tuning
