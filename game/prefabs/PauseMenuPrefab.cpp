/*
 * Puts two full-screen layers, the pause and the controls help, above the game interface and wires
 * the buttons that move between them. Layer makes each one hidden, and Switch gives a button the
 * pair of objects to swap, so the navigation is set up here as data and carried out by
 * SettingsMainButton. The switches share one transition animator and the player's audio source.
 * BuildPauseMenu therefore makes the language tables, the animator and both layers first, then the
 * buttons that refer to them.
 */
#include "game/prefabs/PauseMenuPrefab.h"

#include "game/flow/ConfigTimeGame.h"
#include "game/flow/MainMenu.h"
#include "game/flow/PauseLayer.h"
#include "game/flow/SettingsMainButton.h"
#include "game/player/HandPhysics.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/prefabs/SettingsPrefabs.h"
#include "game/ui/HandsQuality.h"
#include "game/ui/LanguageData.h"
#include "game/ui/LanguageFile.h"
#include "game/ui/TextIds.h"

namespace game {

namespace {

namespace G = TextIds::Gameplay;
namespace M = TextIds::MainMenu;

// Above the game interface and the level's own panels.
constexpr int kPauseSortingOrder = 500;

// `from` and `to` name the pair, not the direction of travel: `from` is the outer canvas and `to`
// the layer over it, and `isOpen` picks the direction. Resume thus passes the same pair as the
// pause button, with false instead of true.
SettingsMainButton* Switch(SceneObject* button, SceneObject* from, SceneObject* to, bool isOpen, Animator* perehod,
                           const PlayerHandles& p) {
    auto* b = button->AddComponent<SettingsMainButton>();
    b->mainCanvas = from;
    b->settingsCanvas = to;
    b->isOpen = isOpen;
    b->perehodAnim = perehod;
    b->audioSource = p.playerAudio;
    return b;
}

SceneObject* Layer(Scene& s, const std::string& name) {
    SceneObject* root = FlowUI::Canvas(s, name, kPauseSortingOrder);
    root->AddComponent<PauseLayer>();
    SceneObject* shade = s.CreateObject("Shade", root);
    shade->AddComponent<RectTransform>()->Stretch();
    shade->AddComponent<Image>()->color = {0, 0, 0, 0.7f};
    // Starts hidden; BuildPauseMenu fills the layer while it is inactive.
    root->SetActive(false);
    return root;
}

}  // namespace

PauseMenuHandles BuildPauseMenu(Scene& s, const PlayerHandles& p) {
    PauseMenuHandles h;
    LanguageData* language = p.languageData;
    // The help's pages are the main menu's texts: a second table, read from the same language file.
    SceneObject* helpLanguageObj = s.CreateObject("ControlsLanguage");
    auto* helpLanguage = helpLanguageObj->AddComponent<LanguageData>();
    helpLanguage->idTranslate = LanguageFile::MainMenu;

    SceneObject* timeObj = s.CreateObject("PauseTime");
    auto* configTime = timeObj->AddComponent<ConfigTimeGame>();
    // One sorting step above the layers (501 over 500), so the transition is drawn over both of
    // them.
    Animator* perehod = BuildPerehod(s, FlowUI::Canvas(s, "PauseTransition", kPauseSortingOrder + 1));

    h.pauseMenu = Layer(s, "PauseMenu");
    h.helpMenu = Layer(s, "HelpMenu");

    // ---- the two buttons of the game interface, top right beside the counters
    h.pauseButton = FlowUI::Button(s, p.canvas, "ButtonPause", {1, 1}, {-70, -70}, nullptr, -1, {100, 100});
    // Built with no language table and id -1, so the symbol is written straight into the label.
    h.pauseButton->FindChild("Label")->GetComponent<Text>()->text = "II";
    Switch(h.pauseButton, p.canvas, h.pauseMenu, true, perehod, p);
    // 110 units left of the pause button, which at 100 wide leaves a gap of 10.
    h.helpButton = FlowUI::Button(s, p.canvas, "ButtonHelp", {1, 1}, {-180, -70}, nullptr, -1, {100, 100});
    h.helpButton->FindChild("Label")->GetComponent<Text>()->text = "?";
    Switch(h.helpButton, p.canvas, h.helpMenu, true, perehod, p);

    // ---- the pause
    SceneObject* panel = s.CreateObject("PausePanel", h.pauseMenu);
    panel->AddComponent<RectTransform>()->Stretch();
    FlowUI::Label(s, panel, "PauseTitle", {0.5f, 0.5f}, {0, 300}, {900, 120}, 84, language, G::PauseTitle);
    SceneObject* resume = FlowUI::Button(s, panel, "ButtonResume", {0.5f, 0.5f}, {0, 150}, language, G::Resume, {460, 100});
    Switch(resume, p.canvas, h.pauseMenu, false, perehod, p);
    SceneObject* settingsButton =
        FlowUI::Button(s, panel, "ButtonSettings", {0.5f, 0.5f}, {0, 30}, language, G::SettingsTitle, {460, 100});
    // Ids from M go with helpLanguage and ids from G with language; crossing them would look the
    // id up in the wrong table.
    SceneObject* controls =
        FlowUI::Button(s, panel, "ButtonControls", {0.5f, 0.5f}, {0, -90}, helpLanguage, M::Controls, {460, 100});
    Switch(controls, h.pauseMenu, h.helpMenu, true, perehod, p);
    SceneObject* menuButton =
        FlowUI::Button(s, panel, "ButtonMainMenu", {0.5f, 0.5f}, {0, -210}, language, G::ToMainMenu, {460, 100});
    auto* toMenu = menuButton->AddComponent<MainMenu>();
    toMenu->buttonId = MainMenu::ToMainMenu;
    toMenu->audioSource = p.playerAudio;
    toMenu->configTime = configTime;

    // Filled by position, so the order must follow the fields of SettingsTextIds.
    const SettingsTextIds ids{G::SettingsTitle, G::SettingsSensitivity, G::SettingsSound, G::SettingsGraphics,
                              G::SettingsQualityHigh, G::SettingsQualityMedium, G::SettingsQualityLow, G::SettingsBack};
    SettingsLayer settings = BuildSettingsLayer(s, h.pauseMenu, language, ids, p.controller);
    h.volume = settings.volume;
    // Swaps the panel rather than h.pauseMenu, because the settings layer is built on that same
    // canvas.
    Switch(settingsButton, panel, settings.root, true, perehod, p);
    Switch(settings.backButton, panel, settings.root, false, perehod, p);

    // ---- the controls help: the whole shade closes it, so one tap anywhere goes back to the game
    SceneObject* shade = h.helpMenu->FindChild("Shade");
    shade->AddComponent<Button>();
    Switch(shade, p.canvas, h.helpMenu, false, perehod, p);
    BuildControlHelp(s, h.helpMenu, helpLanguage, M::ControlMoveName);
    SceneObject* close = FlowUI::Button(s, h.helpMenu, "ButtonCloseHelp", {0.5f, 0}, {0, 80}, language, G::Resume, {380, 100});
    // Names the game interface, so help opened from the pause also closes to the game, not back to
    // the pause.
    Switch(close, p.canvas, h.helpMenu, false, perehod, p);

    // The lowest quality level draws no hands: neither the held items nor the hands' models.
    if (p.handsRoot) {
        // Without handsRoot no HandsQuality is added, even if p.hands is set; hand parts that are
        // not found are left out of the list.
        auto* quality = p.player->AddComponent<HandsQuality>();
        quality->hands = {Ref<SceneObject>(p.handsRoot)};
        if (p.hands)
            for (const char* part : {"LeftHand", "RightHand", "OtherHandItem"})
                if (SceneObject* o = p.hands->object().FindChild(part)) quality->hands.push_back(o);
    }
    return h;
}

}  // namespace game
