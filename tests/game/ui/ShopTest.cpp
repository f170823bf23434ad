/*
 * Drives the shop as a player would, by pressing its buttons, moving its chooser and watching or
 * closing reward videos, and then checks the inventory, the hands and the scene. The fixture
 * builds the player, whose prefab brings the shop along, and starts the video service. A purchase
 * runs from Press and Choose to Take, which plays the video and then waits for the next one to
 * load. The shop has to be open and an entry chosen before Take is called.
 */
#include <string>

#include "engine/physics/Colliders.h"
#include "engine/platform/Platform.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/ShopPrefab.h"
#include "game/services/AdsInit.h"
#include "game/ui/ShopEnableButton.h"
#include "game/ui/ShopManager.h"
#include "game/ui/ShopMenu.h"
#include "game/ui/SoundVolume.h"
#include "game/weapons/ImpactEffect.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// The player prefab (which carries the shop) on a floor, with a ready rewarded-video service.
class ShopTest : public lbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The key is handed over before AdsInit is made, so that the service finds it when it
        // starts up.
        ASSERT_TRUE(PlatformServices::Of(*engine).keys().SetAdAppKey("k3y9x2m7q", log()));
        Make("AdsInit")->AddComponent<AdsInit>();
        SceneObject* floor = Make("Floor");
        // The box is one unit high and centred at -0.5, which puts its top at y = 0, the level the
        // player stands on.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {60, 1, 60};
        player = BuildPlayer(*scene, {0, PlayerPoints::StandingCentre, 0});
        inv = player.inventor;
        // These lookups go through Any because the shop menu is still hidden at this point.
        shopCanvas = Any("ShopMenu");
        manager = Any("ShopManager")->GetComponent<ShopManager>();
        chooser = Any("ItemChooser")->GetComponent<Slider>();
        Seconds(1.1);  // the first video loads
    }

    // By name or path, shown or hidden.
    SceneObject* Any(const std::string& name) const {
        // A path is taken as relative to the menu: "ButtonPage2/Label" becomes
        // "ShopMenu/ButtonPage2/Label". This is needed where several objects share a plain name
        // such as "Label".
        if (name.find('/') != std::string::npos) return scene->FindByPath("ShopMenu/" + name);
        for (const auto& o : scene->objects())
            if (o->name == name) return o.get();
        return nullptr;
    }
    void Press(const std::string& name) {
        // The name must exist, since the result of Any is dereferenced without a check. The frame
        // afterwards lets the press take effect before the caller looks at the outcome.
        UISystem::Of(*engine).Press(*Any(name));
        Frames(1);
    }
    void Choose(int entry) {
        chooser->SetValue(static_cast<float>(entry));
        Frames(1);
    }
    // Takes the chosen entry, watching the video to the end (or closing it early).
    void Take(bool watch = true) {
        Press("ButtonTake");
        // A failed ASSERT leaves this helper but not the test that called it, so the test's own
        // checks still run afterwards.
        ASSERT_TRUE(service().overlayVisible());
        if (watch) service().WatchToEnd();
        else service().CloseEarly();
        Frames(1);
        Seconds(1.1);  // the next video loads
    }
    void Hands(const std::string& hand1, const std::string& hand2, int active) {
        inv->tagItem1 = hand1;
        inv->tagItem2 = hand2;
        inv->id = active;
        // The slots are plain fields, so writing them does not update tagItem. These two calls
        // bring the held item into line with the slots and the active index.
        inv->ItemChecker();
        inv->ItemActive();
    }
    int PickUps(const std::string& item) const {
        int n = 0;
        // Counts copies lying active in the scene. The templates do not match, because their names
        // lack the suffix.
        for (ImpactEffect* e : engine->FindObjectsOfType<ImpactEffect>())
            if (e->object().name == item + "(Clone)" && e->object().activeInHierarchy()) ++n;
        return n;
    }
    LocalAdMediation& service() { return *PlatformServices::Of(*engine).localAds(); }

    PlayerHandles player;
    Inventor* inv = nullptr;
    SceneObject* shopCanvas = nullptr;
    ShopManager* manager = nullptr;
    Slider* chooser = nullptr;
};

TEST_F(ShopTest, CounterEntriesFillTheCountersOnlyForAWatchedVideo) {
    Press("ButtonShop");
    Choose(1);
    ASSERT_TRUE(manager->isNotEquipment);
    // The starting amounts are remembered so that the checks measure what a purchase adds,
    // whatever the player begins with.
    const int picks = inv->picklockAmount, tickets = inv->ticketAmount;
    Take(false);
    EXPECT_EQ(inv->picklockAmount, picks) << "a closed video pays nothing";
    Take();
    EXPECT_EQ(inv->picklockAmount, picks + 3);
    EXPECT_EQ(manager->itemId, 1) << "the delivered item stays selected";
    EXPECT_TRUE(Any("Picture Set of lock picks")->activeSelf());
    EXPECT_FALSE(Any("Picture Bug spray")->activeSelf());

    Choose(3);
    Take();
    // The second purchase adds one ticket and leaves the lock picks at the three gained before, so
    // an entry fills its own counter alone.
    EXPECT_EQ(inv->ticketAmount, tickets + 1);
    EXPECT_EQ(inv->picklockAmount, picks + 3);
    EXPECT_TRUE(inv->tagItem1.empty() && inv->tagItem2.empty()) << "counters never go into a hand";

    // Without a video available the button does nothing but its sound.
    Press("ButtonTake");
    service().CloseEarly();
    // One frame is far too short for the next video to load, which leaves the service without one
    // for the press that follows.
    Frames(1);
    ASSERT_FALSE(service().IsRewardedVideoAvailable());
    Press("ButtonTake");
    EXPECT_FALSE(service().overlayVisible());
    EXPECT_EQ(inv->ticketAmount, tickets + 1);
}

TEST_F(ShopTest, HandItemsTakeAFreeHandOrPushTheHeldItemOut) {
    // The active index is 0 for hand 1 and 1 for hand 2. In the last row hand 2 is active, so the
    // crowbar is pushed out, the taser takes its place and the hammer stays in hand 1.
    struct Case {
        const char* hand1;
        const char* hand2;
        int active;
        const char* wantHand1;
        const char* wantHand2;
        bool dropsHeld;
    };
    // Entry 6 is the taser.
    const Case cases[] = {
        {"", "", 1, "", Items::Taser, false},                                         // nothing held: the active hand
        {"", Items::Hammer, 1, Items::Taser, Items::Hammer, false},                   // held, hand 1 free
        {Items::Hammer, "", 0, Items::Hammer, Items::Taser, false},                   // held, hand 2 free
        {Items::Hammer, Items::Crowbar, 0, Items::Taser, Items::Crowbar, true},       // both full
        {Items::Hammer, Items::Crowbar, 1, Items::Hammer, Items::Taser, true},        // both full, hand 2 active
    };
    Press("ButtonShop");
    Choose(6);
    ASSERT_FALSE(manager->isNotEquipment);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hand1) + " | " + c.hand2 + " active " + std::to_string(c.active));
        Hands(c.hand1, c.hand2, c.active);
        // The held item and its pick-up count must be read before Take, which changes the hands.
        // Comparing with the earlier count keeps pick-ups already in the scene from mattering.
        const std::string held = inv->tagItem;
        const int before = held.empty() ? 0 : PickUps(held);
        Take();
        EXPECT_EQ(inv->tagItem1, c.wantHand1);
        EXPECT_EQ(inv->tagItem2, c.wantHand2);
        EXPECT_EQ(inv->tagItem, inv->ActiveSlot()) << "the hands were refreshed";
        // Copies of the pick-up templates carry the "(Clone)" suffix.
        if (!held.empty()) {
            EXPECT_EQ(PickUps(held), before + (c.dropsHeld ? 1 : 0));
        }
        if (c.dropsHeld) {
            // Dropped pick-ups are noisy by default; the shop's drop must not call the clown.
            for (ImpactEffect* e : engine->FindObjectsOfType<ImpactEffect>()) {
                if (e->object().name == held + "(Clone)") {
                    EXPECT_FALSE(e->isNoize);
                }
            }
        }
    }
}

TEST_F(ShopTest, OpeningHidesTheGameAndMutesTheSceneClosingRestoresItAndTheChooser) {
    SceneObject* camera = player.camera;
    SceneObject* shopCamera = Any("ShopCamera");
    ASSERT_FALSE(shopCanvas->activeSelf());
    Press("ButtonShop");
    EXPECT_TRUE(shopCanvas->activeSelf());
    EXPECT_TRUE(shopCamera->activeInHierarchy());
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FALSE(player.canvas->activeSelf());
    EXPECT_TRUE(player.footsteps->mute);
    EXPECT_EQ(engine->timeScale(), 0) << "game time holds while the shop is open";

    // Entry 5 differs from both 3 and 0, so the jump to the ticket and the reset on closing each
    // show as a real change.
    Choose(5);
    Press("ButtonPage2");
    EXPECT_TRUE(Any("PageTools")->activeSelf());
    EXPECT_FALSE(Any("PageItems")->activeSelf());
    // The open page is marked by the colour of its button's label, and the label of the page left
    // behind has to be white again.
    EXPECT_EQ(Any("ButtonPage2/Label")->GetComponent<Text>()->color, Color::Red());
    EXPECT_EQ(Any("ButtonPage0/Label")->GetComponent<Text>()->color, Color::White());
    // An entry of the tools list jumps the catalogue to that item, back on the first page.
    Press("Entry Bonus attempt ticket");
    EXPECT_TRUE(Any("PageItems")->activeSelf());
    EXPECT_EQ(manager->itemId, 3);

    Press("ButtonCloseShop");
    EXPECT_FALSE(shopCanvas->activeSelf());
    EXPECT_FALSE(shopCamera->activeInHierarchy());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_TRUE(player.canvas->activeSelf());
    EXPECT_FALSE(player.footsteps->mute);
    EXPECT_EQ(engine->timeScale(), 1);
    // The slider and the manager's item are checked separately, because the one could go back to
    // the first entry without the other.
    EXPECT_EQ(chooser->value(), 0);
    EXPECT_EQ(manager->itemId, 0);
    EXPECT_EQ(engine->failureCount(), 0u);
}

}  // namespace
