/*
 * Tests navigation from baking a mesh to agents walking on it, and the cache that keeps baked
 * meshes. Levels are built from boxes marked navigationStatic, which have to be in place before
 * the bake, and the bake has to come before an agent gets a destination. Frames then moves the
 * agents, and the tests look at where they stand, what status their path has and what was logged.
 * Two tests at the end work on the cache files themselves: one damages a file on disk, the other
 * damages copies of a tile in memory and expects the validator to refuse them.
 */
#include "engine/navigation/Navigation.h"

#include <recastnavigation/DetourNavMesh.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>

#include "engine/navigation/NavMeshCache.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

using namespace lb;

namespace {

class NavigationTest : public lbtest::EngineTest {
protected:
    // These tests watch the cache fill: each keeps its own in its data folder.
    NavigationTest() { sharedNavigationCache = false; }
    // Takes the centre and the full size, so a box reaches half its size to each side: a wall
    // centred at y = 1 and 2 high stands on the floor at 0.
    SceneObject* Block(const std::string& name, Vector3 center, Vector3 size) {
        SceneObject* o = Make(name);
        o->transform().SetPosition(center);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        // Without this mark the bake passes over the collider.
        b->navigationStatic = true;
        return o;
    }
    // A floor 20 x 20 with its top at y = 0, centred on the origin.
    void Floor() { Block("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
    // Looked up on each call, because RestartEngine replaces the engine and a kept reference would
    // point into the old one.
    NavMeshWorld& nav() { return NavMeshWorld::Of(*engine); }
    NavMeshAgent* Agent(Vector3 at) {
        // Tests look for this name in the logged messages.
        SceneObject* o = Make("Clown");
        o->transform().SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    // Runs frames until the agent stands still at the end of its path (or time runs out).
    double WalkUntilArrived(NavMeshAgent* a, double limit = 20) {
        double start = engine->time();
        // Both conditions have to clear: the distance left is within stoppingDistance plus 0.01,
        // and the velocity is zero, so an agent still braking counts as walking. The limit is in
        // engine time, not wall time. Running out of time is not reported, so callers check the
        // position or the time afterwards.
        do Frames(1);
        while ((a->remainingDistance() > a->stoppingDistance + 0.01f || a->velocity().Magnitude() > 0) &&
               engine->time() - start < limit);
        return engine->time() - start;
    }
    Vector3 At(NavMeshAgent* a) { return a->transform().position(); }
    // Height is left out, since the walking surface can lie slightly off the top of the floor.
    static float Flat(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, 0, a.z - b.z}.Magnitude(); }
};

TEST_F(NavigationTest, AgentWalksACorridorAtItsSpeedAndFacesItsWay) {
    Floor();
    // The walls cover x from -2 to -1 and from 1 to 2, which leaves a corridor 2 wide around the
    // straight line the agent walks.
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
    // At full speed the whole way takes 16 / 3.5, about 4.57 s. The count starts only after the 30
    // frames above, while speeding up and braking add time, hence the wide tolerance.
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
    // The straight distance is 10. Going round the end of the wall at (6, 0) takes about 9.4 on
    // each side, 18.9 in all, so more than 16 shows that the path does not cross the wall.
    EXPECT_GT(a->remainingDistance(), 16);
    float mostEast = -100;
    // Runs one frame at a time so that each position can be checked. The cap of 600 frames ends
    // the loop if the agent gets stuck, and 1.01 is the stopping distance plus a small margin.
    for (int i = 0; i < 600 && (a->remainingDistance() > 1.01f || a->velocity().Magnitude() > 0); ++i) {
        Frames(1);
        mostEast = std::max(mostEast, At(a).x);
        // never through the wall
        if (At(a).x < 6) {
            // 0.25 is half the wall's thickness.
            EXPECT_FALSE(std::fabs(At(a).z) < 0.25f) << ToString(At(a));
        }
    }
    EXPECT_GT(mostEast, 6);
    EXPECT_NEAR(Flat(At(a), {-2, 0, 5}), 1.0f, 0.05f);
}

// A walker that cannot open the near doorway plans through the far one; the next query, without
// anything to avoid, takes the near one again (the marks last for one query only).
TEST_F(NavigationTest, PathKeepsOffAvoidedDoorwaysForThatQueryOnly) {
    Floor();
    Block("WallWest", {-5.5f, 1, 0}, {9, 2, 0.2f});  // doorways at x -1..1 and 7..9
    Block("WallMiddle", {4, 1, 0}, {6, 2, 0.2f});
    Block("WallEast", {9.5f, 1, 0}, {1, 2, 0.2f});
    ASSERT_TRUE(nav().Bake());
    auto length = [](const NavMeshPath& p, Vector3 from) {
        float l = 0;
        // Adds the step from the previous corner and then moves on to this one. The sum is right
        // whether or not the first corner is the start itself, as that step would add 0.
        for (const Vector3& c : p.corners) l += Flat(c, from), from = c;
        return l;
    };
    NavMeshPath path;
    // The point to avoid is the middle of the near doorway.
    ASSERT_TRUE(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, path, {{0, 0, 0}}, 0.3f));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Straight through the near doorway is 10. By way of x = 7 it is about 8.6 on each side, 17.2
    // in all, so 16 tells the two routes apart.
    EXPECT_GT(length(path, {0, 0, -5}), 16);
    bool farDoorway = false;
    for (const Vector3& c : path.corners) farDoorway = farDoorway || c.x > 6;
    EXPECT_TRUE(farDoorway);
    ASSERT_TRUE(nav().CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    // Close to the straight 10 again, so the mark from the first query no longer has an effect.
    EXPECT_LT(length(path, {0, 0, -5}), 10.5f);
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
    // Compared exactly: a stopped agent must not coast on with the speed it had.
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
    // Given while the agent is still on its way to x = 8, so the rest of that path has to be
    // dropped.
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
        // Added after the bake, so the baked mesh still runs through the doorway and the obstacle
        // has to close it on top of that. Its 3 x 0.4 footprint fills the gap between the walls
        // exactly.
        obstacle = door->AddComponent<NavMeshObstacle>();
        obstacle->size = {3, 2, 0.4f};
    }
    SceneObject* door = nullptr;
    NavMeshObstacle* obstacle = nullptr;
};

TEST_F(DoorwayTest, BlockedDoorwayGivesAPartialPathUntilTheObstacleIsDisabled) {
    NavMeshAgent* a = Agent({0, 0, -6});
    ASSERT_TRUE(a->SetDestination({0, 0, 6}));
    // An unreachable goal is no failure: SetDestination returns true, and only the status tells
    // that the path ends early.
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    WalkUntilArrived(a);
    EXPECT_LT(At(a).z, 0);  // waits on its own side
    // The agent started at z = -6, so this shows that it walked up to the door and did not stay
    // where it was.
    EXPECT_GT(At(a).z, -2.5f);
    obstacle->SetEnabled(false);
    ASSERT_TRUE(a->SetDestination({0, 0, 6}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    WalkUntilArrived(a);
    EXPECT_LT(Flat(At(a), {0, 0, 6}), 0.02f);
    // enabling it again re-plans the agent that walks through
    ASSERT_TRUE(a->SetDestination({0, 0, -6}));
    Frames(5);
    // The door closes soon after the agent sets off, with a path already planned through the gap.
    // Keeping that path would take it to z = -6, so ending above 0 shows that it was planned
    // again.
    obstacle->SetEnabled(true);
    WalkUntilArrived(a);
    EXPECT_GT(At(a).z, 0);
}

TEST_F(DoorwayTest, PathQueriesSeeTheObstacleToo) {
    NavMeshPath path;
    ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // Switching off the whole object has to open the doorway just as disabling the component does.
    door->SetActive(false);
    ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(Flat(path.corners.back(), {0, 0, 6}), 0.02f);
}

// An open leaf stands against the wall beside its doorway: agents still go through the doorway
// and into the room the leaf stands in, only not through the leaf.
TEST_F(DoorwayTest, AnObstacleBesideTheDoorwayClosesNeitherItNorTheRoom) {
    // The leaf covers x from -1.5 to -1.4 and z from 0.2 to 1.4, starting at the face of the wall.
    // That leaves 2.9 of the 3 wide doorway open.
    door->transform().SetPosition({-1.45f, 1, 0.8f});
    obstacle->size = {0.1f, 2, 1.2f};
    // One goal deep in the room, one on the far side of the leaf close to the wall, and one
    // straight past the leaf's end.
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
    // Accepted although no mesh joins the two floors.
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
    // The refused call leaves no trace: the agent is not marked as stopped for when it becomes
    // active again.
    EXPECT_FALSE(a->isStopped());
    EXPECT_TRUE(Logged("\"SetDestination\" can only be called on an active agent", LogLevel::Error));
    EXPECT_TRUE(Logged("Clown", LogLevel::Error));
    a->transform().SetPosition({-6, 0, -6});  // the safe teleport
    a->object().SetActive(true);
    EXPECT_TRUE(a->isOnNavMesh());
    // The old path does not outlive the time switched off. The next request is measured from the
    // new place, so going from z = -6 to -3 leaves 3.
    EXPECT_FALSE(a->hasPath());
    ASSERT_TRUE(a->SetDestination({-6, 0, -3}));
    EXPECT_NEAR(a->remainingDistance(), 3, 0.05f);
    a->object().SetActive(false);
    // Far outside the 20 x 20 floor, so there is no mesh to place the agent on. The object becomes
    // active all the same, which is why isOnNavMesh has to be asked.
    a->transform().SetPosition({100, 0, 100});
    a->object().SetActive(true);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_TRUE(Logged("Failed to place NavMeshAgent \"Clown\"", LogLevel::Error));
}

TEST_F(NavigationTest, DestinationOffEveryMeshIsRefusedWithAWarning) {
    Floor();
    ASSERT_TRUE(nav().Bake());
    NavMeshAgent* a = Agent({0, 0, 0});
    // 50 units up there is no mesh near enough to the point, whereas 1.6 below is still matched to
    // the floor. The refused request also leaves the agent without a path.
    EXPECT_FALSE(a->SetDestination({0, 50, 0}));
    EXPECT_TRUE(Logged("NavMeshAgent \"Clown\": destination", LogLevel::Warning));
    EXPECT_FALSE(a->hasPath());
    EXPECT_TRUE(a->SetDestination({3, 1.6f, 0}));  // at head height above the floor is fine
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(NavigationTest, SceneLoadBakesAndTheSameGeometryComesFromTheCache) {
    // The callback builds the level anew on each load, so both loads bring the same geometry. Bake
    // is never called here: loading the scene has to do it.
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
    // The agent is looked up again because the pointer from before belonged to the scene that the
    // second load replaced.
    EXPECT_TRUE(engine->FindObjectOfType<NavMeshAgent>()->SetDestination({3, 0, 3}));
}

TEST_F(NavigationTest, NoNavigationGeometryWarnsAndAgentsWait) {
    Make("Plain")->AddComponent<BoxCollider>();  // not marked
    EXPECT_FALSE(nav().Bake());
    EXPECT_TRUE(Logged("no colliders are marked as navigation geometry", LogLevel::Warning));
    NavMeshAgent* a = Agent({0, 0, 0});
    EXPECT_FALSE(a->SetDestination({1, 0, 1}));
    // Updating an agent that has no mesh under it must be harmless.
    Frames(2);
}

}  // namespace

namespace {

class NavigationBoundsTest : public NavigationTest {};

// Recast crashed on a floor of 1e9 and took gigabytes for one of 1000: such geometry is refused
// at once, with the scene's name and the reason.
TEST_F(NavigationBoundsTest, BakeRefusesGeometryBeyondTheBounds) {
    // The second floor passes the check on its span and fails on its grid: 100000000 cells are
    // 10000 by 10000, which is a cell of 0.1 over 1000 units. The third is small on the ground but
    // too tall.
    struct Case {
        Vector3 floorSize;
        const char* reason;
    } cases[] = {
        {{1e9f, 1, 1e9f}, "its geometry spans"},
        {{1000, 1, 1000}, "its grid would have 100000000 cells, more than 16000000"},
        {{20, 2000, 20}, "its geometry spans"},
    };
    for (const Case& c : cases) {
        // The first and last rows expect the same text, so a message left from an earlier row
        // could pass for this one's.
        log().Clear();
        SceneObject* f = Block("Huge", {0, 0, 0}, c.floorSize);
        auto t0 = std::chrono::steady_clock::now();
        EXPECT_FALSE(nav().Bake());
        // The refusal has to come before any grid is built, so a second is plenty.
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 1.0);
        EXPECT_TRUE(nav().lastBakeRefused());
        EXPECT_FALSE(nav().hasMesh());
        EXPECT_TRUE(Logged("Navigation bake of scene \"Test\" refused: " + std::string(c.reason), LogLevel::Error));
        // Switched off so that the next bake sees only its own box.
        f->SetActive(false);
    }
    // This form takes vertices and triangle indices directly. Comparisons with NaN are false, so a
    // limit on size alone could let it through.
    EXPECT_FALSE(nav().Bake({{0, 0, 0}, {1, 0, NAN}, {0, 0, 1}}, {0, 1, 2}));
    EXPECT_TRUE(Logged("a vertex is not a finite point", LogLevel::Error));
    Floor();  // a sane level bakes again
    EXPECT_TRUE(nav().Bake());
    EXPECT_FALSE(nav().lastBakeRefused());
}

// The cache on disk serves a later run (the memory cache gone), and a damaged file is baked again
// and replaced rather than handed to Detour.
TEST_F(NavigationBoundsTest, TheDiskCacheServesALaterRunAndADamagedFileIsBakedAgain) {
    // Called again after the restart, because the new engine starts without the level and with its
    // own settings. Both have to match for the bake to find the same cache entry.
    auto build = [&] {
        nav().settings.cellSize = 0.13f;  // geometry of its own, so no other test fills the cache first
        Floor();
        Block("Wall", {-2, 1, 0}, {16, 2, 0.5f});
    };
    build();
    ASSERT_TRUE(nav().Bake());
    const int polygons = nav().polygonCount();
    const auto folder = dataDir / "cache" / "navigation";
    ASSERT_EQ(nav().cacheDirectory, folder);
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) files.push_back(e.path());
    // With exactly one file, files[0] is known to belong to this bake.
    ASSERT_EQ(files.size(), 1u);

    // The memory cache is not tied to one engine. Left filled, it could answer the next bake, and
    // the file on disk would go untested.
    NavMeshWorld::ClearMemoryCache();
    RestartEngine();
    build();
    ASSERT_TRUE(nav().Bake());
    EXPECT_TRUE(nav().lastBakeFromCache());
    EXPECT_EQ(nav().polygonCount(), polygons);

    std::string bytes;
    {
        std::ifstream in(files[0], std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Flips a single bit in the middle. The length and the start of the file stay as they were, so
    // only a check over the contents can notice.
    bytes[bytes.size() / 2] ^= 0x40;
    // The temporary stream closes at the end of this statement, so the whole file is written
    // before the next bake reads it.
    std::ofstream(files[0], std::ios::binary) << bytes;
    NavMeshWorld::ClearMemoryCache();
    ASSERT_TRUE(nav().Bake());
    EXPECT_FALSE(nav().lastBakeFromCache());
    EXPECT_TRUE(Logged("is changed since it was written; the mesh is baked again", LogLevel::Warning));
    EXPECT_EQ(nav().polygonCount(), polygons);
    std::string why;
    EXPECT_TRUE(navcache::Read(folder, 0, why) == std::nullopt);  // keyed: another key finds nothing
    // The key follows the first 8 characters of the file name as 16 hex digits.
    uint64_t key = std::stoull(files[0].filename().string().substr(8, 16), nullptr, 16);
    EXPECT_TRUE(navcache::Read(folder, key, why)) << why;  // replaced by a whole file
}

// Detour trusts tile data: each damage below would make it read or write outside the tile.
TEST_F(NavigationBoundsTest, ATileWithCountsOrIndicesOutsideItsDataIsRefused) {
    nav().settings.cellSize = 0.17f;
    Floor();
    ASSERT_TRUE(nav().Bake());
    const auto folder = dataDir / "cache" / "navigation";
    auto entry = *std::filesystem::directory_iterator(folder);
    std::string file;
    {
        std::ifstream in(entry.path(), std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The tile starts 40 bytes into the file; what comes before it belongs to the cache and is not
    // part of Detour's data.
    const std::vector<unsigned char> tile(file.begin() + 40, file.end());
    std::string why;
    // The undamaged tile has to pass first, or the refusals below would prove nothing.
    ASSERT_TRUE(navcache::ValidTile(tile.data(), tile.size(), why)) << why;
    dtMeshHeader h;
    std::memcpy(&h, tile.data(), sizeof h);
    // Detour pads each section to a multiple of 4: 13 becomes 16, and 16 stays 16.
    auto align = [](size_t n) { return (n + 3) & ~size_t{3}; };
    // The sections lie one after another: header, vertices, polygons, links, detail meshes, detail
    // vertices, detail triangles, tree. A vertex is three floats, 12 bytes, and a detail triangle
    // 4 bytes. Each offset builds on the one before, so a wrong size here would shift all the
    // later ones and the damage would hit another section.
    const size_t polysAt = align(sizeof(dtMeshHeader)) + align(12u * h.vertCount);
    const size_t detailMeshesAt = polysAt + align(sizeof(dtPoly) * h.polyCount) + align(sizeof(dtLink) * h.maxLinkCount);
    const size_t detailTrisAt = detailMeshesAt + align(sizeof(dtPolyDetail) * h.detailMeshCount) + align(12u * h.detailVertCount);
    const size_t bvAt = detailTrisAt + align(4u * h.detailTriCount);
    auto setInt = [](size_t at, int v) {
        // Captured by value, because the function runs long after setInt has returned.
        return [at, v](std::vector<unsigned char>& t) { std::memcpy(t.data() + at, &v, sizeof v); };
    };
    // In a tree node, i is a polygon's index when it is not negative; otherwise it tells how many
    // nodes to skip. So polyCount is the first index that is too large, and -bvNodeCount - 1 skips
    // past the end of the tree even from its first node.
    struct Case {
        const char* damage;
        std::function<void(std::vector<unsigned char>&)> apply;
    } cases[] = {
        {"one polygon more", setInt(offsetof(dtMeshHeader, polyCount), h.polyCount + 1)},
        {"a huge vertex count", setInt(offsetof(dtMeshHeader, vertCount), 1 << 30)},
        {"no links", setInt(offsetof(dtMeshHeader, maxLinkCount), 0)},
        {"an off-mesh link", setInt(offsetof(dtMeshHeader, offMeshConCount), 1)},
        {"cut short", [](std::vector<unsigned char>& t) { t.resize(t.size() - 4); }},
        {"a polygon vertex beyond the vertices",
         [&](std::vector<unsigned char>& t) {
             // Valid indices end at vertCount - 1, so vertCount itself is the smallest one out of
             // range.
             unsigned short v = static_cast<unsigned short>(h.vertCount);
             std::memcpy(t.data() + polysAt + offsetof(dtPoly, verts), &v, sizeof v);
         }},
        {"a detail triangle corner beyond its vertices", [&](std::vector<unsigned char>& t) { t[detailTrisAt] = 255; }},
        {"a detail mesh without triangles", [&](std::vector<unsigned char>& t) { t[detailMeshesAt + offsetof(dtPolyDetail, triCount)] = 0; }},
        {"a vertex far outside the tile", setInt(align(sizeof(dtMeshHeader)), 0x7e967699)},  // 1e38
        {"a tree leaf beyond the polygons", setInt(bvAt + offsetof(dtBVNode, i), h.polyCount)},
        {"a tree escape beyond the tree", setInt(bvAt + offsetof(dtBVNode, i), -h.bvNodeCount - 1)},
        {"an infinite vertex", setInt(align(sizeof(dtMeshHeader)), 0x7f800000)},
    };
    for (const Case& c : cases) {
        // Each row starts from the whole tile, so its refusal comes from that one damage alone.
        std::vector<unsigned char> damaged = tile;
        c.apply(damaged);
        EXPECT_FALSE(navcache::ValidTile(damaged.data(), damaged.size(), why)) << c.damage;
    }
}

}  // namespace
