/*
 * Wraps factory functions as templates and keeps the named ones in a process-wide registry.
 * Register stores a template, Find returns its pointer, and Build runs the factory, makes sure the
 * root is inactive and stamps it with its origin. The registry owns the templates, so callers hold
 * plain pointers that ClearRegistry invalidates.
 */
#include "platform/scene/ObjectTemplate.h"

#include <map>
#include <memory>

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"

namespace gb {

namespace {

// A local static is constructed on first use, so templates can be registered even during static
// initialization. Holding them by unique_ptr keeps each address fixed.
std::map<std::string, std::unique_ptr<ObjectTemplate>>& Registry() {
    static std::map<std::string, std::unique_ptr<ObjectTemplate>> registry;
    return registry;
}

}  // namespace

ObjectTemplate::ObjectTemplate(ObjectTemplateDef def) : def_(std::move(def)) {}

GameObject* ObjectTemplate::Build(Scene& scene) const {
    // Calling an empty std::function would throw, so a missing factory is reported as a null
    // result instead.
    if (!def_.build) {
        Log::Error("ObjectTemplate \"", def_.name, "\" has no factory");
        return nullptr;
    }
    GameObject* root = def_.build(scene);
    if (!root) {
        Log::Error("ObjectTemplate \"", def_.name, "\" failed to build an instance");
        return nullptr;
    }
    if (root->activeSelf()) {
        Log::Warning("ObjectTemplate \"", def_.name,
                     "\" built an active root; build it inactive (CreateRoot) so hooks see every component");
        root->SetActive(false);
    }
    // ObjectPool::Owns finds an instance's list through this pointer; without it, Recycle would
    // treat the object as foreign.
    root->templateOrigin = this;
    return root;
}

void ObjectTemplate::Preload() const {
    if (def_.preload) def_.preload();
}

GameObject* ObjectTemplate::CreateRoot(Scene& scene, const std::string& name) {
    return scene.CreateObject(name, nullptr, false);
}

const ObjectTemplate* ObjectTemplate::Register(ObjectTemplateDef def) {
    auto& registry = Registry();
    auto it = registry.find(def.name);
    if (it != registry.end()) {
        // Assigning into the existing template keeps its address, which is also the pool's key, so
        // instances built by the earlier factory are still reused.
        it->second->def_.build = std::move(def.build);
        return it->second.get();
    }
    // Copied first because `def` is moved from before the map needs the key.
    const std::string name = def.name;
    auto owned = std::make_unique<ObjectTemplate>(std::move(def));
    const ObjectTemplate* raw = owned.get();
    registry.emplace(name, std::move(owned));
    return raw;
}

const ObjectTemplate* ObjectTemplate::Register(const std::string& name, ObjectBuilder build) {
    return Register(ObjectTemplateDef{name, std::move(build)});
}

const ObjectTemplate* ObjectTemplate::Find(const std::string& name) {
    auto& registry = Registry();
    auto it = registry.find(name);
    if (it == registry.end()) {
        Log::Warning("No object template named \"", name, "\"");
        return nullptr;
    }
    return it->second.get();
}

bool ObjectTemplate::Contains(const std::string& name) { return Registry().count(name) != 0; }

// Destroys the templates, so pointers from Register or Find dangle. Instances keep the old address
// in `templateOrigin`, which the pool only compares as a key and never dereferences.
void ObjectTemplate::ClearRegistry() { Registry().clear(); }

}  // namespace gb
