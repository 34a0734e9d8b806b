// The one scene: owns every game object, runs the behaviours' hooks in the
// order the engine asks for, owns the routine scheduler and carries out
// deferred destruction at the end of each frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"

namespace gb {

class Scene {
public:
    Scene();
    /// Destroys every object (their OnDisabled/OnDestroyed hooks run).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The most recently created live scene.
    static Scene* Current() { return current_; }

    /// Creates an object under `parent` (a root when null). With `active`
    /// false the object starts inactive, so that components can be added
    /// before any of their hooks run (templates build this way).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool active = true);
    /// Asks for the object and its children to be destroyed at the end of
    /// the frame. Handles to them read empty from then on.
    void Destroy(GameObject* object);
    /// Destroys at once (tests and teardown; never from inside its own hooks).
    void DestroyImmediate(GameObject* object);

    /// Destroys every object at once (their OnDisabled/OnDestroyed hooks run),
    /// so a run can end while the systems its objects use still exist.
    void DestroyAll();

    /// First object with this name (roots first, then depth first).
    GameObject* Find(const std::string& name) const;
    /// First active object with this tag.
    GameObject* FindWithTag(const std::string& tag) const;
    /// Number of objects alive in the scene.
    size_t ObjectCount() const { return objects_.size(); }

    RoutineScheduler& routines() { return routines_; }

    // Frame phases, called by the Engine in the documented order.
    void RunStartHooks();
    void RunPhysicsStepHooks();
    void RunUpdateHooks();
    void RunLateUpdateHooks();
    /// Carries out the destructions asked for during the frame.
    void FlushDestroyed();

    /// Live behaviours in creation order (entries may be null until compaction).
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
    /// OnStart calls made so far: each behaviour's first active frame.
    /// Benchmarks use it to tell the frames in which new objects came to life.
    size_t startCount() const { return startCount_; }

private:
    size_t startCount_ = 0;
    friend class GameObject;
    void Register(Component* c);
    void Unregister(Component* c);
    void DestroyTree(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<GameObject*> pendingDestroy_;
    RoutineScheduler routines_;
    bool behavioursDirty_ = false;
    bool tearingDown_ = false;
    Scene* previous_ = nullptr;
    static inline Scene* current_ = nullptr;
};

}  // namespace gb
