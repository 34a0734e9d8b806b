// The one scene: owns every game object, runs the behaviours' hooks in the
// order the engine asks for, owns the routine scheduler and carries out
// deferred destruction at the end of each frame.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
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

    /// The live behaviours of type T (or derived from it), active or not, in
    /// the order of behaviours(). The list is kept between calls and made
    /// again only after a behaviour came or went, so per-frame code that
    /// looks for a kind of behaviour does not cast every behaviour every
    /// frame. Creating or destroying behaviours while going through it and
    /// asking for it again makes it anew: go through it without doing so.
    template <class T>
    class Kind {
    public:
        class iterator {
        public:
            explicit iterator(Behaviour* const* p) : p_(p) {}
            T* operator*() const { return static_cast<T*>(*p_); }
            iterator& operator++() {
                ++p_;
                return *this;
            }
            bool operator!=(const iterator& o) const { return p_ != o.p_; }

        private:
            Behaviour* const* p_;
        };
        explicit Kind(const std::vector<Behaviour*>& items) : items_(&items) {}
        iterator begin() const { return iterator(items_->data()); }
        iterator end() const { return iterator(items_->data() + items_->size()); }
        size_t size() const { return items_->size(); }

    private:
        const std::vector<Behaviour*>* items_;
    };
    template <class T>
    Kind<T> BehavioursOf() {
        static_assert(std::is_base_of_v<Behaviour, T>, "BehavioursOf lists behaviours");
        TypedList& list = TypedSlot(TypeSlot<T>());
        if (list.version != behavioursVersion_) {
            list.items.clear();
            for (Behaviour* b : behaviours_)
                if (b && dynamic_cast<T*>(b)) list.items.push_back(b);
            list.version = behavioursVersion_;
        }
        return Kind<T>(list.items);
    }
    /// OnStart calls made so far: each behaviour's first active frame.
    /// Benchmarks use it to tell the frames in which new objects came to life.
    size_t startCount() const { return startCount_; }

private:
    struct TypedList {
        uint64_t version = ~uint64_t(0);
        std::vector<Behaviour*> items;
    };
    static size_t NextTypeSlot();
    template <class T>
    static size_t TypeSlot() {
        static const size_t slot = NextTypeSlot();
        return slot;
    }
    /// The list for a type slot, made with room for every behaviour there
    /// is room for, so that refilling it never allocates.
    TypedList& TypedSlot(size_t slot);

    size_t startCount_ = 0;
    uint64_t behavioursVersion_ = 0;  // bumped when a behaviour comes or goes
    std::vector<std::unique_ptr<TypedList>> typed_;  // by type slot; lists never move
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
