#pragma once
// The crowbar button of the planks nailed over the main exit: the planks are pried off and fall,
// and the exit's status watcher learns that the way is clear. The crowbar stays held.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MissingFields.h"

namespace game {

class ExitDoorStatus;
class HintPosition;
class Inventor;

class WoodBlockButton : public Component, public IPointerDownHandler {
public:
    Ref<SceneObject> woodBlock;               // the barricade
    std::vector<Ref<SceneObject>> woodPlank;  // box collider, rigid body and DestroyRigidbody each
    Ref<Inventor> inventor;
    Ref<ExitDoorStatus> statusExitDoor;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<Animation> anim;  // the prying
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(WoodBlockButton, lb::Component,
                 (woodBlock, woodPlank, inventor, statusExitDoor, audioSource, sound, anim, hintPosition), ())
};

}  // namespace game
