// Base of the 2D collider shapes. A collider belongs to the nearest Body on
// its object or an ancestor; without one it is static but still follows its
// transform. Its object's layer and the world's collision matrix decide what
// it touches. A trigger touches without pushing and reports enter/exit to the
// behaviours of both sides; a solid collider reports the start of a contact.
// Switching the collider off (SetEnabled) or deactivating its object takes it
// out of the world at once and reports the exit of every trigger overlap.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace gb {

class Body;
class PhysicsWorld;
class Transform;

enum class ColliderShape { Box, Circle, Polygon };

/// Friction used when a definition does not set one.
inline constexpr float kDefaultFriction = 0.4f;

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape shape() const { return shape_; }

    /// Touches without pushing; overlaps are reported as trigger enter/exit.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// Coulomb friction, usually 0 to 1 (mixed with the other side's by the
    /// geometric mean).
    float friction() const { return friction_; }
    void SetFriction(float friction);
    /// Restitution, 0 (no bounce) to 1 (keeps all speed); the larger side wins.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    /// The body this collider moves with: the nearest switched-on Body on its
    /// object or an ancestor, or null for a static collider.
    Body* attachedBody() const;

    /// Order of creation; fixes the order of notifications and query results.
    uint32_t serial() const { return serial_; }

protected:
    Collider(ColliderShape shape, bool isTrigger, float friction, float bounciness);
    /// Subclasses call this when their geometry changed; the world rebuilds
    /// the shape at its next step.
    void MarkShapeChanged() { ++shapeVersion_; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class PhysicsWorld;

    ColliderShape shape_;
    bool isTrigger_;
    float friction_;
    float bounciness_;
    uint32_t serial_;
    uint32_t shapeVersion_ = 1;

    // World-side state (the world owns the engine objects behind these
    // opaque pointers): the shape pieces, the static body of a collider
    // without Body, and what they were last built from.
    std::vector<void*> fixtures_;
    void* ownBody_ = nullptr;
    Body* body_ = nullptr;
    const Transform* parent_ = nullptr;
    float builtAffine_[6] = {0, 0, 0, 0, 0, 0};
    uint32_t builtVersion_ = 0;
    // What the placement was last worked out from, so that an unchanged
    // collider costs nothing: its body's residual version and the newest
    // local stamp on the way to the body (or, without a body, its world stamp).
    uint32_t placedResidual_ = 0;
    uint64_t placedStamp_ = 0;
    int placedChain_ = -1;
    int layer_ = 0;
    int registryIndex_ = -1;
    // Place in the world's list of switched-off triggers whose shapes it
    // keeps (see PhysicsWorld::UnregisterCollider), or -1.
    int parkedIndex_ = -1;
    bool bodyResolved_ = false;
    bool freshThisStep_ = false;
};

}  // namespace gb
