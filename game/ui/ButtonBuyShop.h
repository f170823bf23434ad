#pragma once
// The shop's take-it button: the item is paid for with a rewarded video.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class ShopManager;

class ButtonBuyShop : public Component, public IPointerDownHandler {
public:
    Ref<ShopManager> shopManager;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(ButtonBuyShop, lb::Component, (shopManager, audioSource, sound), ())
};

}  // namespace game
