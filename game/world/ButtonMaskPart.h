#pragma once
// The mask button: fits the held half into the paper mask.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/world/Door.h"

namespace game {

class HintPosition;
class Inventor;
class MaskChecker;

class ButtonMaskPart : public Component, public IPointerDownHandler {
public:
    Ref<MaskChecker> maskChecker;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<Inventor> inventor;
    Ref<SceneObject> leftMask;   // shown by "Part of mask 2"
    Ref<SceneObject> rightMask;  // shown by "Part of mask 1"
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(ButtonMaskPart, lb::Component, (maskChecker, audioSource, sound, inventor, leftMask, rightMask, hintPosition),
                 ())
};

}  // namespace game
