// The object pool: spawns instances of object templates and takes them back,
// so that things used often (enemies, bullets, coins, effects, floating
// texts) are built once and then reused instead of created and destroyed.
//
// An instance is free while it is inactive. Spawning switches it on, so its
// OnEnabled hooks run on every spawn: that is where pooled objects reset
// themselves. Recycling switches it off (OnDisabled, routines stop) and
// kills the tweens of the instance and its children, so that a stale tween's
// completion cannot act on the object's next life.
//
// The pool keeps handles: an instance destroyed by anyone else (or with a
// parent it was spawned under) is forgotten safely.
#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace gb {

class ObjectTemplate;
class Scene;
class Transform;

class ObjectPool {
public:
    /// A pool building its instances in `scene`.
    explicit ObjectPool(Scene& scene);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// The live engine's pool. Precondition: an Engine exists.
    static ObjectPool& Get();

    /// Takes a free instance of `source` (or builds a new one), places it at
    /// world `position` and `rotation` with the scale the template built it
    /// with, under `parent` (a scene root when null), and switches it on.
    /// Returns null, with a log line, when `source` is null or fails to build.
    GameObject* Spawn(const ObjectTemplate* source, glm::vec3 position,
                      glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f), Transform* parent = nullptr);
    /// Switches a spawned instance off and makes it free again. An object
    /// the pool did not spawn is switched off too, with a warning.
    void Recycle(GameObject* object);
    /// Recycles every active instance of `source`.
    void RecycleAll(const ObjectTemplate* source);
    /// Recycles every active instance, of any template, that `which` picks.
    void RecycleWhere(const std::function<bool(GameObject&)>& which);

    /// True if `object` is a live instance built by this pool.
    bool Owns(const GameObject* object) const;
    /// Live instances of `source`, free or in use.
    size_t InstanceCount(const ObjectTemplate* source) const;
    /// Live instances of `source` currently in use (active).
    size_t ActiveCount(const ObjectTemplate* source) const;
    /// Forgets every instance without touching it (the objects stay in the scene).
    void Clear();

    /// Instances built from templates since the pool was made (benchmarks
    /// tell frames that built something from frames that only reused).
    size_t builtCount() const { return builtCount_; }
    /// Spawn calls that returned an object, built or reused.
    size_t spawnCount() const { return spawnCount_; }

private:
    struct Entry {
        Handle<GameObject> object;
        /// The root's local scale as the template built it; restored on spawn.
        glm::vec3 builtScale{1.0f};
    };

    static void KillTweensOf(GameObject& object);
    void RecycleInstance(GameObject& object);

    Scene& scene_;
    std::unordered_map<const ObjectTemplate*, std::vector<Entry>> instances_;
    size_t builtCount_ = 0;
    size_t spawnCount_ = 0;
};

}  // namespace gb
