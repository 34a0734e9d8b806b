// A small headless world for skill effects and projectiles: physics, the
// skeleton system, a main camera at the origin, the update manager, and a
// tiny effect skeleton whose animations carry the events the effects react to.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/UpdateManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/scene/Time.h"

namespace gb::test {

// "strike" (0.5 s): opens its hit area at 0.1 s and explodes at 0.3 s;
// "burst" (0.5 s) opens three boxes one by one and closes them at 0.4 s.
inline const char* kEffectRigJson = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "glow", "bone": "root", "attachment": "dot"}],
  "skins": {"default": {"glow": {"dot": {"type": "ellipse", "width": 0.4, "fill": "#80e0ff"}}}},
  "animations": {
    "strike": {"events": [{"time": 0.1, "name": "hitOn"}, {"time": 0.3, "name": "boom"}], "duration": 0.5},
    "burst": {"events": [{"time": 0.1, "name": "box0"}, {"time": 0.2, "name": "box1"},
                         {"time": 0.3, "name": "box2"}, {"time": 0.4, "name": "boxEnd"}], "duration": 0.5}
  }
})";

struct SkillWorld {
    static constexpr float kFrame = 1.0f / 60.0f;

    Random random{7};
    Engine engine;
    PhysicsWorld physics;
    SkeletonSystem skeletons{&engine};
    std::shared_ptr<const SkeletonData> rig = SkeletonData::Parse("effect.json", kEffectRigJson);
    GameObject* camera = nullptr;
    std::vector<std::unique_ptr<ObjectTemplate>> templates;

    SkillWorld() {
        engine.AddSystem(&physics, 0);
        Time::SetFixedDeltaTime(kFrame);
        PhysicsWorld::ResetCollisionMatrix();
        Layers::ResetNames();
        scene().CreateObject("updateManager")->AddComponent<UpdateManager>();
        camera = scene().CreateObject("Main Camera");
        camera->AddComponent<Camera>()->isMain = true;
    }

    Scene& scene() { return engine.scene(); }
    ObjectPool& pool() { return ObjectPool::Get(); }
    void Step(int frames = 1) { engine.StepFrames(frames, kFrame); }
    /// Steps until `done` holds; returns the frames stepped (capped).
    int StepUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        int n = 0;
        while (!done() && n < maxFrames) {
            engine.Step(kFrame);
            ++n;
        }
        return n;
    }

    /// A template whose root gets `build` called on it (inactive, so every
    /// component exists before the hooks run).
    const ObjectTemplate* Template(const std::string& name, std::function<void(GameObject&)> build) {
        templates.push_back(std::make_unique<ObjectTemplate>(ObjectTemplateDef{
            name, [name, build](Scene& s) {
                GameObject* root = ObjectTemplate::CreateRoot(s, name);
                build(*root);
                return root;
            }}));
        return templates.back().get();
    }

    /// A plain template with nothing on it (explosions, sparks, areas).
    const ObjectTemplate* Marker(const std::string& name) {
        return Template(name, [](GameObject&) {});
    }

    /// A static box on `layer` (by name) with `tag`.
    GameObject* Box(const std::string& name, glm::vec2 at, glm::vec2 size, const char* layer, const char* tag = "") {
        GameObject* o = scene().CreateObject(name);
        o->layer = Layers::NameToLayer(layer);
        o->tag = tag;
        o->transform().localPosition = glm::vec3(at, 0.0f);
        o->AddComponent<BoxCollider>(BoxColliderDef{.size = size});
        return o;
    }
};

}  // namespace gb::test
