#pragma once
// One page button of the shop screen: shows its own page of the three and hides the others.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class ShopMenu : public Component, public IPointerDownHandler {
public:
    static constexpr int kPages = 3;

    int buttonId = 0;  // this button's page, 0 to 2
    std::vector<Ref<Text>> textButtons;        // the three page buttons' labels
    std::vector<Ref<SceneObject>> shopMenus;   // the three pages
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    bool backMenu = false;  // a back button: silent and without the press animation
    Ref<Animator> animatorButton;

    void OnPointerDown(const PointerEventData& data) override;
    void ShowPage();

    LB_COMPONENT(ShopMenu, lb::Component, (buttonId, textButtons, shopMenus, audioSource, sound, backMenu, animatorButton),
                 (ShowPage))
};

}  // namespace game
