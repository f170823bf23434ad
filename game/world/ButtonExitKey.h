#pragma once
// The exit-key button: uses the held key on the exit door, which then stands open and usable.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MissingFields.h"

namespace game {

class ExitDoor;
class HintPosition;
class Inventor;

class ButtonExitKey : public Component, public IPointerDownHandler {
public:
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<ExitDoor> exitDoor;
    Ref<Inventor> inventor;
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(ButtonExitKey, lb::Component, (audioSource, sound, exitDoor, inventor, hintPosition), ())
};

}  // namespace game
