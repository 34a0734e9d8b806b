#include "screens/UIGamePlay.h"

#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "level/TemplateControl.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/ObjectTemplate.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "screens/FloatingText.h"

namespace gb {

std::string UIGamePlay::FormatGeneral(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

void UIGamePlay::UpdateHero(const std::string& icon, const std::string& nameHero) {
    heroIcon = icon;
    txtHero = nameHero;
}

void UIGamePlay::UpdateHp(float hp, float maxHp) {
    hpFill = maxHp > 0.0f ? hp / maxHp : 0.0f;
    txtHp = FormatGeneral(hp);
    txtHpMax = " / " + FormatGeneral(maxHp) + " Hp";
}

void UIGamePlay::UpdateExp(float exp, float maxExp) {
    expFill = maxExp > 0.0f ? exp / maxExp : 0.0f;
    txtExp = FormatGeneral(exp) + " / " + FormatGeneral(maxExp);
}

void UIGamePlay::UpdateLevel(float level) { txtLevel = "Lv. " + FormatGeneral(level); }

void UIGamePlay::EffectLoseHp(float value, glm::vec3 pos) {
    TemplateControl* templates = GameManager::Ins ? GameManager::Ins->effectTemplates.Get() : nullptr;
    if (!templates) {
        Log::Warning("No effect templates; damage number not shown");
        return;
    }
    const bool big = value > kCritTextThreshold;
    const ObjectTemplate* source = big ? templates->txtCrit : templates->txttLoseHp;
    const float offset = static_cast<float>(Random::Get().Range(-1, 1));  // -1 or 0
    GameObject* number = ObjectPool::Get().Spawn(source, glm::vec3(pos.x + offset, pos.y, 0.0f));
    if (!number) return;
    if (big) Tween::PunchScale(number, glm::vec3(kPunchScale, kPunchScale, 0.0f), kPunchSeconds, kPunchVibrato, kPunchElasticity);
    glm::vec3 at = number->transform().position();
    number->transform().SetPosition(glm::vec3(at.x, at.y, kTextDepth));
    if (FloatingText* label = number->GetComponent<FloatingText>()) {
        label->text = "-" + std::to_string(std::lround(value));
    } else {
        Log::Warning("Damage number template ", source ? source->name() : std::string("?"), " has no text");
    }
    Handle<GameObject> handle(number);
    Tween::MoveBy(number, glm::vec3(0.0f, Random::Get().Range(kRiseMin, kRiseMax), 0.0f), timeMoveText)
        .OnComplete([handle] {
            if (GameObject* done = handle.Get()) ObjectPool::Get().Recycle(done);
        });
}

}  // namespace gb
