// The window's own interface: the sponsored break of a rewarded video, the controls help opened by
// itself once on the first start, and its texts in the stored language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/desktop/Overlay.h"
#include "engine/platform/Platform.h"
#include "game/Game.h"
#include "game/flow/FlowScenes.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/scenes/TestRoom.h"
#include "support/GameFixture.h"

namespace {

// Runs the desktop overlay against the real main menu and test room and reads what it shows. The
// tests change the engine, the advertisement service or a preference, let frames pass where time
// matters, call Update() and then read the overlay's objects. The language and the mark that the
// help was seen live in the engine's preferences, while the sponsored break follows the local ad
// service.
class OverlayTest : public lbtest::GameTest {
protected:
    void ConfigureEngine(lb::Engine& e) override { game::RegisterGame(e); }
    std::string Text(const char* path) {
        lb::SceneObject* o = engine->persistentScene().FindByPath(path);  // kept across loads
        return o ? o->GetComponent<lb::Text>()->text : std::string("(none)");
    }
    bool Shown(const char* name) {
        lb::SceneObject* o = engine->Find(name);
        return o && o->activeInHierarchy();
    }
    void StartRun() {
        // An ASSERT ends only this helper, not the test that called it. The scene must be the
        // active one before its introduction can be finished.
        ASSERT_NE(engine->LoadSceneNow(game::kTestRoomSceneName), nullptr);
        game::FinishIntroNow(*engine->activeScene());
        Frames(2);
    }
    lb::LocalAdMediation& VideoReady() {
        lb::PlatformServices& services = lb::PlatformServices::Of(*engine);
        lb::LocalAdMediation& ads = *services.localAds();
        // The order matters: start the service, ask for a video, then let time pass. The checks
        // are EXPECTs because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(ads.Init(services.keys().adAppKey()));
        ads.LoadRewardedVideo();
        Frames(70);  // a second of real time loads it
        EXPECT_TRUE(ads.IsRewardedVideoAvailable());
        return ads;
    }
};

TEST_F(OverlayTest, TheHelpOpensOnceWhenTheFirstRunStartsAndClosesWithATap) {
    desktop::Overlay overlay(*engine);
    ASSERT_NE(engine->LoadSceneNow(game::kMainMenuSceneName), nullptr);
    Frames(2);
    overlay.Update();
    Frames(1);
    EXPECT_FALSE(engine->prefs().HasKey(desktop::kHelpSeenKey)) << "never in a menu";

    StartRun();
    overlay.Update();
    Frames(1);
    ASSERT_TRUE(Shown("HelpMenu"));
    EXPECT_EQ(engine->timeScale(), 0) << "the run waits while the help is up";
    EXPECT_TRUE(engine->Find("HelpMenu")->FindChild(desktop::kKeyLinesName) == nullptr) << "added on the next update";
    overlay.Update();
    EXPECT_NE(engine->Find("HelpMenu")->FindChild(desktop::kKeyLinesName), nullptr) << "the keys and the gamepad under the pages";
    ASSERT_TRUE(lb::UISystem::Of(*engine).PressNamed("Shade"));  // a tap anywhere
    Frames(2);
    EXPECT_FALSE(Shown("HelpMenu"));
    EXPECT_EQ(engine->timeScale(), 1);
    EXPECT_FALSE(desktop::CloseHelpOnAnyPress(*engine)) << "without the help a key does what it always does";

    ASSERT_TRUE(desktop::TapNamed(*engine, desktop::kHelpButton));  // F1
    Frames(2);
    ASSERT_TRUE(Shown("HelpMenu"));
    // The same call returned false while the help was closed; true means that it found the help
    // open and closed it.
    EXPECT_TRUE(desktop::CloseHelpOnAnyPress(*engine)) << "any key";
    Frames(2);
    EXPECT_FALSE(Shown("HelpMenu"));

    // The next start of the game: not again.
    RestartEngine();
    desktop::Overlay again(*engine);
    StartRun();
    // Both the engine and the overlay are new here, so the mark that the help was seen has to
    // outlive them.
    again.Update();
    Frames(1);
    EXPECT_FALSE(Shown("HelpMenu"));
}

TEST_F(OverlayTest, TheSponsoredBreakIsDrawnWithItsCountdownAndCanBeClosed) {
    desktop::Overlay overlay(*engine);
    StartRun();
    lb::LocalAdMediation& ads = VideoReady();
    overlay.Update();
    EXPECT_FALSE(overlay.breakShown());

    ads.ShowRewardedVideo();
    Frames(1);
    overlay.Update();
    ASSERT_TRUE(overlay.breakShown());
    EXPECT_EQ(Text("DesktopSponsoredBreak/Countdown"), "5");
    // The count starts at 5 and is rounded up: after 1.5 seconds about 3.5 remain, which shows as
    // 4.
    Frames(90);  // a second and a half of real time
    overlay.Update();
    EXPECT_EQ(Text("DesktopSponsoredBreak/Countdown"), "4");

    ASSERT_TRUE(desktop::TapNamed(*engine, "ButtonCloseBreak"));
    Frames(2);
    overlay.Update();
    EXPECT_FALSE(ads.overlayVisible());
    EXPECT_FALSE(overlay.breakShown());
}

TEST_F(OverlayTest, SpeaksTheStoredLanguageAndFollowsAChange) {
    engine->prefs().SetInt("Language", 10);  // German
    desktop::Overlay overlay(*engine);
    EXPECT_EQ(Text("DesktopSponsoredBreak/SponsoredTitle"), "Werbepause");
    EXPECT_EQ(Text("DesktopSponsoredBreak/ButtonCloseBreak/ButtonCloseBreakText"), "Schließen");
    engine->prefs().SetInt("Language", 11);  // the menu's list chose Hindi
    // The texts were chosen when the overlay was built; this call has to notice the new number and
    // replace them.
    overlay.Update();
    EXPECT_EQ(overlay.language(), 11);
    EXPECT_EQ(Text("DesktopSponsoredBreak/SponsoredTitle"), "प्रायोजित विराम");
    EXPECT_FALSE(Logged("Overlay texts", lb::LogLevel::Warning));
}

TEST_F(OverlayTest, ABrokenTextFileLeavesEnglishAndSaysWhere) {
    const std::filesystem::path content = lbtest::MakeTempDir("overlay-texts");
    std::filesystem::create_directories(content / "desktop");
    std::ofstream(content / "desktop" / "overlay_texts.json") << R"({"languages": [{"sponsored": 5}]})";
    // The root has to change before the overlay is made, because its constructor already puts the
    // texts in place. The file holds one entry whose text is a number, so there is one warning for
    // the wrong type and another for a language without an entry.
    engine->assets().SetRoot(content);
    engine->prefs().SetInt("Language", 0);
    desktop::Overlay overlay(*engine);
    EXPECT_EQ(Text("DesktopSponsoredBreak/SponsoredTitle"), "Sponsored break");
    EXPECT_TRUE(Logged("desktop/overlay_texts.json\", language 0: \"sponsored\"", lb::LogLevel::Warning));
    EXPECT_TRUE(Logged("has no entry for language 12", lb::LogLevel::Warning));
}

}  // namespace
