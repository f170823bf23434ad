// The gameplay kinds of a layout: each refuses an entry it cannot wire (wrong order, unknown door
// kind, a tilted door, a missing place) with a message naming the object, and a level missing its
// level manager says so instead of running without deaths.
#include <gtest/gtest.h>

#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/GameplayPrefabs.h"
#include "game/world/Door.h"
#include "game/scenes/LevelLayout.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class GameplayLayoutTest : public lbtest::GameTest {
protected:
    std::string BuildError(const std::string& objects) {
        try {
            LevelLayout::Parse(R"({"name": "test", "objects": [)" + objects + "]}").Build(*scene);
        } catch (const LayoutError& e) {
            return e.what();
        }
        return "";
    }
};

const std::string kPoints = R"({"prefab": "RespawnPoint", "name": "Start"}, {"prefab": "RespawnPoint", "name": "Lair"},)";
const std::string kManager =
    R"({"prefab": "LevelManager", "name": "LevelManager", "parameters": {"playerRespawn": "Start", "enemyRespawn": "Lair", "pointDrop": "Start"}},)";
const std::string kPlayer = R"({"prefab": "Player", "name": "Player"})";

TEST_F(GameplayLayoutTest, EntriesThatCannotBeWiredAreRefusedByName) {
    struct Case {
        const char* what;
        std::string objects;
        std::string message;
    };
    const Case cases[] = {
        {"door before the player", R"({"prefab": "Door", "name": "D", "parameters": {"kind": "Red"}})",
         R"(object "D" (Door): needs the "Player" entry before it)"},
        {"unknown door kind", kPlayer + R"(, {"prefab": "Door", "name": "D", "parameters": {"kind": "Blue"}})",
         R"(object "D" (Door), parameter "kind": unknown door kind "Blue" (one of Plain, White)"},
        {"door without a kind", kPlayer + R"(, {"prefab": "Door", "name": "D"})", R"(object "D" (Door), parameter "kind": missing)"},
        {"tilted door", kPlayer + R"(, {"prefab": "Door", "name": "D", "rotation": [90, 0, 0], "parameters": {"kind": "Plain"}})",
         "turns about the vertical only"},
        {"level manager after the player", kPoints + kPlayer + "," + kManager.substr(0, kManager.size() - 1),
         R"(object "LevelManager" (LevelManager): must come before the "Player" entry)"},
        {"level manager with a missing place",
         R"({"prefab": "LevelManager", "name": "LevelManager", "parameters": {"playerRespawn": "Nowhere", "enemyRespawn": "Nowhere", "pointDrop": "Nowhere"}})",
         R"(parameter "playerRespawn": no object "Nowhere" in the scene)"},
        {"level manager not at the root", R"({"prefab": "Group", "name": "G"}, {"prefab": "LevelManager", "name": "LevelManager", "parent": "G"})",
         "the level manager is a root object"},
        {"clown without a level manager", kPlayer + R"(, {"prefab": "Clown", "name": "Clown"})",
         R"(object "Clown" (Clown): needs the "LevelManager" entry before it)"},
        {"clown after the introduction",
         kPoints + kManager + kPlayer + R"(, {"prefab": "LevelStart", "name": "LevelStart"}, {"prefab": "Clown", "name": "Clown"})",
         R"(must come before the "LevelStart" entry)"},
        {"introduction with a position of its own",
         kPoints + kManager + kPlayer + R"(, {"prefab": "LevelStart", "name": "LevelStart", "position": [1, 0, 0]})",
         "takes no position, rotation or scale"},
        {"escape hook without the introduction", kPlayer + R"(, {"prefab": "EscapeHook", "name": "E"})",
         R"(object "E" (EscapeHook): needs the "LevelStart" entry)"},
        {"bed before the player", R"({"prefab": "Bed", "name": "B"})", R"(object "B" (Bed): needs the "Player" entry before it)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene = &engine->CreateScene(c.what);
        std::string error = BuildError(c.objects);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(GameplayLayoutTest, ALevelWithoutALevelManagerSaysSoAndStillWiresItsDoors) {
    ASSERT_EQ(BuildError(kPlayer + R"(, {"prefab": "Door", "name": "D", "parameters": {"kind": "White"}})"), "");
    LevelParts* parts = LevelParts::Find(*scene);
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->doors.size(), 1u);
    EXPECT_EQ(parts->whiteDoor, parts->doors[0].door);
    Door* door = parts->whiteDoor;
    auto* controller = parts->player.controller;
    log().Clear();
    FinishGameplayLevel(*scene, {});
    EXPECT_TRUE(Logged("no \"LevelManager\" entry"));
    EXPECT_EQ(door->controller.Get(), controller);
    EXPECT_EQ(scene->FindByPath(kLevelManagerName), nullptr);
    // Finished, the scene's parts are gone: a second build of it starts from nothing.
    EXPECT_EQ(LevelParts::Find(*scene), nullptr);

    // A scene without any of these kinds has no parts, and its finish step only complains.
    scene = &engine->CreateScene("Empty");
    EXPECT_EQ(LevelParts::Find(*scene), nullptr);
    FinishGameplayLevel(*scene, {});
    EXPECT_TRUE(Logged("no \"Player\" entry"));
}

}  // namespace
