/*
 * A press swaps the main canvas for the panel, or back when exit is set. References are tested one
 * by one, so an unset one skips only its own step.
 */
#include "game/player/ButtonPanel.h"

namespace game {

LB_REGISTER(ButtonPanel)

void ButtonPanel::OnPointerDown(const PointerEventData&) {
    if (Animator* effect = perehodEffect.Get()) effect->SetTrigger("Perehod");
    else engine().log().Warning("ButtonPanel on \"" + object().Path() + "\": perehodEffect is not set; no transition plays");

    // Only opening resets the touchpad and plays the sound, which isBook suppresses.
    if (!exit) {
        if (Touchpad* pad = touchpad.Get()) pad->Reset();
        if (!isBook)
            if (AudioSource* source = audioSource.Get(); source && sound) source->PlayOneShot(sound);
        if (SceneObject* main = mainCanvas.Get()) main->SetActive(false);
        if (SceneObject* panel = panelCanvas.Get()) panel->SetActive(true);
        if (Camera* cam = playerItemCamera.Get()) cam->SetEnabled(false);
    } else {
        // Hidden before the main canvas returns, the reverse of opening.
        if (SceneObject* panel = panelCanvas.Get()) panel->SetActive(false);
        if (SceneObject* main = mainCanvas.Get()) main->SetActive(true);
        if (Camera* cam = playerItemCamera.Get()) cam->SetEnabled(true);
    }
}

}  // namespace game
