#pragma once
// The fit-part button of the mine ladder: the held ladder part goes into the ladder.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MissingFields.h"

namespace game {

class HintPosition;
class Inventor;
class MineExitDoor;

class ButtonLadderPart : public Component, public IPointerDownHandler {
public:
    Ref<MineExitDoor> mineExit;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<Inventor> inventor;
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(ButtonLadderPart, lb::Component, (mineExit, audioSource, sound, inventor, hintPosition), ())
};

}  // namespace game
