/*
 * Derives world values from the local fields on demand and caches them per transform. World reads
 * of a child go through Fresh, which updates the ancestors first and recomputes only if a local
 * field or the parent's stamp differs from what was cached. World setters work the other way,
 * converting their argument into the parent's space and storing it in the local fields. SetParent
 * and SetSiblingIndex edit the child lists and raise the version that tells readers of them about
 * it.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace gb {

namespace {
// Incremented before use, so the first stamp given out is 1 and 0 stays free for "never computed"
// and "no parent".
uint64_t g_lastStamp = 0;
}

const Transform& Transform::Fresh() const {
    const Transform* parent = parent_;
    // The parent must be current before its stamp is compared, or a change higher up would be
    // missed.
    if (parent) parent->Fresh();
    const uint64_t parentStamp = parent ? parent->stamp_ : 0;
    // The stamp_ test forces a first computation even when the fields still equal the cache's
    // defaults.
    const bool sameLocal = stamp_ != 0 && localPosition == cachedPosition_ && localRotation == cachedRotation_ &&
                           localScale == cachedScale_;
    if (sameLocal && parentStamp == parentStamp_) return *this;
    stamp_ = ++g_lastStamp;
    // When only an ancestor moved, stamp_ changes and localStamp_ does not.
    if (!sameLocal) localStamp_ = stamp_;
    cachedPosition_ = localPosition;
    cachedRotation_ = localRotation;
    cachedScale_ = localScale;
    parentStamp_ = parentStamp;
    // Scale acts first, then rotation, then translation. With scale 2, a 90 degree z turn and
    // position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    if (parent) {
        world_ = parent->world_ * local;
        worldRotation_ = parent->worldRotation_ * localRotation;
        worldScale_ = parent->worldScale_ * localScale;
    } else {
        world_ = local;
        worldRotation_ = localRotation;
        worldScale_ = localScale;
    }
    inverseValid_ = false;
    return *this;
}

const glm::mat4& Transform::localToWorld() const { return Fresh().world_; }

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition;
    // Only the parent's matrix is needed: at local x 1 under a parent at x 3 with scale 2, the
    // result is 5.
    return glm::vec3(parent_->localToWorld() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

glm::quat Transform::rotation() const { return parent_ ? Fresh().worldRotation_ : localRotation; }

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * q : q;
}

glm::vec3 Transform::lossyScale() const { return parent_ ? Fresh().worldScale_ : localScale; }

// Composition order z, then x, then y keeps a pure y turn (the hero's flip)
// and a pure z tilt (a bullet's aim) independent of each other.
glm::quat Transform::Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& qIn) {
    const glm::quat q = glm::normalize(qIn);
    // Inverse of q = qy * qx * qz (YXZ intrinsic order).
    const glm::mat3 m = glm::mat3_cast(q);
    float x, y, z;
    // Rounding can push the entry slightly past 1, where asin would return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    x = std::asin(sx);
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or 270 degrees, y and z turn about the same axis and cannot be separated, so
        // y takes the whole turn. Euler(90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings angles into 0 to 360, so -90 reads as 270. The next line turns noise such as
        // 359.9999 into 0.
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        if (deg[i] >= 359.9995f) deg[i] = 0.0f;
    }
    return deg;
}

glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = Euler(degrees); }
glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

// The step is in parent units and ignores localScale.
void Transform::Translate(const glm::vec3& delta) { localPosition += localRotation * delta; }

void Transform::TranslateWorld(const glm::vec3& delta) { SetPosition(position() + delta); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    // Must come before the test, because a recomputation clears inverseValid_.
    Fresh();
    if (!inverseValid_) {
        inverse_ = glm::inverse(world_);
        inverseValid_ = true;
    }
    return glm::vec3(inverse_ * glm::vec4(world, 1.0f));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    // World values are read while the old parent is still linked, since they depend on it.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        ++parent_->childrenVersion_;
    }
    const bool wasActive = owner_->activeInHierarchy();
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        ++parent_->childrenVersion_;
    }
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives 3. An axis where the parent's scale
        // is zero keeps the world value instead of dividing.
        localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                               ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    // Comes last, so the owner sees the new parent and the final local values.
    owner_->OnHierarchyActivityMaybeChanged(wasActive);
}

size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removal comes first, so the index counts the remaining siblings: moving A to 1 in A, B, C
    // gives B, A, C.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    ++parent_->childrenVersion_;
}

Transform* Transform::Find(const char* name) const {
    for (Transform* c : children_)
        if (c->owner_->name == name) return c;
    return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so it counts as its own child. A null argument gives false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

}  // namespace gb
