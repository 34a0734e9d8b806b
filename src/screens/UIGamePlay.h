// The in-level HUD: the hero's portrait and name, the hit-point and
// experience bars with their numbers, the level, and the floating damage
// numbers over whoever was hit.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
class UiImage;
class UiText;

class UIGamePlay : public Behaviour {
public:
    /// Damage numbers above this are drawn with the critical template.
    static constexpr float kCritTextThreshold = 300.0f;
    /// Depth damage numbers float at, in front of the world.
    static constexpr float kTextDepth = -3.0f;
    /// How far a damage number rises (world units, drawn uniformly).
    static constexpr float kRiseMin = 0.8f;
    static constexpr float kRiseMax = 1.3f;
    /// Punch of a large damage number: scale, seconds, vibrations, elasticity.
    static constexpr float kPunchScale = 0.058f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr int kPunchVibrato = 4;
    static constexpr float kPunchElasticity = 1.0f;

    Handle<UiImage> imgHp;
    Handle<UiImage> imgExp;
    Handle<UiImage> imgHero;
    Handle<UiText> txtHp;
    /// Maximum hit points with separator and unit: " / 1200 Hp".
    Handle<UiText> txtHpMax;
    Handle<UiText> txtExp;
    Handle<UiText> txtHero;
    Handle<UiText> txtLevel;
    /// The wave marker at the top centre: "Wave 2/3 · 5 left".
    Handle<UiText> txtWave;
    /// The boss bar under it: the boss's name over a wide bar, shown while a
    /// boss fights.
    Handle<GameObject> bossPanel;
    Handle<UiImage> imgBossHp;
    Handle<UiText> txtBossName;
    /// Seconds a damage number rises.
    float timeMoveText = 1.7f;

    /// Builds the HUD's panel under `parent` (a canvas element) and returns
    /// the HUD component on it, its widgets connected.
    static UIGamePlay* Create(Scene& scene, GameObject* parent);

    /// Portrait sprite and name of the hero.
    void UpdateHero(const std::string& icon, const std::string& nameHero);
    /// Hit-point bar and numbers.
    void UpdateHp(float hp, float maxHp);
    /// Experience bar and numbers.
    void UpdateExp(float exp, float maxExp);
    /// "Lv. " and the level.
    void UpdateLevel(float level);
    /// The wave marker: wave `wave` (from 1) of `waves`, with the enemies
    /// still to beat in it when some are; hidden when `waves` is 0.
    void UpdateWave(int wave, int waves, int left);
    /// The boss bar: shown with `type`'s name while `hp` > 0, hidden at 0.
    void UpdateBoss(EnemyType type, float hp, float maxHp);
    /// The localized name of a boss.
    static std::string BossName(EnemyType type);
    /// A floating "-value" rising from `pos` (world units); the critical
    /// template for values above kCritTextThreshold. Hits landing by a live
    /// number within kStackSeconds of its last hit add up in it instead of
    /// piling up;
    /// a new number near a live one starts a line above it. `taken` marks the
    /// hero's own losses, drawn in another colour.
    void EffectLoseHp(float value, glm::vec3 pos, bool taken = false);

    /// Hits this close in time and space join one number.
    static constexpr float kStackSeconds = 0.45f;
    static constexpr glm::vec2 kStackReach{1.2f, 0.9f};
    /// Height of a line of damage numbers (world units).
    static constexpr float kLineHeight = 0.5f;

    /// Floats in the general numeric format: no fixed decimals, up to seven
    /// significant digits ("12", "12.5", "0.1").
    static std::string FormatGeneral(float value);

protected:
    /// Points the hero's HUD hooks (heroes/HeroHudHooks.h) at this HUD.
    void OnCreated() override;
    void OnDestroyed() override;
    void OnUpdate() override;

private:
    /// The HUD the hero's hooks point at.
    static inline UIGamePlay* hooksOwner_ = nullptr;
    struct LiveNumber {
        Handle<GameObject> object;
        float total = 0.0f;
        float lastHit = 0.0f;  // game time of the last hit it shows
        bool taken = false;
    };
    LiveNumber* StackOnto(glm::vec2 at, bool taken);
    std::vector<LiveNumber> live_;
    int shownWave_ = -1, shownWaves_ = -1, shownLeft_ = -1;
    std::string waveText_ = std::string(64, ' ');  // its storage is reused
    EnemyType shownBoss_ = static_cast<EnemyType>(0);  // none yet
    LanguageType shownBossLanguage_ = LanguageType::Unknown;
    // What the maximum-hit-points and level texts show, so a hit that leaves
    // them as they are does not format them again (that allocates mid-fight).
    float shownHpMax_ = -1.0f;
    float shownLevel_ = -1.0f;
};

}  // namespace gb
