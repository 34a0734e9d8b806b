#include "core/GameManager.h"

#include <cmath>
#include <cstdint>

#include "platform/scene/Time.h"

namespace gb {

float GameManager::GetNextExp(int level) {
    // Unsigned arithmetic wraps like the 32-bit integers the formula is
    // defined in, without undefined behaviour on absurd levels.
    const uint32_t l = static_cast<uint32_t>(level);
    const uint32_t exp = (2u * l + 50u) * l;
    return static_cast<float>(static_cast<int32_t>(exp));
}

float GameManager::GetHp(int level, float start) {
    return (start * 15.0f / 100.0f + start) * std::pow(1.15f, (static_cast<float>(level) - 1.0f));
}

float GameManager::GetDamage(int level, float start) {
    return (start * 8.0f / 100.0f + start) * std::pow(1.08f, (static_cast<float>(level) - 1.0f));
}

void GameManager::OnCreated() {
    // A second manager is left alone: neither registered nor destroyed.
    if (Ins == nullptr) Ins = this;
    Time::SetTargetFrameRate(kTargetFrameRate);
}

void GameManager::OnDestroyed() {
    if (Ins == this) Ins = nullptr;
}

}  // namespace gb
