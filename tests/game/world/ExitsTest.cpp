// The ways out and what bars them, with the real player and clown: the exit doors and their key
// button, the ladder and its parts, the elevator, the status watcher over the main exit's grate and
// planks, the tool watcher, the break and crowbar buttons, and the falling planks.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/flow/EscapeButton.h"
#include "game/framework/TimeDestroy.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/player/PosMarker.h"
#include "game/world/ButtonExitKey.h"
#include "game/world/ButtonLadderPart.h"
#include "game/world/Door.h"
#include "game/world/ElevatorExit.h"
#include "game/world/ExitDoor.h"
#include "game/world/ExitDoorStatus.h"
#include "game/world/MineExitDoor.h"
#include "game/world/PickaxeButton.h"
#include "game/world/WoodBlock.h"
#include "game/world/WoodBlockButton.h"
#include "game/world/WoodCrashTrigger.h"
#include "game/world/MachinesFixture.h"

using namespace game;

namespace {

// Checks that exits and obstacles stay shut until their condition is met. The doors, the ladder
// and the elevator then offer one shared escape button, which carries the type of the exit that
// showed it. Components are wired by hand, the barrier is usually placed in front of the player's
// aim, and short runs of time let the watchers react to the held item. A test then changes a hand
// or a flag, presses a button directly and reads the buttons, inventory, hints and recorded
// sounds. The escape button starts hidden with type -1, so a real type found later was written by
// the exit under test.
class ExitsTest : public lbtest::PowerMachinesTest {
protected:
    void SetUp() override {
        PowerMachinesTest::SetUp();
        escapeObj = Button("EscapeButton");
        escape = escapeObj->AddComponent<EscapeButton>();
        escape->escapeType = -1;
    }
    // Puts the player far from everything in sight, still on the floor.
    void WalkAway() {
        // The tests that call this rely on the spot lying beyond both limits they check: 10 for
        // the buttons and 13 for the wall's sound. Moving it closer would make those checks
        // meaningless.
        PlacePlayer({18, 0, 18});
        Run(0.1);
    }
    int PlayCount(const char* clip) { return static_cast<int>(lb::AudioSystem::Of(*engine).recording()->PlayCount(clip)); }

    lb::SceneObject* escapeObj = nullptr;
    EscapeButton* escape = nullptr;
};

// Builds one exit door with its key button from a tag, a key item and the secret flag, so that the
// main and the secret door run through the same wiring. Build must be called first in each test,
// because the pointers below are null until then.
class ExitDoorTest : public ExitsTest {
protected:
    void Build(const char* tag, const char* key, bool secret) {
        doorObj = InSight("Exit", tag);
        door = doorObj->AddComponent<ExitDoor>();
        door->tagKey = key;
        door->isSecretDoor = secret;
        door->inventor = inv;
        door->playerInteract = aim;
        door->escapeButton = escape;
        door->buttonExit = escapeObj;
        door->openObject = Make("Open", doorObj);
        // The open model starts hidden, so finding it active after a press shows that the key
        // button revealed it.
        door->openObject->SetActive(false);
        keyObj = Button("ButtonExitKey");
        keyButton = keyObj->AddComponent<ButtonExitKey>();
        keyButton->exitDoor = door;
        keyButton->inventor = inv;
        keyButton->hintPosition = hints;
        keyButton->audioSource = Make("ExitAudio")->AddComponent<lb::AudioSource>();
        keyButton->sound = std::make_shared<lb::AudioClip>("ExitUnlock", 0.3f);
        // Door and key button point at each other: the button needs the door to unlock it, and the
        // door needs the button's object to show or hide it. That is why this link is made last,
        // once both exist.
        door->buttonUI = keyObj;
        Run(0.1);
        // A watcher that is not in the aim would keep its buttons hidden for the wrong reason, so
        // the aim is confirmed first. A fatal assertion in a helper leaves only the helper; the
        // calling test still goes on.
        ASSERT_EQ(aim->hit.object(), doorObj);
    }

    lb::SceneObject* doorObj = nullptr;
    ExitDoor* door = nullptr;
    lb::SceneObject* keyObj = nullptr;
    ButtonExitKey* keyButton = nullptr;
};

TEST_F(ExitDoorTest, TheMainExitTakesItsKeyThenOffersTheEscapeOfTypeZero) {
    Build("ExitDoor", Items::ExitKey, false);
    // A wrong item comes first, to show that an occupied hand alone does not bring up the key
    // button.
    Hold(Items::Crowbar);
    EXPECT_FALSE(keyObj->activeSelf());
    EXPECT_FALSE(escapeObj->activeSelf()) << "not usable before the key";

    Hold(Items::ExitKey);
    ASSERT_TRUE(keyObj->activeSelf());
    // Press calls the button's handler directly and advances one frame. The unlocking, the used
    // key, the retired hint and the sound are checked right after it, while the exchange of the
    // two buttons is given another 0.1 s.
    Press(keyButton);
    EXPECT_TRUE(door->isExit);
    EXPECT_TRUE(door->openObject->activeSelf());
    EXPECT_TRUE(inv->tagItem.empty()) << "the key is used up";
    EXPECT_TRUE(hints->isDisableHints[Items::ExitKey]);
    EXPECT_EQ(PlayCount("ExitUnlock"), 1);
    Run(0.1);
    EXPECT_FALSE(keyObj->activeSelf());
    EXPECT_TRUE(escapeObj->activeSelf());
    EXPECT_EQ(escape->escapeType, EscapeButton::kMainDoor);

    // Holding a key again brings the key button back in place of the escape.
    Hold(Items::ExitKey);
    EXPECT_TRUE(keyObj->activeSelf());
    EXPECT_FALSE(escapeObj->activeSelf());

    // Beyond 10 the watcher leaves both buttons as they were, whatever is held.
    WalkAway();
    Hold("");
    // With empty hands close to the opened door the escape would be offered, as seen above. The
    // key button still being up shows that distance stops the update.
    EXPECT_TRUE(keyObj->activeSelf());
    EXPECT_FALSE(escapeObj->activeSelf());
}

TEST_F(ExitDoorTest, AStaleKeyPressWithoutTheKeyOpensNothing) {
    Build("ExitDoor", Items::ExitKey, false);
    Hold(Items::ExitKey);
    // The slot is changed without running any time, unlike in Hold, so the key button has had no
    // chance to react and is still up from the key. The press therefore reaches a handler whose
    // hand holds the crowbar, and the handler has to look at the hand itself.
    inv->ActiveSlot() = Items::Crowbar;
    RefreshHands(*inv, nullptr);
    Press(keyButton);
    EXPECT_FALSE(door->isExit);
    EXPECT_FALSE(door->openObject->activeSelf());
    EXPECT_EQ(inv->tagItem, Items::Crowbar);
}

TEST_F(ExitDoorTest, TheSecretDoorLetsThroughOnlyWithBothHandsEmpty) {
    Build("SecretDoor", Items::SecretKey, true);
    // The second hand is filled before the key is taken. The key's use then empties one hand only,
    // which separates having unlocked the door from having both hands free.
    inv->tagItem2 = Items::Hammer;
    Hold(Items::SecretKey);
    Press(keyButton);
    ASSERT_TRUE(door->isExit);
    Run(0.1);
    EXPECT_FALSE(escapeObj->activeSelf()) << "the other hand still holds the hammer";
    EXPECT_FALSE(keyObj->activeSelf());

    // Only the slot's text is cleared here, with no RefreshHands call, and the escape still has to
    // appear within the next 0.1 s.
    inv->tagItem2.clear();
    Run(0.1);
    EXPECT_TRUE(escapeObj->activeSelf());
    EXPECT_EQ(escape->escapeType, EscapeButton::kSecretDoor);
}

TEST_F(ExitsTest, TheLadderTakesTwoPartsThenOffersTheEscapeOfTypeTwo) {
    lb::SceneObject* ladderObj = InSight("Ladder", "Ladder");
    auto* ladder = ladderObj->AddComponent<MineExitDoor>();
    ladder->playerInteract = aim;
    ladder->inventor = inv;
    ladder->escapeButton = escape;
    ladder->buttonExit = escapeObj;
    ladder->partsObj = {Make("Part1", ladderObj), Make("Part2", ladderObj)};
    // Called by hand once partsObj is filled, to bring the models in line with partsInt. No part
    // is fitted yet, so both must be hidden, which the two checks before the loop confirm.
    ladder->PartsChecker();
    lb::SceneObject* partObj = Button("ButtonLadderPart");
    auto* part = partObj->AddComponent<ButtonLadderPart>();
    part->mineExit = ladder;
    part->inventor = inv;
    part->hintPosition = hints;
    part->audioSource = Make("LadderAudio")->AddComponent<lb::AudioSource>();
    part->sound = std::make_shared<lb::AudioClip>("LadderFit", 0.3f);
    ladder->buttonUI = partObj;
    EXPECT_FALSE(ladder->partsObj[0]->activeSelf());
    EXPECT_FALSE(ladder->partsObj[1]->activeSelf());

    // Each press uses up the held part, so every pass has to take a new one. After the first pass
    // partsInt is 1, only the first model shows and isExit is false; after the second it is 2,
    // both show and isExit is true.
    for (int fitted = 1; fitted <= 2; ++fitted) {
        Hold(Items::PartOfTheLadder);
        ASSERT_TRUE(partObj->activeSelf()) << fitted;
        EXPECT_FALSE(escapeObj->activeSelf());
        Press(part);
        EXPECT_EQ(ladder->partsInt, fitted);
        EXPECT_TRUE(inv->tagItem.empty());
        EXPECT_TRUE(ladder->partsObj[0]->activeSelf());
        EXPECT_EQ(ladder->partsObj[1]->activeSelf(), fitted == 2);
        EXPECT_EQ(ladder->isExit, fitted == 2);
    }
    Run(0.1);
    EXPECT_FALSE(partObj->activeSelf());
    EXPECT_TRUE(escapeObj->activeSelf());
    EXPECT_EQ(escape->escapeType, EscapeButton::kMineLadder);
    EXPECT_EQ(PlayCount("LadderFit"), 2);

    // A press after the hand was emptied fits nothing.
    Press(part);
    // The count stays at 2 because the second part was already used up and nothing has been held
    // since.
    EXPECT_EQ(ladder->partsInt, 2);
}

TEST_F(ExitsTest, TheElevatorOffersTheEscapeOfTypeOneOnceItWorks) {
    lb::SceneObject* cabin = InSight("Elevator", "Elevator");
    auto* elevator = cabin->AddComponent<ElevatorExit>();
    elevator->playerInteract = aim;
    elevator->escapeButton = escape;
    elevator->buttonExit = escapeObj;
    Run(0.1);
    EXPECT_FALSE(escapeObj->activeSelf());
    // The elevator gets no key button and no inventory here; this flag alone turns the offer on.
    // The check before it shows that having the cabin in sight is not enough.
    elevator->isExit = true;
    Run(0.1);
    EXPECT_TRUE(escapeObj->activeSelf());
    EXPECT_EQ(escape->escapeType, EscapeButton::kElevator);
    WalkAway();
    EXPECT_TRUE(escapeObj->activeSelf()) << "beyond 10 the button is left as it was";
}

// The main exit as the house lays it out: the grate in front, the planks behind it, the door.
class BarredExitTest : public ExitsTest {
protected:
    // Lays out the barrier in its locked state: the planks' watcher and the exit door are both
    // disabled, and the grate is left as created. Any of them found enabled later was woken by the
    // status watcher. The base SetUp has to run first, since it makes the player, the inventory
    // and the escape button used here.
    void SetUp() override {
        ExitsTest::SetUp();
        planksObj = InSight("Planks", "WoodBlock");
        planks = planksObj->AddComponent<WoodBlock>();
        planks->tagKey = Items::Crowbar;
        planks->point = player.player;
        planks->playerInteract = aim;
        planks->inventor = inv;
        planks->SetEnabled(false);
        crowbarObj = Button("ButtonWoodBlock");
        crowbar = crowbarObj->AddComponent<WoodBlockButton>();
        crowbar->woodBlock = planksObj;
        crowbar->inventor = inv;
        crowbar->hintPosition = hints;
        crowbar->audioSource = Make("PlanksAudio")->AddComponent<lb::AudioSource>();
        crowbar->sound = std::make_shared<lb::AudioClip>("PlanksPry", 0.3f);
        planks->buttonUI = crowbarObj;
        for (int i = 0; i < 2; ++i) {
            // The planks are 0.8 wide with centres 1 apart, at x 6 and 7, which leaves a gap of
            // 0.2 so they do not push each other when they drop.
            lb::SceneObject* p = Wall("Plank" + std::to_string(i), {6.0f + 1.0f * i, 2.5f, 6}, {0.8f, 0.1f, 0.2f});
            p->GetComponent<lb::BoxCollider>()->SetEnabled(false);
            // With gravity off and the collider disabled the plank hangs still. The test expects
            // the crowbar press to enable the collider and to let the plank fall.
            p->AddComponent<lb::Rigidbody>()->SetUseGravity(false);
            auto* freeze = p->AddComponent<DestroyRigidbody>();
            // A timer of 5 is far longer than the half second the test runs after the press, so
            // the fall is measured while this component is still counting.
            freeze->timer = 5;
            freeze->SetEnabled(false);
            crowbar->woodPlank.push_back(p);
        }
        grate = Make("Grate")->AddComponent<Door>();
        exitDoor = Make("ExitDoor")->AddComponent<ExitDoor>();
        exitDoor->SetEnabled(false);
        status = Make("ExitDoorStatus")->AddComponent<ExitDoorStatus>();
        status->reshetkaDoor = grate;
        status->woodBlock = planks;
        status->exitDoor = exitDoor;
        // Set last because the status watcher needs the planks first, and the button needs the
        // finished watcher to report the cleared planks through openWoodBlock.
        crowbar->statusExitDoor = status;
        Run(0.1);
    }

    lb::SceneObject* planksObj = nullptr;
    WoodBlock* planks = nullptr;
    lb::SceneObject* crowbarObj = nullptr;
    WoodBlockButton* crowbar = nullptr;
    Door* grate = nullptr;
    ExitDoor* exitDoor = nullptr;
    ExitDoorStatus* status = nullptr;
};

TEST_F(BarredExitTest, TheGrateWakesThePlanksAndTheCrowbarClearsThem) {
    Hold(Items::Crowbar);
    EXPECT_FALSE(crowbarObj->activeSelf()) << "the planks take no tool while the grate is locked";

    grate->isOpened = true;
    Run(0.1);
    EXPECT_TRUE(planks->enabled());
    ASSERT_TRUE(crowbarObj->activeSelf());
    // The height is read before the press, as the planks may already have moved by the end of the
    // frame that Press runs.
    const float plankHeight = crowbar->woodPlank[0]->transform().position().y;
    Ref<lb::SceneObject> gone = planksObj;  // taken now: the press may already free it
    Press(crowbar);
    EXPECT_TRUE(status->openWoodBlock);
    EXPECT_EQ(inv->tagItem, Items::Crowbar) << "the crowbar stays held";
    EXPECT_TRUE(hints->isDisableHints[Items::Crowbar]);
    EXPECT_FALSE(crowbarObj->activeSelf());
    EXPECT_EQ(PlayCount("PlanksPry"), 1);
    for (const auto& p : crowbar->woodPlank) {
        EXPECT_TRUE(p->GetComponent<lb::BoxCollider>()->enabled());
        ASSERT_NE(p->GetComponent<DestroyRigidbody>(), nullptr);
        EXPECT_TRUE(p->GetComponent<DestroyRigidbody>()->enabled());
    }
    Run(0.5);
    EXPECT_FALSE(gone.IsLive());
    // Under ordinary gravity half a second of free fall covers about 1.2, so a drop of 0.3 leaves
    // room for a late start yet cannot come from mere jitter.
    EXPECT_LT(crowbar->woodPlank[0]->transform().position().y, plankHeight - 0.3f) << "the planks fall";
    EXPECT_FALSE(exitDoor->enabled()) << "with the grate unlocked the planks alone never wake the door";
}

TEST_F(BarredExitTest, PlanksGoneWhileTheGrateIsLockedWakeTheExitDoor) {
    // The flag is set without pressing the crowbar button and the grate is never opened. This
    // isolates the status watcher, which must remove the planks and enable the door by itself.
    status->openWoodBlock = true;
    Ref<lb::SceneObject> gone = planksObj;
    Run(0.1);
    EXPECT_TRUE(exitDoor->enabled());
    EXPECT_FALSE(gone.IsLive());
}

// A wall that gives way to either of two tools, each with its own button. Both buttons share the
// same stone, collider and sound, so pressing either one opens the same wall.
class ObstacleTest : public ExitsTest {
protected:
    void SetUp() override {
        ExitsTest::SetUp();
        wallObj = InSight("BrickWall", "WallBrick");
        wall = wallObj->AddComponent<WoodBlock>();
        wall->tagKey = Items::Pickaxe;
        wall->tagKey2 = Items::Hammer;
        wall->isAnotherWay = true;
        wall->point = player.player;
        wall->playerInteract = aim;
        wall->inventor = inv;
        wall->audioSource = Make("WallAudio", wallObj)->AddComponent<lb::AudioSource>();
        stone = Make("Stone", wallObj);
        // The pairs hold addresses of the fixture's own fields, so one loop body can create and
        // store both buttons. Comparing an address with &pickObj tells which of the two is being
        // made.
        for (auto [obj, button] : {std::pair{&pickObj, &pick}, std::pair{&hammerObj, &hammer}}) {
            *obj = Button(obj == &pickObj ? "ButtonPickaxe" : "ButtonHammer");
            *button = (*obj)->AddComponent<PickaxeButton>();
            (*button)->destroyStone = stone;
            (*button)->colider = wallObj->GetComponent<lb::BoxCollider>();
            (*button)->inventor = inv;
            (*button)->hintPosition = hints;
            (*button)->enemy = clown;
            (*button)->posMarker = player.player->GetComponent<PosMarker>();
            (*button)->isNoize = true;
            (*button)->audioSource = wall->audioSource;
            (*button)->sound = std::make_shared<lb::AudioClip>("WallBreak", 0.3f);
        }
        // The pairing matters: buttonUI answers to tagKey, the pickaxe, and buttonUIAnother to
        // tagKey2, the hammer. Swapping them would show the wrong button for each tool.
        wall->buttonUI = pickObj;
        wall->buttonUIAnother = hammerObj;
        Run(0.1);
        ASSERT_EQ(aim->hit.object(), wallObj);
    }

    lb::SceneObject* wallObj = nullptr;
    WoodBlock* wall = nullptr;
    lb::SceneObject* stone = nullptr;
    lb::SceneObject* pickObj = nullptr;
    lb::SceneObject* hammerObj = nullptr;
    PickaxeButton* pick = nullptr;
    PickaxeButton* hammer = nullptr;
};

TEST_F(ObstacleTest, TheButtonShownIsTheHeldToolsAndBothRetireTheFirstToolsHint) {
    struct Case {
        const char* held;
        bool pickShown, hammerShown;
    };
    // The rows run on one wall without a reset, so each also checks that the button of the row
    // before is taken away: going from pickaxe to hammer must hide one button and show the other.
    for (const Case& c : {Case{Items::Pickaxe, true, false}, Case{Items::Hammer, false, true}, Case{Items::Crowbar, false, false},
                          Case{"", false, false}}) {
        Hold(c.held);
        EXPECT_EQ(pickObj->activeSelf(), c.pickShown) << "holding \"" << c.held << "\"";
        EXPECT_EQ(hammerObj->activeSelf(), c.hammerShown) << "holding \"" << c.held << "\"";
    }
    Hold(Items::Hammer);
    // The hammer's button carries the pickaxe's hint, because hints are retired under the wall's
    // first tool whichever tool breaks it.
    EXPECT_EQ(hammer->tagItemHint, Items::Pickaxe);
    EXPECT_TRUE(wall->audioSource->enabled());

    // Farther than 10 the buttons stay as they are; farther than 13 the wall falls silent.
    WalkAway();
    Hold(Items::Crowbar);
    // Up close a crowbar hides both buttons, as the third row showed, so the hammer's button
    // staying up proves that the watcher no longer acts at this distance.
    EXPECT_TRUE(hammerObj->activeSelf());
    EXPECT_FALSE(wall->audioSource->enabled());
}

TEST_F(ObstacleTest, ANoisyBreakCallsTheClownAndKeepsTheTargetSavedBeforeAnEarlierNoise) {
    clown->pointInt = 4;
    clown->CallTo({5, 0, 5});  // the clown already investigates another noise
    // The first noise must already have stored the clown's own target, 4. If the wall's noise
    // stored the current target again, that 4 would be lost to the earlier noise's point.
    ASSERT_EQ(clown->pointSaveInt, 4);
    Hold(Items::Hammer);
    ASSERT_TRUE(hammerObj->activeSelf());
    Ref<lb::SceneObject> model = stone;  // taken now: the press may already free it
    Press(hammer);
    EXPECT_EQ(clown->pointInt, 13);
    EXPECT_EQ(clown->pointSaveInt, 4);
    // Slot 13 of the walk points is the one noises use, so its position tells where the clown was
    // sent.
    const lb::Vector3 noise = clown->pointsWalk[13]->transform().position();
    EXPECT_LT(Flat(noise, player.player->transform().position()), 0.5f) << "the noise is where the player stands";
    EXPECT_TRUE(hints->isDisableHints[Items::Pickaxe]);
    EXPECT_EQ(inv->tagItem, Items::Hammer) << "the tool stays held";
    EXPECT_FALSE(hammerObj->activeSelf());
    EXPECT_EQ(PlayCount("WallBreak"), 1);
    Run(0.1);
    EXPECT_FALSE(model.IsLive());
    // Only the collider component is removed; the wall object itself lives on, which is why it can
    // still be queried here.
    EXPECT_EQ(wallObj->GetComponent<lb::BoxCollider>(), nullptr) << "the way is open";
    EXPECT_NE(aim->hit.object(), wallObj);
}

TEST_F(ObstacleTest, AnExplosionClearsItWithoutRetiringAHintNobodySet) {
    // No tool has been held in this test, so the button has been given no hint to retire.
    // ActivateEvent is called directly in place of a press, and with isNoize off the clown must
    // not be sent to point 13.
    pick->isNoize = false;
    pick->ActivateEvent();
    Run(0.1);
    EXPECT_EQ(wallObj->GetComponent<lb::BoxCollider>(), nullptr);
    EXPECT_FALSE(hints->isDisableHints[Items::Pickaxe]);
    EXPECT_NE(clown->pointInt, 13);
}

TEST_F(ExitsTest, LoosePlanksCrashDownOnThePlayerAndStopWhereTheyLand) {
    Wall("Rubble", {10, 0.1f, 10}, {4, 0.2f, 4}, "DestroyWoodConcrete");
    // The trap volume spans x 9 to 11 and y 0 to 2, and the player is later placed at its centre.
    // The plank spans x 11 to 12 well above it, over the rubble that reaches to x 12, so it falls
    // beside the trap and lands on the tagged surface.
    lb::SceneObject* trap = Wall("PlankTrap", {10, 1, 10}, {2, 2, 2});
    trap->GetComponent<lb::BoxCollider>()->isTrigger = true;
    auto* crash = trap->AddComponent<WoodCrashTrigger>();
    crash->audioSource = Make("TrapAudio")->AddComponent<lb::AudioSource>();
    crash->soundCrash = std::make_shared<lb::AudioClip>("PlanksCrash", 0.3f);
    lb::SceneObject* plank = Wall("LoosePlank", {11.5f, 3.2f, 10}, {1, 0.1f, 0.2f});
    auto* body = plank->AddComponent<lb::Rigidbody>();
    body->SetUseGravity(false);
    // The plank carries the same component as the trap but gets no sound and no bodies; on the
    // plank it deals with the landing.
    plank->AddComponent<WoodCrashTrigger>();
    crash->woodPhysics = {body};
    Ref<lb::SceneObject> trapRef = trap;
    Run(0.5);
    EXPECT_NEAR(plank->transform().position().y, 3.2f, 0.01f) << "the planks hang until the trap fires";

    PlacePlayer({10, 0, 10});
    // Falling about 3 takes roughly 0.8 s under ordinary gravity, so two seconds cover both the
    // fall and the landing.
    Run(2);
    EXPECT_FALSE(trapRef.IsLive()) << "the trap works once";
    EXPECT_EQ(PlayCount("PlanksCrash"), 1);
    EXPECT_EQ(plank->GetComponent<lb::Rigidbody>(), nullptr) << "landed on the rubble";
    // With neither body nor collider left, physics no longer moves the plank or lets it block the
    // player, so it rests where it touched down.
    EXPECT_EQ(plank->GetComponent<lb::BoxCollider>(), nullptr);
    EXPECT_LT(plank->transform().position().y, 1.0f);
}

}  // namespace
