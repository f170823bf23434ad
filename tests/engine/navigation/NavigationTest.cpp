#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

using namespace lb;

namespace {

class NavigationTest : public lbtest::EngineTest {
protected:
    SceneObject* Block(const std::string& name, Vector3 center, Vector3 size) {
        SceneObject* o = Make(name);
        o->transform().SetPosition(center);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        b->navigationStatic = true;
        return o;
    }
    // A floor 20 x 20 with its top at y = 0, centred on the origin.
    void Floor() { Block("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    NavMeshWorld& nav() { return NavMeshWorld::Of(*engine); }
    NavMeshAgent* Agent(Vector3 at) {
        SceneObject* o = Make("Clown");
        o->transform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    // Runs frames until the agent stands still at the end of its path (or time runs out).
    double WalkUntilArrived(NavMeshAgent* a, double limit = 20) {
        double start = engine->time();
        do Frames(1);
        while ((a->remainingDistance() > a->stoppingDistance + 0.01f || a->velocity().Magnitude() > 0) &&
               engine->time() - start < limit);
        return engine->time() - start;
    }
    Vector3 At(NavMeshAgent* a) { return a->transform().position(); }
    static float Flat(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, 0, a.z - b.z}.Magnitude(); }
};

TEST_F(NavigationTest, AgentWalksACorridorAtItsSpeedAndFacesItsWay) {
    Floor();
    Block("WallL", {-1.5f, 1, 0}, {1, 2, 20});
    Block("WallR", {1.5f, 1, 0}, {1, 2, 20});
    ASSERT_TRUE(nav().Bake());
    NavMeshAgent* a = Agent({0, 0, -8});
    ASSERT_TRUE(a->SetDestination({0, 0, 8}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(a->remainingDistance(), 16, 0.1f);
    Frames(30);
    EXPECT_NEAR(a->velocity().Magnitude(), a->speed, 0.01f);  // up to speed after 0.44 s at 8 u/s²
    EXPECT_GT(a->transform().forward().z, 0.99f);
    double took = WalkUntilArrived(a);
    EXPECT_LT(Flat(At(a), {0, 0, 8}), 0.02f);
    EXPECT_NEAR(took, 16 / 3.5, 0.6);
    EXPECT_EQ(a->velocity(), Vector3::Zero());
}

TEST_F(NavigationTest, AgentGoesRoundAWallAndStopsShortByTheStoppingDistance) {
    Floor();
    Block("Wall", {-2, 1, 0}, {16, 2, 0.5f});  // open at x > 6
    ASSERT_TRUE(nav().Bake());
    NavMeshAgent* a = Agent({-2, 0, -5});
    a->stoppingDistance = 1;
    ASSERT_TRUE(a->SetDestination({-2, 0, 5}));
    EXPECT_GT(a->remainingDistance(), 16);
    float mostEast = -100;
    for (int i = 0; i < 600 && (a->remainingDistance() > 1.01f || a->velocity().Magnitude() > 0); ++i) {
        Frames(1);
        mostEast = std::max(mostEast, At(a).x);
        // never through the wall
        if (At(a).x < 6) {
            EXPECT_FALSE(std::fabs(At(a).z) < 0.25f) << ToString(At(a));
        }
    }
    EXPECT_GT(mostEast, 6);
    EXPECT_NEAR(Flat(At(a), {-2, 0, 5}), 1.0f, 0.05f);
}

TEST_F(NavigationTest, StoppedAgentKeepsItsPathAndResumes) {
    Floor();
    ASSERT_TRUE(nav().Bake());
    NavMeshAgent* a = Agent({-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    Frames(30);
    a->SetStopped(true);
    Vector3 held = At(a);
    Frames(30);
    EXPECT_EQ(At(a), held);
    EXPECT_TRUE(a->hasPath());
    EXPECT_NEAR(a->destination().x, 8, 1e-5f);
    a->SetStopped(false);
    WalkUntilArrived(a);
    EXPECT_LT(Flat(At(a), {8, 0, 0}), 0.02f);
}

TEST_F(NavigationTest, NewDestinationAnyFrameReplacesTheOld) {
    Floor();
    ASSERT_TRUE(nav().Bake());
    NavMeshAgent* a = Agent({0, 0, 0});
    a->SetDestination({8, 0, 0});
    Frames(20);
    a->SetDestination({0, 0, -8});
    WalkUntilArrived(a);
    EXPECT_LT(Flat(At(a), {0, 0, -8}), 0.02f);
}

// Two rooms joined by a doorway at x = 0 in a wall along z = 0.
class DoorwayTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        Floor();
        Block("WallW", {-5.75f, 1, 0}, {8.5f, 2, 0.4f});
        Block("WallE", {5.75f, 1, 0}, {8.5f, 2, 0.4f});  // gap from -1.5 to 1.5
        Block("Outer", {0, 1, 10.2f}, {20, 2, 0.4f});
        ASSERT_TRUE(nav().Bake());
        door = Make("MetalDoor");
        door->transform().SetPosition({0, 1, 0});
        obstacle = door->AddComponent<NavMeshObstacle>();
        obstacle->size = {3, 2, 0.4f};
    }
    SceneObject* door = nullptr;
    NavMeshObstacle* obstacle = nullptr;
};

TEST_F(DoorwayTest, BlockedDoorwayGivesAPartialPathUntilTheObstacleIsDisabled) {
    NavMeshAgent* a = Agent({0, 0, -6});
    ASSERT_TRUE(a->SetDestination({0, 0, 6}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    WalkUntilArrived(a);
    EXPECT_LT(At(a).z, 0);  // waits on its own side
    EXPECT_GT(At(a).z, -2.5f);
    obstacle->SetEnabled(false);
    ASSERT_TRUE(a->SetDestination({0, 0, 6}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    WalkUntilArrived(a);
    EXPECT_LT(Flat(At(a), {0, 0, 6}), 0.02f);
    // enabling it again re-plans the agent that walks through
    ASSERT_TRUE(a->SetDestination({0, 0, -6}));
    Frames(5);
    obstacle->SetEnabled(true);
    WalkUntilArrived(a);
    EXPECT_GT(At(a).z, 0);
}

TEST_F(DoorwayTest, PathQueriesSeeTheObstacleToo) {
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    door->SetActive(false);
    ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(Flat(path.corners.back(), {0, 0, 6}), 0.02f);
}

// An open leaf stands against the wall beside its doorway: agents still go through the doorway
// and into the room the leaf stands in, only not through the leaf.
TEST_F(DoorwayTest, AnObstacleBesideTheDoorwayClosesNeitherItNorTheRoom) {
    door->transform().SetPosition({-1.45f, 1, 0.8f});
    obstacle->size = {0.1f, 2, 1.2f};
    for (Vector3 goal : {Vector3{0, 0, 6}, Vector3{-4, 0, 1.5f}, Vector3{-1.45f, 0, 3}}) {
        SCOPED_TRACE(ToString(goal));
        NavMeshPath path;
        ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, goal, path));
        EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    }
}

TEST_F(NavigationTest, UnreachableTargetLeadsToTheNearestReachablePoint) {
    Floor();
    Block("Island", {0, -0.5f, 16}, {6, 1, 6});  // its own floor, 3 units off the main one
    ASSERT_TRUE(nav().Bake());
    NavMeshAgent* a = Agent({0, 0, 0});
    ASSERT_TRUE(a->SetDestination({0, 0, 16}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    WalkUntilArrived(a);
    EXPECT_NEAR(At(a).x, 0, 0.05f);
    EXPECT_GT(At(a).z, 9);  // at the edge facing the island (the mesh ends a radius in)
    EXPECT_LT(At(a).z, 10);
}

TEST_F(NavigationTest, DisabledAgentRefusesRequestsAndIsPlacedAgainOnEnable) {
    Floor();
    ASSERT_TRUE(nav().Bake());
    NavMeshAgent* a = Agent({2, 0.3f, 2});
    Frames(1);
    EXPECT_NEAR(At(a).y, 0, 0.1f);  // snapped onto the mesh
    a->object().SetActive(false);
    EXPECT_FALSE(a->SetDestination({5, 0, 5}));
    a->SetStopped(true);
    EXPECT_FALSE(a->isStopped());
    EXPECT_TRUE(Logged("\"SetDestination\" can only be called on an active agent", LogLevel::Error));
    EXPECT_TRUE(Logged("Clown", LogLevel::Error));
    a->transform().SetPosition({-6, 0, -6});  // the safe teleport
    a->object().SetActive(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    ASSERT_TRUE(a->SetDestination({-6, 0, -3}));
    EXPECT_NEAR(a->remainingDistance(), 3, 0.05f);
    a->object().SetActive(false);
    a->transform().SetPosition({100, 0, 100});
    a->object().SetActive(true);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_TRUE(Logged("Failed to place NavMeshAgent \"Clown\"", LogLevel::Error));
}

TEST_F(NavigationTest, DestinationOffEveryMeshIsRefusedWithAWarning) {
    Floor();
    ASSERT_TRUE(nav().Bake());
    NavMeshAgent* a = Agent({0, 0, 0});
    EXPECT_FALSE(a->SetDestination({0, 50, 0}));
    EXPECT_TRUE(Logged("NavMeshAgent \"Clown\": destination", LogLevel::Warning));
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(a->SetDestination({3, 1.6f, 0}));  // at head height above the floor is fine
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavigationTest, SceneLoadBakesAndTheSameGeometryComesFromTheCache) {
    engine->RegisterScene("Level", [](Scene& s) {
        SceneObject* f = s.CreateObject("Floor");
        f->transform().SetPosition({0, -0.5f, 0});
        auto* b = f->AddComponent<BoxCollider>();
        b->size = {10, 1, 10};
        b->navigationStatic = true;
        SceneObject* c = s.CreateObject("Clown");
        c->transform().SetPosition({1, 0, 1});
        c->AddComponent<NavMeshAgent>();
    });
    nav().settings.cellSize = 0.15f;  // geometry of its own, so no other test fills the cache first
    engine->LoadSceneNow("Level");
    ASSERT_TRUE(nav().hasMesh());
    EXPECT_FALSE(nav().lastBakeFromCache());
    auto* agent = engine->FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->SetDestination({-3, 0, -3}));
    engine->LoadSceneNow("Level");
    EXPECT_TRUE(nav().lastBakeFromCache());
    EXPECT_TRUE(engine->FindObjectOfType<NavMeshAgent>()->SetDestination({3, 0, 3}));
}

TEST_F(NavigationTest, NoNavigationGeometryWarnsAndAgentsWait) {
    Make("Plain")->AddComponent<BoxCollider>();  // not marked
    EXPECT_FALSE(nav().Bake());
    EXPECT_TRUE(Logged("no colliders are marked as navigation geometry", LogLevel::Warning));
    NavMeshAgent* a = Agent({0, 0, 0});
    EXPECT_FALSE(a->SetDestination({1, 0, 1}));
    Frames(2);
}

}  // namespace
