#pragma once
// The menu's cosmetics screen: the clown's weapon (one of four), its skin (one of three) and the
// tape look, all free. The choice is stored at each change; the menu's clown shows a new skin at
// once, the weapon shows from the next scene on.
#include <array>
#include <vector>

#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class SkinClown;
class VhsChecker;
class LanguageData;

// Item ids, also the indices of the item buttons' labels: weapons 0 to 3, skins 4 to 6, the tape switch 9.
namespace CosmeticItems {
inline constexpr int FirstWeapon = 0;
inline constexpr int LastSkin = 6;
inline constexpr int TapeSwitch = 9;
}  // namespace CosmeticItems

class BuyShopMenu : public Component {
public:
    int activeWeaponId = 0;
    int activeSkinsId = 4;
    int enableVhsEffect = 0;
    // Language ids: [0] the chosen weapon and skin, [1] any other, [2] the tape switch on, [3] off.
    std::array<int, 4> idTextButton{};
    bool isInitialized = false;

    void EquipItem();
    void EquipSkinMenu();

    std::vector<Ref<Text>> textsButtons;  // indexed by item id; unused ids stay empty
    Ref<SkinClown> skinClown;
    Ref<VhsChecker> vhsChecker;
    Ref<LanguageData> languageData;

protected:
    void Start() override;

private:
    void SaveItem();
    void Label(int itemId, int textId, Color color);

public:
    LB_COMPONENT(BuyShopMenu, lb::Component,
                 (activeWeaponId, activeSkinsId, enableVhsEffect, idTextButton, isInitialized, textsButtons, skinClown,
                  vhsChecker, languageData),
                 (EquipItem, EquipSkinMenu))
};

}  // namespace game
