// The controls help opens by itself once, on the first start in a scene with a player; menus
// never get it unasked, and F1 still toggles it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/desktop/Overlay.h"
#include "support/GameFixture.h"

namespace {

class HelpOverlay : public lbtest::GameTest {
protected:
    std::unique_ptr<desktop::Overlay> MakeOverlay() { return std::make_unique<desktop::Overlay>(*engine, [] {}, [] {}); }
    void AddPlayer() { Make("Player")->SetTag("Player"); }
};

TEST_F(HelpOverlay, OpensOnceOnTheFirstGameplayStartAndIsRemembered) {
    auto overlay = MakeOverlay();
    // a menu: nothing opens, nothing is stored
    overlay->Update(0);
    Frames(1);
    overlay->Update(1);
    EXPECT_FALSE(overlay->helpShown());
    EXPECT_FALSE(engine->prefs().HasKey(desktop::kHelpSeenKey));

    AddPlayer();
    overlay->Update(2);
    EXPECT_TRUE(overlay->helpShown());
    // closes by itself after a while
    overlay->Update(2 + desktop::kHelpAutoSeconds - 1);
    EXPECT_TRUE(overlay->helpShown());
    overlay->Update(2 + desktop::kHelpAutoSeconds);
    EXPECT_FALSE(overlay->helpShown());

    // the next start of the game, in a scene with a player: not again
    overlay.reset();
    RestartEngine();
    AddPlayer();
    overlay = MakeOverlay();
    overlay->Update(0);
    EXPECT_FALSE(overlay->helpShown());
    overlay->ToggleHelp();
    EXPECT_TRUE(overlay->helpShown());
}

TEST_F(HelpOverlay, AskedForHelpStaysUntilAskedAway) {
    auto overlay = MakeOverlay();
    AddPlayer();
    overlay->Update(0);
    ASSERT_TRUE(overlay->helpShown());
    overlay->ToggleHelp();  // F1 while it is up by itself closes it
    EXPECT_FALSE(overlay->helpShown());
    overlay->ToggleHelp();
    overlay->Update(desktop::kHelpAutoSeconds * 3);
    EXPECT_TRUE(overlay->helpShown());
}

}  // namespace

namespace {

class OverlayLanguage : public lbtest::GameTest {
protected:
    std::string Text(const char* path) {
        lb::SceneObject* o = engine->persistentScene().FindByPath(path);  // hidden, kept across loads
        return o ? o->GetComponent<lb::Text>()->text : std::string("(none)");
    }
};

TEST_F(OverlayLanguage, SpeaksTheStoredLanguageAndFollowsAChange) {
    engine->prefs().SetInt("Language", 10);  // German
    desktop::Overlay overlay(*engine, [] {}, [] {});
    EXPECT_EQ(Text("DesktopHelp/HelpPanel/HelpTitle"), "Steuerung");
    EXPECT_EQ(Text("DesktopPause/ButtonResume/ButtonResumeText"), "Weiter");
    engine->prefs().SetInt("Language", 11);  // the menu's list chose Hindi
    overlay.Update(0);
    EXPECT_EQ(overlay.language(), 11);
    EXPECT_EQ(Text("DesktopHelp/HelpPanel/HelpTitle"), "नियंत्रण");
    EXPECT_FALSE(Logged("Overlay texts", lb::LogLevel::Warning));
}

TEST_F(OverlayLanguage, ABrokenTextFileLeavesEnglishAndSaysWhere) {
    const std::filesystem::path content = lbtest::MakeTempDir("overlay-texts");
    std::filesystem::create_directories(content / "desktop");
    std::ofstream(content / "desktop" / "overlay_texts.json") << R"({"languages": [{"title": 5}]})";
    engine->assets().SetRoot(content);
    engine->prefs().SetInt("Language", 0);
    desktop::Overlay overlay(*engine, [] {}, [] {});
    EXPECT_EQ(Text("DesktopHelp/HelpPanel/HelpTitle"), "Controls");
    EXPECT_EQ(Text("DesktopHelp/HelpPanel/HelpLines"), desktop::Overlay::HelpText());
    EXPECT_TRUE(Logged("desktop/overlay_texts.json\", language 0: \"title\"", lb::LogLevel::Warning));
    EXPECT_TRUE(Logged("has no entry for language 12", lb::LogLevel::Warning));
}

}  // namespace
