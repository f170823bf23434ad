#pragma once
// Sends the rating: four or five stars open the game's page in the app store.
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class StarsRate;

class RateButton : public Component, public IPointerDownHandler {
public:
    // The store's own link form for an app's details page.
    static std::string StorePage(const std::string& packageIdentifier) { return "market://details?id=" + packageIdentifier; }

    Ref<StarsRate> starsRate;
    std::shared_ptr<AudioClip> sound;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(RateButton, lb::Component, (starsRate, sound), ())
};

}  // namespace game
