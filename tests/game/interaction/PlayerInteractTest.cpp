/*
 * Checks what PlayerInteract shows for whatever stands in front of the player: crosshair sprite
 * and size, prompt text and pick-up button. The fixture builds a small scene by hand and wires the
 * component to it. A test then puts a tagged box ahead, sets the held item or the state of the
 * box's script, runs one frame and reads the results. The crosshair, prompt and inventory are
 * shared by all steps of a test, so a target has to be removed, and leftover inventory reset,
 * before the next case. One test relies on the prompt carrying over from step to step.
 */
#include <functional>
#include <optional>

#include "engine/physics/Colliders.h"
#include "engine/ui/UI.h"
#include "game/enemy/Enemy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/BadButton.h"
#include "game/interaction/BadHide.h"
#include "game/interaction/ButtonInteract.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/ui/LanguageData.h"
#include "game/world/Candle.h"
#include "game/world/Door.h"
#include "game/world/ElevatorBox.h"
#include "game/world/ExitDoor.h"
#include "game/world/Generator.h"
#include "game/world/MaskChecker.h"
#include "game/world/MineExitDoor.h"
#include "game/world/MiniGame.h"
#include "game/world/PasswordPanel.h"
#include "game/world/Picture.h"
#include "game/world/WoodBlock.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Crosshair sizes expected at rest and over something usable; Active() and Passive() compare them
// together with the sprite.
constexpr Vector2 kSmall{6, 6}, kLarge{13, 13};

// An aim at eye height looking down +z, the crosshair and prompt, the pick-up button, hands that
// hold whatever a case says, a clown for the hiding places, and a text table where id n reads "t<n>".
class PlayerInteractTest : public lbtest::GameTest {
protected:
    // Builds everything the aim refers to first and adds PlayerInteract last, so that all its
    // references can be filled in before the first frame runs.
    void SetUp() override {
        GameTest::SetUp();
        player = Make("Player");
        SceneObject* eyes = Make("Eyes", player);
        // The eyes sit one unit above the player's origin, the same height at which Target()
        // centres its boxes, so a level ray meets the middle of the near face.
        eyes->transform().SetLocalPosition({0, 1, 0});
        SceneObject* ui = Make("UI");
        SceneObject* aimObj = Make("Aim", ui);
        rect = aimObj->AddComponent<RectTransform>();
        crosshair = aimObj->AddComponent<Image>();
        prompt = Make("TextAim", ui)->AddComponent<Text>();
        pickUp = Make("ButtonUI", ui);
        buttonInteract = pickUp->AddComponent<ButtonInteract>();

        SceneObject* hands = Make("Hands");
        hands->SetActive(false);  // only its slots are read here
        inv = hands->AddComponent<Inventor>();

        auto* language = Make("Language")->AddComponent<LanguageData>();
        // Cleared first so that index and text agree: entry 42 must be "t42". The 60 entries cover
        // every id used below, the highest being 43.
        language->languageText.clear();
        for (int i = 0; i < 60; ++i) language->languageText.push_back("t" + std::to_string(i));

        clown = Make("Clown")->AddComponent<Enemy>();
        // Far down the aim line and well beyond the hiding distance, so the clown does not affect
        // the bed and locker rows of the table. The hiding test moves it close.
        clown->transform().SetPosition({0, 0, 30});
        SceneObject* buttons = Make("HideButtons");
        // The parent is switched off before its components are added, and the locker button made
        // under it is inactive in the hierarchy too. The aim is still given both buttons.
        buttons->SetActive(false);
        bedButton = buttons->AddComponent<BadButton>();
        bedButton->enemy = clown;
        lockerButton = Make("LockerButton", buttons)->AddComponent<BadButton>();
        lockerButton->enemy = clown;

        aim = player->AddComponent<PlayerInteract>();
        aim->pointRay = eyes;
        aim->buttonUI = pickUp;
        aim->buttonInteract = buttonInteract;
        aim->textAim = prompt;
        aim->inventor = inv;
        aim->aim = crosshair;
        aim->aimKnob = "AimKnob";
        aim->aimActive = "AimActive";
        // Despite the name, this holds the layers the aim can hit: a box on layer 0 is found, and
        // one on layer 3 is not.
        aim->ignoreMask = 1u << 0;
        // These four ids belong to the aim itself, for targets whose prompt does not come from
        // their own script. They differ from the ids given to scripts, so a wrong source shows up
        // as a wrong number.
        aim->textPudlock = 40;
        aim->textBrokenDoor = 41;
        aim->textWatchClock = 42;
        aim->textBedHide = 43;
        aim->languageData = language;
        aim->badButton = bedButton;
        aim->lockerButton = lockerButton;
    }

    // A one-unit box straight ahead whose near face is `distance` from the eyes.
    SceneObject* Target(const std::string& tag, float distance = 1.5f, int layer = 0) {
        SceneObject* o = Make("Target " + tag);
        o->SetTag(tag);
        o->SetLayer(layer);
        // The box is one unit deep, so its centre lies half a unit beyond the near face: distance
        // 1.5 puts the centre at z = 2 and the face at z = 1.5.
        o->transform().SetPosition({0, 1, distance + 0.5f});
        o->AddComponent<BoxCollider>()->size = {1, 1, 1};
        return o;
    }
    // One frame lasting exactly one fixed step, so a change made just before it can be checked
    // right after it.
    void Step() { Frames(1, Engine::kFixedStep); }
    // Out of the aim at once (destruction itself waits for the end of the frame).
    void Remove(SceneObject* o) {
        // Switching off comes first because the next target is put in the same place within the
        // same frame; the old box would otherwise still be there to block the ray.
        o->SetActive(false);
        engine->Destroy(o);
    }
    // Sets only the active item. The slot tagItem1 stays as it was, which lets a case have an
    // empty active item and an occupied slot.
    void Hold(const std::string& item) { inv->tagItem = item; }
    // Sprite and size must both match. A small sprite drawn large is neither active nor passive,
    // which is why the table has a third crosshair state.
    bool Active() const { return crosshair->sprite == "AimActive" && rect->sizeDelta == kLarge; }
    bool Passive() const { return crosshair->sprite == "AimKnob" && rect->sizeDelta == kSmall; }

    // gtest builds a fresh fixture for each test, so changes made through these pointers last
    // across the cases of one test but not into the next test.
    SceneObject* player = nullptr;
    SceneObject* pickUp = nullptr;
    RectTransform* rect = nullptr;
    Image* crosshair = nullptr;
    Text* prompt = nullptr;
    ButtonInteract* buttonInteract = nullptr;
    Inventor* inv = nullptr;
    Enemy* clown = nullptr;
    BadButton* bedButton = nullptr;
    BadButton* lockerButton = nullptr;
    PlayerInteract* aim = nullptr;
};

// LargePassive is the resting sprite at the large size, expected for an empty box.
enum class Cross { Passive, Active, LargePassive };

struct AimCase {
    const char* label;
    const char* tag;
    // Runs after the target has its tag and collider and before the item is put in the hand. It
    // may add a script to the target, change the inventory, or do nothing.
    std::function<void(SceneObject&, Inventor&)> setUp;
    const char* held;
    Cross crosshair;
    std::optional<std::string> prompt;  // none: whatever was shown before stays
};

// Turns a function that configures a component into a case's setUp: it adds a T to the target and
// passes it on. The inventory is ignored. The function is captured by value, so it stays valid
// after the expression that created it ends.
template <class T>
std::function<void(SceneObject&, Inventor&)> With(std::function<void(T&)> f) {
    return [f](SceneObject& o, Inventor&) { f(*o.AddComponent<T>()); };
}

// Two different ids reveal which requirement was reported: "t5" for the missing key, "t6" for the
// missing power.
Door& LockedDoor(Door& d) {
    d.textNeed = 5;
    d.textNeedPower = 6;
    return d;
}

// Each row pairs a target and a held item with the expected display. Many come in pairs that
// differ in one thing only, so a failure points at the condition that decides the prompt.
TEST_F(PlayerInteractTest, EveryTagOfTheTableGivesItsCrosshairAndPrompt) {
    auto none = [](SceneObject&, Inventor&) {};
    // The number is a text id and the string is the item's tag name: label(3, "Red key") should
    // give the prompt "t3", not the words "Red key".
    auto label = [](int name, const char* tagName) {
        return With<NameObject>([=](NameObject& n) { n.name = name; n.tagName = tagName; });
    };
    auto door = With<Door>([](Door& d) { LockedDoor(d); });
    auto openDoor = With<Door>([](Door& d) { LockedDoor(d).isOpened = true; });
    auto board = With<WoodBlock>([](WoodBlock& w) { w.textNeed = 7; });
    // The prompt names what is still missing: arm fitted without gas gives "t11", gas without the
    // arm "t12", neither "t13". With both in place, or a fitting part in the hand, it is empty.
    auto generator = [](bool handle, bool canister) {
        return With<Generator>([=](Generator& g) {
            g.isHandle = handle;
            g.isCanister = canister;
            g.textNeedGas = 11, g.textNeedArm = 12, g.textNeedFull = 13;
        });
    };
    auto picture = [](int parts) {
        return With<Picture>([=](Picture& p) { p.partInt = parts, p.textNeedAll = 14, p.textNeedSome = 15; });
    };
    auto candle = [](bool lit) { return With<Candle>([=](Candle& c) { c.firework = lit, c.textNeed = 16; }); };
    // With no part placed the prompt is "t17", with one placed "t18"; holding a part clears it.
    auto mask = [](int count) {
        return With<MaskChecker>([=](MaskChecker& m) { m.maskPartCount = count, m.textNeed = 17, m.textNeed2 = 18; });
    };
    auto exitDoor = [](bool used) {
        return With<ExitDoor>([=](ExitDoor& d) { d.isExit = used, d.textNeed = 19, d.textNeed2 = 20; });
    };
    auto picks = [](int n) { return [=](SceneObject&, Inventor& inv) { inv.picklockAmount = n; }; };
    // Fills the slot tagItem1 separately from the active item. In the two open-door rows the
    // active item is empty, so only the slot decides between "t20" and no prompt.
    auto secretWithHands = [](bool used, const char* slot) {
        return [=](SceneObject& o, Inventor& inv) {
            auto* d = o.AddComponent<ExitDoor>();
            d->isExit = used, d->textNeed = 19, d->textNeed2 = 20;
            inv.tagItem1 = slot;
        };
    };
    using C = Cross;
    // The tag, not the script, selects the accepted tool: a hammer satisfies WallBrick but leaves
    // "t7" on WoodBlock, though both carry the same component. A missing script also differs by
    // tag: boards still give the active crosshair, while a generator, picture, code panel or bed
    // gives the passive one.
    const std::vector<AimCase> cases = {
        {"item", "Item Object", label(3, "Red key"), "", C::Active, "t3"},
        {"locked door, no key", "White Door", door, "Red key", C::Active, "t5"},
        {"locked door, its key", "White Door", door, "White key", C::Active, ""},
        {"open door", "Red Door", openDoor, "", C::Active, ""},
        {"yellow door", "Yellow Door", door, "Yellow key", C::Active, ""},
        {"green door", "Green Door", door, "Red key", C::Active, "t5"},
        {"red card door", "RedCard Door", door, "Red card", C::Active, ""},
        {"green card door", "GreenCard Door", door, "Red card", C::Active, "t5"},
        {"yellow card door", "YellowCard Door", door, "Yellow card", C::Active, ""},
        {"grate, no saw", "Reshetka", door, "Crowbar", C::Active, "t5"},
        {"grate, saw", "Reshetka", door, "Hacksaw", C::Active, ""},
        {"old grate", "OldReshetka", door, "Old key", C::Active, ""},
        {"exit, no key", "ExitDoor", exitDoor(false), "", C::Active, "t19"},
        {"exit, key", "ExitDoor", exitDoor(false), "Exit key", C::Active, ""},
        {"exit, used", "ExitDoor", exitDoor(true), "", C::Active, ""},
        {"boards", "WoodBlock", board, "Hammer", C::Active, "t7"},
        {"boards, crowbar", "WoodBlock", board, "Crowbar", C::Active, ""},
        {"boards without script", "WoodBlock", none, "", C::Active, ""},
        {"blockage", "Blockage", board, "", C::Active, "t7"},
        {"blockage, pickaxe", "Blockage", board, "Pickaxe", C::Active, ""},
        {"cellar grate", "ReshetkaPodval", board, "Screwdriver", C::Active, ""},
        {"wall, hammer", "WallBrick", board, "Hammer", C::Active, ""},
        {"wall, nothing", "WallBrick", board, "", C::Active, "t7"},
        {"generator without script", "Generator", none, "", C::Passive, ""},
        {"generator arm fitted", "Generator", generator(true, false), "", C::Active, "t11"},
        {"generator arm fitted, gas held", "Generator", generator(true, false), "Gasoline canister", C::Active, ""},
        {"generator gas poured", "Generator", generator(false, true), "", C::Active, "t12"},
        {"generator gas poured, arm held", "Generator", generator(false, true), "Generator arm", C::Active, ""},
        {"generator empty", "Generator", generator(false, false), "", C::Active, "t13"},
        {"generator empty, arm held", "Generator", generator(false, false), "Generator arm", C::Active, ""},
        {"generator ready", "Generator", generator(true, true), "", C::Active, ""},
        {"open code panel", "PasswordPanel", With<PasswordPanel>([](PasswordPanel& p) { p.open = true; }), "", C::Passive, ""},
        {"code panel without script", "PasswordPanel", none, "", C::Passive, ""},
        {"plain door", "Door", none, "", C::Active, ""},
        {"shelf", "Polka", none, "", C::Active, ""},
        {"note", "Paper", label(8, "Note"), "", C::Active, "t8"},
        {"picture without script", "Picture", none, "", C::Passive, ""},
        {"picture, none placed", "Picture", picture(0), "", C::Active, "t14"},
        {"picture, some placed", "Picture", picture(2), "", C::Active, "t15"},
        {"picture, part held", "Picture", picture(2), "Part of the picture", C::Active, ""},
        {"lit candle", "Candle", candle(true), "Lighter", C::Passive, ""},
        {"candle", "Candle", candle(false), "", C::Active, "t16"},
        {"candle, lighter", "Candle", candle(false), "Lighter", C::Active, ""},
        {"fuse box", "ElevatorBox", With<ElevatorBox>([](ElevatorBox& b) { b.textNeed = 21; }), "", C::Active, "t21"},
        {"fuse box, fuse", "ElevatorBox", With<ElevatorBox>([](ElevatorBox& b) { b.textNeed = 21; }), "Fuse", C::Active, ""},
        {"padlock, one pick", "Pudlock", picks(1), "", C::Active, "t40"},
        {"padlock, two picks", "Pudlock", picks(2), "", C::Active, ""},
        {"clock", "WatchClock", none, "", C::Active, "t42"},
        {"empty box", "Emptybox", label(9, "Box"), "", C::LargePassive, "t9"},
        {"ladder", "Ladder", With<MineExitDoor>([](MineExitDoor& m) { m.textNeed = 22; }), "", C::Active, "t22"},
        {"ladder, part", "Ladder", With<MineExitDoor>([](MineExitDoor& m) { m.textNeed = 22; }), "Part of the ladder", C::Active, ""},
        {"ladder, built", "Ladder", With<MineExitDoor>([](MineExitDoor& m) { m.isExit = true; }), "", C::Active, ""},
        {"code door", "PasswordDoor", door, "", C::Active, "t5"},
        {"code door open", "PasswordDoor", openDoor, "", C::Active, ""},
        {"puzzle", "MiniGame", With<MiniGame>([](MiniGame& g) { g.textNeed = 23; }), "", C::Active, "t23"},
        {"puzzle, part", "MiniGame", With<MiniGame>([](MiniGame& g) { g.textNeed = 23; }), "Part of the puzzle 2", C::Active, ""},
        {"puzzle done", "MiniGame", With<MiniGame>([](MiniGame& g) { g.activeGame = 2; }), "", C::Active, ""},
        {"broken door", "CrackDoor", none, "", C::Active, "t41"},
        {"card door, no power", "CardDoorNoElectro", door, "Red card", C::Active, "t6"},
        {"mask, none placed", "PaperMask", mask(0), "", C::Active, "t17"},
        {"mask, one placed", "PaperMask", mask(1), "", C::Active, "t18"},
        {"mask, part held", "PaperMask", mask(0), "Part of mask 1", C::Active, ""},
        {"projector", "Projector", none, "", C::Active, ""},
        {"bed without script", "Bed", none, "", C::Passive, ""},
        {"bed", "Bed", With<BadHide>([](BadHide&) {}), "", C::Active, ""},
        {"locker", "Locker", none, "", C::Active, ""},
        {"secret door, no key", "SecretDoor", secretWithHands(false, ""), "", C::Active, "t19"},
        {"secret door, key", "SecretDoor", secretWithHands(false, ""), "Secret key", C::Active, ""},
        {"secret door open, hands full", "SecretDoor", secretWithHands(true, "Hammer"), "", C::Active, "t20"},
        {"secret door open, hands empty", "SecretDoor", secretWithHands(true, ""), "", C::Active, ""},
        {"unlisted tag", "Concrete", none, "", C::Passive, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SceneObject* target = Target(c.tag);
        // The inventory outlives each case, so picks and the slot are reset before setUp; two
        // picks from a padlock row would otherwise remain for the rows after it.
        inv->picklockAmount = 0;
        inv->tagItem1.clear();
        c.setUp(*target, *inv);
        Hold(c.held);
        // A marker no row expects, so an empty prompt proves that the step cleared the text rather
        // than that nothing was ever written.
        prompt->text = "earlier";
        Step();
        EXPECT_EQ(aim->hit.object(), target);
        EXPECT_EQ(aim->itemObject.Get(), target);
        switch (c.crosshair) {
            case Cross::Passive: EXPECT_TRUE(Passive()) << crosshair->sprite; break;
            case Cross::Active: EXPECT_TRUE(Active()) << crosshair->sprite; break;
            case Cross::LargePassive:
                EXPECT_EQ(crosshair->sprite, "AimKnob");
                EXPECT_EQ(rect->sizeDelta, kLarge);
                break;
        }
        EXPECT_EQ(prompt->text, c.prompt.value_or("earlier"));
        // The pick-up button belongs to items alone; every other tag must hide it, even when the
        // crosshair is active.
        EXPECT_EQ(pickUp->activeSelf(), std::string(c.tag) == "Item Object");
        Remove(target);
    }
}

// Brackets the reach between 2.4 and 2.6 units, then tests the layer by itself.
TEST_F(PlayerInteractTest, OnlyCloseObjectsOnTheAimedLayersAreSeen) {
    SceneObject* key = Target("Item Object", 2.4f);
    key->AddComponent<NameObject>()->tagName = "Red key";
    Step();
    EXPECT_TRUE(Active());
    EXPECT_TRUE(pickUp->activeSelf());
    EXPECT_EQ(buttonInteract->tagName, "Red key");

    // The near face is now at 2.6 and the centre at 3.1. The miss must clear the hit, the prompt
    // and the button, but not itemObject.
    key->transform().SetPosition({0, 1, 2.6f + 0.5f});
    Step();
    EXPECT_TRUE(Passive());
    EXPECT_FALSE(pickUp->activeSelf());
    EXPECT_EQ(aim->hit.object(), nullptr);
    EXPECT_EQ(aim->itemObject.Get(), key) << "the last thing aimed at is kept after a miss";
    EXPECT_EQ(prompt->text, "");

    // Here 1.5 is the centre, so the face is only 1 unit away. Distance can no longer explain a
    // miss, leaving the layer as the sole cause.
    key->transform().SetPosition({0, 1, 1.5f});
    key->SetLayer(3);
    Step();
    EXPECT_TRUE(Passive());
    EXPECT_FALSE(pickUp->activeSelf());
}

// For these targets the aim changes the crosshair but leaves the text alone, so "t42" from the
// clock has to survive. No step may run without a target before the end, because a miss empties
// the prompt.
TEST_F(PlayerInteractTest, SomeObjectsKeepThePromptOfTheStepBefore) {
    SceneObject* clock = Target("WatchClock");
    Step();
    ASSERT_EQ(prompt->text, "t42");
    Remove(clock);
    for (const char* tag : {"PowerBox", "Elevator", "Own"}) {
        SCOPED_TRACE(tag);
        SceneObject* o = Target(tag);
        // Only the third object has a tag equal to its tag name, and that match makes an otherwise
        // unlisted tag active. The other two are recognised by their tags.
        o->AddComponent<NameObject>()->tagName = "Own";
        Step();
        EXPECT_TRUE(Active());
        EXPECT_EQ(prompt->text, "t42");
        Remove(o);
    }
    SceneObject* lit = Target("Own");
    // With "Active" added to the tag name the crosshair turns passive, yet the old prompt still
    // stays.
    lit->AddComponent<NameObject>()->tagName = "OwnActive";
    Step();
    EXPECT_TRUE(Passive());
    EXPECT_EQ(prompt->text, "t42");
    Remove(lit);
    Step();  // nothing in sight
    EXPECT_EQ(prompt->text, "");
}

// Both conditions are needed for a refusal: a chasing clown at 7 units gives "t43", at 7.5 it does
// not, and a calm one at 2 units does not either.
TEST_F(PlayerInteractTest, HidingIsRefusedOnlyWhileTheClownChasesNearby) {
    Target("Bed")->AddComponent<BadHide>();
    struct {
        bool chasing;
        float distance;
        const char* prompt;
    } cases[] = {{true, 7.0f, "t43"}, {true, 7.5f, ""}, {false, 2.0f, ""}};
    for (const auto& c : cases) {
        clown->evilTrigger = c.chasing;
        // Placed sideways from the player, so the clown is near without standing between the eyes
        // and the bed.
        clown->transform().SetPosition({c.distance, 0, 0});
        Step();
        EXPECT_EQ(prompt->text, c.prompt) << c.chasing << " at " << c.distance;
    }
}

}  // namespace
