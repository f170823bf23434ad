#pragma once
// The rate screen: the stars chosen so far, the thank-you screen and the way back to the menu.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class StarsRate : public Component {
public:
    static constexpr float kThanksSeconds = 3;

    // Redraws the stars for rateId.
    void Rate();
    // Ends the prompt with the thank-you screen.
    void RateApply();
    void RemoveMenu();

    std::vector<Ref<Image>> starSprites;  // left to right
    std::string activeStar, passiveStar;  // pictures of a lit and an unlit star
    Ref<SceneObject> buttonRate, buttonLater;
    Ref<SceneObject> starsScreen, thanksScreen;
    Ref<Animator> anim;
    Ref<SceneObject> mainCanvas, rateGameCanvas;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    int rateId = 0;  // stars chosen, 0 to 5

    LB_COMPONENT(StarsRate, lb::Component,
                 (starSprites, activeStar, passiveStar, buttonRate, buttonLater, starsScreen, thanksScreen, anim,
                  mainCanvas, rateGameCanvas, audioSource, sound, rateId),
                 (Rate, RateApply, RemoveMenu))
};

}  // namespace game
