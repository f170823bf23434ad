// The cosmetics screen and the clown models that wear its choice.
#include <gtest/gtest.h>

#include "engine/render/Render.h"
#include "game/framework/PrefKeys.h"
#include "game/ui/BuyMenuButton.h"
#include "game/ui/BuyShopMenu.h"
#include "game/ui/SkinClown.h"
#include "game/ui/WeaponClown.h"
#include "game/ui/VHSPostProcessEffect.h"
#include "game/ui/VhsChecker.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

// The red channel serves as a label: reading it back from a renderer tells which material was put
// there.
Material Dyed(float r) {
    Material m;
    m.color = {r, 0, 0, 1};
    return m;
}

// Supplies a clown whose parts all begin at red 0.1, so any other value proves that a skin was
// applied.
class CosmeticsTest : public lbtest::EngineTest {
protected:
    // A clown of two meshes and one separate hand, a television, and a skin set per costume
    // (red channel: 0.4 standard, 0.5 pantomime, 0.6 ghost; the scene's own look is 0.1).
    SkinClown* MakeClown() {
        SceneObject* clown = Make("Clown");
        auto* skin = clown->AddComponent<SkinClown>();
        // Two meshes show that materials are matched by position: with the standard skin, Body
        // takes 0.4 and Head 0.41.
        for (const char* name : {"Body", "Head"}) {
            auto* r = Make(name, clown)->AddComponent<MeshRenderer>();
            r->material = Dyed(0.1f);
            skin->clownMeshRenders.push_back(r);
        }
        hand = Make("Hand", clown)->AddComponent<MeshRenderer>();
        hand->material = Dyed(0.1f);
        skin->handsMeshRenders.push_back(hand);
        skin->isMultiHands = true;
        // The television is an object of its own, not a child of the clown, so it has to be
        // destroyed separately.
        tv = Make("Tv")->AddComponent<MeshRenderer>();
        tv->material = Dyed(0.1f);
        skin->tvScreen = tv;
        skin->standartSkin = {Dyed(0.4f), Dyed(0.41f)};
        skin->pantomimeSkin = {Dyed(0.5f), Dyed(0.51f)};
        skin->ghostSkin = {Dyed(0.6f), Dyed(0.61f)};
        skin->tvStandartSkin = Dyed(0.4f);
        skin->tvPantomimeSkin = Dyed(0.5f);
        skin->tvGhostSkin = Dyed(0.6f);
        return skin;
    }
    float Red(const SkinClown& s, size_t mesh) const { return s.clownMeshRenders[mesh]->material.color.r; }

    MeshRenderer* hand = nullptr;
    MeshRenderer* tv = nullptr;
};

// Ids 4, 5 and 6 select the three costumes. For 5 the body turns 0.5, the head 0.51 and the screen
// 0.5, while the hand takes 0.4 from the standard skin. For 7 and 0 everything stays at 0.1, the
// hand included.
TEST_F(CosmeticsTest, EachSkinDressesMeshesAndScreenAndAnUnknownOneKeepsTheScenesLook) {
    struct Case {
        int stored;
        float body, head, screen, hands;
    };
    const Case cases[] = {{4, 0.4f, 0.41f, 0.4f, 0.4f},
                          {5, 0.5f, 0.51f, 0.5f, 0.4f},
                          {6, 0.6f, 0.61f, 0.6f, 0.4f},
                          {7, 0.1f, 0.1f, 0.1f, 0.1f},
                          {0, 0.1f, 0.1f, 0.1f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before the clown is made, because the skin is picked up in the clown's first
        // frame.
        SetPref(engine->prefs(), PrefKeys::SkinClown, c.stored);
        SkinClown* skin = MakeClown();
        Frames(1);
        EXPECT_FLOAT_EQ(Red(*skin, 0), c.body);
        EXPECT_FLOAT_EQ(Red(*skin, 1), c.head);
        EXPECT_FLOAT_EQ(tv->material.color.r, c.screen);
        EXPECT_FLOAT_EQ(hand->material.color.r, c.hands) << "the hands keep the standard skin's first material";
        engine->Destroy(&skin->object());
        engine->Destroy(&tv->object());
        // Lets the destruction finish, so that the next case starts without the old clown and
        // screen.
        Frames(1);
    }
}

// Two hands with a full set of models each: the stored 2 must switch on model 2 in both.
TEST_F(CosmeticsTest, EveryHandShowsTheStoredWeaponAndNoOther) {
    SetPref(engine->prefs(), PrefKeys::WeaponClown, 2);
    auto* weapons = Make("Clown")->AddComponent<WeaponClown>();
    for (int h = 0; h < 2; ++h) {
        ClownHand hand;
        for (int w = 0; w < kClownWeapons; ++w) {
            SceneObject* model = Make("Weapon" + std::to_string(h) + std::to_string(w));
            // The models start off, so the one found active was switched on by the component.
            model->SetActive(false);
            hand.weapons.push_back(model);
        }
        weapons->clownHand.push_back(hand);
    }
    Frames(1);
    EXPECT_EQ(weapons->weaponId(), 2);
    for (const ClownHand& hand : weapons->clownHand)
        for (int w = 0; w < kClownWeapons; ++w) EXPECT_EQ(hand.weapons[w]->activeSelf(), w == 2) << w;
}

// Adds the shop menu, its labels and the tape effect around the same clown, and presses buttons
// the way a player would.
class CosmeticsMenuTest : public CosmeticsTest {
protected:
    void BuildMenu() {
        skin = MakeClown();
        SceneObject* camera = Make("Camera");
        camera->AddComponent<Camera>();
        tape = camera->AddComponent<VHSPostProcessEffect>();
        auto* checker = Make("VhsChecker")->AddComponent<VhsChecker>();
        checker->vhs.push_back(tape);
        menu = Make("Cosmetics")->AddComponent<BuyShopMenu>();
        menu->skinClown = skin;
        menu->vhsChecker = checker;
        // One label for each item id up to and including the tape switch, so an item's id is also
        // its index in textsButtons.
        for (int id = 0; id <= CosmeticItems::TapeSwitch; ++id) {
            auto* label = Make("Label" + std::to_string(id))->AddComponent<Text>();
            menu->textsButtons.push_back(label);
        }
        Frames(1);
    }
    // Calls the button's handler directly, so no canvas or pointer position is needed. The type
    // says how the id is to be taken: as a weapon, a skin or the tape.
    void Press(int id, int type) {
        auto* b = Make("Button")->AddComponent<BuyMenuButton>();
        b->id = id;
        b->itemType = type;
        b->buyShopMenu = menu;
        b->OnPointerDown({});
    }
    // The restart replaces the engine, and with it the scene that skin, tape and menu point into.
    // Call it after the last check on those; later reads of the preferences then also see the
    // reloaded file.
    int Stored(PrefKey<int> key) {
        RestartEngine();  // reads the file back: the choice must have been saved, not only set
        int v = GetPref(engine->prefs(), key, -1);
        return v;
    }
    // A chosen item's label has no green in its colour. This overload hides the one of the base
    // class, so the clown's colour has to be read as CosmeticsTest::Red.
    bool Red(int item) const { return menu->textsButtons[item]->color.g == 0; }

    SkinClown* skin = nullptr;
    VHSPostProcessEffect* tape = nullptr;
    BuyShopMenu* menu = nullptr;
};

// Nothing is stored yet, so the menu must choose weapon 0, skin 4 and no tape, show them on the
// labels and on the clown, and save all three.
TEST_F(CosmeticsMenuTest, FirstStartStoresAndShowsTheDefaults) {
    BuildMenu();
    EXPECT_TRUE(menu->isInitialized);
    EXPECT_TRUE(Red(0));
    EXPECT_TRUE(Red(4));
    EXPECT_FALSE(Red(1));
    EXPECT_FALSE(Red(5));
    EXPECT_FALSE(tape->enabled());
    EXPECT_FLOAT_EQ(CosmeticsTest::Red(*skin, 0), 0.4f);
    EXPECT_EQ(Stored(PrefKeys::WeaponClown), 0);
    EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::SkinClown, -1), 4);
    EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::VhsEffectEnable, -1), 0);
}

// The tape key is the one left out. The stored weapon 3 and skin 6 are then not kept: they fall
// back to 0 and 4, and the skin's default is written over the 6.
TEST_F(CosmeticsMenuTest, OneMissingKeyResetsAllThreeToTheDefaults) {
    SetPref(engine->prefs(), PrefKeys::WeaponClown, 3);
    SetPref(engine->prefs(), PrefKeys::SkinClown, 6);
    BuildMenu();
    EXPECT_EQ(menu->activeWeaponId, 0);
    EXPECT_EQ(menu->activeSkinsId, 4);
    EXPECT_EQ(Stored(PrefKeys::SkinClown), 4);
}

// No frame runs between a press and its checks, so the new skin must be on the clown when the
// handler returns.
TEST_F(CosmeticsMenuTest, ASkinShowsAtOnceAWeaponOnlyRelabelsAndBothAreStored) {
    BuildMenu();
    Press(6, CosmeticTypes::Skin);
    EXPECT_FLOAT_EQ(CosmeticsTest::Red(*skin, 0), 0.6f);
    EXPECT_TRUE(Red(6));
    EXPECT_FALSE(Red(4));
    Press(3, CosmeticTypes::Weapon);
    EXPECT_TRUE(Red(3));
    EXPECT_FALSE(Red(0));
    // Choosing weapon 3 must leave the skin at 0.6; weapon and skin are separate choices, each
    // with its own marked label.
    EXPECT_FLOAT_EQ(CosmeticsTest::Red(*skin, 0), 0.6f);
    EXPECT_EQ(Stored(PrefKeys::WeaponClown), 3);
    EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::SkinClown, -1), 6);
}

TEST_F(CosmeticsMenuTest, TheTapeSwitchFlipsTheLookAndStoresEachPress) {
    BuildMenu();
    Press(CosmeticItems::TapeSwitch, CosmeticTypes::Tape);
    EXPECT_TRUE(tape->enabled());
    EXPECT_TRUE(Red(CosmeticItems::TapeSwitch));
    // Read from the running engine, since a restart here would end the menu before its second
    // press. The final 0 is read after a restart and so proves the save.
    EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::VhsEffectEnable, -1), 1);
    Press(CosmeticItems::TapeSwitch, CosmeticTypes::Tape);
    EXPECT_FALSE(tape->enabled());
    EXPECT_FALSE(Red(CosmeticItems::TapeSwitch));
    EXPECT_EQ(Stored(PrefKeys::VhsEffectEnable), 0);
}

}  // namespace
