// The house's storey shells built together into one scene: they build cleanly side by side, every
// room is lit and closed, the kill volume lies under all of it, one navigation mesh carries the
// clown's agent from the metal room to every storey, and the player's capsule climbs and descends
// every staircase.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/navigation/Navigation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/scenes/LevelLayout.h"
#include "support/GameFixture.h"
#include "support/LevelChecks.h"

using namespace game;

namespace {

// In the order the house scene loads them.
const char* const kShellFiles[] = {"levels/house/ground.json", "levels/house/upstairs.json", "levels/house/basement.json",
                                   "levels/house/mine.json", "levels/house/waypoints.json"};

class HouseShellTest : public lbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        log().Clear();
        for (const char* file : kShellFiles) ASSERT_TRUE(LoadLayoutInto(*scene, file)) << file;
        Frames(1);
        ASSERT_TRUE(nav().Bake());
    }

    lb::NavMeshWorld& nav() { return lb::NavMeshWorld::Of(*engine); }

    Vector3 At(const std::string& path) { return lbtest::PositionAt(*scene, path); }
    // The shells alone have no death sequence for their kill volumes to call; the whole house does.
    std::vector<std::string> Complaints() {
        std::vector<std::string> out;
        for (std::string& c : lbtest::LevelComplaints(log()))
            if (c.find("has no death sequence to call") == std::string::npos) out.push_back(std::move(c));
        return out;
    }

    // The slab of every floor that is part of the navigation bake: the rooms someone walks in.
    std::vector<BoxCollider*> WalkedFloors() {
        std::vector<BoxCollider*> out;
        for (BoxCollider* c : engine->FindObjectsOfType<BoxCollider>())
            if (c->object().name == "Slab" && c->navigationStatic) out.push_back(c);
        return out;
    }
};

TEST_F(HouseShellTest, TheShellsBuildSideBySideAboveTheKillVolume) {
    // Without the level's core (its death sequence and player) the kill volumes rightly say they
    // kill nobody; anything else is a fault of the shells.
    std::vector<std::string> complaints = Complaints();
    std::erase_if(complaints, [](const std::string& m) { return m.find("it kills nobody") != std::string::npos; });
    EXPECT_EQ(complaints, std::vector<std::string>{});
    for (const char* storey : {"House", "Upstairs", "Basement", "Mine", "Waypoints", "Hazards"})
        EXPECT_NE(scene->FindByPath(storey), nullptr) << storey;

    SceneObject* volume = scene->FindByPath("Hazards/KillVolumeUnderHouse");
    ASSERT_NE(volume, nullptr);
    auto* kill = volume->GetComponent<BoxCollider>();
    ASSERT_NE(kill, nullptr);
    lb::Bounds below = kill->bounds();
    int solids = 0;
    for (BoxCollider* c : engine->FindObjectsOfType<BoxCollider>()) {
        if (c->isTrigger) continue;
        ++solids;
        lb::Bounds b = c->bounds();
        SCOPED_TRACE(c->object().Path());
        // Whatever falls off any piece of the house, the mine's floor included, lands in it.
        EXPECT_GT(b.min().y, below.max().y);
        EXPECT_GT(b.min().x, below.min().x);
        EXPECT_LT(b.max().x, below.max().x);
        EXPECT_GT(b.min().z, below.min().z);
        EXPECT_LT(b.max().z, below.max().z);
    }
    EXPECT_GT(solids, 100);
}

// From above the middle of each floor: a light sees it within its range, and the room holds
// every look outwards (no wall or ceiling missing, no doorway into the open).
TEST_F(HouseShellTest, EveryRoomIsLitAndClosed) {
    std::vector<Light*> lights = engine->FindObjectsOfType<Light>();
    auto floors = WalkedFloors();
    EXPECT_GT(floors.size(), 30u);
    for (BoxCollider* slab : floors) {
        SCOPED_TRACE(slab->object().Path());
        lb::Bounds b = slab->bounds();
        Vector3 eye{b.center.x, b.max().y + 1.2f, b.center.z};
        bool lit = false;
        for (Light* l : lights) {
            Vector3 to = l->transform().position() - eye;
            if (to.Magnitude() < l->range && !Physics::Raycast(eye, to.Normalized(), to.Magnitude() - 0.05f)) lit = true;
        }
        EXPECT_TRUE(lit);
        EXPECT_TRUE(Physics::Raycast(eye, {0, 1, 0}, 10.0f)) << "no ceiling";
        for (int i = 0; i < 16; ++i) {
            float a = static_cast<float>(i) * 3.14159265f / 8;
            Vector3 dir{std::sin(a), 0, std::cos(a)};
            EXPECT_TRUE(Physics::Raycast(eye, dir, 80.0f)) << "open towards " << dir.x << ", " << dir.z;
        }
    }
}

// The clown's agent leaves the metal room for a room on every other storey: the stairs and
// doorways on the way are wide and low enough for it, and the mesh is one piece.
TEST_F(HouseShellTest, TheClownsAgentWalksFromTheMetalRoomToEveryStorey) {
    struct Case {
        const char* where;
        Vector3 goal;
    };
    Vector3 start = At("Waypoints/Waypoint0");
    for (Case c : {Case{"attic", {8, 3.5f, -4}}, Case{"generator room", {12, -3.5f, 33}}, Case{"mine tunnel", {-27, -7, 40}},
                   Case{"ladder shaft", {-31.5f, -7, 40}}}) {
        SCOPED_TRACE(c.where);
        lb::NavMeshPath path;
        ASSERT_TRUE(nav().CalculatePath(start, c.goal, path));
        EXPECT_EQ(path.status, lb::NavMeshPathStatus::PathComplete);

        SceneObject* o = Make(std::string("Agent ") + c.where);
        o->transform().SetPosition(start);
        auto* agent = o->AddComponent<lb::NavMeshAgent>();
        agent->radius = ClownPoints::Radius;
        agent->height = ClownPoints::Height;
        agent->speed = 5;
        agent->acceleration = 20;
        Frames(1);
        ASSERT_TRUE(agent->SetDestination(c.goal));
        EXPECT_EQ(agent->pathStatus(), lb::NavMeshPathStatus::PathComplete);
        double until = engine->time() + 60;
        do Frames(1, 0.02);
        while (agent->remainingDistance() > 0.05f && engine->time() < until);
        Vector3 p = o->transform().position();
        EXPECT_LT(Vector3(p.x - c.goal.x, 0, p.z - c.goal.z).Magnitude(), 0.3f);
        EXPECT_NEAR(p.y, c.goal.y, 0.2f);
        engine->Destroy(o);
        Frames(1);
    }
}

// The patrol and the generator's points lie on the mesh of their own storey (not on a ceiling
// or a wall top) and the clown reaches each of them from its start.
TEST_F(HouseShellTest, EveryWaypointIsOnItsStoreysMeshAndReachable) {
    Vector3 start = At("Waypoints/Waypoint0");
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        Vector3 goal = At("Waypoints/Waypoint" + std::to_string(i)), onMesh;
        ASSERT_TRUE(nav().SamplePosition(goal, onMesh, 0.5f));
        EXPECT_NEAR(onMesh.y, goal.y, 0.3f);
        lb::NavMeshPath path;
        ASSERT_TRUE(nav().CalculatePath(start, goal, path));
        EXPECT_EQ(path.status, lb::NavMeshPathStatus::PathComplete);
        EXPECT_LT((path.corners.back() - onMesh).Magnitude(), 0.3f);
    }
}

// Pushing the stick forward from the foot or the head of each staircase takes the player's
// capsule to the other storey.
TEST_F(HouseShellTest, ThePlayerWalksUpAndDownEveryStaircase) {
    PlayerHandles h = BuildPlayer(*scene, {0, 0, 0});
    Frames(2);
    struct Case {
        const char* stairs;
        Vector3 from;  // on the floor
        float yaw;
        float toFloor;
        float atLeast;  // metres gone along the way, past the far end of the flight
    };
    const Case cases[] = {
        {"up to the landing", {-14, 0, 18.75f}, 90, 3.5f, 8.5f},
        {"down from the landing", {-4, 3.5f, 18.25f}, -90, 0, 8.5f},
        {"down to the basement", {10.5f, 0, 18.5f}, 0, -3.5f, 11},
        {"up from the basement", {10.5f, -3.5f, 31}, 180, 0, 11},
        {"down into the mine", {-7, -3.5f, 40}, -90, -7, 9},
        {"up from the mine", {-20, -7, 40}, 90, -3.5f, 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stairs);
        h.player->SetActive(false);
        h.player->transform().SetPosition(c.from + Vector3{0, PlayerPoints::StandingCentre, 0});
        h.player->transform().SetRotation(Quaternion::Euler(0, c.yaw, 0));
        h.player->SetActive(true);
        h.controller->joystick->SetDirection(0, 1);
        Seconds(4, 0.02);
        h.controller->joystick->Release();
        Frames(5, 0.02);
        Vector3 p = h.player->transform().position();
        EXPECT_NEAR(p.y, c.toFloor + PlayerPoints::StandingCentre, 0.15f);
        float yaw = c.yaw * 3.14159265f / 180;
        EXPECT_GT(Vector3::Dot(p - c.from, {std::sin(yaw), 0, std::cos(yaw)}), c.atLeast);
    }
}

}  // namespace
