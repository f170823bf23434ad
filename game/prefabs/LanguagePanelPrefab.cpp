/*
 * Builds the language list and connects it to the scene's LanguageData, reusing an existing one or
 * making its own. The texts are not written here: each gets a TranslateText holding ids, and the
 * drop-down reports a choice to LanguageData. A LanguageData that is not yet active is switched on
 * only after the list is attached to it.
 */
#include "game/prefabs/LanguagePanelPrefab.h"

#include "game/prefabs/PrefabParts.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/ui/TranslateText.h"

namespace game {

namespace {

namespace M = TextIds::MainMenu;

// Longer words in these languages: Turkish, French, German, Hindi, Polish, Ukrainian, Belarusian.
const std::vector<float> kTitleFactors = {0.9f, 0.85f, 0.85f, 0.9f, 0.9f, 0.9f, 0.9f};

// Returns the component so that the caller can set its target, a text for the title or a drop-down
// for the list.
TranslateText* Translated(SceneObject* o, LanguageData* language, std::vector<int> ids) {
    auto* t = o->AddComponent<TranslateText>();
    t->languageData = language;
    t->idText = std::move(ids);
    return t;
}

}  // namespace

LanguagePanel BuildLanguagePanel(Scene& s, SceneObject* canvas, Vector2 anchor, Vector2 position) {
    LanguagePanel p;
    SceneObject* languageObj = s.Find("LanguageData");
    p.language = languageObj ? languageObj->GetComponent<LanguageData>() : nullptr;
    // Noted before any wiring, since it decides at the end whether the object still has to be
    // activated.
    const bool awake = p.language != nullptr && languageObj->activeInHierarchy();
    if (!p.language) {
        languageObj = s.CreateObject("LanguageData");
        // Inactive while its table is chosen, so it cannot wake with the wrong one.
        languageObj->SetActive(false);
        p.language = languageObj->AddComponent<LanguageData>();
        p.language->idTranslate = LanguageFile::MainMenu;
    }

    p.root = s.CreateObject("LanguagePanel", canvas);
    parts::Place(p.root, anchor, position, {520, 180});
    p.root->AddComponent<Image>()->color = {0.08f, 0.08f, 0.1f, 0.85f};

    SceneObject* titleObj = s.CreateObject("LanguageTitle", p.root);
    parts::Place(titleObj, {0.5f, 1}, {0, -35}, {500, 60});
    auto* title = titleObj->AddComponent<Text>();
    title->fontSize = 34;
    title->alignment = TextAnchor::MiddleCenter;
    title->raycastTarget = false;
    Translated(titleObj, p.language, {M::LanguageTitle})->textUI = title;
    titleObj->GetComponent<TranslateText>()->sizePercents = kTitleFactors;

    SceneObject* listObj = s.CreateObject("LanguageDropdown", p.root);
    parts::Place(listObj, {0.5f, 0}, {0, 55}, {460, 80});
    listObj->AddComponent<Image>()->color = {0.25f, 0.25f, 0.3f, 1};
    p.dropdown = listObj->AddComponent<Dropdown>();
    std::vector<int> names;
    // Relies on the language ids being consecutive and in the order of the language ids, since an
    // option's index stands for its language.
    for (int id = M::LanguageEnglish; id <= M::LanguageIndonesian; ++id) names.push_back(id);
    // Blank entries give the list its length, one per name id.
    p.dropdown->options.assign(names.size(), std::string());
    p.dropdown->captionText = parts::Label(s, "Caption", listObj, "", 30);
    Translated(listObj, p.language, names)->dropdownUI = p.dropdown;
    // The choice applies at once and is kept for the next start.
    p.dropdown->onValueChanged.Bind(p.language, "LanguageSelecter");
    p.dropdown->onValueChanged.Bind(p.language, "LanguageSave");

    p.language->ifLanguageSelecter = true;
    p.language->dropdown = p.dropdown;
    // Already awake, so the current language is selected here, without notifying, so that merely
    // showing it does not run the two handlers bound above.
    if (awake) p.dropdown->SetValueWithoutNotify(p.language->idLanguage);
    else languageObj->SetActive(true);
    return p;
}

}  // namespace game
