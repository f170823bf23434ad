/*
 * Turns a press into one menu action picked by buttonId, and finishes a view change when the
 * camera arrives. A press fires the transition, hides the canvas being left and sets a camera
 * trigger; the Active methods then show the next canvas. Starting a run or returning to the menu
 * goes through a loading scene.
 */
#include "game/flow/MainMenu.h"

#include "game/flow/ConfigTimeGame.h"
#include "game/flow/FlowScenes.h"
#include "game/services/Ads.h"

namespace game {

LB_REGISTER(MainMenu)

void MainMenu::OnPointerDown(const PointerEventData&) {
    switch (buttonId) {
        case Play: PlayButton(); break;
        case Exit: ExitButton(); break;
        case BackPlay: BackPlayButton(); break;
        case Start: StartButton(); break;
        case ToMainMenu: MainMenuButton(); break;
        case ControlMenu: ControlMenuButton(); break;
        case BackControl: BackControlButton(); break;
        // An unset buttonId of -1 ends up here, so the press does nothing.
        default: break;
    }
}

void MainMenu::Click() {
    if (AudioSource* source = audioSource.Get(); source && soundButton) source->PlayOneShot(soundButton);
}

void MainMenu::Perehod() { perehod->SetTrigger("PerehodMenu"); }

void MainMenu::Show(const Ref<SceneObject>& o, bool shown) { o->SetActive(shown); }

void MainMenu::PlayButton() {
    Perehod();
    Click();
    Show(mainCanvas, false);
    cameraAnimator->SetTrigger("Play");
}

void MainMenu::ExitButton() {
    Click();
    engine().Quit();
}

void MainMenu::BackPlayButton() {
    Perehod();
    Click();
    Show(playCanvas, false);
    // The noise goes at the press, while the clown comes back only on arrival, in ActiveMainMenu.
    Show(teleNoise, false);
    cameraAnimator->SetTrigger("Back");
}

void MainMenu::StartButton() {
    Click();
    // Written before the report and the scene load, so both happen with the new choice in place.
    Ads::diffType = Mathf::ToInt16(difficultySlider->value());
    Ads::SendDifficultyToAnalytics();
    const Toggle* toggle = intro.Get();
    // With no toggle set the intro is skipped, the same as with a toggle that is off.
    engine().LoadScene(toggle && toggle->isOn() ? kLoadingIntroSceneName : kLoadingGamePlaySceneName);
}

void MainMenu::MainMenuButton() {
    Click();
    // A run left from the frozen pause must not start the menu frozen.
    if (ConfigTimeGame* time = configTime.Get()) time->ActiveTime();
    engine().LoadScene(kLoadingMainMenuSceneName);
}

void MainMenu::ControlMenuButton() {
    Perehod();
    Click();
    Show(mainCanvas, false);
    cameraAnimator->SetTrigger("Control");
}

void MainMenu::BackControlButton() {
    Perehod();
    Click();
    Show(controlCanvas, false);
    Show(teleNoise, false);
    cameraAnimator->SetTrigger("Back");
}

void MainMenu::ActivePlayMenu() {
    Show(playCanvas, true);
    Show(teleNoise, true);
    Show(clownAnimation, false);
}

void MainMenu::ActiveControlMenu() {
    Show(controlCanvas, true);
    Show(teleNoise, true);
    Show(clownAnimation, false);
}

void MainMenu::ActiveMainMenu() {
    // The way back fires the transition twice, at the press and again here; the way in fires it
    // only at the press.
    Perehod();
    Show(mainCanvas, true);
    Show(clownAnimation, true);
}

}  // namespace game
