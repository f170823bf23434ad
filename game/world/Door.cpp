/*
 * Keeps a door's animator and audio source in step with doorStay. Callers set doorStay first and
 * then call DoorStatus, which applies it. Run switches both parts on or off by the player's
 * distance, and so also decides whether DoorStatus makes a sound. Noize is a separate call that
 * sends the enemy to the player's marked pose.
 */
#include "game/world/Door.h"

#include <algorithm>

#include "game/enemy/Enemy.h"
#include "game/flow/LoadDifficulty.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/player/PosMarker.h"

namespace game {

LB_REGISTER(Door)

void Door::Run() {
    if (!missing_.Check(*this, controller.IsLive(), "controller")) return;
    distance = Vector3::Distance(transform().position(), controller->transform().position());
    const bool near = distance <= kCullDistance;
    if (Animator* a = doorAnimation.Get()) a->SetEnabled(near);
    if (AudioSource* s = audioSource.Get()) s->SetEnabled(near);
}

void Door::DoorStatus() {
    Animator* animator = doorAnimation.Get();
    missing_.Check(*this, animator != nullptr, "doorAnimation");
    AudioSource* source = audioSource.Get();
    // A door out of earshot (its source switched off) changes state in silence.
    const bool audible = source && source->enabled();
    if (doorStay == 1) {
        if (animator) animator->SetBool("Open", true);
        if (audible) source->PlayOneShot(soundOpen);
        return;
    }
    // Any value but 1 counts as shut: a doorStay of 2 becomes 0 here, so later tests against 0
    // hold.
    if (doorStay != 0) doorStay = 0;
    if (animator) animator->SetBool("Open", false);
    if (audible) source->PlayOneShot(soundClose);
    // Reached only on shutting, since the open branch has returned.
    if (isHiddenLockerDoor && controller && controller->hidden) LockerCheck();
}

// DoorStatus has already checked controller, so only enemy is checked here.
void Door::LockerCheck() {
    if (!missing_.Check(*this, enemy.IsLive(), "enemy")) return;
    const float apart = Vector3::Distance(controller->transform().position(), enemy->transform().position());
    // At 4.0 apart evilTrigger is cleared; at 3.9 it keeps its value.
    if (apart >= kLockerEscapeDistance) enemy->evilTrigger = false;
}

void Door::Noize() {
    if (!isNoize) return;
    if (!missing_.Check(*this, enemy.IsLive(), "enemy") || !missing_.Check(*this, loadDifficulty.IsLive(), "loadDifficulty"))
        return;
    if (Vector3::Distance(transform().position(), enemy->transform().position()) > loadDifficulty->doorNoiseDistance) return;
    if (!missing_.Check(*this, controller.IsLive(), "controller")) return;
    PosMarker* marker = controller->GetComponent<PosMarker>();
    if (!missing_.Check(*this, marker != nullptr, "the controller's PosMarker")) return;
    // playerPose is read only after CheckPose has run, then kept in playerPos for PlayerPos() to
    // hand out.
    marker->CheckPose();
    playerPos = marker->playerPose;
    if (!missing_.Check(*this, playerPos.IsLive(), "the PosMarker's playerPose")) return;
    // The clown walks to where the player stood, then resumes its patrol from the saved point.
    enemy->CallTo(playerPos->transform().position());
}

}  // namespace game
