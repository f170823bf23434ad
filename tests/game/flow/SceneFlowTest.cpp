/*
 * Drives whole scenes built by RegisterGame from the outside: a test loads one by name, presses
 * named buttons, lets time pass, and then reads object states or the name of the active scene.
 * Between them the tests follow the introduction, the menu's way into the level, and the ways back
 * to the menu from the endings and the fallback scene. Scene changes pass through loading scenes,
 * so a check right after a press sees the loading scene's name and not yet the destination. Waits
 * are cut to fall just before or just after a known delay, so changing one of those delays means
 * revisiting the sums here.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "game/Game.h"
#include "game/flow/DialogueStartSystem.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/LoadingSceneAsync.h"
#include "game/flow/StartLevel.h"
#include "game/flow/TimeLevelComplite.h"
#include "game/framework/PrefKeys.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/scenes/LevelLayout.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/TestRoom.h"
#include "game/services/Ads.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class SceneFlowTest : public lbtest::GameTest {
protected:
    // The base SetUp has to run first, because RegisterGame needs the engine it leaves in place.
    void SetUp() override {
        GameTest::SetUp();
        RegisterGame(*engine);
    }
};

TEST_F(SceneFlowTest, TheTestRoomIntroHoldsThePlayerUntilItEnds) {
    Scene* s = engine->LoadSceneNow(kTestRoomSceneName);
    ASSERT_NE(s, nullptr);
    auto* controller = s->Find("Player")->GetComponent<MobileFirstPersonController>();
    auto* camera = s->Find("Player/CameraBob/Main Camera")->GetComponent<Camera>();
    // The object is kept by plain pointer because it outlives the introduction; only its component
    // goes, which is checked at the end.
    SceneObject* dialogueObj = s->Find("LevelStart/IntroDialogue");
    // The introduction removes its own pieces when it ends: hold them by handle.
    const Ref<DialogueStartSystem> dialogue(dialogueObj->GetComponent<DialogueStartSystem>());
    auto* clock = s->Find("LevelStart/LevelTimer")->GetComponent<TimeLevelComplite>();
    Frames(2);
    EXPECT_FALSE(controller->enabled());
    // Find passes over inactive objects, so a null result here means hidden. The menu test uses
    // FindByPath instead, which also returns inactive ones.
    EXPECT_FALSE(s->Find("GameInterface")) << "hidden during the introduction";
    EXPECT_LT(camera->fieldOfView, 60);
    // Two frames and 1.5 s stay short of the 1.9 s the narrowing takes; the further second below
    // goes past it.
    Seconds(1.5);  // 30 degrees at 16 a second take about 1.9 s
    EXPECT_FALSE(s->Find("LevelStart/Television/ScreenOn")) << "the screen comes on once the camera has narrowed";
    Seconds(1);
    EXPECT_TRUE(s->Find("LevelStart/Television/ScreenOn"));

    // Skip once the second line has started.
    for (int i = 0; i < 1000 && dialogue->dialogId < 2; ++i) Frames(1);
    // dialogId counts the lines already started, so 2 means the second is under way and its skip
    // button is up. The loop above gives up after 1000 frames, and this press then fails the test.
    ASSERT_TRUE(UISystem::Of(*engine).PressNamed("SkipButton"));
    Seconds(6);
    // The handle is tested first, so a dialogue that has already removed itself is not
    // dereferenced.
    ASSERT_TRUE(!dialogue.IsLive() || dialogue->dialogFalse);
    EXPECT_FALSE(s->Find("LevelStart/Television/ScreenOn"));
    Seconds(2.5);  // the camera widens back
    EXPECT_GE(camera->fieldOfView, 60);
    EXPECT_TRUE(controller->enabled());
    EXPECT_TRUE(s->Find("GameInterface"));
    EXPECT_EQ(dialogueObj->GetComponent<DialogueStartSystem>(), nullptr) << "the introduction removed itself";
    EXPECT_EQ(s->Find("LevelStart")->GetComponent<StartLevel>(), nullptr);
    EXPECT_TRUE(clock->enabled());
    EXPECT_GT(clock->seconds, 1);
    EXPECT_FALSE(s->Find("Clown")) << "the test room's stand-in clown stays dormant";
}

TEST_F(SceneFlowTest, TheMenuStartReportsTheDifficultyAndLoadsTheLevelAfterTheLoadingScene) {
    // Starting from 0 shows that the 2 found later was written by opening the play panel.
    SetPref(engine->prefs(), PrefKeys::Difficulty, 0.0f);
    Scene* s = engine->LoadSceneNow(kMainMenuSceneName);
    ASSERT_NE(s, nullptr);
    Seconds(kMenuOpeningSeconds + 0.1);
    ASSERT_TRUE(s->FindByPath("MenuInterface/MainCanvas")->activeSelf()) << "the opening hands over to the main view";
    ASSERT_TRUE(UISystem::Of(*engine).PressNamed("ButtonPlay"));
    Frames(1);
    EXPECT_FALSE(s->FindByPath("MenuInterface/MainCanvas")->activeSelf());
    EXPECT_FALSE(s->FindByPath("MenuInterface/PlayCanvas")->activeSelf()) << "shown only when the camera arrives";
    Seconds(kMenuCameraMoveSeconds + 0.1);
    EXPECT_TRUE(s->FindByPath("MenuInterface/PlayCanvas")->activeSelf());
    EXPECT_TRUE(s->FindByPath("TeleNoiseCanvas/TeleNoise")->activeSelf());
    EXPECT_FALSE(s->FindByPath("ClownFigure")->activeSelf());
    EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::Difficulty), 2) << "opening the panel stores the slider's level";

    // A one-object scene answers to the level's name, since only the arrival there is tested. It
    // has to be registered before the start button sets the change going.
    engine->RegisterScene(kLevelSceneName, [](Scene& level) { level.CreateObject("Level"); });
    ASSERT_TRUE(UISystem::Of(*engine).PressNamed("ButtonStart"));
    Frames(2);
    EXPECT_EQ(Ads::diffType, 2);
    // Counting the events, not just finding one, also catches a report sent twice.
    size_t reported = 0;
    for (const auto& r : PlatformServices::Of(*engine).localAnalytics()->events())
        if (r.event == "selected_difficulty") ++reported;
    EXPECT_EQ(reported, 1u);
    EXPECT_EQ(engine->activeScene()->name(), kLoadingGamePlaySceneName) << "the intro toggle starts off";
    // The wait is bracketed: 2.8 s is still too early, and 0.4 s more makes 3.2 s, past the three
    // seconds.
    Seconds(LoadingSceneAsync::kWaitSeconds - 0.2);
    EXPECT_EQ(engine->activeScene()->name(), kLoadingGamePlaySceneName) << "a loading scene waits its three seconds";
    Seconds(0.4);
    EXPECT_EQ(engine->activeScene()->name(), kLevelSceneName);
}

TEST_F(SceneFlowTest, TheFinalAndGameOverScenesLeadBackToTheMenu) {
    for (const char* name : {kGoodFinalSceneName, kGameOverSceneName}) {
        SCOPED_TRACE(name);
        // The run is stored afresh in each pass, so neither scene depends on what the other left
        // in the store.
        SetPref(engine->prefs(), PrefKeys::Minutes, std::string("3"));
        SetPref(engine->prefs(), PrefKeys::Seconds, std::string("9"));
        SetPref(engine->prefs(), PrefKeys::Ending, 1);
        ASSERT_NE(engine->LoadSceneNow(name), nullptr);
        Frames(2);
        // Only a scene that has this object gets the time check. The stored "3" and "9" are padded
        // to two digits each.
        if (SceneObject* time = engine->activeScene()->Find("WinInterface/Time")) {
            EXPECT_EQ(time->GetComponent<Text>()->text, "03:09");
        }
        ASSERT_TRUE(UISystem::Of(*engine).PressNamed("ButtonMainMenu"));
        Frames(2);
        EXPECT_EQ(engine->activeScene()->name(), kLoadingMainMenuSceneName);
    }
}

}  // namespace

namespace {

// A level that cannot be built falls back to the scene the level loader names, which goes on to the
// menu through its loading scene.
TEST_F(SceneFlowTest, TheLevelFallbackLeadsToTheMenu) {
    // No button is pressed here: the fallback scene moves on by itself within two frames.
    ASSERT_NE(engine->LoadSceneNow(kFallbackSceneName), nullptr);
    Frames(2);
    EXPECT_EQ(engine->activeScene()->name(), kLoadingMainMenuSceneName);
}

}  // namespace
