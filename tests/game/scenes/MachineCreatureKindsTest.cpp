// The machine and creature kinds of a layout: each builds under its entry's parent, where the
// entry says, keeps the entry's name, and wires itself to the player and the death sequence;
// an entry that cannot be built is refused with a message naming the object.
#include <gtest/gtest.h>

#include "game/death/DethRespawn.h"
#include "game/enemy/ButtonTrap.h"
#include "game/enemy/Spider.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/scenes/LevelLayout.h"
#include "game/weapons/ButtonShoot.h"
#include "game/world/Door.h"
#include "game/world/ComputeGame.h"
#include "game/world/MiniGame.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Builds layouts around one room that is moved and turned, then checks where each machine or
// creature stands and which other objects it is wired to. Build wraps the given entries in a
// complete level and turns a refusal into its message, with an empty string for success. World
// converts a point of the room into the world point that the checks expect, so it works only after
// a build has created the room. One test covers a level holding many kinds at once, and the other
// covers entries that must be refused.
class MachineCreatureKindsTest : public lbtest::GameTest {
protected:
    // The shared entries end in a comma, so the argument must hold at least one entry. Only layout
    // errors become a returned message; any other exception escapes and fails the test.
    std::string Build(const std::string& objects) {
        try {
            LevelLayout::Parse(R"({"name": "test", "objects": [)" + kLevel + objects + "]}").Build(*scene);
        } catch (const LayoutError& e) {
            return e.what();
        }
        return "";
    }
    // The recording backend is used without a check, so the fixture's engine must be running with
    // it. Play counts add up from the start of the test.
    lb::RecordingAudioBackend& audio() { return *lb::AudioSystem::Of(*engine).recording(); }
    // With the room at (10, 0, 4) and turned 90 degrees, (x, y, z) becomes (10 + z, y, 4 - x). For
    // example, (1, 2, 3) becomes (13, 2, 3).
    lb::Vector3 World(lb::Vector3 local) { return scene->FindByPath("Room")->transform().TransformPoint(local); }
    // Allows a hundredth of a unit for rounding in the turned transforms, and prints the actual
    // point on failure.
    static void ExpectNear(lb::Vector3 a, lb::Vector3 b) { EXPECT_LT((a - b).Magnitude(), 0.01f) << a.x << " " << a.y << " " << a.z; }

    // The room is off the origin and turned, so a builder that mixed up local and world positions
    // could not pass by luck.
    const std::string kLevel =
        R"({"prefab": "RespawnPoint", "name": "Start"}, {"prefab": "RespawnPoint", "name": "Lair"},
           {"prefab": "LevelManager", "name": "LevelManager", "parameters": {"playerRespawn": "Start", "enemyRespawn": "Lair", "pointDrop": "Start"}},
           {"prefab": "Player", "name": "Player"},
           {"prefab": "Group", "name": "Room", "position": [10, 0, 4], "rotation": [0, 90, 0]},)";
};

// All entries go into one level because some depend on others: the ghost names a door, the glue
// gun takes the puddle, and the two traps must share a button.
TEST_F(MachineCreatureKindsTest, EachKindBuildsWhereItsEntrySaysAndWiresItself) {
    // Two parents here are not entries: "Room/Box/Inside" comes from the puzzle box and
    // "Room/PcSafe/Inside" from the computer, each listed before the item it holds. The puddle is
    // given no position, since its kind refuses one.
    ASSERT_EQ(Build(R"(
        {"prefab": "PuzzleBox", "name": "Box", "parent": "Room", "position": [1, 0.8, 0]},
        {"prefab": "Item", "name": "Fuse", "parent": "Room/Box/Inside", "parameters": {"item": "Fuse"}},
        {"prefab": "GameComputer", "name": "Pc", "parent": "Room", "position": [2, 1, 0], "parameters": {"safe": [3, 0, 1]}},
        {"prefab": "Item", "name": "Key", "parent": "Room/PcSafe/Inside", "parameters": {"item": "Exit key"}},
        {"prefab": "Note", "name": "Sheet", "parent": "Room", "position": [0, 0, 2], "parameters": {"text": 167}},
        {"prefab": "Spider", "name": "Crawler", "parent": "Room", "position": [0, 2, 3], "parameters": {"points": [[0, 0, 0], [1, 0, 0]], "up": [0, 0, 2]}},
        {"prefab": "BearTrap", "name": "TrapA", "parent": "Room", "position": [4, 0, 0]},
        {"prefab": "BearTrap", "name": "TrapB", "parent": "Room", "position": [5, 0, 0]},
        {"prefab": "GluePuddle", "name": "Puddle", "parent": "Room"},
        {"prefab": "Door", "name": "Nursery", "parent": "Room", "position": [0, 0, -3], "parameters": {"kind": "Plain"}},
        {"prefab": "Ghost", "name": "Ghost", "parent": "Room", "position": [0, 0, -4], "parameters": {"door": "Room/Nursery"}},
        {"prefab": "WolfTrigger", "name": "Wolf", "parent": "Room", "position": [0, 0, 5], "parameters": {"size": [2, 2, 1], "eyes": [0, 1.5, 3]}},
        {"prefab": "ScreamTrigger", "name": "Scream", "parent": "Room", "position": [0, 1, 6], "parameters": {"size": [2, 2, 1]}})"),
              "");
    // The machines stand where their entries put them, on the parent's floor: the box on the table
    // top, the safe beside the computer under the entry's name, and what they hold inside them.
    SceneObject* box = scene->FindByPath("Room/Box");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->GetComponent<MiniGame>(), nullptr);
    // The entry gives the underside of the box and its origin sits 0.25 higher. Room point (1,
    // 0.8, 0) is (10, 0.8, 3) in the world, so the origin is expected at (10, 1.05, 3).
    ExpectNear(box->transform().position(), World({1, 0.8f, 0}) + lb::Vector3{0, 0.25f, 0});
    EXPECT_EQ(box->transform().eulerAngles().y, scene->FindByPath("Room")->transform().eulerAngles().y);
    EXPECT_NE(scene->FindByPath("Room/Box/Inside/Fuse"), nullptr);
    SceneObject* safe = scene->FindByPath("Room/PcSafe");
    ASSERT_NE(safe, nullptr);
    // The safe's position is read in the room's space, not from the computer: (3, 0, 1) becomes
    // (11, 0, 1), raised by 0.35 to the safe's origin. Measured from the computer at (2, 1, 0) it
    // would land elsewhere.
    ExpectNear(safe->transform().position(), World({3, 0, 1}) + lb::Vector3{0, 0.35f, 0});
    EXPECT_NE(scene->FindByPath("Room/PcSafe/Inside/Key"), nullptr);

    // A respawn resets the computer game and both readers; traps hold the player through the one
    // trap button handed to the death sequence.
    auto* death = scene->FindByPath(kLevelManagerName)->GetComponent<DethRespawn>();
    EXPECT_NE(death->computeGame.Get(), nullptr);
    EXPECT_EQ(death->buttonsRead.size(), 2u);
    ASSERT_NE(death->buttonTrap.Get(), nullptr);
    // The level has two traps, so a button made for each would give two. The search includes
    // inactive objects, because the button need not be showing when nobody is caught.
    int trapButtons = 0;
    for (SceneObject* root : scene->Roots()) trapButtons += root->GetComponentsInChildren<ButtonTrap>(true).size();
    EXPECT_EQ(trapButtons, 1);

    // The spider's loop lies around its entry and stays put as it walks.
    auto* spider = scene->FindByPath("Room/Crawler")->GetComponent<Spider>();
    ASSERT_NE(spider, nullptr);
    // Points are offsets from the spider's entry: (0, 2, 3) plus (1, 0, 0) is (1, 2, 3) in the
    // room. They are siblings of the spider and not its children; as children they would be
    // carried along with it.
    ExpectNear(scene->FindByPath("Room/CrawlerPoint1")->transform().position(), World({1, 2, 3}));
    // The given (0, 0, 2) is scaled to length one but not turned with the room, so this direction
    // is read in world space. Turned with the room it would have become (1, 0, 0).
    EXPECT_LT((spider->worldVector - lb::Vector3{0, 0, 1}).Magnitude(), 1e-4f) << "a unit normal";

    // The glue gun copies the puddle; the ghost watches its door; the wolf's eyes are its own.
    ButtonShoot* shoot = nullptr;
    for (SceneObject* root : scene->Roots())
        if (!shoot) shoot = root->GetComponentInChildren<ButtonShoot>(true);
    ASSERT_TRUE(shoot && shoot->bullet.size() > ButtonShoot::Glue);
    EXPECT_EQ(shoot->bullet[ButtonShoot::Glue].Get(), scene->FindByPath("Room/Puddle"));
    // A short wait in silence first shows that the scream comes from the door and not from the
    // ghost merely being there.
    Seconds(0.2);
    EXPECT_EQ(audio().PlayCount("GhostScream"), 0u);
    // Sets the door's state directly in place of a player opening it. The ghost must notice within
    // a tenth of a second and scream once.
    scene->FindByPath("Room/Nursery")->GetComponentInChildren<Door>(true)->doorStay = 1;
    Seconds(0.1);
    EXPECT_EQ(audio().PlayCount("GhostScream"), 1u) << "the ghost rushes out of its own door";
    SceneObject* eyes = scene->FindByPath("Room/WolfEyes");
    ASSERT_NE(eyes, nullptr);
    EXPECT_FALSE(eyes->activeSelf());
    // Unlike the safe, the eyes are placed relative to their own entry: (0, 0, 5) plus (0, 1.5, 3)
    // gives (0, 1.5, 8). The scream box below has its entry at height 1 and is 2 high, so its
    // centre is expected at 2.
    ExpectNear(eyes->transform().position(), World({0, 1.5f, 8}));
    // Trigger boxes stand on their positions.
    ExpectNear(scene->FindByPath("Room/Scream")->transform().position(), World({0, 2, 6}));
}

TEST_F(MachineCreatureKindsTest, EntriesThatCannotBeBuiltAreRefusedByName) {
    // The label also serves as the name of the scene built for the case, and the message is a
    // fragment to be found in the error.
    struct Case {
        const char* what;
        std::string objects;
        std::string message;
    };
    // The two ghost cases differ on purpose: "Room" exists in the shared level but is no door,
    // while "Nowhere" does not exist at all. For the bad spider point, the reported entry 1 is the
    // second one, as counting starts at zero.
    const Case cases[] = {
        {"computer without its safe", R"({"prefab": "GameComputer", "name": "Pc"})", R"(object "Pc" (GameComputer), parameter "safe": missing)"},
        {"note without a page", R"({"prefab": "Note", "name": "N"})", R"(object "N" (Note), parameter "text": missing)"},
        {"note with a text that does not exist", R"({"prefab": "Note", "name": "N", "parameters": {"text": 9999}})",
         R"(parameter "text": no gameplay text 9999)"},
        {"tilted puzzle box", R"({"prefab": "PuzzleBox", "name": "B", "rotation": [0, 0, 90]})", "turns about the vertical only"},
        {"spider with one point", R"({"prefab": "Spider", "name": "S", "parameters": {"points": [[0, 0, 0]]}})",
         R"(object "S" (Spider), parameter "points": needs at least two points)"},
        {"spider with a bad point", R"({"prefab": "Spider", "name": "S", "parameters": {"points": [[0, 0, 0], "up"]}})",
         R"(parameter "points": entry 1)"},
        {"rat that cannot smell", R"({"prefab": "Rat", "name": "R", "parameters": {"points": [[0, 0, 0], [1, 0, 0]], "reach": 0}})",
         R"(parameter "reach": must be above 0)"},
        {"ghost without a door", R"({"prefab": "Ghost", "name": "G", "parameters": {"door": "Room"}})", R"("Room" is not a door)"},
        {"ghost behind a door that is not there", R"({"prefab": "Ghost", "name": "G", "parameters": {"door": "Nowhere"}})",
         R"(no object "Nowhere" in the scene)"},
        {"glue template placed somewhere", R"({"prefab": "GluePuddle", "name": "P", "position": [1, 0, 0]})", "takes no position"},
        {"wolf without eyes", R"({"prefab": "WolfTrigger", "name": "W", "parameters": {"size": [1, 1, 1]}})",
         R"(object "W" (WolfTrigger), parameter "eyes": missing)"},
        {"scream without a size", R"({"prefab": "ScreamTrigger", "name": "S"})", R"(parameter "size": missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own scene, since the shared level is built again every time and would
        // otherwise repeat its names.
        scene = &engine->CreateScene(c.what);
        std::string error = Build(c.objects);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A trap has nobody to hold without the death sequence.
    scene = &engine->CreateScene("no level manager");
    std::string error;
    try {
        // Parses directly because Build would add the shared level, and with it the level manager
        // that must be absent here. The player is present, yet the message names both objects, as
        // the trap needs the two together.
        LevelLayout::Parse(R"({"name": "t", "objects": [{"prefab": "Player", "name": "Player"}, {"prefab": "BearTrap", "name": "T"}]})").Build(*scene);
    } catch (const LayoutError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find(R"(object "T" (BearTrap): the scene has no "Player" and "LevelManager")"), std::string::npos) << error;
}

}  // namespace
