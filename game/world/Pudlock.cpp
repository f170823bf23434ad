/*
 * Draws the secret position once and handles both ways the lock comes off. Picking and shooting
 * meet in UnlockDoor, but only picking goes through BackToGame, which restores the camera and the
 * main canvas.
 */
#include "game/world/Pudlock.h"

#include "game/world/Door.h"

namespace game {

LB_REGISTER(Pudlock)

void PlayPerehod(const Ref<Animator>& effect) {
    if (Animator* a = effect.Get()) a->SetTrigger("Perehod");
}

// The upper bound is left out, so the draw gives 0 to 15.
void Pudlock::Start() { unlockNumber = engine().random().Range(0, kPositions); }

void Pudlock::UnlockDoor() {
    if (AudioSource* s = audioSource.Get()) s->PlayOneShot(soundOpen);
    if (Door* d = door.Get()) {
        // Retagged, the aim and the door button treat it as any unlocked door.
        d->object().SetTag("Door");
        d->isOpened = true;
    }
    object().SetActive(false);
}

void Pudlock::BackToGame() {
    if (Camera* cam = playerItemCamera.Get()) cam->SetEnabled(true);
    if (SceneObject* panel = canvasPicklock.Get()) panel->SetActive(false);
    if (SceneObject* main = canvasMain.Get()) main->SetActive(true);
}

void Pudlock::PudlockOpen() {
    PlayPerehod(perehodEffect);
    BackToGame();
    UnlockDoor();
}

// UnlockDoor is not called here, so the door and unlockNumber stay unchanged.
void Pudlock::DestroyPicklock() {
    PlayPerehod(perehodEffect);
    BackToGame();
}

void Pudlock::PudlockDestroy() { UnlockDoor(); }

}  // namespace game
