#pragma once
// The fit-tile button of the puzzle box: puts the held missing tile into the box.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class HintPosition;
class Inventor;
class MiniGame;

class ButtonPartPuzzle : public Component, public IPointerDownHandler {
public:
    Ref<SceneObject> partObj1;  // the model of "Part of the puzzle 1" on the box
    Ref<SceneObject> partObj2;
    Ref<MiniGame> miniGame;
    Ref<Inventor> inventor;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(ButtonPartPuzzle, lb::Component, (partObj1, partObj2, miniGame, inventor, audioSource, sound, hintPosition), ())
};

}  // namespace game
