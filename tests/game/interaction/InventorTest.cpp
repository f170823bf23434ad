/*
 * Tests the two-handed inventory: which item is held, how its model and pictures are shown,
 * dropping, weapon buttons and hints. The fixture wires inventory, pictures, hints, buttons and a
 * shotgun by hand on an inactive player, then activates it. Tests put item names into the hands
 * with Hold, which refreshes everything at once, or press the hand and drop buttons, and then read
 * the resulting scene state. Some button states are settled by frame updates, so those tests
 * advance frames before looking.
 */
#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/UI.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/ui/HintPosition.h"
#include "game/weapons/ButtonShoot.h"
#include "game/weapons/Weapons.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// A player with two hands, models for a few items, the pictures, the drop and hand buttons, the
// shoot buttons and the hint display, wired as the player prefab wires them.
class InventorTest : public lbtest::GameTest {
protected:
    // Wires references in both directions between parts that need each other, so the player stays
    // inactive until all are set. Activating it is the last step, followed by one frame so that
    // tests start from a settled state.
    void SetUp() override {
        GameTest::SetUp();
        SceneObject* player = Make("Player");
        player->SetActive(false);
        Make("Eyes", player)->transform().SetLocalPosition({0, 1.5f, 0});
        SceneObject* itemsRoot = Make("Items", player);
        // Only these items have a hand model; an item outside this list can be held by name but
        // shows nothing.
        for (const char* item : {Items::RedKey, Items::Glue, Items::PartOfMask1, Items::RedCard, Items::BugSpray, Items::Shotgun}) {
            SceneObject* m = Make(item, itemsRoot);
            m->AddComponent<NameObject>()->tagName = item;
            models[item] = m;
        }
        SceneObject* cardText = Make("CardText", models[Items::RedCard]);

        SceneObject* ui = Make("UI");
        auto* hand1 = Make("Hand1", ui)->AddComponent<Image>();
        auto* hand2 = Make("Hand2", ui)->AddComponent<Image>();
        auto* picks = Make("Picks", ui)->AddComponent<Text>();
        auto* tickets = Make("Tickets", ui)->AddComponent<Text>();
        dropButton = Make("ButtonDrop", ui);
        shootButton = Make("ButtonShoot", ui);
        adsButton = Make("ButtonReloadAds", ui);
        adsButton->AddComponent<ButtonReloadAds>();
        magazine = Make("Magazine", ui);
        auto* magazineImage = magazine->AddComponent<Image>();
        SceneObject* hintButton = Make("HintButton", ui);
        SceneObject* marker = Make("Marker");
        auto* markerText = marker->AddComponent<WorldText>();
        SceneObject* cameraHint = Make("CameraHint");

        inv = player->AddComponent<Inventor>();
        images = ui->AddComponent<ItemsImage>();
        images->imageHand1 = hand1;
        images->imageHand2 = hand2;
        // The second name deliberately differs from the glue item's own, so looking up glue fails
        // and the hand falls back to its empty picture.
        images->sprites = {Items::RedKey, "Glue picture", Items::BugSpray};
        images->spriteNull = "EmptyHand1";
        images->spriteNull2 = "EmptyHand2";
        images->picklockTextUI = picks;
        images->ticketTextUI = tickets;
        images->inventor = inv;

        hints = Make("Hints")->AddComponent<HintPosition>();
        hints->inventor = inv;
        hints->playerPos = player;
        hints->marker = marker;
        hints->markerText = markerText;
        hints->hintButton = hintButton;
        hints->cameraHint = cameraHint;
        SceneObject* door = Make("RedDoor");
        door->transform().SetPosition({0, 0, 10});
        // The red key is the only item with a hint target. It starts locked (not active) and not
        // yet retired (not disabled).
        hints->objectsPos[Items::RedKey] = door;
        hints->isActiveHints[Items::RedKey] = false;
        hints->isDisableHints[Items::RedKey] = false;

        auto* shoot = shootButton->AddComponent<ButtonShoot>();
        shoot->pointsShoot = {Make("ShootPoint")};
        SceneObject* shotgunObj = Make("ShotgunWeapon");
        shotgun = shotgunObj->AddComponent<Shotgun>();
        shotgun->shootButton = shootButton;
        shotgun->adsButton = adsButton;
        shotgun->bulletMagazineUI = magazineImage;
        shotgun->bulletsTypeUI = {"Shell1", "Shell2", "Shell3"};
        shoot->shotgun = shotgun;

        inv->items = {models[Items::RedKey], models[Items::Glue], models[Items::PartOfMask1], models[Items::RedCard],
                      models[Items::BugSpray], models[Items::Shotgun]};
        inv->buttonDrop = dropButton;
        inv->buttonShoot = shootButton;
        inv->buttonShootAds = adsButton;
        inv->shotgunMagazineUI = magazine;
        inv->glueEffect = Make("GlueEffect");
        inv->itemsImage = images;
        inv->itemsT = itemsRoot;
        inv->glueLineT = Make("GlueLine", models[Items::Glue]);
        inv->partMask1T = models[Items::PartOfMask1];
        inv->partMask2T = Make("Mask2Model");
        inv->redCardTextT = cardText;
        inv->greenCardTextT = Make("GreenCardText");
        inv->yellowCardTextT = Make("YellowCardText");
        // Only bit 0 is set; the wall in the drop test is found with this mask without any layer
        // being set on it.
        inv->triggerWall = 1u << 0;

        SceneObject* drop = Make("DropPoint");
        drop->transform().SetPosition({0, 1, 1});
        // Shares its name with the hand model, so tests look for the dropped one by its "(Clone)"
        // suffix.
        SceneObject* keyPickup = Make(Items::RedKey);  // a pick-up template, out of the way
        keyPickup->transform().SetPosition({0, -50, 0});
        keyPickup->AddComponent<NameObject>()->tagName = Items::RedKey;
        inv->dropItems = {keyPickup};
        auto* source = player->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* dropper = dropButton->AddComponent<ButtonDrop>();
        dropper->inventor = inv;
        dropper->hintPosition = hints;
        dropper->pointDrop = drop;
        dropper->audioSource = source;
        dropper->throwSound = AudioClip::Tone("Throw", 0.2f, 300);
        // Button ids count from 0, like the inventory's id, while object names and the tagItem1
        // and tagItem2 fields count from 1.
        for (int i = 0; i < 2; ++i) {
            auto* b = Make("ButtonHand" + std::to_string(i + 1), ui)->AddComponent<ButtonInventor>();
            b->idButton = i;
            b->inventor = inv;
            b->hintPosition = hints;
            b->audioSource = source;
            b->sound = AudioClip::Tone("Switch", 0.1f, 500);
            b->animator = player->AddComponent<Animator>();
            handButtons[i] = b;
        }
        player->SetActive(true);
        Frames(1);
    }

    // Sets the hands directly, without any button. The refresh has to come last, because it
    // derives the held item, model, pictures, buttons and hint from the fields above.
    void Hold(const std::string& hand1, const std::string& hand2, int active) {
        inv->tagItem1 = hand1;
        inv->tagItem2 = hand2;
        inv->id = active;
        RefreshHands(*inv, hints);
    }
    // Counts how often a clip has been played since recording began, so tests compare totals
    // rather than single events.
    int Plays(const std::string& clip) { return AudioSystem::Of(*engine).recording()->PlayCount(clip); }
    void Press(Component* c) {
        UISystem::Of(*engine).Press(c->object());
        Frames(1);
    }

    std::map<std::string, SceneObject*> models;
    Inventor* inv = nullptr;
    ItemsImage* images = nullptr;
    HintPosition* hints = nullptr;
    Shotgun* shotgun = nullptr;
    SceneObject* dropButton = nullptr;
    SceneObject* shootButton = nullptr;
    SceneObject* adsButton = nullptr;
    SceneObject* magazine = nullptr;
    ButtonInventor* handButtons[2] = {};
};

TEST_F(InventorTest, TheHeldItemsModelAndPicturesFollowTheActiveHand) {
    Hold(Items::RedKey, Items::Glue, 0);
    EXPECT_EQ(inv->tagItem, Items::RedKey);
    EXPECT_TRUE(models[Items::RedKey]->activeSelf());
    EXPECT_FALSE(models[Items::Glue]->activeSelf());
    EXPECT_EQ(images->imageHand1->sprite, Items::RedKey);
    EXPECT_EQ(images->imageHand2->sprite, "EmptyHand2");  // lookup is by exact name
    // The active hand's picture is at full brightness and the other one is dimmed to half.
    EXPECT_EQ(images->imageHand1->color, Color(1, 1, 1, 1));
    EXPECT_EQ(images->imageHand2->color, Color(0.5f, 0.5f, 0.5f, 1));
    // Hand 1 is mirrored.
    EXPECT_EQ(inv->itemsT->transform().localScale(), Vector3(-1, 1, 1));
    EXPECT_NEAR(inv->itemsT->transform().localPosition().x, 0.01f, 1e-6);

    Press(handButtons[1]);
    EXPECT_EQ(inv->tagItem, Items::Glue);
    EXPECT_EQ(inv->itemsT->transform().localScale(), Vector3(1, 1, 1));
    // A row of settings specific to glue in hand 2, applied when that hand becomes active.
    EXPECT_NEAR(inv->glueLineT->transform().localEulerAngles().y, 2.668f, 1e-3);
    EXPECT_EQ(Plays("Switch"), 1);
    // The active hand again: no sound, still refreshed.
    inv->tagItem2 = Items::RedCard;
    Press(handButtons[1]);
    EXPECT_EQ(Plays("Switch"), 1);
    EXPECT_EQ(inv->tagItem, Items::RedCard);
    EXPECT_NEAR(inv->redCardTextT->transform().localScale().x, 0.064f, 1e-6);
    Press(handButtons[0]);
    EXPECT_NEAR(inv->redCardTextT->transform().localScale().x, 0.064f, 1e-6);  // rows apply to the held item only
}

TEST_F(InventorTest, MaskPartsArePlacedPerHand) {
    Hold(Items::PartOfMask1, "", 0);
    // The reference stays good across both Hold calls, as the same model is moved rather than
    // replaced.
    Transform& t = inv->partMask1T->transform();
    EXPECT_NEAR(t.localPosition().x, -0.02f, 1e-6);
    // Negative for hand 1 and positive for hand 2, with the same size, because the items root is
    // mirrored for hand 1.
    EXPECT_NEAR(t.localScale().y, -17.67646f, 1e-4);
    Hold("", Items::PartOfMask1, 1);
    EXPECT_NEAR(t.localPosition().x, 0.076f, 1e-6);
    EXPECT_NEAR(t.localScale().y, 17.67646f, 1e-4);
    // Set as -88.945 degrees and read back in the 0 to 360 range, which gives 271.055.
    EXPECT_NEAR(t.localEulerAngles().z, 360 - 88.945f, 1e-2);
}

TEST_F(InventorTest, DroppingEmptiesOnlyTheActiveHandAndLeavesAPickup) {
    Hold(Items::RedKey, Items::Glue, 0);
    // The drop button is switched by frame updates, not by the refresh in Hold, so frames must
    // pass before it can be checked.
    Frames(2);
    EXPECT_TRUE(dropButton->activeSelf());
    Press(dropButton->GetComponent<ButtonDrop>());
    // Both the hand's own field and the held item are emptied, while the other hand keeps its
    // glue.
    EXPECT_EQ(inv->tagItem1, "");
    EXPECT_EQ(inv->tagItem2, Items::Glue);
    EXPECT_EQ(inv->tagItem, "");
    EXPECT_EQ(Plays("Throw"), 1);
    SceneObject* copy = engine->Find(std::string(Items::RedKey) + "(Clone)");
    ASSERT_NE(copy, nullptr);
    // The copy appears at the drop point (z = 1), not at the template's place far below.
    EXPECT_NEAR(copy->transform().position().z, 1, 1e-5);
    Press(handButtons[1]);
    EXPECT_EQ(inv->tagItem, Items::Glue);
}

TEST_F(InventorTest, NoDropWithoutAModelOrInFrontOfAWall) {
    // An unknown name still fills the hand, but without a model the drop button stays off.
    Hold("Cheese", "", 0);  // no hand model
    Frames(2);
    EXPECT_FALSE(dropButton->activeSelf());
    Hold(Items::RedKey, "", 0);
    Frames(2);
    EXPECT_TRUE(dropButton->activeSelf());
    SceneObject* wall = Make("Wall");
    wall->transform().SetPosition({0, 1.5f, 1.0f});
    // Thickness 0.2 puts the near face at z = 0.9, within the reach of 1.4 from the eyes at z = 0.
    // Moved to 1.6, the near face is at 1.5 and the way is free again.
    wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
    Frames(2);
    EXPECT_FALSE(dropButton->activeSelf());
    // The same wall check also flips the weapon, so both states change together here.
    EXPECT_TRUE(shootButton->GetComponent<ButtonShoot>()->isWeaponFlip);
    wall->transform().SetPosition({0, 1.5f, 1.6f});  // beyond 1.4
    Frames(2);
    EXPECT_TRUE(dropButton->activeSelf());
    EXPECT_FALSE(shootButton->GetComponent<ButtonShoot>()->isWeaponFlip);
}

TEST_F(InventorTest, WeaponsSetUpTheShootButton) {
    ButtonShoot* shoot = shootButton->GetComponent<ButtonShoot>();
    Hold(Items::BugSpray, "", 0);
    EXPECT_EQ(shoot->shootType, 0);
    EXPECT_TRUE(shootButton->activeSelf());
    EXPECT_FALSE(magazine->activeSelf());
    Hold(Items::Shotgun, "", 0);
    EXPECT_EQ(shoot->shootType, 3);
    EXPECT_TRUE(magazine->activeSelf());
    // A fresh shotgun shows the last of the three shell pictures.
    EXPECT_EQ(shotgun->bulletMagazineUI->sprite, "Shell3");
    EXPECT_EQ(adsButton->GetComponent<ButtonReloadAds>()->typeGun, 1);
    // Changing the bullet count alone does not update the buttons in this test; holding the gun
    // again does. With no bullets, the reload button takes the place of the shoot button.
    shotgun->bullet = 0;
    Hold(Items::Shotgun, "", 0);
    EXPECT_FALSE(shootButton->activeSelf());
    EXPECT_TRUE(adsButton->activeSelf());
    Hold(Items::RedKey, "", 0);
    EXPECT_FALSE(shootButton->activeSelf());
    EXPECT_FALSE(adsButton->activeSelf());
    // Switching to an item that is no weapon hides the buttons but leaves the last weapon's type
    // in place.
    EXPECT_EQ(shoot->shootType, 3);  // unchanged for other items
}

TEST_F(InventorTest, UsingAnItemRetiresItsHintForGood) {
    Hold(Items::RedKey, "", 0);
    EXPECT_TRUE(hints->hintButton->activeSelf());  // locked: the unlock button
    EXPECT_FALSE(hints->marker->activeSelf());
    // Unlocks the hint by hand; CheckHint then swaps the unlock button for the marker.
    hints->isActiveHints[Items::RedKey] = true;
    hints->CheckHint();
    EXPECT_FALSE(hints->hintButton->activeSelf());
    EXPECT_TRUE(hints->marker->activeSelf());
    // The marker's size and distance text are worked out in a frame update from the player at the
    // origin and the door at z = 10.
    Frames(1);
    EXPECT_EQ(hints->marker->transform().localScale(), Vector3(2, 2, 1));  // 10 units away
    EXPECT_EQ(hints->markerText->text, "10m");

    // Empties the hand, hides the model and retires the item's hint in one step.
    ConsumeHeldItem(*inv, *hints);
    EXPECT_EQ(inv->tagItem, "");
    EXPECT_EQ(inv->tagItem1, "");
    EXPECT_FALSE(models[Items::RedKey]->activeSelf());
    // Another copy of the key later shows nothing.
    Hold(Items::RedKey, "", 0);
    // The hint was unlocked earlier, yet being retired wins over that: neither the button nor the
    // marker comes back.
    EXPECT_FALSE(hints->hintButton->activeSelf());
    EXPECT_FALSE(hints->marker->activeSelf());
    // An item without an entry shows neither.
    Hold(Items::Glue, "", 0);
    EXPECT_FALSE(hints->hintButton->activeSelf());
}

TEST(HintDistance, TwoDecimalsHalfToEvenWithTheDeviceSeparator) {
    EXPECT_EQ(HintPosition::FormatDistance(10.0f, '.'), "10m");
    // Trailing zeros are dropped, so 2.50 becomes "2,5m", and a whole number such as 10 has no
    // separator at all.
    EXPECT_EQ(HintPosition::FormatDistance(2.5f, ','), "2,5m");
    EXPECT_EQ(HintPosition::FormatDistance(3.14159f, '.'), "3.14m");
    // 0.125 is exact in binary, so this is a true tie: half to even gives 0.12, where rounding up
    // would give 0.13.
    EXPECT_EQ(HintPosition::FormatDistance(0.125f, '.'), "0.12m");
}

TEST(ItemCatalogue, NamesAreUniqueAndKindsDecideTheHands) {
    std::set<std::string_view> names;
    // insert reports false for a name already in the set, so a duplicate entry fails and prints
    // its name.
    for (const auto& e : Items::Catalogue) EXPECT_TRUE(names.insert(e.name).second) << e.name;
    EXPECT_TRUE(Items::IsHeld(Items::RedKey));
    EXPECT_TRUE(Items::IsHeld(Items::Taser));
    EXPECT_FALSE(Items::IsHeld(Items::LockPick));
    EXPECT_FALSE(Items::IsHeld(Items::GiftBox));
    // A name that is not in the catalogue counts as not held.
    EXPECT_FALSE(Items::IsHeld("Banana"));
}

}  // namespace
