// The tuning of one particle system: how long it emits, how many particles it
// throws and how they fly, fade and look. Presets are these records read from
// assets/particles/*.json (see ParticlePresets); code may also fill one in.
// Every field has a usable default, so a preset only says what is its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/system/Geometry.h"
#include "platform/window/RendererTypes.h"

namespace gb {

class Random;

/// A value picked uniformly between `min` and `max` for each particle.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    /// A value in the range from `random`.
    float Pick(Random& random) const;
    float largest() const { return min > max ? min : max; }
};

/// What each particle looks like.
enum class ParticleShape : uint8_t {
    /// A solid disc.
    Circle = 0,
    /// A disc fading from its centre to a transparent rim: glows and smoke.
    Glow = 1,
    /// A streak stretched along the velocity, transparent at its tail.
    Spark = 2,
    Square = 3,
    /// A five-pointed star.
    Star = 4,
    /// A thin circle outline: shock waves and glow rings.
    Ring = 5,
};

/// Where new particles start and which way they fly.
enum class ParticleEmitShape : uint8_t {
    /// From the emitter's origin in any direction.
    Point = 0,
    /// From a disc (or its edge) of `radius`, flying outwards from the centre.
    Circle = 1,
    /// From a disc of `radius`, flying within `angle` degrees either side of `direction`.
    Cone = 2,
};

enum class ParticleSpace : uint8_t {
    /// Particles stay where they were emitted when the emitter moves.
    World = 0,
    /// Particles move, turn and scale with the emitter.
    Local = 1,
};

/// A key of the colour over a particle's life; `time` is 0 at birth, 1 at death.
struct ParticleColorKey {
    float time = 0.0f;
    Color color;
};

/// A key of the size multiplier over a particle's life.
struct ParticleSizeKey {
    float time = 0.0f;
    float value = 1.0f;
};

struct ParticleSystemDef {
    static constexpr int kMaxKeys = 3;
    /// Upper bound for `maxParticles`, so a bad preset cannot reserve without limit.
    static constexpr int kParticleLimit = 4096;

    /// Preset name (file stem), for log lines.
    std::string name = "default";

    // --- Main
    /// Seconds one play-through emits for. Effect recyclers take this as the
    /// effect's life, so a one-shot preset keeps its particles' lifetimes within it.
    float duration = 1.0f;
    /// Start over (and fire the burst again) at the end of each duration.
    bool looping = false;
    /// Play from the start each time the component is enabled (pool spawns).
    bool playOnEnable = true;
    /// Follow real time instead of game time (menus while the game is paused).
    bool unscaledTime = false;
    /// Particles alive at once; the storage for them is reserved up front.
    int maxParticles = 64;

    // --- Emission
    /// Particles fired at the start of each play-through (rounded down per pick).
    ParticleRange burstCount{0.0f};
    /// Particles per second while emitting.
    float rateOverTime = 0.0f;

    // --- Start values, picked per particle
    /// Seconds a particle lives.
    ParticleRange startLifetime{0.5f};
    /// World units per second.
    ParticleRange startSpeed{1.0f};
    /// Diameter in world units.
    ParticleRange startSize{0.1f};
    /// Degrees.
    ParticleRange startRotation{0.0f};
    /// Degrees per second.
    ParticleRange angularVelocity{0.0f};
    /// Each particle's tint is picked between these two.
    Color startColorA = Color::White();
    Color startColorB = Color::White();

    // --- Shape of the emitter
    ParticleEmitShape emitShape = ParticleEmitShape::Point;
    /// World units; disc of the Circle and Cone emitters.
    float radius = 0.0f;
    /// Circle emitter: start on the rim instead of anywhere inside.
    bool emitFromEdge = false;
    /// Cone axis in degrees in the emitter's space (0 = +x, 90 = up).
    float direction = 90.0f;
    /// Cone half-angle in degrees.
    float angle = 30.0f;

    // --- Forces
    /// Multiplier of the world gravity (0 = none, 1 = falls like a body).
    float gravityModifier = 0.0f;
    /// Fraction of speed lost per second, applied continuously (0 = none).
    float drag = 0.0f;

    // --- Over lifetime
    /// Colour multiplied with the start tint; keys sorted by time.
    std::array<ParticleColorKey, kMaxKeys> colorKeys{};
    int colorKeyCount = 1;
    /// Multiplier of the start size; keys sorted by time.
    std::array<ParticleSizeKey, kMaxKeys> sizeKeys{};
    int sizeKeyCount = 1;

    // --- Look
    ParticleShape shape = ParticleShape::Circle;
    /// Spark length added per unit of speed, in seconds of travel.
    float streak = 0.03f;
    /// Height over width of every shape but sparks (squashed rings lie on the ground).
    float aspect = 1.0f;
    BlendMode blend = BlendMode::Additive;
    ParticleSpace space = ParticleSpace::World;
    /// World-layer sorting order; effects draw above characters by default.
    int sortingOrder = 50;

    /// Colour of the lifetime gradient at `t` (0..1).
    Color ColorAt(float t) const;
    /// Size multiplier at `t` (0..1).
    float SizeAt(float t) const;
    /// The longest a particle can live.
    float maxLifetime() const { return startLifetime.largest(); }
    /// Brings every field into its valid range (counts, keys, durations),
    /// logging what it changed; returns false when something was changed.
    bool Sanitize();
};

}  // namespace gb
