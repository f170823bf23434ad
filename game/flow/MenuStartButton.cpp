/*
 * A press plays the click if both source and clip are set, stores the slider's difficulty, reports
 * it and loads sceneName.
 */
#include "game/flow/MenuStartButton.h"

#include "game/services/Ads.h"

namespace game {

LB_REGISTER(MenuStartButton)

void MenuStartButton::OnPointerDown(const PointerEventData&) {
    if (AudioSource* source = audioSource.Get(); source && soundButton) source->PlayOneShot(soundButton);
    Ads::diffType = Mathf::ToInt16(difficultySlider->value());
    Ads::SendDifficultyToAnalytics();
    engine().LoadScene(sceneName);
}

}  // namespace game
