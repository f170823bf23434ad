/*
 * Start takes the joystick, button and screen effect from the DethRespawn on "LevelManager".
 * OnTriggerEnter shuts the trap and, for the player, swaps the joystick for the button; OnPassive
 * undoes both. isPassive links the two: while it is set, further entries are ignored.
 */
#include "game/enemy/Trap.h"

#include "engine/physics/Colliders.h"
#include "game/death/DethRespawn.h"
#include "game/enemy/ButtonTrap.h"
#include "game/framework/ObjectTools.h"

namespace game {

LB_REGISTER(Trap)

void Trap::Start() {
    SceneObject* level = engine().Find("LevelManager");
    DethRespawn* death = level ? level->GetComponent<DethRespawn>() : nullptr;
    if (!death) {
        engine().log().Warning(DebugName() + ": no DethRespawn on a \"LevelManager\"; the trap cannot hold the player");
        return;
    }
    joystick = death->joystick;
    if (ButtonTrap* button = death->buttonTrap.Get()) buttonUI = &button->object();
    trapScreenEffect = death->trapEffect;
}

void Trap::Shut() {
    if (audioSource && soundActive) audioSource->PlayOneShot(soundActive);
    if (animator) animator->SetBool("TrapTrigger", true);
    // Set even when the sound or animator is absent, since this flag alone blocks another catch.
    isPassive = true;
}

void Trap::OnTriggerEnter(Collider& other) {
    if (isPassive) return;
    SceneObject& o = other.object();
    if (o.CompareTag("Player")) {
        SceneObject& button = *buttonUI;
        // The button belongs to the level rather than to this trap, so it must be told which trap
        // is holding the player before it appears.
        button.GetComponent<ButtonTrap>()->trapScr = this;
        Shut();
        SetShown(joystick, false);  // caught: the player cannot walk
        SetShown(trapScreenEffect, true);
        button.SetActive(true);
    } else if (o.CompareTag("Item Object") && o.layer() != kIgnoredLayerA && o.layer() != kIgnoredLayerB) {
        Shut();  // sprung with nobody in it: it stays shut for good
    }
}

void Trap::OnPassive() {
    if (audioSource && soundPassive) audioSource->PlayOneShot(soundPassive);
    // Arms the trap again. After a thrown item no button is shown by this trap, so that path does
    // not lead here.
    isPassive = false;
    if (animator) animator->SetBool("TrapTrigger", false);
    SetShown(buttonUI, false);
    SetShown(trapScreenEffect, false);
    SetShown(joystick, true);
}

}  // namespace game
