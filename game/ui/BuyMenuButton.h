#pragma once
// One item button of the cosmetics screen: picks its weapon or skin, or flips the tape look.
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class BuyShopMenu;

namespace CosmeticTypes {
inline constexpr int Weapon = 0;
inline constexpr int Skin = 1;
inline constexpr int Tape = 2;
}  // namespace CosmeticTypes

class BuyMenuButton : public Component, public IPointerDownHandler {
public:
    int id = 0;  // the item id
    Ref<BuyShopMenu> buyShopMenu;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    int itemType = CosmeticTypes::Weapon;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(BuyMenuButton, lb::Component, (id, buyShopMenu, audioSource, sound, itemType), ())
};

}  // namespace game
