/*
 * Builds the fight HUD and keeps it current, and shows damage as rising numbers in the world. Hero
 * health, experience, level, portrait and damage taken are pushed in through the HeroHudHooks
 * callbacks, which OnCreated installs and OnDestroyed removes. The wave marker is polled instead:
 * OnUpdate reads the spawn manager and hands the counts to UpdateWave. Several update methods
 * remember what they last wrote and skip the text work when nothing changed. Damage numbers come
 * from the object pool, are tracked in `live_` while they rise so that close hits can merge, and
 * go back to the pool when their move ends.
 */
#include "screens/UIGamePlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "heroes/HeroHudHooks.h"
#include "level/SpawnManager.h"
#include "world/TemplateControl.h"
#include "data/Localize.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/system/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/Tween.h"
#include "world/FloatingText.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gb {

// Prints up to seven significant digits without trailing zeros: 812.0 gives "812" and 12.5 gives
// "12.5". From ten million on the format switches to an exponent, so 10000000 gives "1e+07".
std::string UIGamePlay::FormatGeneral(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

namespace {

// Layout of the HUD panel in canvas pixels (1920 × 1080), pinned top-left.
constexpr glm::vec2 kPanelSize{620.0f, 170.0f};
constexpr glm::vec2 kPanelMargin{24.0f, 20.0f};
constexpr float kPortraitSize = 140.0f;
constexpr float kBarsLeft = 170.0f;
constexpr float kBarWidth = 420.0f;
constexpr float kHpBarHeight = 44.0f;
constexpr float kHpGap = 10.0f;
constexpr float kExpBarHeight = 34.0f;
constexpr float kNameSize = 34.0f;
// Numbers at least the smallest size read on a phone (PhoneSize::kMinText).
constexpr float kNumberSize = 31.0f;
constexpr float kExpNumberSize = 29.0f;
constexpr float kCanvasWidth = 1920.0f;
// The wave marker and the boss bar are centred at the top, as wide as the
// room between the hero's status and its mirror image allows.
constexpr float kStatusRight = kPanelMargin.x + kBarsLeft + kBarWidth;
constexpr float kTopCentreGap = 36.0f;
// The status ends at 24 + 170 + 420 = 614, so half the bar is 960 - 614 - 36 = 310 and the whole
// is 620. Centred, it spans 650 to 1270, which leaves the 36-pixel gap on both sides.
constexpr float kBossBarWidth = 2.0f * (kCanvasWidth / 2.0f - kStatusRight - kTopCentreGap);
constexpr Color kLevelColor(1.0f, 0.84f, 0.3f, 1.0f);
constexpr Color kOutline(0.05f, 0.05f, 0.08f, 0.9f);

// Clamps to 0..1, so health of 120 out of 100 draws a full bar. A null image is accepted, which
// lets callers pass `Get()` directly.
void SetFill(UiImage* image, float amount) {
    if (!image) return;
    image->fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}

void SetText(UiText* text, const std::string& value) {
    if (text) text->SetText(value);
}

// With anchors and pivot at (0, 0), `topLeft` is the distance from the parent's top-left corner, y
// growing downwards. Positions inside the panel therefore leave out the panel's own margin.
GameObject* Element(Scene& scene, const char* name, GameObject* parent, glm::vec2 topLeft, glm::vec2 size) {
    GameObject* e = UiCanvas::CreateElement(scene, name, parent);
    UiRect* r = e->GetComponent<UiRect>();
    r->SetAnchors({0, 0}, {0, 0});
    r->pivot = {0, 0};
    r->SetSize(size);
    r->SetAnchoredPosition(topLeft);
    return e;
}

UiText* Label(Scene& scene, const char* name, GameObject* parent, glm::vec2 topLeft, glm::vec2 size, float textSize,
              TextAlignH align, Color color = Color::White()) {
    auto* text = Element(scene, name, parent, topLeft, size)->AddComponent<UiText>();
    text->style.size = textSize;
    text->style.bold = true;
    text->style.alignH = align;
    text->style.alignV = TextAlignV::Middle;
    text->style.wrap = false;
    text->style.color = color;
    text->style.effect = TextEffect::Outline;
    text->style.effectColor = kOutline;
    // Labels and bars are decoration and must not take touches meant for the controls beneath
    // them.
    text->raycastTarget = false;
    return text;
}

UiImage* Bar(Scene& scene, const char* name, GameObject* parent, glm::vec2 topLeft, glm::vec2 size,
             const char* fillSprite) {
    // The frame is the parent and carries the position; the fill is a child stretched over it. The
    // fill is what gets returned, because later updates change only its `fillAmount`.
    auto* frame = Element(scene, (std::string(name) + "Frame").c_str(), parent, topLeft, size)->AddComponent<UiImage>();
    frame->SetSprite("bar_frame");
    frame->raycastTarget = false;
    GameObject* fillObject = UiCanvas::CreateElement(scene, name, &frame->gameObject());
    fillObject->GetComponent<UiRect>()->SetStretch();
    auto* fill = fillObject->AddComponent<UiImage>();
    fill->SetSprite(fillSprite);
    fill->fillMethod = UiFillMethod::Horizontal;
    fill->raycastTarget = false;
    return fill;
}

}  // namespace

// Builds the whole HUD in code and stores handles to the parts that change later. The wave label
// and the boss panel start hidden and are shown by UpdateWave and UpdateBoss.
UIGamePlay* UIGamePlay::Create(Scene& scene, GameObject* parent) {
    GameObject* panel = UiCanvas::CreateElement(scene, "UIGamePlay", parent);
    UiRect* rect = panel->GetComponent<UiRect>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->pivot = {0, 0};
    rect->SetSize(kPanelSize);
    rect->SetAnchoredPosition(kPanelMargin);
    auto* hud = panel->AddComponent<UIGamePlay>();

    auto* portraitFrame = Element(scene, "PortraitFrame", panel, {0, 0}, {kPortraitSize, kPortraitSize})
                              ->AddComponent<UiImage>();
    portraitFrame->SetSprite("skill_frame");
    portraitFrame->raycastTarget = false;
    GameObject* portrait = UiCanvas::CreateElement(scene, "Portrait", &portraitFrame->gameObject());
    portrait->GetComponent<UiRect>()->SetStretch();
    auto* hero = portrait->AddComponent<UiImage>();
    hero->preserveAspect = true;
    hero->raycastTarget = false;
    hud->imgHero = hero;

    const float nameTop = 0.0f;
    const float hpTop = nameTop + 48.0f;
    // This gives 48 + 44 + 14 = 106, and the 34-pixel bar ends at 140, level with the bottom of
    // the portrait. A change to one of these heights breaks that alignment.
    const float expTop = hpTop + kHpBarHeight + 14.0f;
    hud->txtHero = Label(scene, "Name", panel, {kBarsLeft, nameTop}, {kBarWidth - 120.0f, 44.0f}, kNameSize,
                         TextAlignH::Left);
    hud->txtLevel = Label(scene, "Level", panel, {kBarsLeft + kBarWidth - 120.0f, nameTop}, {120.0f, 44.0f},
                          kNameSize, TextAlignH::Right, kLevelColor);
    hud->imgHp = Bar(scene, "HpBar", panel, {kBarsLeft, hpTop}, {kBarWidth, kHpBarHeight}, "bar_fill_hp");
    // "812" and "/ 1134 Hp" meet at the bar's middle with a space's width
    // between them: the language files' texts carry no outer spaces (their
    // reader trims them).
    const float half = kBarWidth / 2.0f;
    // Half the bar is 210 and each label is 205 wide: this one ends at 375 and the next starts at
    // 385, which makes the 10-pixel gap.
    hud->txtHp = Label(scene, "Hp", panel, {kBarsLeft, hpTop}, {half - kHpGap / 2, kHpBarHeight}, kNumberSize,
                       TextAlignH::Right);
    hud->txtHpMax = Label(scene, "HpMax", panel, {kBarsLeft + half + kHpGap / 2, hpTop},
                          {half - kHpGap / 2, kHpBarHeight}, kNumberSize, TextAlignH::Left);
    hud->imgExp = Bar(scene, "ExpBar", panel, {kBarsLeft, expTop}, {kBarWidth, kExpBarHeight}, "bar_fill_exp");
    hud->txtExp = Label(scene, "Exp", panel, {kBarsLeft, expTop}, {kBarWidth, kExpBarHeight}, kExpNumberSize,
                        TextAlignH::Center);

    // The wave marker and the boss bar sit at the top centre of the canvas;
    // they belong to the panel so that they show and hide with the HUD.
    GameObject* top = Element(scene, "FightStatus", panel, {kCanvasWidth / 2 - kPanelMargin.x - kBossBarWidth / 2, 0},
                              {kBossBarWidth, 200.0f});
    hud->txtWave = Label(scene, "Wave", top, {0, 0}, {kBossBarWidth, 44.0f}, kNumberSize, TextAlignH::Center);
    hud->txtWave->gameObject().SetActive(false);
    // The boss block starts at 50, just below the 44-pixel wave line, so both can be shown
    // together.
    GameObject* boss = Element(scene, "Boss", top, {0, 50.0f}, {kBossBarWidth, 100.0f});
    hud->txtBossName = Label(scene, "BossName", boss, {0, 0}, {kBossBarWidth, 44.0f}, kNameSize, TextAlignH::Center,
                             kLevelColor);
    hud->imgBossHp = Bar(scene, "BossHp", boss, {0, 48.0f}, {kBossBarWidth, kHpBarHeight}, "bar_fill_hp");
    boss->SetActive(false);
    hud->bossPanel = boss;
    return hud;
}

void UIGamePlay::OnCreated() {
    // The hooks are global and can outlive this HUD, so each one captures a handle and does
    // nothing once the HUD is gone.
    Handle<UIGamePlay> self(this);
    HeroHudHooks::updateHp = [self](float hp, float maxHp) {
        if (UIGamePlay* hud = self.Get()) hud->UpdateHp(hp, maxHp);
    };
    HeroHudHooks::updateExp = [self](float exp, float maxExp) {
        if (UIGamePlay* hud = self.Get()) hud->UpdateExp(exp, maxExp);
    };
    HeroHudHooks::updateLevel = [self](float level) {
        if (UIGamePlay* hud = self.Get()) hud->UpdateLevel(level);
    };
    HeroHudHooks::updateHero = [self](const std::string& icon, const std::string& name) {
        if (UIGamePlay* hud = self.Get()) hud->UpdateHero(icon, name);
    };
    HeroHudHooks::effectLoseHp = [self](float value, glm::vec3 pos) {
        // Damage arriving through this hook is marked as taken, which selects its colour and keeps
        // it from merging with numbers that are not.
        if (UIGamePlay* hud = self.Get()) hud->EffectLoseHp(value, pos, true);
    };
    // Records which HUD installed the hooks last; OnDestroyed compares against it.
    hooksOwner_ = this;
}

void UIGamePlay::OnDestroyed() {
    // A later HUD may have taken the hooks over; they are its to unset then.
    if (hooksOwner_ != this) return;
    HeroHudHooks::Reset();
    hooksOwner_ = nullptr;
}

void UIGamePlay::UpdateHero(const std::string& icon, const std::string& nameHero) {
    if (UiImage* image = imgHero.Get()) image->SetSprite(icon);
    SetText(txtHero.Get(), nameHero);
}

void UIGamePlay::UpdateHp(float hp, float maxHp) {
    SetFill(imgHp.Get(), maxHp > 0.0f ? hp / maxHp : 0.0f);
    // Whole numbers read at a glance; a hero still standing never shows 0,
    // and a full one never shows one above the maximum.
    const float shownMax = std::round(maxHp);
    // Rounding up shows 0.3 health as 1. The cap handles the other end: 812.4 of 812.4 would round
    // up to 813, but the rounded maximum limits it to 812. The inner `max` keeps the cap at 1 or
    // more, so a maximum below one half cannot force the display to 0.
    SetText(txtHp.Get(), FormatGeneral(std::min(std::ceil(hp), std::max(shownMax, 1.0f))));
    // The maximum changes far less often than the health, so its localized text is rebuilt only
    // when the rounded value differs.
    if (shownMax != shownHpMax_ || !txtHpMax) {
        shownHpMax_ = shownMax;
        SetText(txtHpMax.Get(), Localize::Format("hud.hpMax", "/ {0} Hp", {FormatGeneral(shownMax)}));
    }
}

void UIGamePlay::UpdateExp(float exp, float maxExp) {
    SetFill(imgExp.Get(), maxExp > 0.0f ? exp / maxExp : 0.0f);
    // Experience is rounded down so the count does not look complete too early: 99.7 of 100 reads
    // "99 / 100".
    SetText(txtExp.Get(), FormatGeneral(std::floor(exp)) + " / " + FormatGeneral(std::round(maxExp)));
}

void UIGamePlay::UpdateLevel(float level) {
    // An unchanged level skips the formatting, but only while the label exists.
    if (level == shownLevel_ && txtLevel) return;
    shownLevel_ = level;
    SetText(txtLevel.Get(), Localize::Format("hud.level", "Lv. {0}", {FormatGeneral(level)}));
}

void UIGamePlay::UpdateWave(int wave, int waves, int left) {
    UiText* text = txtWave.Get();
    if (!text) return;
    // A wave count of zero or less hides the label. The remembered numbers stay, so when the same
    // wave is shown again the old text is still right and is not rebuilt.
    text->gameObject().SetActive(waves > 0);
    if (waves <= 0 || (wave == shownWave_ && waves == shownWaves_ && left == shownLeft_)) return;
    shownWave_ = wave, shownWaves_ = waves, shownLeft_ = left;
    // Rewritten at every kill: formatted into buffers kept from the last time.
    char w[12], n[12], l[12];
    // `to_chars` writes no terminating zero, so each view takes its length from the returned end
    // pointer. Twelve characters hold any 32-bit int, the longest being the 11 of "-2147483648".
    const std::string_view ws(w, static_cast<size_t>(std::to_chars(w, w + sizeof w, wave).ptr - w));
    const std::string_view ns(n, static_cast<size_t>(std::to_chars(n, n + sizeof n, waves).ptr - n));
    const std::string_view ls(l, static_cast<size_t>(std::to_chars(l, l + sizeof l, left).ptr - l));
    if (left > 0)
        Localize::FormatInto(waveText_, "hud.waveLeft", "Wave {0}/{1} · {2} left", {ws, ns, ls});
    else
        Localize::FormatInto(waveText_, "hud.wave", "Wave {0}/{1}", {ws, ns});
    text->ReserveText(waveText_.capacity());
    text->SetText(waveText_);
}

// The second argument is the English text for a missing translation. Enemy types without a case of
// their own get the general name.
std::string UIGamePlay::BossName(EnemyType type) {
    switch (type) {
        case EnemyType::boss1: return Localize::Format("boss.boss1", "Forest Warden", {});
        case EnemyType::boss2: return Localize::Format("boss.boss2", "Sand Reaver", {});
        case EnemyType::boss3: return Localize::Format("boss.boss3", "Frost Phantom", {});
        case EnemyType::boss4: return Localize::Format("boss.boss4", "Iron Colossus", {});
        default: return Localize::Format("boss.unknown", "Boss", {});
    }
}

void UIGamePlay::UpdateBoss(EnemyType type, float hp, float maxHp) {
    GameObject* panel = bossPanel.Get();
    if (!panel) return;
    // The bar's visibility follows health alone: a call with health above zero shows it, and one
    // at zero or below hides it and leaves the name as it was.
    panel->SetActive(hp > 0.0f);
    if (hp <= 0.0f) return;
    SetFill(imgBossHp.Get(), maxHp > 0.0f ? hp / maxHp : 0.0f);
    // Every hit lands here; the name is written when the boss changes.
    if (type == shownBoss_ && shownBossLanguage_ == Localize::CurrentLanguage()) return;
    shownBoss_ = type;
    shownBossLanguage_ = Localize::CurrentLanguage();
    SetText(txtBossName.Get(), BossName(type));
}

void UIGamePlay::OnUpdate() {
    const SpawnManager* runner = GameManager::Ins ? GameManager::Ins->spawnManager.Get() : nullptr;
    // With no spawn manager, or an inactive one, the zero wave count makes UpdateWave hide the
    // marker.
    if (!runner || !runner->gameObject().activeInHierarchy()) {
        UpdateWave(0, 0, 0);
        return;
    }
    const int waves = SpawnManager::WaveCount();
    // `currentWave` counts from 0 and the display from 1. The cap covers an index past the last
    // wave: with 5 waves, index 4 shows 5 and index 5 still shows 5, not 6.
    UpdateWave(std::min(runner->currentWave + 1, waves), waves, runner->EnemiesLeftInWave());
}

// Finds the first tracked number of the same `taken` kind that was hit within `kStackSeconds` and
// now lies within `kStackReach` of the spot. It uses the stored handles unchecked, so EffectLoseHp
// must drop dead entries from `live_` first.
UIGamePlay::LiveNumber* UIGamePlay::StackOnto(glm::vec2 at, bool taken) {
    const float now = Time::GameTime();
    for (LiveNumber& n : live_) {
        if (n.taken != taken || now - n.lastHit > kStackSeconds) continue;
        // The number's present position counts, not where it started, so one that has risen out of
        // reach no longer collects hits.
        const glm::vec3 p = n.object->transform().position();
        if (std::abs(p.x - at.x) <= kStackReach.x && std::abs(p.y - at.y) <= kStackReach.y) return &n;
    }
    return nullptr;
}

// Shows one hit either by adding it to a nearby number or by spawning a new one. A merged hit
// changes text, colour and scale but leaves the running rise alone, so the number still disappears
// when its first move ends.
void UIGamePlay::EffectLoseHp(float value, glm::vec3 pos, bool taken) {
    TemplateControl* templates = GameManager::Ins ? GameManager::Ins->effectTemplates.Get() : nullptr;
    if (!templates) {
        Log::Warning("No effect templates; damage number not shown");
        return;
    }
    // Drawn for every hit, joined or not, so the game's one random sequence
    // does not depend on how the numbers are shown.
    Random& random = Random::Get();
    const float offset = static_cast<float>(random.Range(-1, 1));  // -1 or 0
    const float rise = random.Range(kRiseMin, kRiseMax);
    // Recycled numbers are inactive and drop out here. This has to happen before the search and
    // the spawn below, which rely on live handles; a pooled object reused while its old entry
    // remained would also be listed twice.
    std::erase_if(live_, [](const LiveNumber& n) {
        const GameObject* o = n.object.Get();
        return !o || !o->activeSelf();
    });

    if (LiveNumber* stack = StackOnto(glm::vec2(pos.x, pos.y), taken)) {
        // Several hits at once read as one rising total, not "-242242".
        stack->total += value;
        // Each merged hit renews the time window, so a steady stream keeps feeding the same number
        // while it stays in reach.
        stack->lastHit = Time::GameTime();
        if (FloatingText* label = stack->object->GetComponent<FloatingText>()) {
            label->text = "-" + std::to_string(std::lround(stack->total));
            // The colour follows the total, so small hits that add up past the threshold change to
            // the colour of a big one, although the object keeps the template it was spawned from.
            label->style.color = FloatingText::ColorFor(stack->total > kCritTextThreshold, taken);
        }
        Tween::PunchScale(stack->object.Get(), glm::vec3(kPunchScale, kPunchScale, 0.0f), kPunchSeconds / 2.0f,
                          kPunchVibrato, kPunchElasticity);
        return;
    }

    const bool big = value > kCritTextThreshold;
    const ObjectTemplate* source = big ? templates->txtCrit : templates->txttLoseHp;
    // A number still rising near this spot keeps its line: the new one
    // starts a line above where each such number is now, so none overlap.
    const float x = pos.x + offset;
    float y = pos.y;
    for (const LiveNumber& n : live_) {
        const glm::vec3 p = n.object->transform().position();
        // Skips numbers a full line or more below `y` and those four lines or more above it.
        // Otherwise `y` moves one line above the number, so it can only grow. With numbers at 0
        // and 1 line and a hit at 0, `y` becomes 1 and then 2.
        if (std::abs(p.x - x) <= kStackReach.x * 1.5f && p.y + kLineHeight > y && p.y - y < kLineHeight * 4.0f)
            y = p.y + kLineHeight;
    }
    GameObject* number = ObjectPool::Get().Spawn(source, glm::vec3(x, y, 0.0f));
    if (!number) return;
    if (big) Tween::PunchScale(number, glm::vec3(kPunchScale, kPunchScale, 0.0f), kPunchSeconds, kPunchVibrato, kPunchElasticity);
    // The spawn used depth 0; this puts the number at the text depth, at the same x and y.
    number->transform().SetPosition(glm::vec3(x, y, kTextDepth));
    if (FloatingText* label = number->GetComponent<FloatingText>()) {
        label->text = "-" + std::to_string(std::lround(value));
        label->Show(timeMoveText, big, taken);
    } else {
        Log::Warning("Damage number template ", source ? source->name() : std::string("?"), " has no text");
    }
    // Registered with its unrounded value, so later hits add to the exact sum and rounding happens
    // only in the text.
    live_.push_back({Handle<GameObject>(number), value, Time::GameTime(), taken});
    Handle<GameObject> handle(number);
    // The rise lasts `timeMoveText`, the same time given to `Show`, and its end returns the number
    // to the pool. The handle covers an object destroyed before the move completes.
    Tween::MoveBy(number, glm::vec3(0.0f, rise, 0.0f), timeMoveText).OnComplete([handle] {
        if (GameObject* done = handle.Get()) ObjectPool::Get().Recycle(done);
    });
}

}  // namespace gb
