/*
 * One handler swaps the game interface and the lock panel in either direction, chosen by the exit
 * flag. The panel canvas and the main canvas are switched oppositely, and the item camera follows
 * the main canvas.
 */
#include "game/world/ButtonPudlockExit.h"

#include "game/world/Pudlock.h"
#include "game/world/PudlockSystem.h"

namespace game {

LB_REGISTER(ButtonPudlockExit)

void ButtonPudlockExit::OnPointerDown(const PointerEventData&) {
    PlayPerehod(perehodEffect);
    if (exit) {
        if (SceneObject* panel = panelCanvas.Get()) panel->SetActive(false);
        if (SceneObject* main = mainCanvas.Get()) main->SetActive(true);
        if (Camera* cam = playerItemCamera.Get()) cam->SetEnabled(true);
        return;
    }
    // The look must not jump when the game comes back.
    if (Touchpad* pad = touchpad.Get()) pad->Reset();
    // Each entry starts afresh: leaving resets nothing, so the colours and slider of the last
    // attempt are cleared here before the panel shows.
    if (PudlockSystem* system = pudlockSystem.Get()) system->PaintAll(Color::White());
    if (Slider* s = slider.Get()) s->SetValue(PudlockSystem::kStartPosition);
    if (AudioSource* a = audioSource.Get()) a->PlayOneShot(sound);
    if (SceneObject* main = mainCanvas.Get()) main->SetActive(false);
    if (SceneObject* panel = panelCanvas.Get()) panel->SetActive(true);
    if (Camera* cam = playerItemCamera.Get()) cam->SetEnabled(false);
}

}  // namespace game
