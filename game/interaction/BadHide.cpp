/*
 * Runs both directions of hiding as a switch in two steps: Hide or Unhide does the immediate part
 * and books SwitchStay after the button's timeSwitch. SwitchStay has no argument, so it reads the
 * controller's hidden flag to know which direction to finish. The hide and leave buttons therefore
 * set that flag before they call in here.
 */
#include "game/interaction/BadHide.h"

#include "game/enemy/Enemy.h"
#include "game/interaction/BadButton.h"
#include "game/player/MobileFirstPersonController.h"

namespace game {

LB_REGISTER(BadHide)

MobileFirstPersonController& BadHide::Controller() const {
    auto* c = badButton->player->GetComponent<MobileFirstPersonController>();
    if (!c) throw MissingReferenceError(DebugName() + ": the hide button's player has no MobileFirstPersonController");
    return *c;
}

// Controller throws if the component is missing, and it is fetched before anything is changed, so
// a failure leaves the scene as it was.
void BadHide::Hide() {
    BadButton& b = *badButton;
    MobileFirstPersonController& controller = Controller();
    SceneObject& player = *b.player;
    const Transform& place = playerPosition->transform();

    if (audioSource && soundHide) audioSource->PlayOneShot(soundHide);
    if (isLocker) {
        if (animator) animator->SetTrigger("Open");
    } else {
        controller.crouchId = 1;  // out from under a bed the player comes out crouched
    }
    player.SetActive(false);
    b.object().SetActive(false);
    SendClownToPlace();
    if (b.mainCanvas) b.mainCanvas->SetActive(false);

    player.transform().SetPosition(place.position());
    player.transform().SetRotation(place.rotation());
    if (b.touchpad) b.touchpad->Reset();
    controller.xRotation = 0;
    if (b.mainCamera) b.mainCamera->transform().SetLocalRotation(place.rotation());

    SceneObject& view = *b.badCamera;
    view.transform().SetPosition(place.position() + Vector3{0, kCameraRise, 0});
    view.transform().SetRotation(place.rotation());
    view.SetActive(true);
    if (b.badCanvas) b.badCanvas->SetActive(true);
    if (b.cameraAnimator) b.cameraAnimator->SetBool("Hide", true);
    Invoke("SwitchStay", b.timeSwitch);
}

void BadHide::SendClownToPlace() {
    Enemy* clown = badButton->enemy.Get();
    // A clown that is not chasing keeps its current walk.
    if (!clown || !clown->evilTrigger) return;
    Vector3 where = playerPosition->transform().position();
    // The offsets run along the world axes, whatever way the place faces: a locker point at y 1.5
    // sends the clown to y 0.5, a bed point at z 2 to z 2.5.
    if (isLocker) where.y -= kLockerNoiseDrop;
    else where.z += kBedNoiseForward;
    clown->pointsWalk.at(Enemy::kNoisePoint)->transform().SetPosition(where);
    clown->evilTrigger = false;
    // Saves the interrupted walk point only once. With pointInt 3 the 3 is saved; if the clown is
    // already on the noise point, the earlier saved value is kept.
    if (clown->pointInt != Enemy::kNoisePoint) clown->pointSaveInt = clown->pointInt;
    clown->pointInt = Enemy::kNoisePoint;
}

void BadHide::Unhide() {
    BadButton& b = *badButton;
    if (b.darkEffectAnimator) b.darkEffectAnimator->SetTrigger(isLocker ? "Switch2" : "Switch");
    if (isLocker && animator) animator->SetTrigger("Open");
    if (audioSource && soundUnhide) audioSource->PlayOneShot(soundUnhide);
    // Hidden at once, so leaving cannot be pressed again while the switch runs.
    if (b.exitButton) b.exitButton->SetActive(false);
    if (b.cameraAnimator) b.cameraAnimator->SetBool("Hide", false);
    Invoke("SwitchStay", b.timeSwitch);
}

void BadHide::SwitchStay() {
    BadButton& b = *badButton;
    if (Controller().hidden) {
        if (b.exitButton) b.exitButton->SetActive(true);
        return;
    }
    if (b.badCanvas) b.badCanvas->SetActive(false);
    if (b.badCamera) b.badCamera->SetActive(false);
    // The player reappears at playerPosition, where Hide put it while it was inactive.
    b.player->SetActive(true);
    if (b.mainCanvas) b.mainCanvas->SetActive(true);
}

}  // namespace game
