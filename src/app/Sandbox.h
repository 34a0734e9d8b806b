// The training sandbox: a fenced yard with a floor and straw dummies that
// get up again when beaten, the real HUD and on-screen controls, and the
// chosen hero, played by hand (touch, mouse, keyboard, controller) or by
// the bot. Nothing here is saved: dummies grant no experience and drop
// nothing, so training never changes a hero's progress.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "app/RunSummary.h"
#include "app/SandboxTuning.h"
#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Object.h"

namespace gb {

class AutoPlay;
class ObjectTemplate;
class PlayerControl;
class Runtime;
class Scene;
class TrainingDummy;

/// Runs the sandbox mode; returns the process exit status.
int RunSandbox(Runtime& runtime);

class PlayerControl;
/// False, with the skeleton file and why in `error`, when the hero has no
/// skeleton: an invisible hero that cannot fight is no run.
bool HeroSkeletonLoaded(const PlayerControl& hero, HeroType type, std::string* error);

struct SandboxDef {
    HeroType hero = HeroType::Tempest;
    bool autoplay = false;
    /// Spawned instead of the catalog's template for the hero, when set (a
    /// test rig, say); the catalog entry still supplies the numbers.
    const ObjectTemplate* heroTemplate = nullptr;
    /// The yard's numbers; by default the packed ones.
    SandboxTuning tuning = SandboxTuning::Load();
};

/// Watches the yard: which skills the hero has used, keeps the hero inside
/// the fence, draws the backdrop and quits on Escape.
class SandboxController : public Behaviour, public Drawable {
public:
    Handle<PlayerControl> hero;
    std::vector<Handle<TrainingDummy>> dummies;
    /// The yard's numbers (floor, fence, camera height for the backdrop).
    SandboxTuning tuning;
    /// The hero stays between these x values (world units).
    float leftEdge = -9.0f;
    float rightEdge = 9.0f;

    /// Skills (by button) the hero has started since the sandbox began.
    const std::array<bool, 4>& skillsUsed() const { return used_; }
    int SkillsUsedCount() const;
    /// The skill button (1–4) whose skill the hero is in the middle of, or 0.
    int ActiveSkill() const;
    /// Dummies beaten, and the damage they took, summed over the yard.
    int Kills() const;
    float DamageDealt() const;

    void AppendGeometry(Renderer& renderer) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    Routine Enter();
    std::array<bool, 4> used_{};
    std::array<float, 4> lastUsedTime_{};
    int lastStarted_ = -1;
};

/// The assembled yard.
struct Sandbox {
    GameScene game;
    PlayerControl* hero = nullptr;
    AutoPlay* bot = nullptr;
    SandboxController* controller = nullptr;
    std::vector<TrainingDummy*> dummies;

    /// Builds the yard into `scene` with the hero spawned from its catalog
    /// template. Null hero and a reason in `error` when the hero cannot be
    /// made (no catalog entry, no template); the rest is still built.
    static Sandbox Build(Scene& scene, const SandboxDef& def, std::string* error);

    /// The summary of the run so far ("timeout", level 0, plus the
    /// sandbox's "skillsUsed", "damageDealt" and "skillActive": the skill
    /// button the hero was in the middle of when the run ended, or 0, so a
    /// screenshot run can tell what it caught).
    RunSummary Summary() const;
};

}  // namespace gb
