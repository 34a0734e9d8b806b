// Position, rotation and scale of a game object within its parent. Rotation
// is a quaternion; Euler helpers work in degrees. The hero turns about the
// vertical axis (0, 180, 0) and bullets tilt about the view axis (z).
//
// The local values are plain fields that code and tweens write directly, so
// the world values are cached against them: each read checks the local
// fields and the parent's cache stamp, and recomputes (exactly as without
// the cache) only when something on the way to the root changed.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <vector>

namespace gb {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    /// Position relative to the parent (world units).
    glm::vec3 localPosition{0.0f};
    /// Rotation relative to the parent.
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Scale relative to the parent.
    glm::vec3 localScale{1.0f};

    /// World-space position.
    glm::vec3 position() const;
    /// Moves the object so that its world-space position is `p`.
    void SetPosition(const glm::vec3& p);
    /// World-space rotation.
    glm::quat rotation() const;
    /// Rotates the object so that its world-space rotation is `q`.
    void SetRotation(const glm::quat& q);
    /// World-space scale, ignoring rotation (product of local scales).
    glm::vec3 lossyScale() const;

    /// Local rotation as Euler angles in degrees (x, y, z).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    /// World rotation as Euler angles in degrees.
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    /// The object's local +x axis in world space (the way it faces).
    glm::vec3 right() const;
    /// The object's local +y axis in world space.
    glm::vec3 up() const;

    /// Moves by `delta` expressed in the object's own rotated axes.
    void Translate(const glm::vec3& delta);
    /// Moves by `delta` in world axes.
    void TranslateWorld(const glm::vec3& delta);

    /// Local-to-world matrix including every parent.
    const glm::mat4& localToWorld() const;
    /// Changes whenever the world matrix may have changed (this transform's
    /// local values or any ancestor's); never 0. Systems that mirror
    /// transforms (physics) skip the ones whose stamp they already saw.
    uint64_t worldStamp() const { return Fresh().stamp_; }
    /// Changes whenever this transform's own local values changed.
    uint64_t localStamp() const { return Fresh().localStamp_; }
    /// Converts a point from this object's space to world space.
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    /// Converts a world point into this object's space.
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    Transform* parent() const { return parent_; }
    /// Re-parents this transform. With `keepWorld` the world position,
    /// rotation and (approximately) scale stay where they are.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    /// Changes whenever a child comes, goes or moves among its siblings.
    uint64_t childrenVersion() const { return childrenVersion_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return children_[i]; }
    /// Position among the parent's children (0 = first, drawn first by the UI).
    size_t siblingIndex() const;
    /// Moves this transform to position `index` among its siblings (clamped
    /// to the last place); nothing happens for a root.
    void SetSiblingIndex(size_t index);
    /// First direct child whose object has this name, or null.
    Transform* Find(const char* name) const;
    /// True if `other` is this transform or one of its ancestors.
    bool IsChildOf(const Transform* other) const;

    /// Euler degrees (x, y, z) to a quaternion, applied z, then x, then y.
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    /// The world cache, brought up to date with the local fields and every
    /// ancestor's.
    const Transform& Fresh() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The cache: world matrix, rotation and scale, the local values and the
    // parent's stamp they were computed from, and this cache's own stamp
    // (unique over all transforms, so a child never mistakes a new parent
    // for the old one). The inverse matrix is made on first use.
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable glm::vec3 cachedPosition_{0.0f};
    mutable glm::quat cachedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 cachedScale_{1.0f};
    mutable uint64_t stamp_ = 0;  // 0: never computed
    mutable uint64_t localStamp_ = 0;
    mutable uint64_t parentStamp_ = 0;
    mutable bool inverseValid_ = false;
    uint64_t childrenVersion_ = 0;
};

}  // namespace gb
