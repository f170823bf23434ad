// The gameplay kinds of a layout: each wires itself to the others whatever the order of entries
// and files, the death sequence is built once, and an entry that cannot be wired is refused with
// a message naming the object.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/death/DethRespawn.h"
#include "game/death/TriggerDeth.h"
#include "game/enemy/Enemy.h"
#include "game/flow/EscapeButton.h"
#include "game/flow/LoadDifficulty.h"
#include "game/flow/StartLevel.h"
#include "game/interaction/ButtonInteract.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/BuildContext.h"
#include "game/prefabs/EscapeHook.h"
#include "game/world/ElevatorExit.h"
#include "game/world/ExitDoor.h"
#include "game/world/ExitDoorStatus.h"
#include "game/world/FusePower.h"
#include "game/world/MineExitDoor.h"
#include "game/world/WoodCrashTrigger.h"
#include "game/world/WoodBlock.h"
#include "game/world/WoodBlockButton.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/ui/LanguageData.h"
#include "game/world/Door.h"
#include "game/scenes/LevelLayout.h"
#include "support/GameFixture.h"
#include "support/LevelChecks.h"

using namespace game;

namespace {

// Builds small scenes from JSON entries written in the tests and checks how the entries are tied
// together, without loading a shipped level. One test feeds in sets of entries with something
// missing or mismatched and looks for the expected text in the returned error. The other builds a
// full set of gameplay entries twice, in opposite orders, and follows the references between the
// built components. Both replace the fixture's scene pointer before each build, and the helpers
// read through that pointer, so the new scene has to be set before they are called.
class GameplayLayoutTest : public lbtest::GameTest {
protected:
    // Takes the entries as a comma-separated list without the surrounding brackets, and builds
    // them into whatever scene currently points at. The result is the text of the refusal, which
    // is empty when the build succeeds.
    std::string BuildError(const std::string& objects) { return lbtest::BuildErrorOf(*scene, objects); }
    // A path that leads nowhere is reported as a failure, but the test goes on with a null
    // pointer. An object that exists without the component also gives null, and that is not
    // reported here, so a caller that needs the component must check the result itself.
    template <class T>
    T* Get(const std::string& path) {
        SceneObject* o = scene->FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<T>() : nullptr;
    }
};

// The trailing comma is part of the fragment, so that it can be put directly in front of further
// entries. The names Start and Lair are the ones the manager fragment below refers to.
const std::string kPoints = R"({"prefab": "RespawnPoint", "name": "Start"}, {"prefab": "RespawnPoint", "name": "Lair"},)";
// Also ends in a comma, so points, manager and player can be joined in that order into a valid
// list. A case that ends with this fragment has to cut the last character off first.
const std::string kManager =
    R"({"prefab": "LevelManager", "name": "LevelManager", "parameters": {"playerRespawn": "Start", "enemyRespawn": "Lair", "pointDrop": "Start"}},)";
// Has no trailing comma, because it either closes a list or is followed by text that brings its
// own comma.
const std::string kPlayer = R"({"prefab": "Player", "name": "Player"})";

// Each case is a list of entries with something wrong and a part of the message that must come
// back. The messages mostly carry the object's name or the parameter at fault, so that a level's
// author can find the entry.
TEST_F(GameplayLayoutTest, EntriesThatCannotBeWiredAreRefusedByName) {
    struct Case {
        const char* what;
        std::string objects;
        std::string message;
    };
    // Several cases lack more than one thing, so they also fix which check comes first. The
    // manager with a missing place has no player either, yet the place is what must be reported.
    // None of the generator cases has a clown, but only the last, with a proper door and light
    // controller, may complain about that.
    const Case cases[] = {
        {"door in a scene without a player", R"({"prefab": "Door", "name": "D", "parameters": {"kind": "Red"}})",
         R"(object "D" (Door): the scene has no "Player" entry)"},
        {"unknown door kind", kPlayer + R"(, {"prefab": "Door", "name": "D", "parameters": {"kind": "Blue"}})",
         R"(object "D" (Door), parameter "kind": unknown door kind "Blue" (one of Plain, White)"},
        {"door without a kind", kPlayer + R"(, {"prefab": "Door", "name": "D"})", R"(object "D" (Door), parameter "kind": missing)"},
        {"tilted door", kPlayer + R"(, {"prefab": "Door", "name": "D", "rotation": [90, 0, 0], "parameters": {"kind": "Plain"}})",
         "turns about the vertical only"},
        {"level manager without a player", kPoints + kManager.substr(0, kManager.size() - 1),
         R"(object "LevelManager" (LevelManager): the scene has no "Player" entry to respawn)"},
        {"level manager with a missing place",
         R"({"prefab": "LevelManager", "name": "LevelManager", "parameters": {"playerRespawn": "Nowhere", "enemyRespawn": "Nowhere", "pointDrop": "Nowhere"}})",
         R"(parameter "playerRespawn": no object "Nowhere" in the scene)"},
        {"level manager respawning at itself",
         R"({"prefab": "LevelManager", "name": "LevelManager", "parameters": {"playerRespawn": "LevelManager", "enemyRespawn": "LevelManager", "pointDrop": "LevelManager"}})",
         R"(object "LevelManager": needs itself to be built)"},
        {"level manager not at the root", R"({"prefab": "Group", "name": "G"}, {"prefab": "LevelManager", "name": "LevelManager", "parent": "G"})",
         "the level manager is a root object"},
        {"clown without a level manager", kPlayer + R"(, {"prefab": "Clown", "name": "Clown"})",
         R"(object "Clown" (Clown): the scene has no "LevelManager" entry)"},
        {"introduction with a position of its own",
         kPoints + kManager + kPlayer + R"(, {"prefab": "LevelStart", "name": "LevelStart", "position": [1, 0, 0]})",
         "takes no position, rotation or scale"},
        {"escape hook without the introduction", kPlayer + R"(, {"prefab": "EscapeHook", "name": "E"})",
         R"(object "E" (EscapeHook): the scene has no "LevelStart" entry)"},
        {"bed without a player", R"({"prefab": "Bed", "name": "B"})", R"(object "B" (Bed): the scene has no "Player" entry)"},
        {"exit grate without its planks",
         kPlayer + R"(, {"prefab": "Door", "name": "G", "parameters": {"kind": "Grate"}}, {"prefab": "ExitDoor", "name": "E", "parameters": {"grate": "G"}})",
         R"(object "E" (ExitDoor), parameter "planks": the grate and the planks go together)"},
        {"exit barred by a brick wall",
         kPlayer + R"(, {"prefab": "Door", "name": "G", "parameters": {"kind": "Grate"}}, {"prefab": "WoodBlock", "name": "W", "parameters": {"size": [1, 2, 0.1], "tag": "WallBrick", "tool": "Hammer"}}, {"prefab": "ExitDoor", "name": "E", "parameters": {"grate": "G", "planks": "W"}})",
         R"(parameter "planks": "W" is not a "WoodBlock" entry of planks)"},
        {"obstacle of an unknown kind", kPlayer + R"(, {"prefab": "WoodBlock", "name": "W", "parameters": {"size": [1, 2, 0.1], "tag": "Hedge", "tool": "Axe"}})",
         R"(parameter "tag": unknown obstacle "Hedge")"},
        {"fuse box for no elevator", kPlayer + R"(, {"prefab": "Group", "name": "Lift"}, {"prefab": "ElevatorBox", "name": "B", "parameters": {"elevator": "Lift"}})",
         R"(parameter "elevator": "Lift" is not an "Elevator" entry)"},
        {"power box without a clown", kPlayer + R"(, {"prefab": "PowerBox", "name": "P"})", R"(object "P" (PowerBox): the scene has no "Clown" entry)"},
        {"generator powering no door",
         kPlayer + R"(, {"prefab": "Group", "name": "L", "components": ["LightController"]}, {"prefab": "Group", "name": "D"}, {"prefab": "Generator", "name": "G", "parameters": {"door": "D", "lighting": "L"}})",
         R"(object "G" (Generator), parameter "door": "D" is not a "Door" entry)"},
        {"generator without a light controller",
         kPlayer + R"(, {"prefab": "Group", "name": "L"}, {"prefab": "Door", "name": "D", "parameters": {"kind": "RedCard", "powered": false}}, {"prefab": "Generator", "name": "G", "parameters": {"door": "D", "lighting": "L"}})",
         R"(parameter "lighting": "L" has no LightController)"},
        {"generator without a clown",
         kPlayer + R"(, {"prefab": "Group", "name": "L", "components": ["LightController"]}, {"prefab": "Door", "name": "D", "parameters": {"kind": "RedCard", "powered": false}}, {"prefab": "Generator", "name": "G", "parameters": {"door": "D", "lighting": "L"}})",
         R"(object "G" (Generator): the scene has no "Clown" entry)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case keeps the objects of one from satisfying the next. A player
        // left over from an earlier case, for example, would hide the refusal of the bed without a
        // player.
        scene = &engine->CreateScene(c.what);
        std::string error = BuildError(c.objects);
        // Only a part of the message has to match, which lets the door kind case stop after the
        // first two kinds of the list. An entry that builds without complaint gives an empty
        // error, which contains none of these texts, so it fails here too.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// A small level in two files, its entries in the order that reads best and then reversed
// (files and entries): every kind is wired to the same objects either way.
TEST_F(GameplayLayoutTest, EntriesWireThemselvesInAnyOrderAcrossFiles) {
    // The two files need each other: the pit here is tied to the death sequence on the level
    // manager, while the manager, in the gameplay list, names Start and Lair from here. Neither
    // file order puts everything before its first use.
    const std::vector<std::string> places = {
        R"({"prefab": "Floor", "name": "Ground", "parameters": {"size": [20, 20]}})",
        R"({"prefab": "RespawnPoint", "name": "Start", "position": [-5, 0, -5]})",
        R"({"prefab": "RespawnPoint", "name": "Lair", "position": [5, 0, 5]})",
        R"({"prefab": "Waypoint", "name": "W", "position": [5, 0, 5]})",
        R"({"prefab": "KillVolume", "name": "Pit", "position": [0, -5, 0], "parameters": {"size": [4, 1, 4], "dropPoint": [0, 0.5, 0]}})",
    };
    // Makes a JSON array that names the same waypoint sixteen times: one to begin with and fifteen
    // from the loop. The clown's walk list can then have its full length with a single waypoint in
    // the scene.
    std::string walk = R"(["W")";
    for (int i = 1; i < 16; ++i) walk += R"(, "W")";
    walk += "]";
    // Even in reading order some entries name others that come later: the exit comes before its
    // planks and grate, and the fuse box before its elevator. Reversing the list turns these
    // around and makes other references point forward instead.
    const std::vector<std::string> gameplay = {
        R"({"prefab": "LevelManager", "name": "LevelManager", "parameters": {"playerRespawn": "Start", "enemyRespawn": "Lair", "pointDrop": "Start"}})",
        R"({"prefab": "Player", "name": "Player", "position": [-5, 0, -5]})",
        R"({"prefab": "Clown", "name": "Clown", "position": [5, 0, 5], "fields": {"Enemy": {"pointsWalk": )" + walk + "}}}",
        R"({"prefab": "LevelStart", "name": "LevelStart"})",
        R"({"prefab": "Door", "name": "WhiteDoor", "position": [0, 0, 3], "parameters": {"kind": "White"}})",
        R"({"prefab": "Bed", "name": "Bed", "position": [3, 0, -3]})",
        R"({"prefab": "EscapeHook", "name": "Escape", "position": [-5, 0, 5]})",
        R"({"prefab": "ExitDoor", "name": "Exit", "position": [0, 0, -8], "parameters": {"grate": "Grate", "planks": "Planks"}})",
        R"({"prefab": "WoodBlock", "name": "Planks", "position": [0, 0, -7.8], "parameters": {"size": [1.7, 2.2, 0.1], "tool": "Crowbar"}})",
        R"({"prefab": "Door", "name": "Grate", "position": [0, 0, -7.5], "parameters": {"kind": "Grate"}})",
        R"({"prefab": "PowerBox", "name": "PowerBox", "position": [8, 1.4, 0]})",
        R"({"prefab": "ElevatorBox", "name": "FuseBox", "position": [8, 1.5, 4], "parameters": {"elevator": "Elevator"}})",
        R"({"prefab": "Elevator", "name": "Elevator", "position": [6, 0, 8]})",
        R"({"prefab": "Ladder", "name": "Ladder", "position": [-8, 0, 8]})",
        R"({"prefab": "WoodCrashTrigger", "name": "Crash", "position": [-8, 0, -2], "parameters": {"size": [2, 2.5, 2]}})",
    };
    // The entries are taken by value, so reversing them leaves the shared lists as they were for
    // the next pass. A comma goes before every entry except the first, which keeps the array valid
    // JSON.
    auto file = [](std::vector<std::string> entries, bool reversed) {
        if (reversed) std::reverse(entries.begin(), entries.end());
        std::string list;
        for (const std::string& e : entries) list += (list.empty() ? "" : ",") + e;
        return LevelLayout::Parse(R"({"name": "f", "objects": [)" + list + "]}");
    };
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in reading order");
        scene = &engine->CreateScene(reversed ? "Reversed" : "Forward");
        BuildContext context(*scene);
        // The letters stand for content, not for position: a is always the places and b always the
        // gameplay.
        LevelLayout a = file(places, reversed), b = file(gameplay, reversed);
        // Both files are added before the single build, so references can cross between them. In
        // the reversed pass the gameplay file goes in first, and each file keeps the name that
        // fits its content.
        context.AddFile(reversed ? "gameplay.json" : "places.json", reversed ? b : a);
        context.AddFile(reversed ? "places.json" : "gameplay.json", reversed ? a : b);
        // A refused entry would surface as an exception. The test stops there, since everything
        // below follows pointers into the finished scene.
        ASSERT_NO_THROW(context.Build());

        auto* controller = Get<MobileFirstPersonController>("Player");
        SceneObject* clownObject = scene->FindByPath("Clown");
        ASSERT_TRUE(controller && clownObject);
        Enemy* clown = clownObject->GetComponent<Enemy>();
        // One death sequence, on the LevelManager, tied to the clown, the start and the white door.
        int deaths = 0;
        // Counts through all the roots rather than looking only at the level manager, because a
        // second death sequence hanging from some other object would otherwise go unnoticed.
        for (SceneObject* root : scene->Roots()) deaths += root->GetComponentsInChildren<DethRespawn>(true).size();
        EXPECT_EQ(deaths, 1);
        auto* death = Get<DethRespawn>(kLevelManagerName);
        ASSERT_NE(death, nullptr);
        EXPECT_EQ(death->enemy.Get(), clown);
        // The respawn place is not the Start object itself but a child of it, so the parent is
        // what gets compared.
        EXPECT_EQ(death->playerRespawn->transform().parent(), &scene->FindByPath("Start")->transform());
        EXPECT_EQ(death->startLevel.Get(), Get<StartLevel>("LevelStart"));
        // The Door component sits on the leaf below the entry's root object, so it is searched for
        // among the children. The grate further down is looked up the same way.
        Door* door = scene->FindByPath("WhiteDoor")->GetComponentInChildren<Door>();
        EXPECT_EQ(death->whiteDoor.Get(), door);
        EXPECT_EQ(door->controller.Get(), controller);
        EXPECT_EQ(door->enemy.Get(), clown);
        EXPECT_NE(door->loadDifficulty.Get(), nullptr);
        // The interface reads the level manager's table, not one of its own.
        EXPECT_EQ(scene->FindByPath("LanguageData"), nullptr);
        // The pit kills through the death sequence; the hook shows the introduction's button.
        auto* pit = Get<TriggerDeth>("Pit");
        ASSERT_NE(pit, nullptr);
        EXPECT_EQ(pit->dethRespawn.Get(), death);
        EXPECT_EQ(Get<EscapeHook>("Escape")->escape.IsLive(), true);
        // The main exit waits behind its grate and planks, and offers the introduction's escape.
        auto* exit = Get<ExitDoor>("Exit");
        auto* status = Get<ExitDoorStatus>("Exit");
        ASSERT_TRUE(exit && status);
        EXPECT_TRUE(exit->escapeButton.IsLive());
        // The status component holds both barriers of the exit. In this layout the grate at z -7.5
        // stands before the planks at -7.8, and the door is behind both at -8.
        EXPECT_EQ(status->reshetkaDoor.Get(), scene->FindByPath("Grate")->GetComponentInChildren<Door>());
        EXPECT_EQ(status->woodBlock.Get(), Get<WoodBlock>("Planks"));
        // The planks exist from the start, but their component must be switched off while the
        // grate is still shut in front of them.
        EXPECT_FALSE(Get<WoodBlock>("Planks")->enabled());
        // Closes the circle: the exit's status knows the planks, and the button belonging to the
        // planks must lead back to that same status, not to another one.
        EXPECT_EQ(Get<WoodBlock>("Planks")->buttonUI->GetComponent<WoodBlockButton>()->statusExitDoor.Get(), status);
        // The clown and the death sequence both reach the power box; the elevator its escape.
        auto* box = Get<FusePower>("PowerBox");
        // The links run both ways between clown and power box, so whichever of the two is built
        // first, the other's reference still has to be filled in.
        EXPECT_EQ(clown->fusePower.Get(), box);
        EXPECT_EQ(death->powerScr.Get(), box);
        EXPECT_EQ(box->enemy.Get(), clown);
        EXPECT_TRUE(Get<ElevatorExit>("Elevator")->escapeButton.IsLive());
        auto* ladder = Get<MineExitDoor>("Ladder");
        EXPECT_TRUE(ladder->escapeButton.IsLive());
        // Stops the test if the count is wrong, because the next line indexes into the list.
        ASSERT_EQ(ladder->partsObj.size(), 2u);
        EXPECT_FALSE(ladder->partsObj[0]->activeSelf()) << "no part fitted yet";
        EXPECT_EQ(Get<WoodCrashTrigger>("Crash")->woodPhysics.size(), 3u);
        ButtonInteract* pickUp = nullptr;
        // No entry in the lists is named for this button, so it is looked for under each root in
        // turn and the first one found is kept.
        for (SceneObject* root : scene->Roots())
            if (!pickUp) pickUp = root->GetComponentInChildren<ButtonInteract>(true);
        ASSERT_NE(pickUp, nullptr);
        EXPECT_EQ(pickUp->enemy.Get(), clown);
        // All sixteen places in the walk must survive although they name one waypoint: repeated
        // names are not merged.
        EXPECT_EQ(clown->pointsWalk.size(), 16u);
    }
}

}  // namespace
