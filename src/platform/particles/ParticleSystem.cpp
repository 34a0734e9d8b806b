/*
 * Simulates and draws one emitter's particles from a fixed array whose first count_ entries are
 * alive, oldest first. Simulate first moves and culls the old particles through Integrate, then
 * walks the play-through in steps, and bursts and steady emission both go through Emit, which caps
 * the number, to EmitOne, which rolls the start values. AppendGeometry later turns the live
 * entries into vertices, as quads over a shared atlas picture or as plain triangles. The
 * simulation space runs through all of it: world particles have the emitter's pose baked in at
 * birth, while local ones are transformed when drawn. SetDef must have sized the array before
 * anything is emitted, so the constructors call it.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/GameObject.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/system/Random.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace gb {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
// Discs at phone size read as round with this many sides and stay cheap in number.
constexpr int kDiscSegments = 12;
// Inner radius of a star's notches, and a ring's line width, as fractions of the radius.
constexpr float kStarInner = 0.42f;
constexpr float kRingWidth = 0.22f;
// Below this a particle would not show; skip its triangles.
constexpr float kInvisibleAlpha = 0.004f;
// Particle pictures in the atlas: shapes of radius 1, this many pixels per unit,
// drawn with this many sides (round at any size a particle reaches).
constexpr float kPicturePixels = 48.0f;
constexpr int kPictureSegments = 48;

// Built on the first call and shared afterwards. The extra last entry repeats the first direction,
// so loops can read k and k + 1 without wrapping the index.
const std::array<glm::vec2, kDiscSegments + 1>& UnitCircle() {
    static const std::array<glm::vec2, kDiscSegments + 1> table = [] {
        std::array<glm::vec2, kDiscSegments + 1> t{};
        for (int i = 0; i <= kDiscSegments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / kDiscSegments;
            t[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
        }
        return t;
    }();
    return table;
}

// Turns a flat vector by a 3D rotation and drops the resulting z, so a tilt out of the plane
// shortens the vector instead of keeping its length.
glm::vec2 Rotate2(const glm::quat& q, glm::vec2 v) {
    const glm::vec3 r = q * glm::vec3(v, 0.0f);
    return {r.x, r.y};
}

// Particles have a single size, so an uneven scale is averaged and mirroring is ignored: a scale
// of (2, -4) gives 3.
float UniformScale(const Transform& t) {
    const glm::vec3 s = t.lossyScale();
    return (std::fabs(s.x) + std::fabs(s.y)) * 0.5f;
}

// The white picture of a round particle shape (radius 1, y up), rendered once
// into the atlas; particles draw it as one quad tinted by their colour.
const SpriteAtlas::Entry* ShapePicture(ParticleShape shape) {
    static Sprite sprites[4];
    const int index = shape == ParticleShape::Circle ? 0 : shape == ParticleShape::Glow ? 1
                      : shape == ParticleShape::Ring ? 2 : shape == ParticleShape::Star ? 3 : -1;
    // Square and Spark have no picture; null tells AppendParticle to build them from triangles.
    if (index < 0) return nullptr;
    Sprite& sprite = sprites[index];
    // An empty triangle list marks a picture that has not been built yet, so the geometry is made
    // once per shape and later calls go straight to the atlas lookup.
    if (sprite.triangles.empty()) {
        // The transparent colour is still white, so a glow fades in alpha only and its rim does
        // not darken under the particle's tint.
        const Color white = Color::White(), clear(1.0f, 1.0f, 1.0f, 0.0f);
        auto tri = [&](glm::vec2 a, glm::vec2 b, glm::vec2 c, Color ca, Color cb, Color cc) {
            sprite.triangles.insert(sprite.triangles.end(), {{a, ca, {}}, {b, cb, {}}, {c, cc, {}}});
        };
        auto dir = [](int k, int n) {
            const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(n);
            return glm::vec2(std::cos(a), std::sin(a));
        };
        for (int k = 0; k < kPictureSegments; ++k) {
            const glm::vec2 d0 = dir(k, kPictureSegments), d1 = dir(k + 1, kPictureSegments);
            if (index == 0) tri({0, 0}, d0, d1, white, white, white);
            if (index == 1) tri({0, 0}, d0, d1, white, clear, clear);
            if (index == 2) {
                // The band runs from radius 0.78 to 1, two triangles per side.
                const float inner = 1.0f - kRingWidth;
                tri(d0, d1, d1 * inner, white, white, white);
                tri(d0, d1 * inner, d0 * inner, white, white, white);
            }
        }
        if (index == 3) {
            glm::vec2 prev{};
            // Corners are 36 degrees apart. Step 0 only stores the first corner, and step 10 lands
            // on it again to close the outline, giving ten triangles around the centre.
            for (int k = 0; k <= 10; ++k) {
                const float a = kPi * 0.5f + kPi * static_cast<float>(k) / 5.0f;
                const float d = (k % 2 == 0) ? 1.0f : kStarInner;
                const glm::vec2 corner(std::cos(a) * d, std::sin(a) * d);
                if (k > 0) tri({0, 0}, prev, corner, white, white, white);
                prev = corner;
            }
        }
        // The bounds are the full square of radius 1 for all four shapes, even where the star does
        // not reach its edges, so that a picture scaled by a particle's radius comes out at the
        // right size.
        sprite.meshMin = glm::vec2(-1.0f);
        sprite.meshMax = glm::vec2(1.0f);
        sprite.serial = (uint64_t(1) << 60) + static_cast<uint64_t>(index);
    }
    return SpriteAtlas::Shared().Find(sprite, glm::vec2(kPicturePixels));
}

void Tri(std::vector<Vertex2D>& out, glm::vec2 a, glm::vec2 b, glm::vec2 c, Color ca, Color cb, Color cc) {
    out.push_back({a, ca, {}});
    out.push_back({b, cb, {}});
    out.push_back({c, cc, {}});
}

}  // namespace

ParticleSystem::ParticleSystem() { SetDef(ParticleSystemDef{}); }

ParticleSystem::ParticleSystem(const ParticleSystemDef& def) { SetDef(def); }

ParticleSystem::ParticleSystem(const std::string& presetName) { SetDef(ParticlePresets::Get(presetName)); }

void ParticleSystem::SetDef(const ParticleSystemDef& def) {
    def_ = def;
    def_.Sanitize();
    // Overwrites every slot and sets the size that Emit's cap relies on; maxParticles must not
    // change afterwards without going through here again.
    particles_.assign(static_cast<size_t>(def_.maxParticles), Particle{});
    count_ = 0;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    // Emission stays off after a change of definition, even on an enabled object, until Play is
    // called or the component is enabled again.
    emitting_ = false;
    SetSortingOrder(def_.sortingOrder);
}

void ParticleSystem::SetDuration(float seconds) {
    // Neither the clock nor the live particles are touched. If time_ is already past the new
    // duration, the next Simulate ends the play-through at once.
    def_.duration = seconds;
    def_.Sanitize();
}

void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    // The pick is rounded down, so 10.7 fires 10 particles.
    Emit(static_cast<int>(std::floor(def_.burstCount.Pick(Random::Get()))));
}

void ParticleSystem::Stop() {
    emitting_ = false;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Clear() { count_ = 0; }

void ParticleSystem::Simulate(float deltaSeconds) {
    // Written as a negated test so that NaN is refused along with zero and negative steps.
    if (!(deltaSeconds > 0.0f)) return;
    // Runs before emission so that particles born in this step keep age 0 and their birth position
    // until the next one.
    Integrate(deltaSeconds);
    // Split the step at each end of a play-through so that a loop restarts
    // (and bursts) at the right moment even in a long frame.
    float left = deltaSeconds;
    // With duration 1, time_ 0.9 and a step of 0.3, a looping system emits for 0.1, restarts and
    // bursts, then emits for the remaining 0.2 and ends at time_ 0.2. Looping needs a duration
    // above zero, because steps of zero length would never use up `left`.
    while (emitting_ && left > 0.0f) {
        // The lower bound of 0 covers a duration that SetDuration has shortened below time_; the
        // step must not go negative and add to `left`.
        const float step = std::min(left, std::max(0.0f, def_.duration - time_));
        EmitOverTime(step);
        time_ += step;
        left -= step;
        if (time_ >= def_.duration) {
            if (def_.looping) {
                time_ = 0.0f;
                Emit(static_cast<int>(std::floor(def_.burstCount.Pick(Random::Get()))));
            } else {
                emitting_ = false;
            }
        }
    }
}

glm::vec2 ParticleSystem::ParticleWorldPosition(int index) const {
    // World particles are stored in world coordinates already; only local ones need the emitter's
    // current transform.
    const glm::vec2 p = particle(index).position;
    if (def_.space == ParticleSpace::World) return p;
    const glm::vec3 w = transform().TransformPoint(glm::vec3(p, 0.0f));
    return {w.x, w.y};
}

void ParticleSystem::OnEnabled() {
    SetDrawing(true);
    if (def_.playOnEnable) {
        Clear();
        // Play returns early while emitting_ is set, so the flag is dropped first to make sure
        // that enabling restarts the clock and fires the burst.
        emitting_ = false;
        Play();
    }
}

void ParticleSystem::OnDisabled() {
    SetDrawing(false);
    // Stop alone would leave live particles in place; clearing them as well means that nothing old
    // reappears when a pooled object is enabled again.
    Stop();
    Clear();
}

void ParticleSystem::OnUpdate() { Simulate(def_.unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void ParticleSystem::Emit(int count) {
    // Requests beyond the free room are dropped, not queued: with 60 of 64 alive, asking for 10
    // adds 4. When the array is full the count is 0 and the loop does not run.
    count = std::min(count, def_.maxParticles - count_);
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // The order of the random picks is part of the determinism contract:
    // keep it fixed.
    Random& random = Random::Get();
    glm::vec2 offset{0.0f};
    glm::vec2 dir{1.0f, 0.0f};
    switch (def_.emitShape) {
        case ParticleEmitShape::Point: {
            // A point emitter leaves the offset at zero and picks only a direction.
            const float a = random.Range(0.0f, 2.0f * kPi);
            dir = {std::cos(a), std::sin(a)};
            break;
        }
        case ParticleEmitShape::Circle: {
            const float a = random.Range(0.0f, 2.0f * kPi);
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads starts evenly over the disc's area: a quarter of the area
            // lies within half the radius, and a random value of 0.25 gives exactly half the
            // radius. Starting on the edge skips this draw, so switching emitFromEdge shifts the
            // random values that follow.
            const float r = def_.emitFromEdge ? def_.radius : def_.radius * std::sqrt(random.Value());
            offset = dir * r;
            break;
        }
        case ParticleEmitShape::Cone: {
            // With direction 90 and angle 30 the heading falls between 60 and 120 degrees.
            const float a = (def_.direction + random.Range(-def_.angle, def_.angle)) * kDegToRad;
            dir = {std::cos(a), std::sin(a)};
            // The start point has its own angle, independent of the heading. It is drawn in a
            // separate statement before the radius, which fixes the order of the two draws.
            const float b = random.Range(0.0f, 2.0f * kPi);
            offset = glm::vec2(std::cos(b), std::sin(b)) * (def_.radius * std::sqrt(random.Value()));
            break;
        }
    }
    Particle p;
    p.lifetime = def_.startLifetime.Pick(random);
    const float speed = def_.startSpeed.Pick(random);
    p.size = def_.startSize.Pick(random);
    p.rotation = def_.startRotation.Pick(random);
    p.angularVelocity = def_.angularVelocity.Pick(random);
    // One mix value serves all four channels, so a tint lies on the straight blend between the two
    // colours and does not wander into unrelated hues.
    const float mix = random.Value();
    const Color& a = def_.startColorA;
    const Color& b = def_.startColorB;
    p.tint = Color(a.r + (b.r - a.r) * mix, a.g + (b.g - a.g) * mix, a.b + (b.b - a.b) * mix, a.a + (b.a - a.a) * mix);

    if (def_.space == ParticleSpace::World) {
        // World particles carry the emitter's pose from their birth on.
        const Transform& t = transform();
        const glm::quat rot = t.rotation();
        const float scale = UniformScale(t);
        const glm::vec3 origin = t.position();
        p.position = glm::vec2(origin.x, origin.y) + Rotate2(rot, offset * scale);
        p.velocity = Rotate2(rot, dir) * (speed * scale);
        // The scale is baked into the size here because AppendGeometry passes a scale of 1 for
        // world particles. Local particles stay unscaled and get theirs when drawn.
        p.size *= scale;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // There is no bounds check here; Emit has already limited the count to the free slots, so new
    // callers should go through it.
    particles_[static_cast<size_t>(count_++)] = p;
}

void ParticleSystem::EmitOverTime(float deltaSeconds) {
    if (def_.rateOverTime <= 0.0f || deltaSeconds <= 0.0f) return;
    // Fractions of a particle carry over between steps. At 10 per second and steps of 0.25 s the
    // debt reaches 2.5, which emits 2 and keeps 0.5, and the next step reaches 3 and emits 3. The
    // whole part is taken off even if Emit drops some for lack of room.
    emitDebt_ += def_.rateOverTime * deltaSeconds;
    const float whole = std::floor(emitDebt_);
    emitDebt_ -= whole;
    Emit(static_cast<int>(whole));
}

void ParticleSystem::Integrate(float dt) {
    if (count_ == 0) return;
    // Exponential decay makes drag independent of the frame rate: two half steps multiply to the
    // same factor as one full step. A drag of 4 over 0.1 s keeps about 67% of the velocity.
    const float keep = def_.drag > 0.0f ? std::exp(-def_.drag * dt) : 1.0f;
    glm::vec2 pull = WorldGravity() * (def_.gravityModifier * dt);
    if (def_.space == ParticleSpace::Local && def_.gravityModifier != 0.0f) {
        // Gravity points down in the world, whatever the emitter's pose.
        const Transform& t = transform();
        const float scale = std::max(UniformScale(t), 1e-4f);
        // Drawing applies the emitter's rotation and scale again, so both are undone here: at
        // scale 2 a world pull of 1 is stored as 0.5. The floor on the scale above prevents a
        // division by zero.
        pull = Rotate2(glm::inverse(t.rotation()), pull) / scale;
    }
    // Compact in place, keeping birth order so overlapping smoke does not flicker.
    int alive = 0;
    for (int i = 0; i < count_; ++i) {
        // Works on a copy and writes it back at `alive`, which is never ahead of `i`, so no unread
        // particle is overwritten. If B dies among A, B, C, then C moves to slot 1 and the count
        // becomes 2.
        Particle p = particles_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity is updated before position, so the move already includes this step's drag and
        // gravity.
        p.velocity = p.velocity * keep + pull;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        particles_[static_cast<size_t>(alive++)] = p;
    }
    count_ = alive;
}

void ParticleSystem::AppendGeometry(Renderer& renderer) {
    if (!rendererEnabled_ || count_ == 0) return;
    DrawState state = drawState();
    state.blend = def_.blend;
    glm::mat4 toWorld(1.0f);
    float scale = 1.0f;
    const bool local = def_.space == ParticleSpace::Local;
    if (local) {
        toWorld = transform().localToWorld();
        scale = UniformScale(transform());
    }
    // With a window, round shapes are one quad over their picture in the atlas.
    const SpriteAtlas::Entry* picture = renderer.video() ? ShapePicture(def_.shape) : nullptr;
    // Without a picture the state keeps the texture that drawState() gave it, and the vertices
    // carry zero texture coordinates.
    if (picture) state.texture = renderer.Texture(TextureAtlas::Shared().page(picture->page));
    renderer.Append(state, [&](std::vector<Vertex2D>& out) {
        for (int i = 0; i < count_; ++i)
            AppendParticle(out, particles_[static_cast<size_t>(i)], local ? &toWorld : nullptr, scale, picture);
    });
}

void ParticleSystem::AppendParticle(std::vector<Vertex2D>& out, const Particle& p, const glm::mat4* toWorld,
                                    float scale, const SpriteAtlas::Entry* picture) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const Color color = p.tint * def_.ColorAt(t);
    if (color.a < kInvisibleAlpha) return;
    const float size = p.size * def_.SizeAt(t) * scale;
    if (size <= 0.0f) return;
    const float r = size * 0.5f;

    glm::vec2 center = p.position;
    glm::vec2 velocity = p.velocity;
    if (toWorld) {
        // The position uses w = 1 and the velocity w = 0, so the emitter's translation moves the
        // particle but does not add to its speed.
        const glm::vec4 c = *toWorld * glm::vec4(p.position, 0.0f, 1.0f);
        const glm::vec4 v = *toWorld * glm::vec4(p.velocity, 0.0f, 0.0f);
        center = {c.x, c.y};
        velocity = {v.x, v.y};
    }
    Color clear = color;
    clear.a = 0.0f;

    if (def_.shape == ParticleShape::Spark) {
        const float speed = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
        // A particle at rest has no direction to normalise, so its spark points along +x.
        const glm::vec2 along = speed > 1e-5f ? velocity / speed : glm::vec2(1.0f, 0.0f);
        const glm::vec2 across(-along.y, along.x);
        // The tail grows with speed: size 0.2, speed 5 and streak 0.03 give a length of 0.35. The
        // widest part then sits 0.06 ahead of the centre, the tip 0.16 ahead and the tail 0.29
        // behind.
        const float length = size + speed * def_.streak;
        // A thin diamond: bright head, a point at the front, a fading tail behind.
        const glm::vec2 head = center + along * (r * 0.6f);
        const glm::vec2 tip = head + along * r;
        const glm::vec2 tail = head - along * length;
        const glm::vec2 left = head + across * (r * 0.5f);
        const glm::vec2 right = head - across * (r * 0.5f);
        Tri(out, tip, left, right, color, color, color);
        Tri(out, left, tail, right, color, clear, color);
        // Sparks follow their velocity, so they leave before rotation and aspect are applied.
        return;
    }

    const float rad = p.rotation * kDegToRad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float aspect = def_.aspect;
    // Aspect squashes the height before the rotation, so the flattened shape turns as a whole. At
    // rotation 0 and aspect 0.5, a particle 2 wide is 1 high.
    auto at = [&](glm::vec2 v) { return center + glm::vec2(v.x * cs - v.y * aspect * sn, v.x * sn + v.y * aspect * cs); };
    const auto& unit = UnitCircle();

    if (picture) {
        const glm::vec2 tl = picture->topLeft, br = picture->BottomRight();
        const glm::vec2 corners[4] = {tl, {br.x, tl.y}, br, {tl.x, br.y}};
        Vertex2D v[4];
        // Corners are in the picture's radius-1 units: they are scaled by r for the position but
        // passed unscaled to look up the texture coordinates.
        for (int i = 0; i < 4; ++i) v[i] = {at(corners[i] * r), color, picture->Uv(corners[i])};
        out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        return;
    }

    switch (def_.shape) {
        case ParticleShape::Circle:
        case ParticleShape::Glow: {
            // A glow blends from full colour at the centre to transparent at the rim, while a
            // solid disc has one colour throughout.
            const Color rim = def_.shape == ParticleShape::Glow ? clear : color;
            for (int k = 0; k < kDiscSegments; ++k)
                Tri(out, center, at(unit[static_cast<size_t>(k)] * r), at(unit[static_cast<size_t>(k) + 1] * r), color,
                    rim, rim);
            break;
        }
        case ParticleShape::Ring: {
            const float inner = r * (1.0f - kRingWidth);
            for (int k = 0; k < kDiscSegments; ++k) {
                const glm::vec2 o0 = at(unit[static_cast<size_t>(k)] * r), o1 = at(unit[static_cast<size_t>(k) + 1] * r);
                const glm::vec2 i0 = at(unit[static_cast<size_t>(k)] * inner),
                                i1 = at(unit[static_cast<size_t>(k) + 1] * inner);
                Tri(out, o0, o1, i1, color, color, color);
                Tri(out, o0, i1, i0, color, color, color);
            }
            break;
        }
        case ParticleShape::Square: {
            // r is half the side, so for a square the particle's size is its side length, not its
            // diagonal.
            const glm::vec2 c0 = at({-r, -r}), c1 = at({r, -r}), c2 = at({r, r}), c3 = at({-r, r});
            Tri(out, c0, c1, c2, color, color, color);
            Tri(out, c0, c2, c3, color, color, color);
            break;
        }
        case ParticleShape::Star: {
            // Ten corners alternating point and notch, first point straight up.
            glm::vec2 prev{};
            for (int k = 0; k <= 10; ++k) {
                const float a = kPi * 0.5f + kPi * static_cast<float>(k) / 5.0f;
                const float d = (k % 2 == 0) ? r : r * kStarInner;
                const glm::vec2 corner = at({std::cos(a) * d, std::sin(a) * d});
                if (k > 0) Tri(out, center, prev, corner, color, color, color);
                prev = corner;
            }
            break;
        }
        // Sparks have already returned above; the case is listed so that the switch names every
        // shape.
        case ParticleShape::Spark:
            break;
    }
}

}  // namespace gb
