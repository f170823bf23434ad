// The Christmas dressing: on at a fresh install (and stored), off or on as stored, and the toggle.
#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "game/framework/PrefKeys.h"
#include "game/ui/WeaponClown.h"
#include "game/ui/ChristmasUpdater.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

// Holds one sample of each thing the dressing changes, so that a test can look at all of them
// together.
class ChristmasUpdaterTest : public lbtest::EngineTest {
protected:
    // Builds the undressed scene: garland off, bat button on, plain box texture. Dressing must
    // therefore change each of them, and a scene left alone can be told from a dressed one.
    void Build() {
        decoration = Make("Garland");
        decoration->SetActive(false);
        bat = Make("BatButton");
        toggle = Make("ChristmasToggle")->AddComponent<Toggle>();
        box = Make("Box")->AddComponent<MeshRenderer>();
        box->material.mainTexture = "BoxTexture";
        auto* clown = Make("Clown")->AddComponent<WeaponClown>();
        firstWeapon = Make("Weapon0")->AddComponent<MeshRenderer>();
        // One hand holding one weapon, which makes this renderer's object weapon 0 of the first
        // hand.
        clown->clownHand.push_back({{&firstWeapon->object()}});
        updater = Make("Christmas")->AddComponent<ChristmasUpdater>();
        updater->christmasObjects = {decoration};
        updater->baseballBatonUI = bat;
        updater->christmasToggle = toggle;
        updater->weaponClown = clown;
        updater->boxMat = {box};
        updater->boxTexture = "BoxTexture";
        updater->christmasBoxTexture = "ChristmasBoxTexture";
        // The references are all filled in before this first frame, in which the updater applies
        // the stored state.
        Frames(1);
    }
    // The garland and the box follow the state, while the bat button and the first weapon are its
    // opposite. The weapon is hidden through its renderer, not by switching its object off.
    void ExpectChristmas(bool on) {
        EXPECT_EQ(decoration->activeSelf(), on);
        EXPECT_EQ(bat->activeSelf(), !on);
        EXPECT_EQ(firstWeapon->enabled(), !on);
        EXPECT_EQ(box->material.mainTexture, on ? "ChristmasBoxTexture" : "BoxTexture");
    }

    SceneObject* decoration = nullptr;
    SceneObject* bat = nullptr;
    Toggle* toggle = nullptr;
    MeshRenderer* box = nullptr;
    MeshRenderer* firstWeapon = nullptr;
    ChristmasUpdater* updater = nullptr;
};

TEST_F(ChristmasUpdaterTest, AFreshInstallIsDressedAndStoresItThenTheToggleUndressesAndStores) {
    Build();
    ExpectChristmas(true);
    // Changes the toggle without telling its listeners, so the direct call below is the only one
    // that applies and stores the change.
    toggle->SetIsOnWithoutNotify(false);
    updater->ActivateChristmas();
    ExpectChristmas(false);
    // The new engine has to read the preference back, which proves it was saved. The default of -1
    // tells a missing key from a stored 0.
    RestartEngine();
    EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::Christmas, -1), 0);
}

// The 0 is stored before the scene is built, so it must win over the dressing of a fresh install
// and also reach the toggle.
TEST_F(ChristmasUpdaterTest, TheStoredStateIsAppliedAndShownOnTheToggle) {
    SetPref(engine->prefs(), PrefKeys::Christmas, 0);
    Build();
    ExpectChristmas(false);
    EXPECT_FALSE(toggle->isOn());
}

// With 7 stored, neither the dressing nor the undressing may run, and the value must not be
// replaced by a default.
TEST_F(ChristmasUpdaterTest, AStoredValueOfNeitherStateLeavesTheSceneAsBuilt) {
    SetPref(engine->prefs(), PrefKeys::Christmas, 7);
    Build();
    EXPECT_FALSE(decoration->activeSelf());
    EXPECT_TRUE(bat->activeSelf());
    EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::Christmas, -1), 7);
}

}  // namespace
