// The door and key buttons with the player prefab in the test room: which button the aim offers,
// keys that unlock only their door and are used up, the hacksaw that stays, the card door's lamps.
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/prefabs/DoorPrefabs.h"
#include "game/ui/HintPosition.h"
#include "game/world/ButtonDoor.h"
#include "game/world/ButtonKey.h"
#include "game/world/Door.h"
#include "game/player/PlayerTestSupport.h"

using namespace game;

namespace {

// Drives the real player in the test room through the whole chain: Face puts it before a door so
// that the aim finds the leaf, Hold changes the item in hand, and the interaction code then
// decides which of two buttons is offered. Press works that button, and the tests read the door,
// the inventory and the buttons afterwards. Offers are renewed as frames run, so each helper runs
// some time before it returns.
class DoorButtonsTest : public lbtest::PlayerRoomTest {
protected:
    // A failed ASSERT here also keeps the test body from running, so tests may use both buttons
    // without checking them again.
    void SetUp() override {
        PlayerRoomTest::SetUp();
        inv = player->GetComponent<Inventor>();
        aim = player->GetComponent<PlayerInteract>();
        doorButton = scene->FindByPath("GameInterface/ButtonDoor");
        keyButton = scene->FindByPath("GameInterface/ButtonKey");
        ASSERT_NE(doorButton, nullptr);
        ASSERT_NE(keyButton, nullptr);
    }
    // Gives null both when the path is wrong and when the leaf has no Door, so callers assert on
    // the result before using it.
    Door* DoorOf(const std::string& name) {
        SceneObject* leaf = scene->FindByPath("Room/Doors/" + name + "/Hinge/Leaf");
        return leaf ? leaf->GetComponent<Door>() : nullptr;
    }
    void Face(const std::string& door) {
        Place(BeforeDoor(door));
        Run(0.1);
    }
    // Writing the slot alone is not enough: RefreshHands carries the change over to the hand. An
    // empty string stands for empty hands.
    void Hold(const std::string& item) {
        inv->ActiveSlot() = item;
        RefreshHands(*inv, nullptr);
        Run(0.05);
    }
    // Runs exactly one frame after the press. The checks on what happens "from the next frame"
    // count from here, so a longer run would blur them.
    void Press(lb::SceneObject* button) {
        lb::UISystem::Of(*engine).Press(*button);
        Frames(1, kDt);
    }
    // Asks for the button's own switch and ignores whether its parents are active.
    bool Offered(lb::SceneObject* button) const { return button->activeSelf(); }

    Inventor* inv = nullptr;
    PlayerInteract* aim = nullptr;
    lb::SceneObject* doorButton = nullptr;
    lb::SceneObject* keyButton = nullptr;
};

TEST_F(DoorButtonsTest, AKeyOpensItsDoorOnlyWithTheRightItemAndIsUsedUp) {
    Door* door = DoorOf("DoorRed");
    ASSERT_NE(door, nullptr);
    // Held as a Ref because the lock is destroyed during the test; IsLive can still be asked then,
    // while a raw pointer would dangle.
    Ref<SceneObject> lock = scene->FindByPath("Room/Doors/DoorRed/Hinge/Lock");
    ASSERT_TRUE(lock.IsLive());
    Face("DoorRed");
    // Without this the "nothing offered" checks below would also pass with the aim resting on
    // something else.
    ASSERT_EQ(aim->hit.object(), &door->object());

    // Three ways to be wrong: empty hands, the key of another door and a tool that opens a
    // different kind of door.
    for (const char* wrong : {"", Items::GreenKey, Items::Hacksaw}) {
        Hold(wrong);
        EXPECT_FALSE(Offered(keyButton)) << "holding \"" << wrong << "\"";
        EXPECT_FALSE(Offered(doorButton)) << "holding \"" << wrong << "\"";
    }
    Hold(Items::RedKey);
    EXPECT_TRUE(Offered(keyButton));
    EXPECT_FALSE(Offered(doorButton));

    Press(keyButton);
    EXPECT_TRUE(door->isOpened);
    EXPECT_EQ(door->doorStay, 0) << "the key unlocks, it does not open";
    // The key has to leave both the hand and the slot behind it, or the next refresh of the hands
    // could bring it back.
    EXPECT_TRUE(inv->tagItem.empty());
    EXPECT_TRUE(inv->tagItem1.empty());
    EXPECT_EQ(audio().PlayCount("DoorKey"), 1u);
    auto* hintTable = scene->Find("HintPosition")->GetComponent<HintPosition>();
    EXPECT_TRUE(hintTable->isDisableHints[Items::RedKey]) << "its hint is retired";

    // The second frame after the press. Unlocking is immediate, but the lock's removal and the
    // change from key button to door button are only expected by now.
    Frames(1, kDt);
    EXPECT_FALSE(lock.IsLive()) << "the chain is gone";
    EXPECT_TRUE(Offered(doorButton)) << "from the next frame the door swings";
    EXPECT_FALSE(Offered(keyButton));
    Press(doorButton);
    EXPECT_EQ(door->doorStay, 1);
    EXPECT_EQ(audio().PlayCount("DoorOpen"), 1u);
}

TEST_F(DoorButtonsTest, TheHacksawStaysInTheHandAndSaws) {
    Door* grate = DoorOf("GrateHacksaw");
    ASSERT_NE(grate, nullptr);
    ASSERT_TRUE(grate->isHacksawDoor);
    Face("GrateHacksaw");
    Hold(Items::Hacksaw);
    ASSERT_TRUE(Offered(keyButton));
    Press(keyButton);
    EXPECT_TRUE(grate->isOpened);
    // The opposite of the red key: hand and slot both keep the saw after use.
    EXPECT_EQ(inv->tagItem, Items::Hacksaw);
    EXPECT_EQ(inv->tagItem1, Items::Hacksaw);
    auto* key = keyButton->GetComponent<ButtonKey>();
    ASSERT_TRUE(key->animHacksaw.IsLive());
    EXPECT_TRUE(key->animHacksaw->isPlaying());
    // The saw is still in hand, so it is the door being unlocked that takes the button away.
    EXPECT_FALSE(Offered(keyButton));
}

TEST_F(DoorButtonsTest, TheCardDoorLightsItsGreenLampAndTheDoorButtonFollowsTheAim) {
    Door* card = DoorOf("DoorGreenCard");
    Door* plain = DoorOf("DoorPlain");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(plain, nullptr);
    SceneObject* glow = scene->FindByPath("Room/Doors/DoorGreenCard/OpenGlow");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->activeSelf());

    Face("DoorGreenCard");
    Hold(Items::GreenCard);
    Press(keyButton);
    EXPECT_EQ(card->indicatorRendererRed->material.color, LampMaterial(true, false).color);
    EXPECT_EQ(card->indicatorRendererGreen->material.color, LampMaterial(false, true).color);
    EXPECT_TRUE(glow->activeSelf());

    // From the plain door straight to a locked one: the door button goes in the same frame.
    DoorSetup locked;
    locked.name = "DoorWhite";
    locked.kind = DoorKind::White;
    // Puts the new door in the plain door's own doorway, a hundredth of a unit off, so the player
    // can face it without moving or turning.
    locked.position = Doorway("DoorPlain") + lb::Vector3{0, 0, 0.01f};
    Face("DoorPlain");
    EXPECT_TRUE(Offered(doorButton));
    // Has to go before the frame runs, or the plain leaf would still stand in the same place and
    // could catch the aim.
    plain->object().SetActive(false);
    DoorHandles white = BuildDoor(*scene, locked, {controller, nullptr, nullptr});
    Frames(1, kDt);  // one fixed step: the aim now sees the white door
    EXPECT_EQ(aim->hit.object(), white.leaf);
    EXPECT_FALSE(Offered(doorButton));
    EXPECT_FALSE(Offered(keyButton));

    // An unpowered card door offers nothing, even with its card in hand.
    white.door->tagKey = Items::GreenCard;
    Hold(Items::GreenCard);
    // Shows that the card does get an offer from this door, so its loss below can only come from
    // switching the door off.
    EXPECT_TRUE(Offered(keyButton));
    white.door->SetEnabled(false);
    Frames(1, kDt);
    EXPECT_FALSE(Offered(keyButton));
    EXPECT_FALSE(Offered(doorButton));
    // Hiding a button is not enough; each must also let go of its door, so that nothing is left
    // for a later press to act on.
    EXPECT_EQ(keyButton->GetComponent<ButtonKey>()->doorScr.Get(), nullptr);
    EXPECT_EQ(doorButton->GetComponent<ButtonDoor>()->doorScr.Get(), nullptr);

    // A locked door that no item opens (a code door) is not opened by empty hands.
    white.door->SetEnabled(true);
    // The door's key and the hand are now both the empty string. A plain comparison would call
    // that a match, so this pins down that an empty key never counts as one.
    white.door->tagKey.clear();
    Hold("");
    EXPECT_FALSE(Offered(keyButton));
    EXPECT_FALSE(Offered(doorButton));
}

TEST_F(DoorButtonsTest, TheRoomsDoorsAreWiredWithoutWarnings) {
    Run(0.5);
    for (const auto& e : log().Entries()) {
        // Messages that mention MonoCache are left out of the check; every other entry must stay
        // below Warning.
        if (e.message.find("MonoCache") != std::string::npos) continue;
        EXPECT_LT(e.level, lb::LogLevel::Warning) << e.message;
    }
}

}  // namespace
