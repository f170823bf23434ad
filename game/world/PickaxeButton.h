#pragma once
// The break button of a wall, a grate or rubble: the obstacle collapses, the tool stays held, and
// a noisy one calls the clown from wherever it is. An explosion next to rubble presses it too.
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/UI.h"
#include "game/framework/MissingFields.h"

namespace game {

class Enemy;
class HintPosition;
class Inventor;
class PosMarker;

class PickaxeButton : public Component, public IPointerDownHandler {
public:
    Ref<SceneObject> destroyStone;  // the obstacle's model
    Ref<Collider> colider;          // what blocks the way
    Ref<Animator> animator;         // the collapse
    Ref<Inventor> inventor;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<Animation> anim;  // the swing
    Ref<Enemy> enemy;
    Ref<PosMarker> posMarker;
    bool isNoize = false;  // breaking is heard, however far the clown is
    Ref<HintPosition> hintPosition;
    std::string tagItemHint;  // written by the obstacle's WoodBlock when it offers this button

    void OnPointerDown(const PointerEventData&) override;
    void ActivateEvent();

private:
    MissingFields missing_;

public:
    LB_COMPONENT(PickaxeButton, lb::Component,
                 (destroyStone, colider, animator, inventor, audioSource, sound, anim, enemy, posMarker, isNoize, hintPosition,
                  tagItemHint),
                 (ActivateEvent))
};

}  // namespace game
