#pragma once
// The pick-up button: takes the item in the aim. Holdable items go into the active hand (the old
// one is put down at the drop point), lock picks and tickets raise the counters, and the two kinds
// of box are opened where they stand.
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class PlayerInteract;
class Inventor;
class GiftPresent;
class PosMarker;
class Enemy;
class HintPosition;

class ButtonInteract : public Component, public IPointerDownHandler {
public:
    Ref<PlayerInteract> playerInteract;
    Ref<Inventor> inventor;
    std::string tagName;  // the item in sight, written by the aim every fixed step
    Ref<SceneObject> pointDrop;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    Ref<Animator> animator;
    Ref<GiftPresent> giftPresent;
    Ref<PosMarker> posMarker;
    Ref<Enemy> enemy;
    Ref<HintPosition> hintPosition;

    void OnPointerDown(const PointerEventData&) override;

private:
    void TakeIntoHand();
    void CallClownToPlayer();

public:
    LB_COMPONENT(ButtonInteract, lb::Component,
                 (playerInteract, inventor, tagName, pointDrop, audioSource, sound, animator, giftPresent, posMarker, enemy,
                  hintPosition),
                 ())
};

}  // namespace game
