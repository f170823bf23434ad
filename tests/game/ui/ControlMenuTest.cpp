// The controls help's pages: page 0 on the first opening, the page left on reopening, and only
// the chosen page's demonstration shown.
#include <gtest/gtest.h>

#include "game/prefabs/SettingsPrefabs.h"
#include "game/ui/ControlMenu.h"
#include "game/ui/LanguageData.h"
#include "game/ui/LanguageFile.h"
#include "game/ui/TextIds.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class ControlMenuTest : public lbtest::GameTest {
protected:
    // Builds the help inside a closed panel, so that each test decides when it is opened for the
    // first time.
    void SetUp() override {
        GameTest::SetUp();
        SceneObject* languageObj = Make("LanguageData");
        // The object is off while the component is added, so the text file is already chosen when
        // the component wakes on activation.
        languageObj->SetActive(false);
        auto* language = languageObj->AddComponent<LanguageData>();
        language->idTranslate = LanguageFile::MainMenu;
        languageObj->SetActive(true);
        panel = Make("Panel");
        help = BuildControlHelp(*scene, panel, language, TextIds::MainMenu::ControlMoveName);
        panel->SetActive(false);
    }
    // Looks the label up by path and returns the text now on screen, which shows both the page and
    // its translation.
    std::string Name() { return scene->FindByPath("Panel/ControlMenu/ControlName")->GetComponent<Text>()->text; }
    bool VideoShown(int i) { return scene->FindByPath("Panel/ControlMenu/ControlVideo" + std::to_string(i))->activeSelf(); }
    SceneObject* panel = nullptr;
    ControlHelp help;
};

TEST_F(ControlMenuTest, OpensOnTheFirstPageAndReopensWhereItWasLeft) {
    // Value 4 differs from both 0 and 5, so the 0 seen after opening must come from the menu
    // itself.
    help.pages->SetValueWithoutNotify(4);  // whatever the slider held before the first opening
    panel->SetActive(true);
    Frames(2);
    EXPECT_EQ(help.pages->value(), 0);
    EXPECT_EQ(Name(), "Moving");
    EXPECT_TRUE(VideoShown(0));

    ASSERT_TRUE(UISystem::Of(*engine).PressNamed("ButtonControlPage5"));
    Frames(1);
    EXPECT_EQ(Name(), "Weapons");
    // Goes through every page, so a demonstration left on from page 0 would fail as surely as a
    // missing one on page 5.
    for (int i = 0; i < ControlMenu::kPages; ++i) EXPECT_EQ(VideoShown(i), i == 5) << i;

    // Closing must not clear the page: the second opening has to keep 5 and not repeat the reset
    // to 0 of the first.
    panel->SetActive(false);
    Frames(1);
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(help.pages->value(), 5);
    EXPECT_EQ(Name(), "Weapons");
}

}  // namespace
