/*
 * Checks how a saved difficulty reaches the game, and that game time can be stopped and resumed.
 * The two difficulty fixtures meet only in one preference key: the options panel writes it when it
 * opens and when its slider moves, and the loader reads it when a level starts and passes that
 * level's values to the clown, the noise distances and the extra camera. Both fixtures add the
 * component to an inactive object and fill its fields before switching it on, since activation is
 * what lets it act. Engine restarts show what lasts in the store.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/UI.h"
#include "game/enemy/Enemy.h"
#include "game/flow/ConfigTimeGame.h"
#include "game/flow/DifficultyOptions.h"
#include "game/flow/LoadDifficulty.h"
#include "game/framework/PrefKeys.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "support/GameFixture.h"

using namespace game;
namespace Ids = game::TextIds;

namespace {

class LoadDifficultyTest : public lbtest::GameTest {
protected:
    // A clown with scene speeds that no level uses, and a shown extra camera.
    void Build(std::optional<float> stored) {
        // The data folder outlives a restart, so each case sets or clears the key itself.
        if (stored) SetPref(engine->prefs(), PrefKeys::Difficulty, *stored);
        else engine->prefs().DeleteKey(PrefKeys::Difficulty.name);
        clown = Make("Clown")->AddComponent<Enemy>();
        // 1 for the speeds and 5 for both noise distances occur in no level for those fields, so
        // an unchanged value shows that nothing was applied.
        clown->speedEvil = clown->speedFast = clown->speedLow = clown->speedCrouch = 1;
        camera = Make("DopCamera");
        SceneObject* o = Make("LoadDifficulty");
        o->SetActive(false);
        load = o->AddComponent<LoadDifficulty>();
        load->enemy = clown;
        load->dopCamera = camera;
        load->doorNoiseDistance = 5;
        load->objectNoiseDistance = 5;
        o->SetActive(true);
        Frames(1);
    }

    Enemy* clown = nullptr;
    SceneObject* camera = nullptr;
    LoadDifficulty* load = nullptr;
};

struct LevelCase {
    std::optional<float> stored;
    LoadDifficulty::Level expected;
};

TEST_F(LoadDifficultyTest, EachStoredLevelTunesTheClownOnce) {
    const LevelCase cases[] = {
        {0.0f, {true, 6.51f, 6.62f, 2.65f, 1.62f, 1, 70, false}},
        {1.0f, {false, 6.48f, 6.497f, 2.65f, 1.62f, 8, 40, false}},
        {2.0f, {false, 6.51f, 6.62f, 2.65f, 1.62f, 10, 70, false}},
        {3.0f, {false, 6.64f, 6.82f, 2.65f, 1.68f, 12, 140, true}},
        {std::nullopt, {false, 6.51f, 6.62f, 2.65f, 1.62f, 10, 70, false}},  // first start: normal
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        RestartEngine();
        Build(c.stored);
        EXPECT_EQ(clown->ghostMode, c.expected.ghostMode);
        EXPECT_FLOAT_EQ(clown->speedEvil, c.expected.speedEvil);
        EXPECT_FLOAT_EQ(clown->speedFast, c.expected.speedFast);
        EXPECT_FLOAT_EQ(clown->speedLow, c.expected.speedLow);
        EXPECT_FLOAT_EQ(clown->speedCrouch, c.expected.speedCrouch);
        EXPECT_FLOAT_EQ(load->doorNoiseDistance, c.expected.doorNoiseDistance);
        EXPECT_FLOAT_EQ(load->objectNoiseDistance, c.expected.objectNoiseDistance);
        EXPECT_EQ(camera->activeSelf(), c.expected.dopCamera);

        // Applied when the level starts, never again: a later change of the store does nothing.
        clown->speedEvil = 0;
        // 3 would bring speedEvil to 6.64 if the store were read again; the 0 set by hand has to
        // survive three frames.
        SetPref(engine->prefs(), PrefKeys::Difficulty, 3.0f);
        Frames(3);
        EXPECT_EQ(clown->speedEvil, 0);
    }
}

TEST_F(LoadDifficultyTest, AStoredValueThatIsNoLevelAppliesNothing) {
    // Between two levels, above the last and below the first. The match is exact: rounding 2.5 or
    // clamping 7 to 3 would change the speeds from 1.
    for (float stored : {2.5f, 7.0f, -1.0f}) {
        SCOPED_TRACE(stored);
        RestartEngine();
        Build(stored);
        EXPECT_FALSE(clown->ghostMode);
        EXPECT_EQ(clown->speedEvil, 1);
        EXPECT_EQ(clown->speedFast, 1);
        EXPECT_EQ(clown->speedLow, 1);
        EXPECT_EQ(clown->speedCrouch, 1);
        EXPECT_EQ(load->doorNoiseDistance, 5);
        EXPECT_EQ(load->objectNoiseDistance, 5);
        EXPECT_TRUE(camera->activeSelf()) << "the extra camera keeps its scene state";
        EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::Difficulty), stored) << "the stored value stays as it was";
    }
}

class DifficultyOptionsTest : public lbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SceneObject* texts = Make("LanguageData");
        texts->SetActive(false);
        language = texts->AddComponent<LanguageData>();
        language->idTranslate = 1;
        texts->SetActive(true);

        slider = Make("DifficultySlider")->AddComponent<Slider>();
        slider->SetMaxValue(3);
        slider->SetWholeNumbers(true);
        // The slider starts at 2 without a change event, which leaves the key absent until the
        // panel opens.
        slider->SetValueWithoutNotify(2);
        panelObj = Make("DifficultyPanel");
        panelObj->SetActive(false);
        panel = panelObj->AddComponent<DifficultyOptions>();
        panel->difficultySlider = slider;
        panel->nameDifficulty = Make("Name")->AddComponent<Text>();
        panel->textDifficulty = Make("Description")->AddComponent<Text>();
        panel->languageData = language;
        // Eight ids in a row from GhostName: a name and a description for each of the four levels,
        // so these text ids have to stay consecutive.
        for (int i = 0; i < 8; ++i) panel->textId[i] = Ids::MainMenu::GhostName + i;
        // Bound by name, so renaming the method breaks the slider without a compile error.
        slider->onValueChanged.Bind(panel, "DifficultyApply");
    }
    std::string Name() const { return panel->nameDifficulty->text; }
    std::string Description() const { return panel->textDifficulty->text; }
    // -100 lies outside the slider's range, so a missing key can't pass for a stored level.
    float Stored() { return GetPref(engine->prefs(), PrefKeys::Difficulty, -100.0f); }

    LanguageData* language = nullptr;
    Slider* slider = nullptr;
    SceneObject* panelObj = nullptr;
    DifficultyOptions* panel = nullptr;
};

TEST_F(DifficultyOptionsTest, OpeningThePanelAndMovingTheSliderStoreTheLevel) {
    ASSERT_FALSE(engine->prefs().HasKey("Difficulty"));
    // Opening alone stores the slider's 2, though nothing has moved it.
    panelObj->SetActive(true);
    EXPECT_EQ(Name(), language->Text(Ids::MainMenu::NormalName));
    EXPECT_EQ(Description(), language->Text(Ids::MainMenu::NormalDescription));
    EXPECT_EQ(Stored(), 2);

    slider->SetValue(0);
    EXPECT_EQ(Name(), language->Text(Ids::MainMenu::GhostName));
    EXPECT_EQ(Description(), language->Text(Ids::MainMenu::GhostDescription));
    EXPECT_EQ(Stored(), 0);
    slider->SetValue(3);
    EXPECT_EQ(Name(), language->Text(Ids::MainMenu::HardName));
    EXPECT_EQ(Stored(), 3);

    // Saved at once: a restart reads it back.
    RestartEngine();
    EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::Difficulty), 3);
}

TEST_F(DifficultyOptionsTest, ABetweenValueKeepsTheTextsButIsStored) {
    panelObj->SetActive(true);
    // Whole numbers would round 1.5 away. With no level at 1.5 the texts of level 2 stay, while
    // the store takes the raw value, one that matches no level for the loader either.
    slider->SetWholeNumbers(false);
    slider->SetValue(1.5f);
    EXPECT_EQ(Name(), language->Text(Ids::MainMenu::NormalName));
    EXPECT_EQ(Stored(), 1.5f);
}

class ConfigTimeGameTest : public lbtest::GameTest {};

TEST_F(ConfigTimeGameTest, StopTwiceThenResumeOnceRunsTimeAgain) {
    auto* config = Make("Time")->AddComponent<ConfigTimeGame>();
    // Stops are not counted: one ActiveTime undoes both and brings the scale back to 1, not to a
    // value saved by the second stop, which would be 0.
    config->StopTime();
    config->StopTime();
    const double before = engine->time();
    Frames(10);
    EXPECT_EQ(engine->time(), before) << "frozen";
    config->ActiveTime();
    Frames(10);
    EXPECT_GT(engine->time(), before);
    EXPECT_EQ(engine->timeScale(), 1);
    // Bound by name from pause and panel buttons.
    EXPECT_TRUE(config->CallOperation("StopTime"));
    EXPECT_EQ(engine->timeScale(), 0);
}

}  // namespace
