// The house's navigation mesh between runs, and a level too large to bake.
#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/scenes/House.h"
#include "game/scenes/LevelLayout.h"
#include "support/GameFixture.h"

using namespace lb;

namespace {

class LevelNavigationTest : public lbtest::GameTest {
protected:
    // The first test watches the house's mesh go into the data folder and come back from it.
    LevelNavigationTest() { sharedNavigationCache = false; }
    void ConfigureEngine(Engine& e) override {
        GameTest::ConfigureEngine(e);
        game::RegisterGame(e);
    }
};

// A later run of the game finds the house's mesh in the data folder and does not bake it again.
TEST_F(LevelNavigationTest, TheHouseLoadsFromTheMeshCachedByAnEarlierRun) {
    NavMeshWorld::ClearMemoryCache();
    ASSERT_NE(engine->LoadSceneNow(game::kHouseSceneName), nullptr);
    ASSERT_TRUE(NavMeshWorld::Of(*engine).hasMesh());
    EXPECT_FALSE(NavMeshWorld::Of(*engine).lastBakeFromCache());
    const int polygons = NavMeshWorld::Of(*engine).polygonCount();

    NavMeshWorld::ClearMemoryCache();
    RestartEngine();
    ASSERT_NE(engine->LoadSceneNow(game::kHouseSceneName), nullptr);
    EXPECT_TRUE(NavMeshWorld::Of(*engine).lastBakeFromCache());
    EXPECT_EQ(NavMeshWorld::Of(*engine).polygonCount(), polygons);
}

// A level whose floor is too large to bake goes whole, like any broken level, and the fallback
// scene stands in.
TEST_F(LevelNavigationTest, ALevelTooLargeToBakeFallsBackLikeAnyBrokenLevel) {
    engine->RegisterScene("Huge", [](Scene& s) {
        NavMeshWorld::Of(s.engine());
        SceneObject* f = s.CreateObject("Floor");
        auto* b = f->AddComponent<BoxCollider>();
        b->size = {1e9f, 1, 1e9f};
        b->navigationStatic = true;
        s.CreateObject("Clown")->AddComponent<NavMeshAgent>();
    });
    engine->LoadSceneNow("Huge");
    Frames(3);
    EXPECT_TRUE(Logged("Navigation bake of scene \"Huge\" refused", LogLevel::Error));
    ASSERT_NE(engine->activeScene(), nullptr);
    EXPECT_EQ(engine->activeScene()->name(), game::kFallbackSceneName);
}

}  // namespace
