/*
 * Tests the end of a run from the play clock to the stored records. An escape button press starts
 * the win sequence, which fades, stores time and ending in the preferences and loads a final
 * scene; the win screen reads those preferences back, compares them with the record of the chosen
 * level and may replace it; the record panel lists what is kept. The preferences are thus the only
 * link between the stages, and the later tests fill them by hand instead of playing the earlier
 * stages. Minutes and seconds are stored as strings, the ending as an integer with 0 for bad and 1
 * for good, and the difficulty as a float.
 */
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/ui/UI.h"
#include "game/enemy/Enemy.h"
#include "game/flow/EscapeButton.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/RaitingLevel.h"
#include "game/flow/RatingWinScreen.h"
#include "game/flow/TimeLevelComplite.h"
#include "game/flow/WinLevelSystem.h"
#include "game/framework/PrefKeys.h"
#include "game/scenes/FinalScene.h"
#include "game/services/Ads.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "support/GameFixture.h"

using namespace game;
namespace Ids = game::TextIds;

namespace {

class ClockTest : public lbtest::GameTest {};

// Halves round to the even neighbour: 0.5 gives 0 while 1.5 gives 2. The carry comes after the
// rounding, so 59.5 becomes 60 and then one minute and no seconds, while 59.4 stays at 59.
TEST_F(ClockTest, RoundedTimeCarriesAFullMinute) {
    struct Case {
        int minutes;
        float seconds;
        int wantMinutes, wantSeconds;
    } cases[] = {
        {0, 59.4f, 0, 59}, {0, 59.5f, 1, 0}, {2, 60.01f, 3, 0}, {1, 0.5f, 1, 0}, {1, 1.5f, 1, 2}, {4, 7.49f, 4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + ":" + std::to_string(c.seconds));
        TimeLevelComplite::WholeTime t = TimeLevelComplite::Rounded(c.minutes, c.seconds);
        EXPECT_EQ(t.minutes, c.wantMinutes);
        EXPECT_EQ(t.seconds, c.wantSeconds);
    }
}

TEST_F(ClockTest, CountsGameTimeAndWrapsAtAMinute) {
    auto* clock = Make("Clock")->AddComponent<TimeLevelComplite>();
    Seconds(59, 0.02);
    EXPECT_EQ(clock->minutes, 0);
    EXPECT_NEAR(clock->seconds, 59, 0.05);
    // That makes 62 s in all, so close to 2 s remain after the wrap. The tolerance of 0.1 is five
    // steps of 0.02.
    Seconds(3, 0.02);
    EXPECT_EQ(clock->minutes, 1);
    EXPECT_NEAR(clock->seconds, 1.98, 0.1);
    // Frames still run at time scale 0 but game time stands still, so the value must be exactly
    // the same, not just near.
    engine->SetTimeScale(0);
    const float frozen = clock->seconds;
    Frames(30);
    EXPECT_EQ(clock->seconds, frozen);
}

// A level's end: the clock, the clown, the win sequence with its escape button, and the two final
// scenes it can load.
class EscapeTest : public lbtest::GameTest {
protected:
    // Builds the smallest level that can be won. The escape button points to the win system, which
    // in turn holds the clock, the clown, the two canvases and the fade image. The members are
    // assigned anew on every call, so a test may call this again.
    void SetUp() override {
        GameTest::SetUp();
        // Empty scenes are enough, as the tests read only the name of the scene that became
        // active.
        for (const char* name : {"FinalGood", "FinalBad", "FinalElevatorBad", "FinalLadderGood"})
            engine->RegisterScene(name, [](Scene&) {});
        clock = Make("Clock")->AddComponent<TimeLevelComplite>();
        // Switched off, the clock does not count by itself, and the time a test sets is the time
        // the win sequence finds.
        clock->SetEnabled(false);
        clownObj = Make("Clown");
        clown = clownObj->AddComponent<Enemy>();
        win = Make("WinLevel")->AddComponent<WinLevelSystem>();
        win->timeLevelComplite = clock;
        win->enemy = clown;
        win->mainCanvas = Make("GameInterface");
        win->escapeCanvas = Make("EscapeInterface");
        win->escapeCanvas->SetActive(false);
        win->image = Make("Fade")->AddComponent<Image>();
        // The fade starts fully clear, so an alpha above 0 later proves that it has begun.
        win->image->color.a = 0;
        win->musicScene = Make("Music");
        // Both lists are indexed by exit type: the ladder is 2 and the elevator is 1, which is why
        // their special scenes stand at those places. A reordering of the exit types has to be
        // followed here.
        win->goodFinalScenes = {"FinalGood", "FinalGood", "FinalLadderGood", "FinalGood"};
        win->badFinalScenes = {"FinalBad", "FinalElevatorBad", "FinalBad", "FinalBad"};
        buttonObj = Make("EscapeButton");
        button = buttonObj->AddComponent<EscapeButton>();
        button->winLevel = win;
        // The button takes the clown's object, which it deactivates, whereas the win system above
        // takes the Enemy component.
        button->enemy = clownObj;
        button->audioSource = Make("EscapeAudio")->AddComponent<AudioSource>();
        // One clip for each exit type, named by its index, so a play count tells which exit was
        // used.
        for (int i = 0; i < 4; ++i) button->escapeSounds.push_back(std::make_shared<AudioClip>("Escape" + std::to_string(i), 1.0f));
    }

    // The type is set before the press because the press acts on it. The frame that follows lets
    // the press take effect.
    void Escape(int type) {
        button->escapeType = type;
        UISystem::Of(*engine).Press(*buttonObj);
        Frames(1);
    }
    // Returns the win reports in the order they were logged, leaving out other analytics events.
    std::vector<ServiceRecord> Wins() {
        std::vector<ServiceRecord> out;
        for (const auto& r : PlatformServices::Of(*engine).localAnalytics()->events())
            if (r.event == "win_game") out.push_back(r);
        return out;
    }

    TimeLevelComplite* clock = nullptr;
    SceneObject* clownObj = nullptr;
    Enemy* clown = nullptr;
    WinLevelSystem* win = nullptr;
    SceneObject* buttonObj = nullptr;
    EscapeButton* button = nullptr;
};

TEST_F(EscapeTest, AnEscapeStoresTheTimeAndEndingAndLoadsTheFinalScene) {
    clock->minutes = 7;
    clock->seconds = 4.6f;
    // diffType is static and so keeps its value between tests; it is set here because the report
    // below carries it as difficulty_id.
    Ads::diffType = 2;
    Escape(EscapeButton::kMineLadder);
    EXPECT_FALSE(clownObj->activeSelf());
    EXPECT_EQ(AudioSystem::Of(*engine).recording()->PlayCount("Escape2"), 1u);
    EXPECT_TRUE(win->isWin);
    // A true isEnemyWin stands for the good ending. The ladder sets it although the clown was
    // never defeated in this test.
    EXPECT_TRUE(win->isEnemyWin) << "the ladder always ends well";
    // The press only marks the run as won; the canvases, music and fade are checked a frame later,
    // once the win system has acted on it.
    Frames(1);
    EXPECT_TRUE(win->escapeCanvas->activeSelf());
    EXPECT_FALSE(win->mainCanvas->activeSelf());
    EXPECT_FALSE(win->musicScene->activeSelf());
    EXPECT_GT(win->image->color.a, 0);
    EXPECT_FALSE(engine->prefs().HasKey("Minutes")) << "nothing stored before the fade ends";

    // Three seconds and a frame cover the whole fade, after which the time is stored and the scene
    // loaded.
    Seconds(3);
    Frames(1);
    EXPECT_EQ(engine->activeScene()->name(), "FinalLadderGood");
    const Preferences& prefs = engine->prefs();
    EXPECT_EQ(GetPref(prefs, PrefKeys::Minutes), "7");
    // 4.6 s is rounded to 5 before it is stored.
    EXPECT_EQ(GetPref(prefs, PrefKeys::Seconds), "5");
    EXPECT_EQ(GetPref(prefs, PrefKeys::Ending), 1);
    auto wins = Wins();
    ASSERT_EQ(wins.size(), 1u);
    // The whole parameter list is compared, so names, values, types and order all count. Minutes
    // go out as a number here, although the preference holds a string.
    EXPECT_EQ(wins[0].params, (std::vector<ServiceParameter>{
                                  {"final_name", "FinalLadderGood"}, {"minutes_to_win", 7}, {"difficulty_id", 2}, {"death_amount", 0}}));
}

// Defeating the clown matters only at the main door. The elevator and the secret door end badly
// even with the clown destroyed, and the ladder ends well even with it alive.
TEST_F(EscapeTest, TheExitAndTheClownsDefeatDecideTheEnding) {
    struct Case {
        int type;
        bool clownDestroyed;
        int ending;
        const char* scene;
    } cases[] = {
        {EscapeButton::kMainDoor, true, 1, "FinalGood"},        {EscapeButton::kMainDoor, false, 0, "FinalBad"},
        {EscapeButton::kElevator, true, 0, "FinalElevatorBad"}, {EscapeButton::kSecretDoor, true, 0, "FinalBad"},
        {EscapeButton::kMineLadder, false, 1, "FinalLadderGood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + std::string(" exit ") + std::to_string(c.type));
        // This also replaces win, button and the other members, so everything set on them for a
        // case has to come after it.
        SetUp();  // a fresh engine and store for each case
        win->isEnemyWin = c.clownDestroyed;
        Escape(c.type);
        Seconds(3.2);
        EXPECT_EQ(engine->activeScene()->name(), c.scene);
        EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::Ending), c.ending);
    }
}

TEST_F(EscapeTest, SixtySecondsOnTheClockAreStoredAsTheNextMinute) {
    clock->minutes = 3;
    // Rounding gives 60, which is carried into the minutes: 3 becomes 4 and the seconds become 0.
    // Without the carry the store would hold "3" and "60".
    clock->seconds = 60.01f;  // one fixed step past 60, before the wrap
    Escape(EscapeButton::kElevator);
    Seconds(3.2);
    EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::Minutes), "4");
    EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::Seconds), "0");
}

TEST_F(EscapeTest, AFinalSceneThatCannotLoadIsReportedOnce) {
    // The list now has a single entry, at index 0, while the ladder's exit type is 2, so no scene
    // can be found for this exit.
    win->goodFinalScenes = {"NoSuchFinal"};
    Escape(EscapeButton::kMineLadder);
    // Waiting well past the end of the fade leaves many frames in which a repeated report would
    // show up.
    Seconds(4);
    EXPECT_EQ(Wins().size(), 1u) << "the win is reported once, not every frame after";
    EXPECT_TRUE(Logged("no good final scene for exit type 2", lb::LogLevel::Warning));
}

// The win screen of a final scene, shown once per won run.
class RecordsTest : public lbtest::GameTest {
protected:
    // The language is chosen while the object is inactive, so it is already in place when
    // activation starts the component.
    void SetUp() override {
        GameTest::SetUp();
        SceneObject* texts = Make("LanguageData");
        texts->SetActive(false);
        language = texts->AddComponent<LanguageData>();
        language->idTranslate = 4;
        texts->SetActive(true);
    }

    // Stores a won run as the win sequence does and opens the win screen on it.
    RatingWinScreen* ShowWin(int minutes, int seconds, int ending) {
        // The run has to be in the store before the object is activated below, since the screen
        // reads it when it starts. Each call adds another screen, and the caller should look only
        // at the one returned.
        Preferences& p = engine->prefs();
        SetPref(p, PrefKeys::Minutes, std::to_string(minutes));
        SetPref(p, PrefKeys::Seconds, std::to_string(seconds));
        SetPref(p, PrefKeys::Ending, ending);
        SceneObject* o = Make("WinScreen");
        o->SetActive(false);
        auto* screen = o->AddComponent<RatingWinScreen>();
        // The order matters: the stored ending is the index into endingTypes, 0 for the bad one
        // and 1 for the good one.
        for (const char* name : {"BadEnding", "GoodEnding"}) {
            SceneObject* e = Make(name, o);
            e->SetActive(false);
            screen->endingTypes.push_back(e);
        }
        screen->timeScale = Make("Time", o)->AddComponent<Text>();
        screen->diffType = Make("Level", o)->AddComponent<Text>();
        screen->newRecordBar = Make("NewRecord", o);
        // Hidden to begin with, so a visible bar can only mean that the screen found a new record.
        screen->newRecordBar->SetActive(false);
        screen->languageData = language;
        screen->ghostName = Ids::WinScreen::GhostName;
        screen->easyName = Ids::WinScreen::EasyName;
        screen->normalName = Ids::WinScreen::NormalName;
        screen->hardName = Ids::WinScreen::HardName;
        o->SetActive(true);
        Frames(1);
        return screen;
    }
    // The "-" for an absent key cannot be mistaken for a stored number.
    std::string Record(const char* key) { return engine->prefs().GetString(key, "-"); }

    LanguageData* language = nullptr;
};

TEST_F(RecordsTest, TheWinScreenShowsTimeEndingAndLevel) {
    // Levels are stored as floats: 1 is easy, 2 normal and 3 hard.
    SetPref(engine->prefs(), PrefKeys::Difficulty, 3.0f);
    RatingWinScreen* s = ShowWin(7, 5, 1);
    EXPECT_EQ(s->timeScale->text, "07:05");
    EXPECT_TRUE(s->endingTypes[1]->activeSelf());
    EXPECT_FALSE(s->endingTypes[0]->activeSelf());
    EXPECT_EQ(s->diffType->text, language->Text(Ids::WinScreen::HardName));
    s = ShowWin(12, 40, 0);
    EXPECT_EQ(s->timeScale->text, "12:40");
    EXPECT_TRUE(s->endingTypes[0]->activeSelf());
}

// The Difficulty key is left unset on purpose: the run then belongs to no level, so there is no
// record for it to beat or replace.
TEST_F(RecordsTest, WithNoStoredLevelTheGhostNameShowsAndNoRecordIsKept) {
    RatingWinScreen* s = ShowWin(3, 30, 1);
    EXPECT_EQ(s->diffType->text, language->Text(Ids::WinScreen::GhostName));
    EXPECT_FALSE(s->newRecordBar->activeSelf());
    for (const char* key : {"EasySeconds", "NormalSeconds", "HardSeconds"}) EXPECT_FALSE(engine->prefs().HasKey(key)) << key;
}

// The runs share one store, so each is judged against the record left by those before it, and the
// rows cannot be reordered. The ending is compared first and the time only between equal endings,
// where the longer time wins.
TEST_F(RecordsTest, RecordRulesOverSeveralRuns) {
    SetPref(engine->prefs(), PrefKeys::Difficulty, 1.0f);
    struct Run {
        int minutes, seconds, ending;
        bool newRecord;
        const char *recordMinutes, *recordSeconds;
        int recordEnding;
    } runs[] = {
        {5, 10, 0, true, "5", "10", 0},   // first win at the level
        {4, 59, 0, false, "5", "10", 0},  // same ending, shorter: the longer time stays
        {5, 20, 0, true, "5", "20", 0},   // same ending, longer
        {9, 0, 1, true, "9", "0", 1},     // a good ending beats a bad one
        {20, 0, 0, false, "9", "0", 1},   // a bad ending never replaces a good one, whatever its time
        {9, 0, 1, false, "9", "0", 1},    // an equal time is no record
        {9, 1, 1, true, "9", "1", 1},
    };
    for (const Run& r : runs) {
        SCOPED_TRACE(std::to_string(r.minutes) + ":" + std::to_string(r.seconds) + " ending " + std::to_string(r.ending));
        RatingWinScreen* s = ShowWin(r.minutes, r.seconds, r.ending);
        EXPECT_EQ(s->newRecordBar->activeSelf(), r.newRecord);
        EXPECT_EQ(Record("EasyMinutes"), r.recordMinutes);
        EXPECT_EQ(Record("EasySeconds"), r.recordSeconds);
        // The default of -1 keeps a missing ending apart from a stored bad one, which is 0.
        EXPECT_EQ(engine->prefs().GetInt("EasyEnding", -1), r.recordEnding);
    }
    // Easy runs write only the easy keys, leaving the other levels without a record.
    EXPECT_FALSE(engine->prefs().HasKey("NormalSeconds"));
    // Saved at once.
    RestartEngine();
    // The 1 is from the last run, 9:01. The restarted engine has nothing but the store to read it
    // from.
    EXPECT_EQ(Record("EasySeconds"), "1");
}

// The unreadable minutes count as 0, so the old record is 0:10. The run of 0:15 has the same
// ending and is longer, so it replaces the record and writes a proper "0" over the "x". The
// warning names both the key and the bad text.
TEST_F(RecordsTest, ADamagedStoredRecordCountsAsZero) {
    SetPref(engine->prefs(), PrefKeys::Difficulty, 2.0f);
    SetPref(engine->prefs(), PrefKeys::NormalMinutes, std::string("x"));
    SetPref(engine->prefs(), PrefKeys::NormalSeconds, std::string("10"));
    SetPref(engine->prefs(), PrefKeys::NormalEnding, 0);
    RatingWinScreen* s = ShowWin(0, 15, 0);
    EXPECT_TRUE(s->newRecordBar->activeSelf());
    EXPECT_EQ(Record("NormalMinutes"), "0");
    EXPECT_TRUE(Logged("\"NormalMinutes\" is \"x\"", lb::LogLevel::Warning));
}

class RecordPanelTest : public lbtest::GameTest {};

// Slots 0, 1 and 2 are easy, normal and hard. Easy and hard have full records, while normal lacks
// its seconds and must therefore show as not rated.
TEST_F(RecordPanelTest, EachSlotShowsItsRecordOrNone) {
    Preferences& p = engine->prefs();
    SetPref(p, PrefKeys::EasyMinutes, std::string("7"));
    SetPref(p, PrefKeys::EasySeconds, std::string("5"));
    SetPref(p, PrefKeys::EasyEnding, 1);
    SetPref(p, PrefKeys::HardMinutes, std::string("12"));
    SetPref(p, PrefKeys::HardSeconds, std::string("34"));
    SetPref(p, PrefKeys::HardEnding, 0);
    // A record is judged by its seconds key alone.
    SetPref(p, PrefKeys::NormalMinutes, std::string("3"));
    SetPref(p, PrefKeys::NormalEnding, 1);

    SceneObject* o = Make("Records");
    // Kept inactive until every list is filled, because the panel fills in its slots once it is
    // activated.
    o->SetActive(false);
    auto* panel = o->AddComponent<RaitingLevel>();
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        panel->notRatedUI.push_back(Make("NotRated" + n, o));
        panel->ratedUI.push_back(Make("Rated" + n, o));
        panel->timeRated.push_back(Make("Time" + n, o)->AddComponent<Text>());
        panel->goodEndings.push_back(Make("Good" + n, o));
        panel->badEndings.push_back(Make("Bad" + n, o));
        panel->colorRatingButton.push_back(Make("Button" + n, o)->AddComponent<Text>());
    }
    o->SetActive(true);
    Frames(1);

    const bool rated[3] = {true, false, true};
    // The middle text stays empty, though minutes are stored for that level.
    const char* times[3] = {"07:05", "", "12:34"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel->ratedUI[i]->activeSelf(), rated[i]);
        EXPECT_EQ(panel->notRatedUI[i]->activeSelf(), !rated[i]);
        EXPECT_EQ(panel->colorRatingButton[i]->color, rated[i] ? RaitingLevel::kRatedColor : RaitingLevel::kNotRatedColor);
        EXPECT_EQ(panel->timeRated[i]->text, times[i]);
    }
    // Ending marks are checked only for the two rated slots, one with a good ending and one with a
    // bad one.
    EXPECT_TRUE(panel->goodEndings[0]->activeSelf());
    EXPECT_FALSE(panel->badEndings[0]->activeSelf());
    EXPECT_FALSE(panel->goodEndings[2]->activeSelf());
    EXPECT_TRUE(panel->badEndings[2]->activeSelf());
}

// The final scene as it is built: with a new record shown, its bar, the level's name, the closing
// subtitle and the way back to the menu each keep a band of the screen of their own.
TEST_F(RecordsTest, TheNewRecordBarLeavesTheClosingSubtitleClear) {
    // No easy record is stored yet, so this run of 1:05 is bound to be a new one and brings up the
    // bar, which must be visible for the layout check to mean anything.
    SetPref(engine->prefs(), PrefKeys::Difficulty, 1.0f);
    SetPref(engine->prefs(), PrefKeys::Minutes, std::string("1"));
    SetPref(engine->prefs(), PrefKeys::Seconds, std::string("5"));
    SetPref(engine->prefs(), PrefKeys::Ending, 1);
    game::RegisterFinalScenes(*engine);
    ASSERT_TRUE(engine->LoadSceneNow(kGoodFinalSceneName));
    Frames(2);
    lb::UISystem& ui = lb::UISystem::Of(*engine);
    // A fixed screen size makes the measured positions independent of the machine running the
    // test.
    ui.screenSize = {1280, 720};
    lb::Scene& final = *engine->activeScene();
    ASSERT_TRUE(final.FindByPath("WinInterface/NewRecordBar")->activeInHierarchy()) << "a first record";
    struct Band {
        const char* path;
        float lo, hi;
    };
    std::vector<Band> bands;
    for (const char* path : {"WinInterface/Difficulty", "WinInterface/NewRecordBar", "WinInterface/Subtitle",
                             "WinInterface/ButtonMainMenu"}) {
        lb::SceneObject* o = final.FindByPath(path);
        ASSERT_NE(o, nullptr) << path;
        const lb::Graphic* g = o->GetComponent<lb::Graphic>();
        ASSERT_NE(g, nullptr) << path;
        const lb::Rect r = g->ScreenRect();
        // The corners are sorted by height afterwards, so the check holds whether screen y grows
        // upwards or downwards.
        const float a = ui.CanvasToScreen(*o, r.min()).y, b = ui.CanvasToScreen(*o, r.max()).y;
        bands.push_back({path, std::min(a, b), std::max(a, b)});
    }
    // Each pair is compared once, six pairs for the four bands. Touching edges are allowed: 100 to
    // 140 and 140 to 180 would pass, but 100 to 141 and 140 to 180 would not.
    for (size_t i = 0; i < bands.size(); ++i)
        for (size_t j = i + 1; j < bands.size(); ++j)
            EXPECT_TRUE(bands[i].hi <= bands[j].lo || bands[j].hi <= bands[i].lo)
                << bands[i].path << " [" << bands[i].lo << ", " << bands[i].hi << "] overlaps " << bands[j].path << " ["
                << bands[j].lo << ", " << bands[j].hi << "]";
}

}  // namespace
