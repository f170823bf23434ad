#pragma once
// The hint unlock button: a rewarded video buys the hint for the item in hand.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class HintPosition;
class Inventor;

class HintButton : public Component, public IPointerDownHandler {
public:
    Ref<HintPosition> hintPosition;
    Ref<Inventor> inventor;

    void OnPointerDown(const PointerEventData& data) override;
    // The reward: unlocks the hint of the item held when the reward arrives, which may differ from
    // the one held at the press if the player switched hands meanwhile.
    void EnableHint();

    LB_COMPONENT(HintButton, lb::Component, (hintPosition, inventor), (EnableHint))
};

}  // namespace game
