#include "heroes/ButtonCooldown.h"

#include <cmath>
#include <cstdio>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/VirtualButtons.h"

namespace gb {

std::string ButtonCooldown::FormatN1(float value) {
    const bool negative = value < 0.0f;
    // Round to tenths first so 9.96 carries into the whole part.
    const long long tenths = std::llround(std::fabs(static_cast<double>(value)) * 10.0);
    char digits[24];
    const int count = std::snprintf(digits, sizeof digits, "%lld", tenths / 10);
    std::string out = (negative && tenths != 0) ? "-" : "";
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
    return out;
}

void ButtonCooldown::InitButton(bool isLock, const std::string& imgBtn) {
    if (!imgBtn.empty()) icon = imgBtn;
    shown = !isLock;
    if (!btnSkill.empty() && VirtualButtons::HasButton(btnSkill)) VirtualButtons::SetOnScreenEnabled(btnSkill, shown);
    ClearCoolDown();
}

void ButtonCooldown::ClearCoolDown() {
    isCoolDown_ = false;
    overlayShown = false;
}

void ButtonCooldown::StartCoolDown(float valueTime) {
    if (!(valueTime > 0.0f)) {
        // Nothing to count down; a zero length would divide by zero below.
        ClearCoolDown();
        return;
    }
    isCoolDown_ = true;
    timeCoolDown_ = valueTime;
    overlayShown = true;
    countdownText = FormatN1(valueTime);
    fillAmount = 1.0f;
    stepCoolDown = 1.0f / valueTime;
}

void ButtonCooldown::UpdateMe() {
    if (!isCoolDown_) return;
    const float dt = Time::DeltaTime();
    fillAmount -= stepCoolDown * dt;
    timeCoolDown_ -= dt;
    countdownText = FormatN1(timeCoolDown_);
    if (fillAmount <= 0.0f) ClearCoolDown();
}

}  // namespace gb
