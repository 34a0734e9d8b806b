// One package of the gems-for-coins popup: coins for free, or coins for a
// number of gems, takeable once per cycle.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class UiButton;
class UiText;
class UseGemBuyCoin;

class GetCoinInfo : public Behaviour {
public:
    /// Text k shows value[k].
    std::vector<Handle<UiText>> txtValue;
    Handle<UiButton> btnClame;
    /// value[0]: coins given; value[1], when present: gems asked.
    std::vector<int> value;
    bool isCanClame = false;
    /// The button is bound already.
    bool isRegisterBtn = false;
    /// The popup the package belongs to.
    Handle<UseGemBuyCoin> owner;

    /// Draws package `temp` and binds its button.
    void SetData(int temp);
    /// Binds the button to OnClickClame(i) the first time; pressable while
    /// the package was not taken in this cycle.
    void InitBtn(int i);
    /// Takes package `i`.
    void OnClickClame(int i);
};

}  // namespace gb
