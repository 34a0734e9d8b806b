// The built-in bot. It plays the hero through the same virtual buttons a
// player presses — never by calling the hero — so it exercises the whole
// input path: it walks up to the nearest living enemy, turns to face it,
// taps the attack button to run the combo, and uses every skill as soon as
// it is ready and the hero is free to start it. In a level it also walks on
// to the next gate when no enemy is left, steps out of the blast of a bomber
// whose fuse is lit, picks up the coins and items that
// lie in the arena on the way, follows the hero the runner spawns after a
// restart, and answers the game-over popup with a respawn when the gems
// cover it.
#pragma once

#include <array>
#include <string>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class BaseCharacterController;
class CoinInGame;
class EnemyBoom;
class Gameover;
class PlayerControl;

class AutoPlay : public Behaviour {
public:
    /// How well the bot plays. `normal` reacts at once, uses each skill the
    /// moment it is ready and steps out of a bomber's blast; `casual` plays
    /// like a new player: it takes `reactionSeconds` to act on what it sees,
    /// holds a ready skill for `skillLateSeconds` and never retreats.
    enum class BotSkill { normal, casual };
    BotSkill botSkill = BotSkill::normal;
    /// "casual" gives casual; anything else normal.
    static BotSkill BotSkillFromName(const std::string& name) {
        return name == "casual" ? BotSkill::casual : BotSkill::normal;
    }
    /// (casual) Seconds between two decisions: the time to see and react.
    float reactionSeconds = 0.35f;
    /// (casual) Seconds a skill stays ready before the bot remembers it.
    float skillLateSeconds = 1.5f;

    /// The hero the bot plays.
    Handle<PlayerControl> hero;
    /// Seconds a tap holds its button (well under the combo's tap limit).
    float tapSeconds = 0.05f;
    /// Seconds between attack taps: quick enough to chain the combo.
    float attackInterval = 0.16f;
    /// Seconds the bot waits after a skill tap before it decides again, so
    /// the press has reached the hero.
    float skillSettleSeconds = 0.12f;
    /// Seconds a skill the hero refused is left alone before the bot tries again.
    float refusedSkillPause = 2.0f;

    /// How close the bot walks before attacking, per hero (world units).
    static float EngageRange(HeroType type);

    /// Takes the hero from the level runner whenever it spawns a new one
    /// (a restart), instead of keeping the one it was given.
    bool followRunner = false;

    /// The nearest living enemy-side character, or null.
    BaseCharacterController* FindTarget() const;
    /// The nearest coin or item lying between the barriers of the wave being
    /// fought (within reach of the hero in a scene without gates), or null.
    CoinInGame* FindPickup() const;
    /// The nearest bomber whose fuse burns close enough to catch the hero in
    /// its blast, or null.
    EnemyBoom* FindLitBomber() const;

    enum class Answer { Waiting, Respawned, GaveUp };
    /// What the bot does about an open game-over popup: waits for its
    /// buttons, presses Respawn when it can (the popup closes), or gives up
    /// when only Restart and Home are offered.
    Answer GameOverAnswer(Gameover& popup);
    int respawns() const { return respawns_; }

    /// Skill taps sent so far, per button.
    const std::array<int, 4>& skillTaps() const { return skillTaps_; }
    int attackTaps() const { return attackTaps_; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisabled() override;

private:
    void Tap(const char* button);
    void HoldMove(int direction);
    void ReleaseTaps();
    /// The first skill that is ready and not paused after a refusal, or −1.
    int ReadySkill(float now) const;

    struct PendingTap {
        const char* button = nullptr;
        float releaseAt = 0.0f;
    };
    std::array<PendingTap, 8> taps_{};
    int moving_ = 0;
    float nextAttack_ = 0.0f;
    float settleUntil_ = 0.0f;
    int lastSkill_ = -1;
    float lastSkillUsedTime_ = 0.0f;
    float lastSkillCheckAt_ = 0.0f;
    std::array<float, 4> pausedUntil_{};
    std::array<int, 4> skillTaps_{};
    int attackTaps_ = 0;
    int respawns_ = 0;
    float lastFightTime_ = 0.0f;
    float nextDecision_ = 0.0f;
};

}  // namespace gb
