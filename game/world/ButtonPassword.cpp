/*
 * Handles a press on one keypad key. Character keys add to the shared display text, while the
 * confirm key acts on the panel's open flag instead of comparing the text itself. Either way the
 * press ends by handing over to the panel's Panel method.
 */
#include "game/world/ButtonPassword.h"

#include "game/world/Door.h"
#include "game/world/PasswordPanel.h"

namespace game {

LB_REGISTER(ButtonPassword)

void ButtonPassword::OnPointerDown(const PointerEventData&) {
    PasswordPanel* panel = passwordPanel.Get();
    if (!openButton) {
        if (AudioSource* a = audioSource.Get()) a->PlayOneShot(buttonSound);
        if (Text* display = tex.Get()) display->text += symbol;
    } else if (panel && panel->open) {
        Unlock(*panel);
    } else {
        if (AudioSource* a = audioSource.Get()) a->PlayOneShot(errorSound);
        // Replaces whatever was typed, so the wrong entry is gone from the display.
        if (Text* display = tex.Get()) display->text = kErrorText;
    }
    if (panel) panel->Panel();
}

void ButtonPassword::Unlock(PasswordPanel& panel) {
    if (AudioSource* a = doorAudioSource.Get()) a->PlayOneShot(activeSound);
    if (Door* d = door.Get()) {
        d->isOpened = true;
        // The lamps change together or not at all, as index 1 needs at least two materials.
        if (doorIndicators.size() >= 2) {
            if (MeshRenderer* red = d->indicatorRendererRed.Get()) red->material = doorIndicators[0];
            if (MeshRenderer* green = d->indicatorRendererGreen.Get()) green->material = doorIndicators[1];
        }
    }
    if (Camera* cam = playerItemCamera.Get()) cam->SetEnabled(true);
    if (SceneObject* main = canvasMain.Get()) main->SetActive(true);
    if (SceneObject* b = buttonUI.Get()) engine().Destroy(b);
    if (SceneObject* p = canvasPanel.Get()) engine().Destroy(p);
    engine().Destroy(&panel);
}

}  // namespace game
