// The shipped layouts and the first floor: every layout builds cleanly, the floor has what the
// level needs, the clown's mesh reaches every waypoint and the landing, and the stairs carry the
// player up.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/navigation/Navigation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/death/TriggerDeth.h"
#include "game/enemy/Enemy.h"
#include "game/interaction/Inventor.h"
#include "game/flow/EscapeButton.h"
#include "game/flow/FlowScenes.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/flow/LoadDifficulty.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/world/CheckerMetalDoor.h"
#include "game/world/Door.h"
#include "game/world/FusePower.h"
#include "game/world/HackDoor.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/BuildingPrefabs.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/scenes/House.h"
#include "game/scenes/LevelLayout.h"
#include "game/ui/HintPosition.h"
#include "game/enemy/Destability.h"
#include "game/enemy/ReplicyClown.h"
#include "game/weapons/ButtonShoot.h"
#include "game/weapons/Weapons.h"
#include "game/interaction/ItemCatalogue.h"
#include "support/GameFixture.h"
#include "game/framework/Layers.h"
#include "support/LevelChecks.h"

using namespace game;

namespace {

class FirstFloorTest : public lbtest::GameTest {
protected:
    void LoadFloor() {
        RegisterGame(*engine);
        log().Clear();
        scene = engine->LoadSceneNow(kHouseSceneName);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(LoadLayout());
        if (skipIntro) FinishIntroNow(*scene);
    }
    // Every entry of the house's files as one layout.
    bool LoadLayout() {
        layout = {};
        for (const std::string& file : ReadSceneList(*engine, kHouseSceneList)) {
            auto text = engine->assets().ReadText(file);
            if (!text) return false;
            for (LayoutObject& o : LevelLayout::Parse(*text).objects) layout.objects.push_back(std::move(o));
        }
        return true;
    }
    Vector3 At(const std::string& path) { return lbtest::PositionAt(*scene, path); }
    std::vector<std::string> Complaints() { return lbtest::LevelComplaints(log()); }
    template <class T>
    T* Get(const std::string& path) {
        SceneObject* o = scene->FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Every door entry of the layout (the metal door and the walk-in locker too), by kind note.
    std::vector<std::pair<const LayoutObject*, std::string>> Doors() {
        std::vector<std::pair<const LayoutObject*, std::string>> out;
        for (const LayoutObject& o : layout.objects) {
            if (o.prefab == "Door") out.emplace_back(&o, o.params.at("kind").get<std::string>());
            else if (o.prefab == "MetalDoor" || o.prefab == "HiddenLocker") out.emplace_back(&o, o.prefab);
        }
        return out;
    }
    bool skipIntro = true;
    LevelLayout layout;
};

TEST_F(FirstFloorTest, EveryShippedLayoutBuildsWithoutAWarning) {
    // A folder with a scene list is one level; any other layout file is a level of its own.
    namespace fs = std::filesystem;
    const fs::path root = fs::path(LB_CONTENT_DIR);
    std::vector<std::vector<std::string>> levels;
    std::set<std::string> listed;
    for (const auto& entry : fs::recursive_directory_iterator(root / "levels"))
        if (entry.path().filename() == "scene.json") {
            levels.push_back(ReadSceneList(*engine, fs::relative(entry.path(), root).generic_string()));
            listed.insert(levels.back().begin(), levels.back().end());
        }
    for (const auto& entry : fs::recursive_directory_iterator(root / "levels")) {
        std::string file = fs::relative(entry.path(), root).generic_string();
        if (entry.path().extension() == ".json" && entry.path().filename() != "scene.json" && !listed.count(file))
            levels.push_back({file});
    }
    ASSERT_GT(levels.size(), 0u);
    for (const auto& files : levels) {
        SCOPED_TRACE(files.front());
        scene = &engine->CreateScene("Check");
        log().Clear();
        EXPECT_TRUE(LoadLayoutsInto(*scene, files));
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
    }
}

TEST_F(FirstFloorTest, LoadsAndRunsWithoutWarnings) {
    LoadFloor();
    Frames(30);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
    EXPECT_EQ(engine->failureCount(), 0u);
    SceneObject* player = engine->Find("Player");
    ASSERT_NE(player, nullptr);
    // The player stands on the hall floor where the layout puts it, and stays there.
    Vector3 p = player->transform().position();
    EXPECT_NEAR(p.y, PlayerPoints::StandingCentre, 0.1f);
    EXPECT_NEAR(p.x, -9, 0.05f);
    EXPECT_NEAR(p.z, -9, 0.05f);
}

TEST_F(FirstFloorTest, HoldsThePlacesTheLevelNeeds) {
    LoadFloor();
    // The gameplay pieces are real prefabs; only what later work supplies is still a marker.
    std::set<std::string> kinds;
    for (const auto& [entry, kind] : Doors()) kinds.insert(kind);
    for (const char* kind : {"White", "Plain", "Red", "Yellow", "Green", "Grate", "MetalDoor", "HiddenLocker"})
        EXPECT_TRUE(kinds.count(kind)) << kind;
    for (const char* prefab : {"Bed", "Locker", "Clown", "LevelManager", "LevelStart"})
        EXPECT_EQ(layout.OfKind(prefab).size(), 1u) << prefab;
    // The main exit and the attic's secret door.
    std::multiset<bool> exits;
    for (const LayoutObject* e : layout.OfKind("ExitDoor")) exits.insert(e->params.value("secret", false));
    EXPECT_EQ(exits, (std::multiset<bool>{false, true}));
    EXPECT_TRUE(layout.OfKind("Marker").empty());

    // Sixteen waypoints, named and numbered by their role.
    auto waypoints = layout.OfKind("Waypoint");
    ASSERT_EQ(waypoints.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(waypoints[i]->name, "Waypoint" + std::to_string(i));
        EXPECT_EQ(waypoints[i]->params.value("index", -1), i);
    }
    for (const char* path : {"RespawnPoints/PlayerRespawn", "RespawnPoints/EnemyRespawn", "House/Staircase/Landing/Top"})
        EXPECT_NE(scene->FindByPath(path), nullptr) << path;

    // Every footstep surface is walked on somewhere.
    std::set<std::string> floorTags;
    for (const LayoutObject* f : layout.OfKind("Floor")) floorTags.insert(f->params.value("tag", "Concrete"));
    for (const char* tag : {"Concrete", "Wood", "Metal", "Water"}) EXPECT_TRUE(floorTags.count(tag)) << tag;

    // Kill volumes are triggers with a return point; the crawlway is roof.
    auto volumes = layout.OfKind("KillVolume");
    EXPECT_GE(volumes.size(), 2u);
    for (const LayoutObject* k : volumes) {
        SceneObject* v = scene->FindByPath(k->Path());
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->GetComponent<BoxCollider>()->isTrigger);
        EXPECT_NE(scene->FindByPath(k->Path() + "/DropItemPoint"), nullptr);
    }
    SceneObject* roof = scene->FindByPath("House/LowPassage/Crawlway/Roof");
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->layer(), Layers::LowRoof);
    EXPECT_GE(layout.OfKind("Item").size(), 3u);
}

TEST_F(FirstFloorTest, TheClownsMeshReachesEveryWaypointAndTheLanding) {
    LoadFloor();
    auto& nav = lb::NavMeshWorld::Of(*engine);
    ASSERT_TRUE(nav.hasMesh());
    Vector3 start = At("RespawnPoints/PlayerRespawn");
    std::vector<std::string> targets = {"House/Staircase/Landing/Top", "RespawnPoints/EnemyRespawn"};
    for (int i = 0; i < 16; ++i) targets.push_back("Waypoints/Waypoint" + std::to_string(i));
    for (const std::string& t : targets) {
        SCOPED_TRACE(t);
        Vector3 goal = At(t), onMesh;
        ASSERT_TRUE(nav.SamplePosition(goal, onMesh, 0.5f));
        EXPECT_NEAR(onMesh.y, goal.y, 0.3f);  // on its own storey, not on a ceiling or wall top
        lb::NavMeshPath path;
        ASSERT_TRUE(nav.CalculatePath(start, goal, path));
        EXPECT_EQ(path.status, lb::NavMeshPathStatus::PathComplete);
        Vector3 end = path.corners.back();
        EXPECT_LT((end - onMesh).Magnitude(), 0.3f);
    }
    // The pit in the kitchen is no floor: its bottom is not on the mesh.
    Vector3 pit;
    EXPECT_FALSE(nav.SamplePosition({12, -3, -9}, pit, 0.5f));
}

// A door's frame narrows its doorway to little more than the clown's width, so whether the bake
// leaves a way through can hang on where the mesh's cells fall. With every door unlocked and
// standing open (the metal door's open leaf then carves the mesh), the clown crosses each doorway
// straight through it, not round by another room.
TEST_F(FirstFloorTest, TheClownCrossesEveryDoorwayOnceItsDoorIsOpen) {
    LoadFloor();
    std::vector<const LayoutObject*> doorways;
    for (const auto& [entry, kind] : Doors())
        // A locker is a cabinet, and the exit's grate stands before its planks and the exit door:
        // neither is a way through for the clown.
        if (kind != "HiddenLocker" && entry->parent != "House/Exits") doorways.push_back(entry);
    ASSERT_GE(doorways.size(), 7u);
    for (const LayoutObject* d : doorways) {
        auto* door = Get<Door>(d->Path() + "/Hinge/Leaf");
        ASSERT_NE(door, nullptr);
        door->isOpened = true;
        door->doorStay = 1;
        door->DoorStatus();
    }
    Seconds(2);
    auto& nav = lb::NavMeshWorld::Of(*engine);
    for (const LayoutObject* d : doorways) {
        SCOPED_TRACE(d->Path());
        SceneObject* root = scene->FindByPath(d->Path());
        ASSERT_NE(root, nullptr);
        const Vector3 through = root->transform().rotation() * Vector3{0, 0, 1};
        const Vector3 front = root->transform().position() - through, back = root->transform().position() + through;
        lb::NavMeshPath path;
        ASSERT_TRUE(nav.CalculatePath(front, back, path));
        EXPECT_EQ(path.status, lb::NavMeshPathStatus::PathComplete);
        float length = 0;
        for (size_t i = 1; i < path.corners.size(); ++i) length += Vector3::Distance(path.corners[i - 1], path.corners[i]);
        EXPECT_LT(length, 3.0f);
    }
}

TEST_F(FirstFloorTest, ThePlayerWalksUpTheStairsToTheLanding) {
    LoadFloor();
    SceneObject* player = engine->Find("Player");
    ASSERT_NE(player, nullptr);
    auto* controller = player->GetComponent<MobileFirstPersonController>();
    ASSERT_NE(controller, nullptr);
    // At the foot of the stairs, facing up them (east).
    player->SetActive(false);
    player->transform().SetPosition({-14, PlayerPoints::StandingCentre, 18.75f});
    player->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    player->SetActive(true);
    controller->joystick->SetDirection(0, 1);
    Seconds(6, 0.02);
    Vector3 p = player->transform().position();
    EXPECT_NEAR(p.y, 3.5f + PlayerPoints::StandingCentre, 0.15f);
    EXPECT_GT(p.x, -6.0f);
    // up here the attic's ambience plays; back in the stair hall it stops
    auto* upstairs = Get<AudioSource>("StoreyAmbience/UpstairsOn/Music");
    ASSERT_NE(upstairs, nullptr);
    EXPECT_EQ(upstairs->clip->name, "MusicUpstairs");
    EXPECT_TRUE(upstairs->enabled());
    controller->joystick->SetDirection(0, 0);
    player->SetActive(false);
    player->transform().SetPosition({-10, PlayerPoints::StandingCentre, 15});
    player->SetActive(true);
    Frames(3, 0.02);
    EXPECT_FALSE(upstairs->enabled());
}

TEST_F(FirstFloorTest, TheMineHasItsOwnAmbienceInsteadOfTheBasements) {
    LoadFloor();
    SceneObject* player = engine->Find("Player");
    ASSERT_NE(player, nullptr);
    auto* mine = Get<AudioSource>("StoreyAmbience/MineOn/Music");
    auto* basement = Get<AudioSource>("BasementMusic/MusicOn/Music");
    ASSERT_TRUE(mine && basement);
    EXPECT_EQ(mine->clip->name, "MusicMine");
    auto walkTo = [&](Vector3 at) {
        player->SetActive(false);
        player->transform().SetPosition({at.x, at.y + PlayerPoints::StandingCentre, at.z});
        player->SetActive(true);
        Frames(3, 0.02);
    };
    walkTo({10.5f, -3.5f, 27.6f});  // the foot of the basement stairs
    EXPECT_TRUE(basement->enabled());
    walkTo({-16.5f, -7, 40});  // into the tunnel
    EXPECT_TRUE(mine->enabled());
    EXPECT_FALSE(basement->enabled());
    walkTo({-7, -3.5f, 40});  // back up the descent
    EXPECT_FALSE(mine->enabled());
    EXPECT_TRUE(basement->enabled());
}

TEST_F(FirstFloorTest, OnlyACrouchedPlayerGetsThroughTheCrawlway) {
    LoadFloor();
    SceneObject* player = engine->Find("Player");
    ASSERT_NE(player, nullptr);
    auto* controller = player->GetComponent<MobileFirstPersonController>();
    ASSERT_NE(controller, nullptr);
    struct Case {
        int crouchId;
        bool through;
    };
    for (Case c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.crouchId ? "crouched" : "standing");
        // In the hall, south of the crawlway to the bedroom, facing north.
        player->SetActive(false);
        player->transform().SetPosition({-12, PlayerPoints::StandingCentre, -3});
        player->transform().SetRotation(Quaternion::Euler(0, 0, 0));
        player->SetActive(true);
        controller->crouchId = c.crouchId;
        controller->joystick->SetDirection(0, 1);
        Seconds(5, 0.02);
        controller->joystick->Release();
        float z = player->transform().position().z;
        if (c.through) EXPECT_GT(z, 2.0f);
        else EXPECT_LT(z, -1.4f);
    }
}

// Holding a key the floor has a target for offers the hint button; the marker then points at its
// door. An item with no target there offers nothing.
TEST_F(FirstFloorTest, HeldKeysOfferTheHintButtonAndTheMarkerFindsTheirDoor) {
    LoadFloor();
    SceneObject* player = engine->Find("Player");
    ASSERT_NE(player, nullptr);
    auto* inv = player->GetComponent<Inventor>();
    auto* hints = Get<HintPosition>("HintPosition");
    SceneObject* button = scene->FindByPath("GameInterface/HintButton");
    ASSERT_TRUE(inv && hints && button);
    struct Case {
        const char* item;
        const char* target;  // empty: none on this floor
    };
    for (Case c : {Case{Items::RedKey, "HintTargets/RedKeyTarget"}, Case{Items::WhiteKey, "HintTargets/WhiteKeyTarget"},
                   Case{Items::Hammer, ""}}) {
        SCOPED_TRACE(c.item);
        inv->tagItem1 = c.item;
        RefreshHands(*inv, hints);
        Frames(2, 0.02);
        EXPECT_EQ(button->activeInHierarchy(), *c.target != 0);
        if (!*c.target) continue;
        ASSERT_TRUE(hints->objectsPos.count(c.item));
        EXPECT_EQ(hints->objectsPos[c.item].Get(), scene->FindByPath(c.target));
    }
}

// The player's weapons are aimed at the level's own clown: its voice, its stun message and the
// shotgun that alarms it.
TEST_F(FirstFloorTest, TheWeaponsKnowTheLevelsClown) {
    LoadFloor();
    auto* clown = Get<Enemy>("Clown");
    auto* shoot = Get<ButtonShoot>("GameInterface/ButtonShoot");
    ASSERT_TRUE(clown && shoot);
    ASSERT_TRUE(shoot->replicyClown.IsLive());
    EXPECT_EQ(shoot->replicyClown->enemy.Get(), clown);
    EXPECT_NE(shoot->layerMask & (1u << clown->object().layer()), 0u) << "a shot can hit it";
    auto* stun = clown->object().GetComponentInChildren<Destability>(true);
    ASSERT_NE(stun, nullptr);
    EXPECT_TRUE(stun->textTimer.IsLive());
    ASSERT_TRUE(shoot->shotgun.IsLive());
    EXPECT_EQ(shoot->bullet.size(), 5u);
    for (size_t i = 0; i < shoot->bullet.size(); ++i) EXPECT_TRUE(shoot->bullet[i].IsLive()) << "shoot type " << i;
}

// The crawlway slows the clown to its crouching pace and shortens its reach; the hall does not.
// The radios play only while the mains are on: the power box switches their sources with it.
TEST_F(FirstFloorTest, TheMainsDriveTheMusicBoxes) {
    LoadFloor();
    auto* mains = Get<FusePower>("House/Power/PowerBox");
    ASSERT_NE(mains, nullptr);
    ASSERT_EQ(mains->musicsBox.size(), 2u);
    for (bool on : {false, true}) {
        mains->power = on ? 1 : 0;
        mains->PowerState();
        for (const auto& radio : mains->musicsBox) {
            ASSERT_TRUE(radio.IsLive());
            EXPECT_EQ(radio->enabled(), on) << radio->object().Path();
        }
    }
}

TEST_F(FirstFloorTest, TheClownCrouchesInTheCrawlwayOnly) {
    LoadFloor();
    auto* clown = Get<Enemy>("Clown");
    ASSERT_NE(clown, nullptr);
    auto* agent = clown->agent.Get();
    ASSERT_NE(agent, nullptr);
    ASSERT_GT(clown->speedCrouch, 0);
    clown->object().SetActive(true);  // as it appears after the introduction
    struct Case {
        Vector3 at;
        bool crouched;
    };
    for (Case c : {Case{{-12, 0, 0}, true}, Case{{-12, 0, -4}, false}, Case{{-12, 0, 1}, true}}) {
        SCOPED_TRACE(std::to_string(c.at.z));
        ASSERT_TRUE(agent->Warp(c.at));
        Frames(2, 0.02);
        EXPECT_EQ(clown->isCrouch, c.crouched);
        if (c.crouched) EXPECT_FLOAT_EQ(agent->speed, clown->speedCrouch);
        else EXPECT_NE(agent->speed, clown->speedCrouch);
    }
}

TEST_F(FirstFloorTest, EveryDoorShutsItsOpeningAndIsWiredToTheLevel) {
    LoadFloor();
    Frames(2);
    auto* clown = Get<Enemy>("Clown");
    auto* controller = Get<MobileFirstPersonController>("Player");
    ASSERT_NE(clown, nullptr);
    ASSERT_NE(controller, nullptr);
    auto* difficulty = engine->FindObjectOfType<LoadDifficulty>();
    ASSERT_NE(difficulty, nullptr);
    int doors = 0;
    for (const auto& [entry, kind] : Doors()) {
        SCOPED_TRACE(entry->name);
        ++doors;
        Door* door = Get<Door>(entry->Path() + "/Hinge/Leaf");
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->enemy.Get(), clown);
        EXPECT_EQ(door->controller.Get(), controller);
        EXPECT_EQ(door->loadDifficulty.Get(), difficulty);
        EXPECT_EQ(door->doorStay, 0);
        // Across the doorway at chest height the shut leaf (or, on the metal door, its back
        // plate) is what stops the ray, not a wall.
        const bool alongX = std::abs(std::abs(entry->rotation.y) - 90) < 1;
        Vector3 across = alongX ? Vector3{1, 0, 0} : Vector3{0, 0, 1};
        // The main exit's grate stands in front of the exit, so it is met from the hall.
        if (entry->parent == "House/Exits") across = across * -1.0f;
        Vector3 p = At(entry->Path()) + Vector3{0, 1, 0};
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(p - across, across, hit, 2.0f));
        ASSERT_NE(hit.object(), nullptr);
        EXPECT_EQ(hit.object()->Path().rfind(entry->Path() + "/Hinge/", 0), 0u) << hit.object()->Path();
        // A step aside, past the frame, is wall.
        Vector3 aside = alongX ? Vector3{0, 0, 1.2f} : Vector3{1.2f, 0, 0};
        EXPECT_TRUE(Physics::Raycast(p + aside - across, across, 2.0f));
    }
    EXPECT_EQ(doors, 13);  // the nursery door the ghost waits behind and the basement's red card door among them
    auto* metal = Get<CheckerMetalDoor>("House/Doors/MetalDoor");
    ASSERT_NE(metal, nullptr);
    EXPECT_EQ(metal->enemy.Get(), clown);
    EXPECT_EQ(clown->hackDoor.Get(), Get<HackDoor>("House/Doors/MetalDoor"));
}

TEST_F(FirstFloorTest, TheDeathSequenceUsesTheLevelsPlaces) {
    LoadFloor();
    auto* death = Get<DethRespawn>(kLevelManagerName);
    ASSERT_NE(death, nullptr);
    // The player is put back standing on the respawn point, not with its centre in the floor.
    SceneObject* respawn = scene->FindByPath("RespawnPoints/PlayerRespawn");
    ASSERT_NE(death->playerRespawn.Get(), nullptr);
    const Vector3 standing = respawn->transform().position() + Vector3{0, PlayerPoints::StandingCentre, 0};
    EXPECT_EQ(death->playerRespawn->transform().position(), standing);
    EXPECT_EQ(death->enemyRespawn.Get(), scene->FindByPath("RespawnPoints/EnemyRespawn"));
    EXPECT_EQ(death->playerPointDrop.Get(), scene->FindByPath("RespawnPoints/PlayerPointDrop"));
    EXPECT_EQ(death->whiteDoor.Get(), Get<Door>("House/Doors/WhiteDoor/Hinge/Leaf"));
    EXPECT_EQ(death->loadDethSceneName, kGameOverSceneName);
    auto* clown = Get<Enemy>("Clown");
    ASSERT_NE(clown, nullptr);
    EXPECT_EQ(death->enemy.Get(), clown);
    EXPECT_EQ(clown->dethRespawn.Get(), death);
    ASSERT_EQ(clown->pointsWalk.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(clown->pointsWalk[i].Get(), scene->FindByPath("Waypoints/Waypoint" + std::to_string(i))) << i;
    for (const LayoutObject* k : layout.OfKind("KillVolume")) {
        SCOPED_TRACE(k->name);
        auto* kill = Get<TriggerDeth>(k->Path());
        ASSERT_NE(kill, nullptr);
        EXPECT_EQ(kill->dethRespawn.Get(), death);
        EXPECT_EQ(kill->dropItemPoint.Get(), scene->FindByPath(k->Path() + "/DropItemPoint"));
        EXPECT_TRUE(kill->healthManager.IsLive());
        EXPECT_TRUE(kill->inventor.IsLive());
    }
}

// The pit in the kitchen: a balloon lost, back at the start after the cut-scene, and the white
// door the player had opened is shut again.
TEST_F(FirstFloorTest, FallingIntoThePitCostsABalloonAndShutsTheWhiteDoor) {
    LoadFloor();
    auto* health = Get<HealthManager>(kLevelManagerName);
    Door* white = Get<Door>("House/Doors/WhiteDoor/Hinge/Leaf");
    SceneObject* player = engine->Find("Player");
    ASSERT_TRUE(health && white && player);
    // Keep the clown out of it.
    Get<Enemy>("Clown")->SetEnabled(false);
    white->isOpened = true;
    white->doorStay = 1;
    white->DoorStatus();
    Seconds(1, 0.02);
    player->SetActive(false);
    player->transform().SetPosition({12, 0.5f, -9});
    player->SetActive(true);
    Seconds(2, 0.02);
    EXPECT_EQ(health->healthAmount, 2);
    Seconds(DethRespawn::kRespawnSeconds + 1, 0.02);
    Vector3 p = player->transform().position();
    EXPECT_NEAR(p.x, -9, 0.3f);
    EXPECT_NEAR(p.z, -9, 0.3f);
    EXPECT_EQ(white->doorStay, 0);
    EXPECT_EQ(health->healthAmount, 2);
}

// A retry after the game-over scene builds the level anew: nothing of the first run's parts leaks
// into the second (same scene name, maybe the same place in memory).
TEST_F(FirstFloorTest, LoadingTheLevelAgainBuildsItAfresh) {
    LoadFloor();
    const size_t roots = scene->Roots().size();
    Frames(10);
    // Again by its own name, then by the older name runs recorded before it: the same house.
    for (const char* name : {kHouseSceneName, kFirstFloorSceneName}) {
        SCOPED_TRACE(name);
        log().Clear();
        scene = engine->LoadSceneNow(name);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->Roots().size(), roots);
        ASSERT_NE(scene, nullptr);
        Frames(10);
        EXPECT_EQ(Complaints(), std::vector<std::string>{});
        auto* death = Get<DethRespawn>(kLevelManagerName);
        ASSERT_NE(death, nullptr);
        EXPECT_EQ(&death->object().scene(), scene);
        EXPECT_EQ(death->whiteDoor.Get(), Get<Door>("House/Doors/WhiteDoor/Hinge/Leaf"));
        EXPECT_EQ(death->player.Get(), scene->FindByPath("Player"));
    }
}

// The walk-in locker opens from the bedroom; its cabinet is behind the wall, and standing in it hides.
TEST_F(FirstFloorTest, TheWalkInLockerOpensFromTheBedroomAndHidesWhoStandsInIt) {
    LoadFloor();
    Get<Enemy>("Clown")->SetEnabled(false);
    Door* door = Get<Door>("House/Doors/HiddenLockerDoor/Hinge/Leaf");
    SceneObject* player = engine->Find("Player");
    ASSERT_TRUE(door && player);
    auto* controller = player->GetComponent<MobileFirstPersonController>();
    EXPECT_TRUE(door->isOpened);
    // Doors far from the player do not swing: stand before it first.
    player->SetActive(false);
    player->transform().SetPosition({-12, PlayerPoints::StandingCentre, 10});
    player->transform().SetRotation(Quaternion::Euler(0, 0, 0));
    player->SetActive(true);
    Seconds(0.5, 0.02);
    door->doorStay = 1;
    door->DoorStatus();
    Seconds(1.5, 0.02);
    EXPECT_FALSE(controller->hidden);
    controller->joystick->SetDirection(0, 1);
    Seconds(3, 0.02);
    controller->joystick->Release();
    Frames(3);
    Vector3 p = player->transform().position();
    EXPECT_GT(p.z, 12.2f);  // past the doorway, in the cabinet
    EXPECT_LT(p.z, 13.3f);  // and stopped by its back
    EXPECT_TRUE(controller->hidden);
}

}  // namespace
