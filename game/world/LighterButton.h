#pragma once
// The lighter button: lights the bound candle, or sets the bound object on fire. The lighter stays
// in the hand.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/world/Door.h"

namespace game {

class Candle;
class HintPosition;
class Inventor;

class LighterButton : public Component, public IPointerDownHandler {
public:
    Ref<Candle> candleScript;  // the candle in the aim, set by CandleChecker
    Ref<Inventor> inventor;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(LighterButton, lb::Component, (candleScript, inventor, audioSource, sound, hintPosition), ())
};

}  // namespace game
