#pragma once
// One button of the main menu (which one is `buttonId`), and the receiver of the menu camera's
// arrival events. The views change in two halves: the press hides the view being left and starts
// the camera, and the camera's arrival shows the next view.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class ConfigTimeGame;

class MainMenu : public Component, public IPointerDownHandler {
public:
    enum ButtonId { Play = 0, Exit = 1, BackPlay = 2, Start = 3, ToMainMenu = 4, ControlMenu = 5, BackControl = 6 };

    int buttonId = -1;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundButton;
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> playCanvas;
    Ref<SceneObject> controlCanvas;
    Ref<Animator> cameraAnimator;
    Ref<SceneObject> clownAnimation;
    Ref<SceneObject> teleNoise;
    Ref<Animator> perehod;
    Ref<ConfigTimeGame> configTime;  // may be empty
    Ref<Slider> difficultySlider;
    Ref<Toggle> intro;               // may be empty

    void OnPointerDown(const PointerEventData& data) override;

    // Bound to the ends of the camera's moves.
    void ActivePlayMenu();
    void ActiveControlMenu();
    void ActiveMainMenu();

    void PlayButton();
    void ExitButton();
    void BackPlayButton();
    void StartButton();
    void MainMenuButton();
    void ControlMenuButton();
    void BackControlButton();

private:
    void Click();
    void Perehod();
    void Show(const Ref<SceneObject>& o, bool shown);

public:
    LB_COMPONENT(MainMenu, lb::Component,
                 (buttonId, audioSource, soundButton, mainCanvas, playCanvas, controlCanvas, cameraAnimator,
                  clownAnimation, teleNoise, perehod, configTime, difficultySlider, intro),
                 (ActivePlayMenu, ActiveControlMenu, ActiveMainMenu))
};

}  // namespace game
