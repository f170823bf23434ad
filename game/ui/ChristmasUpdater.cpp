/*
 * Puts the festive or the plain look on a scene from one stored flag. Start reads the flag, or
 * applies the festive look and stores 1 when there is none; ActivateChristmas takes the toggle's
 * state and stores that. Both change the scene through Apply, which works in either direction.
 */
#include "game/ui/ChristmasUpdater.h"

#include "game/framework/PrefKeys.h"
#include "game/ui/WeaponClown.h"

namespace game {

LB_REGISTER(ChristmasUpdater)

void ChristmasUpdater::Start() {
    Preferences& prefs = engine().prefs();
    if (!HasPref(prefs, PrefKeys::Christmas)) {
        Apply(true);
        SetPref(prefs, PrefKeys::Christmas, 1);
        prefs.Save();
        return;
    }
    const int stored = GetPref(prefs, PrefKeys::Christmas);
    if (stored != 0 && stored != 1) return;  // neither state: the scene stays as built
    // Set silently, because the toggle's own action would apply and store the same state again.
    if (christmasToggle) christmasToggle->SetIsOnWithoutNotify(stored == 1);
    Apply(stored == 1);
}

void ChristmasUpdater::ActivateChristmas() {
    // A scene without a toggle counts as off here.
    const bool on = christmasToggle && christmasToggle->isOn();
    Apply(on);
    Preferences& prefs = engine().prefs();
    SetPref(prefs, PrefKeys::Christmas, on ? 1 : 0);
    prefs.Save();
}

void ChristmasUpdater::Apply(bool christmas) {
    for (auto& o : christmasObjects)
        if (o) o->SetActive(christmas);
    // Without a Christmas clip the boxes keep their present clip and playback, in both directions.
    if (christmasMusic)
        for (auto& box : christmasMusicBoxes) {
            if (!box) continue;
            box->clip = christmas ? christmasMusic : standartMusic;
            box->Play();
        }
    if (baseballBatonUI) baseballBatonUI->SetActive(!christmas);
    // Only the renderers under each hand's first weapon are switched; the weapon object's own
    // active state is untouched.
    if (weaponClown)
        for (ClownHand& hand : weaponClown->clownHand)
            if (!hand.weapons.empty() && hand.weapons.front())
                for (MeshRenderer* r : hand.weapons.front()->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(!christmas);
    for (auto& r : boxMat)
        if (r) r->material.mainTexture = christmas ? christmasBoxTexture : boxTexture;
    for (auto& r : robotMat)
        if (r) r->material.mainTexture = christmas ? christmasRobotTexture : robotTexture;
}

}  // namespace game
