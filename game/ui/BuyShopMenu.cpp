/*
 * Restores the weapon, skin and tape choice from the preferences, then pushes it to the labels,
 * the tape look, the clown and back to storage. EquipItem is the one path for that push: Start
 * runs it once, and an item button calls it after changing the public fields.
 */
#include "game/ui/BuyShopMenu.h"

#include "game/framework/PrefKeys.h"
#include "game/ui/SkinClown.h"
#include "game/ui/LanguageData.h"
#include "game/ui/VhsChecker.h"

namespace game {

LB_REGISTER(BuyShopMenu)

namespace {
constexpr Color kChosen{1, 0, 0, 1};
}

void BuyShopMenu::Start() {
    Preferences& prefs = engine().prefs();
    if (HasPref(prefs, PrefKeys::WeaponClown) && HasPref(prefs, PrefKeys::SkinClown) &&
        HasPref(prefs, PrefKeys::VhsEffectEnable)) {
        activeWeaponId = GetPref(prefs, PrefKeys::WeaponClown);
        activeSkinsId = GetPref(prefs, PrefKeys::SkinClown);
        enableVhsEffect = GetPref(prefs, PrefKeys::VhsEffectEnable);
    } else {
        // One missing key means a first start (or a damaged store): all three start over together.
        SetPref(prefs, PrefKeys::WeaponClown, 0);
        SetPref(prefs, PrefKeys::SkinClown, Skins::Standart);
        SetPref(prefs, PrefKeys::VhsEffectEnable, 0);
        prefs.Save();
    }
    // Must come before EquipItem, which returns at once while this is false.
    isInitialized = true;
    EquipItem();
}

void BuyShopMenu::Label(int itemId, int textId, Color color) {
    // Ids past the end of the list and empty slots are skipped, so a screen may lack some of the
    // labels.
    if (itemId >= static_cast<int>(textsButtons.size()) || !textsButtons[itemId]) return;
    Text& t = *textsButtons[itemId];
    t.text = languageData ? languageData->Text(textId) : std::string();
    t.color = color;
}

void BuyShopMenu::EquipItem() {
    if (!isInitialized) return;
    // Weapons and skins share one id range, so one pass marks both: with weapon 2 and skin 5,
    // labels 2 and 5 turn red and the other five white.
    for (int id = CosmeticItems::FirstWeapon; id <= CosmeticItems::LastSkin; ++id) {
        const bool chosen = id == activeWeaponId || id == activeSkinsId;
        Label(id, chosen ? idTextButton[0] : idTextButton[1], chosen ? kChosen : Color::White());
    }
    // Only exactly 1 counts as on; any other value shows and applies the off state.
    if (enableVhsEffect == 1) {
        Label(CosmeticItems::TapeSwitch, idTextButton[2], kChosen);
        if (vhsChecker) vhsChecker->OnEnableVhs();
    } else {
        Label(CosmeticItems::TapeSwitch, idTextButton[3], Color::White());
        if (vhsChecker) vhsChecker->OnDisableVhs();
    }
    SaveItem();
    EquipSkinMenu();
}

void BuyShopMenu::SaveItem() {
    Preferences& prefs = engine().prefs();
    SetPref(prefs, PrefKeys::WeaponClown, activeWeaponId);
    SetPref(prefs, PrefKeys::SkinClown, activeSkinsId);
    SetPref(prefs, PrefKeys::VhsEffectEnable, enableVhsEffect);
    prefs.Save();
}

void BuyShopMenu::EquipSkinMenu() {
    if (!skinClown) return;
    // The id goes in first, so that SetSkin runs with the new choice in place.
    skinClown->skinId = activeSkinsId;
    skinClown->SetSkin();
}

}  // namespace game
