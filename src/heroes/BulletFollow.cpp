/*
 * Steers a missile once canMove is set, which its launcher does after the rise. UpdateMe searches
 * the enemy layers, then the boss layers, and falls back to a point beside the hero; it then turns
 * part of the way towards its goal and moves along its own up axis. Enabling and disabling clear
 * what a pooled missile kept from its last flight.
 */
#include "heroes/BulletFollow.h"

#include <cmath>

#include "core/Config.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace gb {

namespace {

constexpr float kRadToDeg = 57.29578f;

}  // namespace

void BulletFollow::OnEnabled() {
    transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    target.Reset();
}

void BulletFollow::OnDisabled() {
    target.Reset();
    canMove = false;
}

GameObject* BulletFollow::FindFirst(uint32_t layers) const {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || layers == 0) return nullptr;
    const glm::vec2 origin(transform().position());
    CastHit hit = world->CircleCast(origin, radius, glm::vec2(1.0f, 1.0f), kSearchSweep, layers);
    return hit ? &hit.collider->gameObject() : nullptr;
}

void BulletFollow::KeepOrTake(GameObject* found) {
    GameObject* current = target.Get();
    if (current && current->activeInHierarchy()) return;
    target = found;
    randPos = glm::vec3(0.0f);
}

GameObject* BulletFollow::Hero() {
    if (GameObject* hero = player.Get(); hero && hero->activeInHierarchy()) return hero;
    player = scene().FindWithTag(Config::TAG_PLAYER);
    return player.Get();
}

void BulletFollow::UpdateMe() {
    // The update manager calls inactive elements too.
    if (!canMove || !isActiveAndEnabled()) return;

    if (GameObject* enemy = FindFirst(LayerEnemy)) {
        KeepOrTake(enemy);
    } else if (GameObject* boss = FindFirst(LayerBoss)) {
        KeepOrTake(boss);
    } else {
        target = Hero();
        randPos = pos[static_cast<size_t>(Random::Get().Range(0, static_cast<int>(pos.size())))];
    }

    GameObject* goal = target.Get();
    // Without a goal the missile neither turns nor moves this frame.
    if (!goal) return;
    Transform& self = transform();
    const glm::vec3 d3 = goal->transform().position() + randPos - self.position();
    // The missile's nose is its up axis, hence the 90 degrees: a goal straight to the right gives
    // 0 - 90 = -90, which turns up to the right.
    const float a = std::atan2(d3.y, d3.x) * kRadToDeg - 90.0f;
    const float dt = Time::DeltaTime();
    const glm::quat toward = Transform::Euler(glm::vec3(0.0f, 0.0f, a));
    // At 60 frames per second the factor is 3 / 60 = 0.05, a twentieth of the remaining turn. The
    // cap prevents overshoot on frames longer than a third of a second.
    self.SetRotation(glm::slerp(self.rotation(), toward, std::fmin(kTurnRate * dt, 1.0f)));
    self.TranslateWorld(self.up() * (speedMove * dt));
}

}  // namespace gb
