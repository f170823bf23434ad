/*
 * Checks how LanguageData chooses a language, loads its file and offers one table of texts, and
 * how TranslateText puts those texts into labels and drop-downs. A stored preference decides the
 * language, and without one the system language does; idTranslate selects the table. Since loading
 * happens as the component wakes, tests set preference, system language and content folder before
 * calling MakeData. RestartEngine plays the next program start and shows which choices were really
 * stored.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Platform.h"
#include "engine/ui/UI.h"
#include "game/framework/PrefKeys.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/ui/TranslateText.h"
#include "support/GameFixture.h"

using namespace game;
namespace Ids = game::TextIds;

namespace {

class LanguageTest : public lbtest::GameTest {
protected:
    // Takes effect when a LanguageData wakes with no stored language, so call it before MakeData.
    void SetSystemLanguage(SystemLanguage l) { PlatformServices::Of(*engine).platform().languageOverride = l; }

    // A LanguageData whose fields are set before it wakes up.
    LanguageData* MakeData(int idTranslate, Dropdown* list = nullptr) {
        SceneObject* o = Make("LanguageData");
        // Keeps the component from waking while its fields and the list binding are filled in.
        // Switching the object on below makes it load, so the texts can be read as soon as
        // MakeData returns.
        o->SetActive(false);
        auto* data = o->AddComponent<LanguageData>();
        data->idTranslate = idTranslate;
        if (list) {
            data->ifLanguageSelecter = true;
            data->dropdown = Ref<Dropdown>(list);
            // Bound by method name: a value change on the list calls LanguageSelecter on this
            // component.
            list->onValueChanged.Bind(data, "LanguageSelecter");
        }
        o->SetActive(true);
        return data;
    }

    Dropdown* MakeLanguageList() {
        SceneObject* o = Make("LanguageList");
        auto* list = o->AddComponent<Dropdown>();
        list->captionText = Ref<Text>(Make("Caption", o)->AddComponent<Text>());
        // One placeholder per language, so that any language id is a valid index. The tests that
        // use this list look at its value, not at its option texts.
        for (int i = 0; i < Languages::kCount; ++i) list->options.push_back("?");
        return list;
    }

    // A content folder of its own with the given files.
    void UseContent(std::initializer_list<std::pair<std::string, std::string>> files) {
        auto dir = lbtest::MakeTempDir("LanguageContent");
        // Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of
        // the statement, so each file is complete before the folder is put to use.
        for (const auto& [name, text] : files) std::ofstream(dir / name, std::ios::binary) << text;
        // This replaces the whole root, so a test that relies on the fallback must supply
        // english.json itself.
        engine->assets().SetRoot(dir);
    }
};

// Contains all six tables, so none is reported as lacking. The argument is pasted into the JSON
// unescaped and must not contain quotes or backslashes.
std::string English(const std::string& gameplayFirst) {
    return R"({"translateLoadingScreen":["Loading"],"translateMainMenu":["Play"],"translateGameplay":[")" +
           gameplayFirst + R"("],"translateGameOver":[],"translateWinScreen":[],"translateFailScreen":[]})";
}

}  // namespace

TEST_F(LanguageTest, FirstStartFollowsTheSystemLanguageAndStoresIt) {
    struct Case {
        SystemLanguage system;
        int id;
        const char* file;
    };
    // Hindi leads to English on a first start, although it has its own file and can be picked from
    // the list as id 11. An unknown system language ends at id 0 as well.
    for (Case c : {Case{SystemLanguage::Portuguese, 9, "portuguese.json"}, Case{SystemLanguage::Unknown, 0, "english.json"},
                   Case{SystemLanguage::Hindi, 0, "english.json"}, Case{SystemLanguage::Indonesian, 12, "indonesian.json"},
                   Case{SystemLanguage::Belarusian, 5, "belarusian.json"}}) {
        RestartEngine();
        // Preferences outlive RestartEngine, so the id stored by the previous case would otherwise
        // win over the system language.
        engine->prefs().DeleteKey(PrefKeys::Language.name);
        SetSystemLanguage(c.system);
        LanguageData* data = MakeData(2);
        EXPECT_EQ(data->idLanguage, c.id) << c.file;
        EXPECT_EQ(data->nameLanguageFile, c.file);
        EXPECT_EQ(GetPref(engine->prefs(), PrefKeys::Language), c.id);
        EXPECT_FALSE(data->languageText.empty()) << c.file;
    }
    // Written to disk at once: a new engine reads it back.
    RestartEngine();
    SetSystemLanguage(SystemLanguage::German);
    // The last case stored 5 for Belarusian. German is id 10, so getting 5 shows that the stored
    // value was used.
    EXPECT_EQ(MakeData(2)->idLanguage, 5);
}

TEST_F(LanguageTest, StoredLanguageWinsAndTheSceneGetsItsOwnTable) {
    SetPref(engine->prefs(), PrefKeys::Language, 1);
    SetSystemLanguage(SystemLanguage::French);
    LanguageData* gameplay = MakeData(2);
    EXPECT_EQ(gameplay->idLanguage, 1);
    EXPECT_EQ(gameplay->nameLanguageFile, "russian.json");
    // idTranslate 2 selects translateGameplay; further down, 4 selects the win screen table from
    // the same Russian file.
    EXPECT_EQ(gameplay->languageText, gameplay->languageFile.translateGameplay);
    EXPECT_EQ(gameplay->Text(Ids::Gameplay::ItemRedKey), "Красный ключ");
    EXPECT_EQ(MakeData(4)->Text(Ids::WinScreen::NewRecord), "Новый рекорд!");
}

TEST_F(LanguageTest, ChoosingHindiSwitchesAtOnceAndIsKeptOnlyAfterSaving) {
    SetPref(engine->prefs(), PrefKeys::Language, 0);
    Dropdown* list = MakeLanguageList();
    LanguageData* data = MakeData(1, list);
    EXPECT_EQ(data->Text(Ids::MainMenu::Play), "Play");

    list->SetValue(11);
    EXPECT_EQ(data->idLanguage, 11);
    EXPECT_EQ(data->nameLanguageFile, "hindi.json");
    // The flag stays up for a short time after a switch so that TranslateText components rewrite
    // their texts; two frames later it is down again.
    EXPECT_TRUE(data->isTranslating);
    EXPECT_EQ(data->Text(Ids::MainMenu::LanguageHindi), "हिन्दी");
    EXPECT_NE(data->Text(Ids::MainMenu::Play), "Play");
    Frames(2);
    EXPECT_FALSE(data->isTranslating);

    // LanguageSave has not been called yet, so the restart goes back to the stored 0. The second
    // half repeats the choice with the save, and 11 survives.
    RestartEngine();
    EXPECT_EQ(MakeData(1)->idLanguage, 0);
    list = MakeLanguageList();
    data = MakeData(1, list);
    list->SetValue(11);
    data->LanguageSave();
    RestartEngine();
    EXPECT_EQ(MakeData(1)->idLanguage, 11);
}

TEST_F(LanguageTest, WakingSetsTheListToTheCurrentLanguage) {
    SetPref(engine->prefs(), PrefKeys::Language, 7);
    Dropdown* list = MakeLanguageList();
    LanguageData* data = MakeData(1, list);
    // The list's handler is already bound when waking moves it to 7, so the checks below make sure
    // that the language is still 7 afterwards.
    EXPECT_EQ(list->value(), 7);
    EXPECT_EQ(data->idLanguage, 7);
    EXPECT_EQ(data->nameLanguageFile, "italian.json");
}

TEST_F(LanguageTest, FontFollowsTheLanguageFactorRoundedHalfToEven) {
    struct Case {
        int language;
        int size;
    };
    // 31 x 0.8 = 24.8; 25 x 0.9 = 22.5 -> 22 (even); 25 x 0.5 = 12.5 -> 12.
    for (auto [language, size, authored, factors] :
         {std::tuple{2, 25, 31, std::vector<float>{0.8f}}, std::tuple{0, 31, 31, std::vector<float>{0.8f}},
          std::tuple{6, 22, 25, std::vector<float>{1, 0.9f}}, std::tuple{5, 12, 25, std::vector<float>{1, 1, 1, 1, 1, 1, 0.5f}},
          std::tuple{9, 25, 25, std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}}}) {
        RestartEngine();
        SetPref(engine->prefs(), PrefKeys::Language, language);
        LanguageData* data = MakeData(1);
        auto* text = Make("Label")->AddComponent<Text>();
        text->fontSize = authored;
        auto* translate = text->object().AddComponent<TranslateText>();
        translate->languageData = Ref<LanguageData>(data);
        translate->textUI = Ref<Text>(text);
        translate->idText = {Ids::MainMenu::Settings};
        translate->sizePercents = factors;
        Frames(2);
        EXPECT_EQ(text->fontSize, size) << "language " << language;
        EXPECT_EQ(text->text, data->Text(Ids::MainMenu::Settings));
        EXPECT_FALSE(text->text.empty());
    }
}

// A help panel is shown and game time stopped in the same moment; its texts still arrive.
TEST_F(LanguageTest, ATextShownAsGameTimeStopsIsTranslated) {
    SetPref(engine->prefs(), PrefKeys::Language, 0);
    LanguageData* data = MakeData(1);
    SceneObject* panel = Make("Help");
    panel->SetActive(false);
    auto* text = Make("Label", panel)->AddComponent<Text>();
    text->fontSize = 30;
    auto* translate = text->object().AddComponent<TranslateText>();
    translate->languageData = Ref<LanguageData>(data);
    translate->textUI = Ref<Text>(text);
    translate->idText = {Ids::MainMenu::Settings};
    Frames(2);
    // While the panel is off its label is not translated, so the text checked at the end must come
    // from the activation below.
    EXPECT_EQ(text->text, "");
    panel->SetActive(true);
    // Time stops before a single frame has run with the panel active, so the translation cannot
    // depend on game time passing.
    engine->SetTimeScale(0);
    Frames(2);
    EXPECT_EQ(text->text, data->Text(Ids::MainMenu::Settings));
    // No size factors were given, so the authored size is kept.
    EXPECT_EQ(text->fontSize, 30);
}

TEST_F(LanguageTest, DropDownOptionsAreRewrittenInPlaceAndTheCaptionFollows) {
    SetPref(engine->prefs(), PrefKeys::Language, 0);
    Dropdown* languages = MakeLanguageList();
    LanguageData* data = MakeData(1, languages);

    SceneObject* o = Make("Quality");
    auto* quality = o->AddComponent<Dropdown>();
    quality->captionText = Ref<Text>(Make("Caption", o)->AddComponent<Text>());
    quality->options = {"a", "b", "c"};
    // Selects the third entry without calling the list's handlers. The caption must then show the
    // third translated text, "High" and later "Hoch".
    quality->SetValueWithoutNotify(2);
    auto* translate = o->AddComponent<TranslateText>();
    translate->languageData = Ref<LanguageData>(data);
    translate->dropdownUI = Ref<Dropdown>(quality);
    translate->idText = {Ids::MainMenu::QualityLow, Ids::MainMenu::QualityMedium, Ids::MainMenu::QualityHigh};
    Frames(2);
    EXPECT_EQ(quality->options, (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(quality->captionText->text, "High");

    // Switching language re-translates every frame while the switch is in progress.
    languages->SetValue(10);
    // Nothing touches the quality list directly; its TranslateText notices the switch to German
    // (id 10) by itself within one frame.
    Frames(1);
    EXPECT_EQ(quality->options, (std::vector<std::string>{"Niedrig", "Mittel", "Hoch"}));
    EXPECT_EQ(quality->captionText->text, "Hoch");
    EXPECT_EQ(quality->options.size(), 3u);
}

TEST_F(LanguageTest, BadFilesFallBackToEnglishWithOneWarning) {
    struct Case {
        const char* name;
        const char* content;  // none: the file is missing
        const char* warning;
    };
    // The leading bytes are a UTF-8 byte order mark, which the loader has to skip for the fallback
    // text to come through.
    const std::string english = "\xEF\xBB\xBF" + English("fallback");
    for (Case c : {Case{"missing", nullptr, "\"turkish.json\" is missing"},
                   Case{"broken", "{\"translateGameplay\": [\"a\",", "\"turkish.json\" is not valid JSON"},
                   Case{"array", "[\"a\"]", "\"turkish.json\" is not a JSON object"}}) {
        RestartEngine();
        SetPref(engine->prefs(), PrefKeys::Language, 2);
        // A null content leaves turkish.json out of the folder, which gives the missing-file case.
        if (c.content)
            UseContent({{"english.json", english}, {"turkish.json", c.content}});
        else
            UseContent({{"english.json", english}});
        LanguageData* data = MakeData(2);
        // Two messages are expected: the reason the file could not be used, and the substitution
        // that followed.
        EXPECT_TRUE(Logged(c.warning, LogLevel::Warning)) << c.name;
        EXPECT_TRUE(Logged("showing \"english.json\" instead of \"turkish.json\"", LogLevel::Warning)) << c.name;
        EXPECT_EQ(data->languageText, std::vector<std::string>{"fallback"}) << c.name;
        // Only the shown texts fall back; the chosen language stays 2, Turkish.
        EXPECT_EQ(data->idLanguage, 2);
    }
}

TEST_F(LanguageTest, WrongOrAbsentTablesStayEmptyAndAreNamed) {
    SetPref(engine->prefs(), PrefKeys::Language, 3);
    UseContent({{"english.json", English("en")},
                {"polish.json", R"({"translateGameplay": 5, "translateMainMenu": ["Graj", 3], "translateLoadingScreen": ["Ładowanie"]})"}});
    LanguageData* data = MakeData(2);
    // The file is a valid JSON object, so it is not swapped for English: the number in place of a
    // list just leaves this table empty, while the well-formed loading table below is kept.
    EXPECT_TRUE(data->languageText.empty());
    EXPECT_EQ(data->languageFile.translateLoadingScreen, std::vector<std::string>{"Ładowanie"});
    // A list with a non-text element, a value that is no list and an absent table are all reported
    // alike, by name.
    EXPECT_TRUE(Logged("\"polish.json\" lacks a list of texts for: translateMainMenu, translateGameplay, translateGameOver",
                       LogLevel::Warning));
    EXPECT_FALSE(Logged("instead of"));

    // Reading past the end is empty text, reported once per id.
    log().Clear();
    EXPECT_EQ(data->Text(140), "");
    EXPECT_EQ(data->Text(140), "");
    EXPECT_EQ(data->Text(-1), "");
    int reports = 0;
    // The comparison adds 1 for a matching entry and 0 otherwise. Two reads of id 140 must add up
    // to one report, while -1 gets its own.
    for (const auto& e : log().Entries()) reports += e.message.find("text id 140 is outside") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(Logged("text id -1 is outside", LogLevel::Warning));
}

TEST_F(LanguageTest, TranslateTextSurvivesIdsOutsideTheTable) {
    SetPref(engine->prefs(), PrefKeys::Language, 0);
    LanguageData* data = MakeData(5);
    auto* text = Make("Label")->AddComponent<Text>();
    text->text = "authored";
    auto* translate = text->object().AddComponent<TranslateText>();
    translate->languageData = Ref<LanguageData>(data);
    translate->textUI = Ref<Text>(text);
    translate->idText = {999};
    Frames(3);
    // The authored text is replaced by the empty text that an unknown id yields, rather than left
    // standing.
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(Logged("text id 999 is outside the table translateFailScreen", LogLevel::Warning));
    EXPECT_EQ(engine->failureCount(), 0u);
}
