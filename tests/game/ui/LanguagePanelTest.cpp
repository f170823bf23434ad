// The menu's language list: choosing a language rewrites the menu at once and is kept.
#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "game/framework/PrefKeys.h"
#include "game/prefabs/LanguagePanelPrefab.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class LanguagePanelTest : public lbtest::GameTest {
protected:
    // Builds into the current scene, so it can be called again after RestartEngine. The frames let
    // the texts settle before a test reads them.
    LanguagePanel Build() {
        SceneObject* canvas = Make("Canvas");
        canvas->AddComponent<Canvas>();
        LanguagePanel p = BuildLanguagePanel(*scene, canvas, {0.5f, 0.5f}, {0, 0});
        Frames(3);
        return p;
    }
    // Looks the object up at each call, so no pointer is held across a restart.
    std::string Title() { return scene->Find("LanguageTitle")->GetComponent<Text>()->text; }
    std::string Caption() { return scene->Find("Caption")->GetComponent<Text>()->text; }
};

TEST_F(LanguagePanelTest, AChoiceSwitchesTheMenuAtOnceAndIsKeptForTheNextStart) {
    SetPref(engine->prefs(), PrefKeys::Language, 0);
    LanguagePanel p = Build();
    EXPECT_EQ(Title(), "Language");
    EXPECT_EQ(Caption(), "English");
    ASSERT_EQ(p.dropdown->options.size(), 13u);
    EXPECT_EQ(p.dropdown->options[1], "Русский") << "each language is named in its own words";

    p.dropdown->SetValue(11);  // Hindi
    Frames(2);
    EXPECT_EQ(p.language->nameLanguageFile, "hindi.json");
    EXPECT_EQ(Title(), p.language->Text(TextIds::MainMenu::LanguageTitle));
    EXPECT_NE(Title(), "Language");
    EXPECT_EQ(Caption(), p.dropdown->options[11]);
    EXPECT_FALSE(p.language->isTranslating) << "the re-translation window closes again";

    // The test itself does not call LanguageSave, so finding 11 after the restart means that the
    // panel stored the choice.
    RestartEngine();
    LanguagePanel again = Build();
    EXPECT_EQ(again.language->idLanguage, 11);
    EXPECT_EQ(again.dropdown->value(), 11);
    EXPECT_EQ(Title(), again.language->Text(TextIds::MainMenu::LanguageTitle));
}

TEST_F(LanguagePanelTest, AnAwakeLanguageDataIsBroughtUpToDate) {
    SetPref(engine->prefs(), PrefKeys::Language, 6);  // French
    // On an active object the component wakes as it is added, before idTranslate is set and before
    // a list exists. Building the panel must adopt this instance, not add a second one, and bring
    // its table and list up to date.
    auto* language = Make("LanguageData")->AddComponent<LanguageData>();
    language->idTranslate = LanguageFile::MainMenu;
    LanguagePanel p = Build();
    EXPECT_EQ(p.language, language);
    EXPECT_EQ(p.dropdown->value(), 6);
    EXPECT_FALSE(Logged("no drop-down", LogLevel::Warning));
}

}  // namespace
