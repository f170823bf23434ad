#pragma once
// The generator's two buttons: the use-item button (fit the arm, pour petrol) and the starter.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MissingFields.h"

namespace game {

class Generator;
class HintPosition;
class Inventor;

class GeneratorButtons : public Component, public IPointerDownHandler {
public:
    Ref<Inventor> inventor;
    Ref<Generator> generator;
    bool isFinalButton = false;  // the starter
    std::shared_ptr<AudioClip> gasolineSound;
    std::shared_ptr<AudioClip> handleSound;
    std::shared_ptr<AudioClip> starterSound;
    Ref<AudioSource> audioSource;
    Ref<Animation> anim;  // the pouring
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

private:
    void UseItem(Generator& g);
    void PlayOnce(const std::shared_ptr<AudioClip>& clip);

    MissingFields missing_;

public:
    LB_COMPONENT(GeneratorButtons, lb::Component,
                 (inventor, generator, isFinalButton, gasolineSound, handleSound, starterSound, audioSource, anim, hintPosition),
                 ())
};

}  // namespace game
