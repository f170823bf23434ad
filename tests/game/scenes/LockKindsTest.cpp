// The lock kinds of a layout: they share one set of lock panels wired to the level, place their
// notes and furniture in their parent's space, keep what the clock hides out of reach until it
// opens, and refuse bad parameters by name. In the house, every item hidden in a drawer or on a
// shelf can be reached whatever the seed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/flow/ConfigTimeGame.h"
#include "game/framework/NameObject.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/BuildContext.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/scenes/House.h"
#include "game/scenes/LevelLayout.h"
#include "engine/ui/UI.h"
#include "game/weapons/ButtonShoot.h"
#include "game/world/Door.h"
#include "game/world/LockPicksHelp.h"
#include "game/world/Pudlock.h"
#include "game/world/PudlockRay.h"
#include "support/GameFixture.h"
#include "support/LevelChecks.h"

using namespace game;

namespace {

// Checks the lock kinds by building a scene and then reading its objects back by path. Two tests
// append entries to a small shared level and look at the error message the build returns, where an
// empty message means that it succeeded. The other two register the game and load the whole house,
// after which the inherited scene pointer has to be moved to the newly loaded scene. One of those
// walks the navigation mesh to each hidden item over a range of seeds, and the other fires a real
// shot through the interface.
class LockKindsTest : public lbtest::GameTest {
protected:
    std::string BuildError(const std::string& objects) { return lbtest::BuildErrorOf(*scene, objects); }
};

// The text ends in a comma, so whatever is appended must begin with another entry and must not be
// empty. The locks need the player and the level manager from here: doors take the player's
// controller, and the lock-picking help takes the manager's time.
const std::string kLevel = R"(
 {"prefab": "Floor", "name": "Ground", "parameters": {"size": [40, 40]}},
 {"prefab": "RespawnPoint", "name": "Start"}, {"prefab": "RespawnPoint", "name": "Lair", "position": [10, 0, 10]},
 {"prefab": "LevelManager", "name": "LevelManager", "parameters": {"playerRespawn": "Start", "enemyRespawn": "Lair"}},
 {"prefab": "Player", "name": "Player"},)";

// Every part is checked against the room's space instead of the world's or the lock's own. The
// room is both moved and turned, so a builder that forgot either step would miss the expected
// places.
TEST_F(LockKindsTest, LocksShareOnePanelSetWiredToTheLevelAndPlaceTheirPartsInTheParentsSpace) {
    // The locks stand under a group moved and turned a quarter, as a room of the house would be.
    const std::string layout = kLevel + R"(
 {"prefab": "Group", "name": "Room", "position": [10, 0, 0], "rotation": [0, 90, 0]},
 {"prefab": "PadlockDoor", "name": "Padlocked", "parent": "Room", "position": [0, 0, 4]},
 {"prefab": "CodeDoor", "name": "Coded", "parent": "Room", "position": [4, 0, 4],
  "parameters": {"notes": [{"position": [1, 1.5, 0], "yaw": 10}, {"position": [2, 1.5, 0]}]}},
 {"prefab": "WallClock", "name": "Clock", "parent": "Room", "position": [-4, 1.8, 4], "parameters": {"holds": "Red card",
  "notes": [{"position": [3, 1, 0]}, {"position": [3, 1, 1]}, {"position": [3, 1, 2]}]}},
 {"prefab": "Polka", "name": "Chest", "parent": "Room", "position": [-2, 0, 0]},
 {"prefab": "Polka", "name": "Cupboard", "parent": "Room", "position": [2, 0, 0], "parameters": {"kind": "Shelf", "spots": 3}})";
    // An empty message means that all entries were built. The test has to stop here otherwise,
    // since the lookups below use the objects they find without checking each of them.
    ASSERT_EQ(BuildError(layout), "");
    Frames(2);

    EXPECT_EQ(engine->FindObjectsOfType<PudlockRay>().size(), 1u) << "one lock-picking side for every lock";
    ASSERT_NE(scene->FindByPath("CanvasPicklock"), nullptr);
    auto* help = scene->FindByPath("Player")->GetComponent<LockPicksHelp>();
    ASSERT_NE(help, nullptr);
    auto* levelTime = scene->FindByPath("LevelManager")->GetComponentInChildren<ConfigTimeGame>();
    ASSERT_NE(levelTime, nullptr);
    EXPECT_EQ(help->configTime.Get(), levelTime) << "the help freezes the level's own time";

    auto* padlocked = scene->FindByPath("Room/Padlocked")->GetComponentInChildren<Door>();
    ASSERT_NE(padlocked, nullptr);
    EXPECT_FALSE(padlocked->isOpened) << "locked until the padlock comes off";
    EXPECT_NE(scene->FindByPath("Room/Padlocked")->GetComponentInChildren<Pudlock>(), nullptr);
    // Both doors must point at the one controller on the player. The coded door is then compared
    // with this one, so the two checks together tie it to the player as well.
    EXPECT_EQ(padlocked->controller.Get(), scene->FindByPath("Player")->GetComponent<MobileFirstPersonController>());
    auto* coded = scene->FindByPath("Room/Coded")->GetComponentInChildren<Door>();
    ASSERT_NE(coded, nullptr);
    EXPECT_EQ(coded->controller.Get(), padlocked->controller.Get());

    // (x, y, z) in the room is (10 + z, y, -x) in the world.
    // The code and the time are written on one note each.
    for (const auto& [prefix, count] : {std::pair{"Room/CodedNote", 2}, std::pair{"Room/ClockNote", 3}}) {
        // Counts the notes that carry text. Which note of a set is written on is left open; the
        // rest must exist but stay blank, so the total is one whether the set has two notes or
        // three.
        int written = 0;
        for (int i = 0; i < count; ++i) {
            SceneObject* note = scene->FindByPath(prefix + std::to_string(i));
            ASSERT_NE(note, nullptr) << prefix << i;
            written += note->GetComponentInChildren<WorldText>()->text.empty() ? 0 : 1;
        }
        EXPECT_EQ(written, 1) << prefix;
    }
    // Note positions are read in the parent's space, not relative to the door. The first note at
    // (1, 1.5, 0) lands at (10 + 0, 1.5, -1). Measured from the door at (4, 0, 4) it would have
    // been room point (5, 1.5, 4), which is (14, 1.5, -5) in the world.
    EXPECT_LT((lbtest::PositionAt(*scene, "Room/CodedNote0") - Vector3{10, 1.5f, -1}).Magnitude(), 0.01f);
    // The note's own yaw adds to the room's: 10 + 90 = 100 degrees.
    EXPECT_NEAR(scene->FindByPath("Room/CodedNote0")->transform().eulerAngles().y, 100, 0.1f);
    EXPECT_LT((lbtest::PositionAt(*scene, "Room/Chest") - Vector3{10, 0, 2}).Magnitude(), 0.01f);
    EXPECT_NEAR(scene->FindByPath("Room/Chest")->transform().eulerAngles().y, 90, 0.1f);
    // Spots are numbered from zero, so index 2 is the last of the three requested for this shelf.
    EXPECT_NE(scene->FindByPath("Room/Cupboard/Shelf/PointInPolka2"), nullptr);

    // The card lies in the case behind the face: looking at the clock finds the clock, not it,
    // and it stays there.
    SceneObject* clock = scene->FindByPath("Room/Clock");
    // The loop keeps the last child of the compartment, and an empty compartment leaves the
    // pointer null for the assertion to catch. The name check then proves that the child is the
    // card given in "holds".
    SceneObject* card = nullptr;
    for (Transform* t : scene->FindByPath("Room/Clock/Compartment")->transform().children()) card = &t->object();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetComponent<NameObject>()->tagName, "Red card");
    // The clock's front is its local +z, which the quarter turn of the room points along world +x.
    const Vector3 face = clock->transform().position(), front = clock->transform().TransformDirection({0, 0, 1});
    // A second of simulation gives gravity time to pull the card down if nothing held it.
    Seconds(1);
    EXPECT_LT((card->transform().position() - face).Magnitude(), 0.2f) << "it does not fall out of the clock";
    // Each ray starts one unit in front of the face and runs back for two, so it is long enough to
    // reach the card behind. Getting the clock as the nearest hit therefore shows that the clock
    // covers the card, at the centre and slightly above and below it.
    for (float dy : {-0.1f, 0.0f, 0.1f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(face + front * 1.0f + Vector3{0, dy, 0}, -front, hit, 2));
        EXPECT_EQ(hit.object(), scene->FindByPath("Room/Clock/WatchClock")) << dy;
    }
}

// Each case adds one faulty entry to an otherwise valid level, so the message can only come from
// that entry.
TEST_F(LockKindsTest, BadLockParametersAreRefusedByName) {
    // The first field labels the case in failure output. The last is a fragment that must occur
    // somewhere in the error, so the wording around it may change freely.
    struct Case {
        const char* what;
        std::string entry;
        std::string message;
    };
    // Some fragments name the object, its kind and the parameter, while others pin only the
    // parameter and the note's index, which counts from zero. Four spots are refused here,
    // although the first test builds a shelf with three.
    const Case cases[] = {
        {"code door without notes", R"({"prefab": "CodeDoor", "name": "D"})",
         R"(object "D" (CodeDoor), parameter "notes": missing)"},
        {"note that is no record", R"({"prefab": "CodeDoor", "name": "D", "parameters": {"notes": [[1, 2, 3]]}})",
         R"(parameter "notes": note 0: must be)"},
        {"misspelt note key", R"({"prefab": "WallClock", "name": "C", "parameters": {"notes": [{"position": [0, 1, 0], "yew": 3}]}})",
         R"(parameter "notes": note 0: unknown key "yew")"},
        {"note position of two numbers", R"({"prefab": "CodeDoor", "name": "D", "parameters": {"notes": [{"position": [0, 1]}]}})",
         R"(parameter "notes": note 0:)"},
        {"clock holding no catalogue item",
         R"({"prefab": "WallClock", "name": "C", "parameters": {"holds": "Blue card", "notes": [{"position": [0, 1, 0]}]}})",
         R"(object "C" (WallClock), parameter "holds": "Blue card" is not in the item catalogue)"},
        {"unknown furniture", R"({"prefab": "Polka", "name": "P", "parameters": {"kind": "Box"}})",
         R"(object "P" (Polka), parameter "kind": unknown kind "Box" (Drawer or Shelf))"},
        {"too many spots", R"({"prefab": "Polka", "name": "P", "parameters": {"spots": 4}})", R"(parameter "spots")"},
        {"tilted padlocked door", R"({"prefab": "PadlockDoor", "name": "D", "rotation": [10, 0, 0]})",
         R"(object "D" (PadlockDoor): turns about the vertical only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine for each case keeps the level's objects, built before the faulty entry is
        // reached, from piling up in one scene under the same names.
        RestartEngine();
        // The build in the streamed part runs only when the check fails, to print the message that
        // was really returned.
        EXPECT_NE(BuildError(kLevel + c.entry).find(c.message), std::string::npos) << BuildError(kLevel + c.entry);
    }
    RestartEngine();
    // This entry is built without the shared level, so there is no player for the furniture to
    // refer to.
    EXPECT_NE(BuildError(R"({"prefab": "Polka", "name": "P"})").find(R"(object "P" (Polka): the scene has no "Player" entry)"),
              std::string::npos);
}

// Each seed puts the hidden items at other spots; every one of them is in furniture whose front
// the player can walk to from the start.
TEST_F(LockKindsTest, EveryItemHiddenInTheHouseIsReachableOnEverySeed) {
    // The game has to be registered first, because the house is loaded by its scene name further
    // down.
    RegisterGame(*engine);
    std::vector<std::string> furniture;
    // The furniture is gathered from the house's layout files, so a piece added there is covered
    // without touching the test. A parent is itself a path: "Locks/Kitchen" and
    // "KitchenDrawerNorth" join to "Locks/Kitchen/KitchenDrawerNorth".
    for (const std::string& file : ReadSceneList(*engine, kHouseSceneList)) {
        auto text = engine->assets().ReadText(file);
        ASSERT_TRUE(text) << file;
        for (const LayoutObject& o : LevelLayout::Parse(*text).objects)
            if (o.prefab == "Polka") furniture.push_back((o.parent.empty() ? "" : o.parent + "/") + o.name);
    }
    // Guards against a renamed kind or an emptied list, which would leave the loops below with
    // nothing to check.
    ASSERT_GE(furniture.size(), 4u);
    // Collects, over all seeds, the distinct pieces of furniture in which each item was found. A
    // repeated place counts once.
    std::map<std::string, std::set<std::string>> placesOf;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeding must come before the load, as the hiding places are drawn while the house is
        // being built.
        engine->random().Seed(seed);
        scene = engine->LoadSceneNow(kHouseSceneName);
        ASSERT_NE(scene, nullptr);
        Frames(2);
        auto& nav = NavMeshWorld::Of(*engine);
        ASSERT_TRUE(nav.hasMesh());
        const Vector3 start = lbtest::PositionAt(*scene, "RespawnPoints/PlayerRespawn");
        size_t hidden = 0;
        for (const std::string& path : furniture) {
            SceneObject* root = scene->FindByPath(path);
            ASSERT_NE(root, nullptr) << path;
            // A piece has a drawer or a shelf depending on its kind, so the holder that is not
            // there is skipped.
            for (const char* inside : {"Drawer", "Shelf"}) {
                SceneObject* holder = scene->FindByPath(path + "/" + inside);
                if (!holder) continue;
                for (Transform* t : holder->transform().children()) {
                    // The holder has other children too, such as the points where items may lie;
                    // only the tagged items count.
                    if (!t->object().CompareTag("Item Object")) continue;
                    ++hidden;
                    const std::string item = t->object().GetComponent<NameObject>()->tagName;
                    placesOf[item].insert(path);
                    SCOPED_TRACE(item + " in " + path);
                    // Where the player stands to open it: in front of the furniture.
                    const Vector3 stand = root->transform().TransformPoint({0, 0, -0.9f});
                    Vector3 onMesh;
                    // The standing point may lie slightly off the mesh, so it is moved to the
                    // nearest mesh point within half a unit. The height check after it rejects a
                    // point on some surface well above or below the floor.
                    ASSERT_TRUE(nav.SamplePosition(stand, onMesh, 0.5f));
                    EXPECT_NEAR(onMesh.y, stand.y, 0.3f);
                    NavMeshPath way;
                    ASSERT_TRUE(nav.CalculatePath(start, onMesh, way));
                    // A path may be returned that stops short of its goal, so the status and the
                    // last corner are both checked.
                    EXPECT_EQ(way.status, NavMeshPathStatus::PathComplete);
                    EXPECT_LT((way.corners.back() - onMesh).Magnitude(), 0.3f);
                }
            }
        }
        // Counted over all furniture for one seed, so an item that is missing or placed twice
        // shows up here.
        EXPECT_EQ(hidden, 4u) << "the hacksaw, the green card, the set of lock picks and a lock pick";
    }
    for (const char* item : {"Hacksaw", "Green card", "Set of lock picks", "Lock pick"}) {
        SCOPED_TRACE(item);
        // An item that was never found gets an empty set from the map's index operator and fails
        // this check too.
        EXPECT_GE(placesOf[item].size(), 2u) << "the seed moves it";
    }
    // Exact sets demand that both drawers of the room come up within the 24 seeds and that the
    // item never leaves that room.
    EXPECT_EQ(placesOf["Hacksaw"], (std::set<std::string>{"Locks/Kitchen/KitchenDrawerNorth", "Locks/Kitchen/KitchenDrawerEast"}));
    EXPECT_EQ(placesOf["Green card"], (std::set<std::string>{"Locks/Bedroom/BedroomDrawerNorth", "Locks/Bedroom/BedroomDrawerEast"}));
}

// A shotgun shot from the generator room takes the cellar's padlock off, which unlocks its door.
TEST_F(LockKindsTest, APadlockShotOffInTheHouseUnlocksItsDoor) {
    RegisterGame(*engine);
    scene = engine->LoadSceneNow(kHouseSceneName);
    ASSERT_NE(scene, nullptr);
    FinishIntroNow(*scene);
    Frames(2);
    SceneObject* player = scene->FindByPath("Player");
    SceneObject* lock = scene->FindByPath("Locks/Padlocks/CellarDoor/Hinge/Pudlock");
    auto* door = scene->FindByPath("Locks/Padlocks/CellarDoor/Hinge/Leaf")->GetComponent<Door>();
    ASSERT_NE(lock, nullptr);
    // The door must start locked and the padlock must start visible, or the final checks would
    // prove nothing.
    ASSERT_FALSE(door->isOpened);
    ASSERT_TRUE(lock->activeInHierarchy());

    // In the generator room, a step and a half from the padlock, looking at it.
    const Vector3 at = lock->transform().position();
    player->SetActive(false);
    player->transform().SetPosition({at.x + 1.5f, -3.5f + 0.95f, at.z});
    // A yaw of -90 turns the player's forward from +z to -x, back towards the padlock from which
    // it was moved 1.5 along +x.
    player->transform().SetRotation(Quaternion::Euler(0, -90, 0));
    player->SetActive(true);
    // The pitch in degrees from the eye, 1.65 above the floor at -3.5, down to the padlock. With
    // the padlock at -2.35 the eye is 0.5 higher, and atan2(0.5, 1.5) gives about 18.4; a positive
    // value looks down.
    player->GetComponent<MobileFirstPersonController>()->xRotation = std::atan2(-3.5f + 1.65f - at.y, 1.5f) * 57.2958f;
    auto& inventor = *player->GetComponent<Inventor>();
    // The shotgun is written straight into the inventory instead of being picked up. The two calls
    // then bring the rest of the game in line with it, and the shoot button is expected to show a
    // few frames later.
    inventor.id = 0;
    inventor.tagItem1 = Items::Shotgun;
    inventor.ItemChecker();
    inventor.ItemActive();
    Frames(3);
    SceneObject* shoot = scene->FindByPath("GameInterface/ButtonShoot");
    ASSERT_NE(shoot, nullptr);
    ASSERT_TRUE(shoot->activeInHierarchy());
    // Checked again just before the shot, so that the padlock's disappearance afterwards can be
    // put down to the shot.
    ASSERT_TRUE(lock->activeInHierarchy());
    // The player's shoot button is built without a layer mask so far, and a shot with none hits
    // nothing; this one takes the default layers.
    shoot->GetComponent<ButtonShoot>()->layerMask = Physics::DefaultRaycastLayers;
    UISystem::Of(*engine).Press(*shoot);
    UISystem::Of(*engine).Release(*shoot);
    Frames(2);

    EXPECT_FALSE(lock->activeInHierarchy()) << "the padlock is shot off";
    EXPECT_TRUE(door->isOpened) << "and its door unlocked";
    EXPECT_EQ(door->object().tag(), "Door");
}

}  // namespace
