/*
 * Draws the rating that the star buttons set and, after RateApply, shows thanks for kThanksSeconds
 * before RemoveMenu restores the menu.
 */
#include "game/services/StarsRate.h"

namespace game {

LB_REGISTER(StarsRate)

void StarsRate::Rate() {
    for (size_t i = 0; i < starSprites.size(); ++i)
        starSprites[i]->sprite = static_cast<int>(i) + 1 <= rateId ? activeStar : passiveStar;
    // Once a rating is chosen the rate button leads the row.
    const int place = rateId <= 0 ? 0 : 2;
    // Both buttons get the same index, so the order of these two calls decides which one stands
    // first.
    buttonRate->transform().SetSiblingIndex(place);
    buttonLater->transform().SetSiblingIndex(place);
}

void StarsRate::RateApply() {
    buttonRate->SetActive(false);
    buttonLater->SetActive(false);
    starsScreen->SetActive(false);
    thanksScreen->SetActive(true);
    Invoke("RemoveMenu", kThanksSeconds);
}

void StarsRate::RemoveMenu() {
    anim->SetTrigger("PerehodMenu");
    rateGameCanvas->SetActive(false);
    mainCanvas->SetActive(true);
    thanksScreen->SetActive(false);
    starsScreen->SetActive(true);
    buttonRate->SetActive(true);
    buttonLater->SetActive(true);
    // Reset before Rate, so the next visit starts with unlit stars.
    rateId = 0;
    Rate();
}

}  // namespace game
