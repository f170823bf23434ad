// The main menu's views and buttons, and what the menu starts for the rest of the run: the
// settings read back after a restart and applied in the house, and rewarded video ready there.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "game/Game.h"
#include "game/flow/FlowScenes.h"
#include "game/framework/PrefKeys.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/scenes/MainMenuScene.h"
#include "game/services/Ads.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class MainMenuTest : public lbtest::GameTest {
protected:
    void ConfigureEngine(lb::Engine& e) override { RegisterGame(e); }
    void OpenMenu() {
        ASSERT_NE(engine->LoadSceneNow(kMainMenuSceneName), nullptr);
        Seconds(kMenuOpeningSeconds + 0.1);
    }
    bool Shown(const std::string& path) { return engine->activeScene()->FindByPath(path)->activeSelf(); }
    void Press(const std::string& name) {
        ASSERT_TRUE(UISystem::Of(*engine).PressNamed(name)) << name;
        Frames(1);
    }
};

// Each view is left by its own button and reached when the camera arrives; the way back shows the
// main view and the clown again.
TEST_F(MainMenuTest, EveryViewIsReachedWhenTheCameraArrivesAndLeftByItsBackButton) {
    struct Case {
        const char* open;
        const char* view;
        const char* back;
    };
    const Case cases[] = {{"ButtonPlay", "MenuInterface/PlayCanvas", "ButtonBackPlay"},
                          {"ButtonControls", "MenuInterface/ControlCanvas", "ButtonBackControl"}};
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        Press(c.open);
        EXPECT_FALSE(Shown("MenuInterface/MainCanvas"));
        EXPECT_FALSE(Shown(c.view)) << "the camera is still on its way";
        Seconds(kMenuCameraMoveSeconds + 0.1);
        EXPECT_TRUE(Shown(c.view));
        EXPECT_TRUE(Shown("TeleNoiseCanvas/TeleNoise"));
        EXPECT_FALSE(Shown("ClownFigure"));
        Press(c.back);
        EXPECT_FALSE(Shown(c.view));
        EXPECT_FALSE(Shown("TeleNoiseCanvas/TeleNoise"));
        EXPECT_FALSE(Shown("MenuInterface/MainCanvas"));
        Seconds(kMenuCameraMoveSeconds + 0.1);
        EXPECT_TRUE(Shown("MenuInterface/MainCanvas"));
        EXPECT_TRUE(Shown("ClownFigure"));
    }
}

TEST_F(MainMenuTest, TheQuitButtonAsksTheApplicationToClose) {
    OpenMenu();
    EXPECT_FALSE(engine->quitRequested());
    Press("ButtonExit");
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(MainMenuTest, SettingsChangedInTheMenuAreReadAgainAfterARestartAndAppliedInTheHouse) {
    OpenMenu();
    Press("ButtonSettings");
    UISystem::Of(*engine).DragSlider(*engine->Find("SensitivitySlider")->GetComponent<Slider>(), 11);
    UISystem::Of(*engine).DragSlider(*engine->Find("SoundSlider")->GetComponent<Slider>(), 0.4f);
    engine->Find("QualityDropdown")->GetComponent<Dropdown>()->SetValue(1);
    Frames(1);
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).masterVolume(), 0.4f) << "the volume applies while the slider moves";
    EXPECT_EQ(RenderWorld::Of(*engine).settings().qualityLevel(), 1);

    RestartEngine();  // the next launch: only the store is left
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).masterVolume(), 1);
    EXPECT_EQ(RenderWorld::Of(*engine).settings().qualityLevel(), 0);
    OpenMenu();
    EXPECT_FLOAT_EQ(engine->activeScene()->FindByPath("MenuInterface/SettingsCanvas/SettingsPanel/SensitivitySlider")
                        ->GetComponent<Slider>()->value(), 11);
    EXPECT_FLOAT_EQ(AudioSystem::Of(*engine).masterVolume(), 0.4f) << "the menu applies the stored volume when it starts";
    EXPECT_EQ(RenderWorld::Of(*engine).settings().qualityLevel(), 1);

    ASSERT_NE(engine->LoadSceneNow(kLevelSceneName), nullptr);
    Frames(2);
    EXPECT_FLOAT_EQ(engine->Find("Player")->GetComponent<MobileFirstPersonController>()->cameraSensetivity, 11);
}

// A run started from the menu finds the look sensitivity at its default and a rewarded video
// ready: the menu starts the ad service for the whole application run.
TEST_F(MainMenuTest, TheHouseReachedFromTheMenuHasTheDefaultSensitivityAndARewardedVideo) {
    OpenMenu();
    ASSERT_NE(engine->LoadSceneNow(kLevelSceneName), nullptr);
    Frames(2);
    EXPECT_FLOAT_EQ(engine->Find("Player")->GetComponent<MobileFirstPersonController>()->cameraSensetivity, 7);
    Frames(70);  // a second of real time loads a video
    EXPECT_TRUE(PlatformServices::Of(*engine).ads().IsRewardedVideoAvailable());
    bool rewarded = false;
    EXPECT_TRUE(Ads::RequestRewardedVideo(*engine, [&] { rewarded = true; }));
    PlatformServices::Of(*engine).localAds()->WatchToEnd();
    EXPECT_TRUE(rewarded);
}

}  // namespace
