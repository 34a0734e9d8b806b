// A burst or stream of small bright shapes: hit sparks, blood, fire, smoke,
// sparkles. The system emits particles from its object's position for its
// duration (a burst at the start, then a steady rate), moves them under
// gravity and drag, fades and resizes them over their life and draws them all
// in one run of triangles. Storage for `maxParticles` is reserved when the
// definition is set; a running system allocates nothing per frame.
//
//     GameObject* spark = scene.CreateObject("hitSpark");
//     spark->AddComponent<ParticleSystem>("hitSpark");   // assets/particles/hitSpark.json
//
// It plays on enable by default, so a pooled effect replays on every spawn.
// All randomness comes from Random::Get(): the same seed gives the same particles.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/particles/ParticleSystemDef.h"

namespace gb {

class ParticleSystem : public Behaviour, public Drawable {
public:
    /// One live particle. Position and velocity are in world units, or in
    /// the emitter's own space when it simulates in local space.
    struct Particle {
        glm::vec2 position{0.0f};
        glm::vec2 velocity{0.0f};
        /// Seconds lived, and seconds it will live.
        float age = 0.0f;
        float lifetime = 1.0f;
        /// Diameter at birth, before the size over lifetime.
        float size = 0.1f;
        /// Degrees, and degrees per second.
        float rotation = 0.0f;
        float angularVelocity = 0.0f;
        Color tint;
    };

    /// A system with the default definition (a small white puff).
    ParticleSystem();
    explicit ParticleSystem(const ParticleSystemDef& def);
    /// Uses the preset `presetName` (ParticlePresets::Get; an unknown name
    /// logs a warning and gives the default definition).
    explicit ParticleSystem(const std::string& presetName);

    /// Replaces the definition (sanitised), clearing every particle and
    /// stopping emission. Reserves storage; not meant for every frame.
    void SetDef(const ParticleSystemDef& def);
    const ParticleSystemDef& def() const { return def_; }

    /// Seconds of one play-through (the main duration).
    float duration() const { return def_.duration; }
    void SetDuration(float seconds);

    /// Starts emitting from the beginning of the duration, firing the burst
    /// at once. Does nothing while it is already emitting.
    void Play();
    /// Ends emission; live particles play out.
    void Stop();
    /// Removes every live particle (emission goes on if it was running).
    void Clear();
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || count_ > 0; }
    bool isEmitting() const { return emitting_; }
    /// Seconds into the current play-through.
    float time() const { return time_; }

    /// Advances the system by `deltaSeconds`: ages and moves the live
    /// particles, then emits. Called every frame with the frame time; tests
    /// and tools may call it directly.
    void Simulate(float deltaSeconds);

    /// The renderer switch: while off, particles still simulate but are not drawn.
    void SetRendererEnabled(bool on) { rendererEnabled_ = on; }
    bool rendererEnabled() const { return rendererEnabled_; }

    int particleCount() const { return count_; }
    /// Precondition: 0 <= index < particleCount().
    const Particle& particle(int index) const { return particles_[static_cast<size_t>(index)]; }
    /// World position of a live particle, whatever the simulation space.
    glm::vec2 ParticleWorldPosition(int index) const;

    /// Submits the live particles to the world layer at the definition's
    /// sorting order and blend mode.
    void AppendGeometry(Renderer& renderer) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void Emit(int count);
    void EmitOne();
    void EmitOverTime(float deltaSeconds);
    void Integrate(float deltaSeconds);
    // `picture`: the shape's pixels in the atlas, drawn as one quad; null draws triangles.
    void AppendParticle(std::vector<Vertex2D>& out, const Particle& p, const glm::mat4* toWorld, float scale,
                        const SpriteAtlas::Entry* picture = nullptr) const;

    ParticleSystemDef def_;
    /// Sized to maxParticles once; the first count_ entries are alive, oldest first.
    std::vector<Particle> particles_;
    int count_ = 0;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool emitting_ = false;
    bool rendererEnabled_ = true;
};

}  // namespace gb
