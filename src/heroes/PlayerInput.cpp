/*
 * Polls the buttons once a frame and turns them into calls on the hero controller beside it:
 * walking, then the combo tap, then the skills. Nothing is sent unless the game is playing and the
 * hero is alive.
 */
#include "heroes/PlayerInput.h"

#include "core/GameManager.h"
#include "heroes/InputControl.h"
#include "heroes/PlayerControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/input/VirtualButtons.h"

namespace gb {

void PlayerInput::OnStart() { playerControl = GetComponent<PlayerControl>(); }

void PlayerInput::OnUpdate() {
    if (!playerControl || !GameManager::Ins || GameManager::Ins->gameState != GameState::playing) return;
    if (playerControl->isDead) return;
    PlayerControl& hero = *playerControl;
    const float now = Time::GameTime();

    const bool left = VirtualButtons::GetButton(InputControl::kMoveLeft) || VirtualButtons::GetKey(Key::A);
    const bool right = VirtualButtons::GetButton(InputControl::kMoveRight) || VirtualButtons::GetKey(Key::D);
    if (!left && !right) {
        hero.MoveHorizontal(0.0f);
    } else {
        if (left) hero.MoveHorizontal(-1.0f);
        // With both directions held, this call comes last.
        if (right) hero.MoveHorizontal(1.0f);
    }

    // Runs before the press below renews the timestamp, so a press after a long rest reaches
    // CheckResetCombo with the flag already set.
    if (now - lastTimeAttackDown > kTapSeconds) hero.canResetCombo = true;
    if (VirtualButtons::GetButtonUp(InputControl::kAttack)) {
        // The attack starts on release: pressed at 10.0, letting go at 10.3 attacks, at 10.6 does
        // nothing.
        if (now - lastTimeAttackButtonPress < kTapSeconds) hero.NormalAttack();
    } else if (VirtualButtons::GetButtonDown(InputControl::kAttack)) {
        hero.CheckResetCombo();
        lastTimeAttackButtonPress = lastTimeAttackDown = now;
    }

    for (int i = 0; i < static_cast<int>(InputControl::kSkills.size()); ++i) {
        if (!VirtualButtons::GetButtonDown(InputControl::kSkills[static_cast<size_t>(i)]) || hero.UseSkill(i)) continue;
        // A tap that starts nothing says so, or the player taps on in doubt.
        if (InputControl* controls = GameManager::Ins->inputControl.Get()) controls->RefuseSkill(i);
    }
}

}  // namespace gb
