/*
 * Keeps the instances built from each template in one list and reuses them: recycling only
 * switches an instance off, and the next spawn of that template takes the first one found off, or
 * builds another. No separate free list exists, so the active flag alone tells free from used.
 * Entries are handles, so an instance destroyed elsewhere reads as null and is dropped by a later
 * spawn's scan.
 */
#include "platform/scene/ObjectPool.h"

#include "platform/scene/Engine.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TweenManager.h"

namespace gb {

namespace {

// Instances of one template the pool expects before its list must grow.
constexpr size_t kReservedPerTemplate = 32;

}  // namespace

ObjectPool::ObjectPool(Scene& scene) : scene_(scene) {}

ObjectPool& ObjectPool::Get() { return Engine::Get().pool(); }

GameObject* ObjectPool::Spawn(const ObjectTemplate* source, glm::vec3 position, glm::quat rotation, Transform* parent) {
    if (!source) {
        Log::Error("ObjectPool::Spawn: no template given");
        return nullptr;
    }
    // Map nodes never move, so `list` stays valid while hooks spawn more.
    std::vector<Entry>& list = instances_[source];
    GameObject* object = nullptr;
    glm::vec3 scale(1.0f);
    for (size_t i = 0; i < list.size();) {
        GameObject* candidate = list[i].object.Get();
        if (!candidate || candidate->destroyRequested()) {
            // The last entry fills the gap and `i` stays put, so the moved entry is checked next:
            // with three entries and a dead one at 0, entry 2 moves to 0.
            list[i] = list.back();
            list.pop_back();
            continue;
        }
        // An instance switched off directly by other code counts as free too; one that is on under
        // an inactive parent does not.
        if (!candidate->activeSelf()) {
            object = candidate;
            scale = list[i].builtScale;
            break;
        }
        ++i;
    }
    if (!object) {
        object = source->Build(scene_);
        if (!object) return nullptr;
        ++builtCount_;
        // Remembered at build time so that reuse can undo any scaling done during an earlier life.
        scale = object->transform().localScale;
        if (list.capacity() == 0) list.reserve(kReservedPerTemplate);
        list.push_back({object, scale});
    }
    Transform& t = object->transform();
    if (t.parent() != parent) t.SetParent(parent, false);
    t.SetPosition(position);
    t.SetRotation(rotation);
    t.localScale = scale;
    // Switched on last, so OnEnabled hooks of a reused instance see its new placement.
    object->SetActive(true);
    ++spawnCount_;
    return object;
}

void ObjectPool::KillTweensOf(GameObject& object) {
    if (!Engine::Exists()) return;
    TweenManager::Get().KillAll(&object);
    for (size_t i = 0; i < object.transform().childCount(); ++i)
        KillTweensOf(object.transform().GetChild(i)->gameObject());
}

void ObjectPool::RecycleInstance(GameObject& object) {
    // Tweens go first: OnDisabled hooks may start new ones (a fade-out) that must survive.
    KillTweensOf(object);
    object.SetActive(false);
}

void ObjectPool::Recycle(GameObject* object) {
    if (!object) {
        Log::Warning("ObjectPool::Recycle: no object given");
        return;
    }
    if (!Owns(object)) {
        Log::Warning("ObjectPool::Recycle: \"", object->name, "\" was not spawned by the pool; switching it off");
        object->SetActive(false);
        return;
    }
    // A repeated recycle ends here, sparing tweens that OnDisabled started the first time.
    if (!object->activeSelf()) return;
    RecycleInstance(*object);
}

void ObjectPool::RecycleAll(const ObjectTemplate* source) {
    auto it = instances_.find(source);
    if (it == instances_.end()) return;
    std::vector<Entry>& list = it->second;
    // Indices, and a fresh look-up each time: hooks may spawn into this list.
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject* object = list[i].object.Get();
        if (object && object->activeSelf()) RecycleInstance(*object);
    }
}

void ObjectPool::RecycleWhere(const std::function<bool(GameObject&)>& which) {
    // Picked first: recycling runs hooks that may spawn, and a spawn of a new
    // template would rehash the map under the loop.
    std::vector<Handle<GameObject>> picked;
    // `which` runs while the map is being walked, so it must not spawn.
    for (auto& [source, list] : instances_)
        for (Entry& e : list)
            if (GameObject* object = e.object.Get(); object && object->activeSelf() && which(*object))
                picked.push_back(e.object);
    // Checked again because hooks of an earlier pick may have destroyed or switched off a later
    // one.
    for (Handle<GameObject>& h : picked)
        if (GameObject* object = h.Get(); object && object->activeSelf()) RecycleInstance(*object);
}

bool ObjectPool::Owns(const GameObject* object) const {
    if (!object || !object->templateOrigin) return false;
    auto it = instances_.find(object->templateOrigin);
    if (it == instances_.end()) return false;
    for (const Entry& e : it->second)
        if (e.object.Get() == object) return true;
    return false;
}

// Counts live handles rather than the list's size, since dead entries stay until a spawn scans
// them.
size_t ObjectPool::InstanceCount(const ObjectTemplate* source) const {
    auto it = instances_.find(source);
    if (it == instances_.end()) return 0;
    size_t n = 0;
    for (const Entry& e : it->second)
        if (e.object) ++n;
    return n;
}

size_t ObjectPool::ActiveCount(const ObjectTemplate* source) const {
    auto it = instances_.find(source);
    if (it == instances_.end()) return 0;
    size_t n = 0;
    for (const Entry& e : it->second)
        if (GameObject* o = e.object.Get(); o && o->activeSelf()) ++n;
    return n;
}

// Forgets the instances without destroying them or switching them off; Owns is false for them
// afterwards.
void ObjectPool::Clear() { instances_.clear(); }

}  // namespace gb
