/*
 * Builds the settings layer, the controls help and the screen-transition object out of UI parts
 * and the components that act on them. In the settings layer the sliders and the dropdown sit on a
 * hidden panel, while the components that apply and store their values sit on a separate root
 * object; change events join the two. The controls help works the same way round one page slider,
 * which the numbered buttons set and ControlMenu listens to. Events are bound by method name as
 * text, so renaming a bound method means changing its string here too.
 */
#include "game/prefabs/SettingsPrefabs.h"

#include "engine/render/Render.h"
#include "game/flow/SliderSwitcherButton.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/ControlMenu.h"
#include "game/ui/GraphicsQuality.h"
#include "game/ui/LanguageData.h"
#include "game/ui/Sensitivity.h"
#include "game/ui/SoundVolume.h"
#include "game/ui/TranslateText.h"

namespace game {

namespace {

constexpr Color kPanel{0.07f, 0.06f, 0.09f, 0.92f};

// Sets the range and leaves the value to the setting component that is given the slider. Callers
// bind their listeners after this returns, so a value shifted by the new range, such as 0 raised
// to a minimum of 1, is not saved as if the player had chosen it.
Slider* SettingSlider(Scene& s, SceneObject* parent, const std::string& name, float y, float min, float max) {
    SceneObject* o = s.CreateObject(name, parent);
    FlowUI::Place(o, {0.5f, 0.5f}, {0, y}, {640, 56});
    o->AddComponent<Image>()->sprite = "UISprite";
    auto* slider = o->AddComponent<Slider>();
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    return slider;
}

}  // namespace

SettingsLayer BuildSettingsLayer(Scene& s, SceneObject* canvas, LanguageData* language, const SettingsTextIds& ids,
                                 MobileFirstPersonController* controller) {
    SettingsLayer l;
    // The three settings start with the scene, whether or not the layer is ever opened: they sit
    // on a root object of their own, apart from the hidden layer.
    SceneObject* settings = s.CreateObject("Settings");
    l.root = s.CreateObject("SettingsCanvas", canvas);
    l.root->AddComponent<RectTransform>()->Stretch();
    SceneObject* panel = s.CreateObject("SettingsPanel", l.root);
    FlowUI::Place(panel, {0.5f, 0.5f}, {}, {900, 780});
    panel->AddComponent<Image>()->color = kPanel;
    FlowUI::Label(s, panel, "Title", {0.5f, 0.5f}, {0, 320}, {800, 90}, 56, language, ids.title);

    FlowUI::Label(s, panel, "SensitivityLabel", {0.5f, 0.5f}, {0, 220}, {800, 60}, 36, language, ids.sensitivity);
    Slider* sensitivity = SettingSlider(s, panel, "SensitivitySlider", 160, 1, 15);
    l.sensitivity = settings->AddComponent<Sensitivity>();
    l.sensitivity->slider = sensitivity;
    // A null controller marks the menu's copy, where there is no player to turn.
    l.sensitivity->isMenu = controller == nullptr;
    l.sensitivity->mobileFirstPerson = controller;
    // With a player present a change is bound to be applied first and then saved; without one,
    // only the saving is bound.
    if (controller) sensitivity->onValueChanged.Bind(l.sensitivity, "SensitivityAplay");
    sensitivity->onValueChanged.Bind(l.sensitivity, "SaveSensitivity");

    FlowUI::Label(s, panel, "SoundLabel", {0.5f, 0.5f}, {0, 80}, {800, 60}, 36, language, ids.sound);
    // The volume runs from 0 to 1 and, unlike the sensitivity, is both applied and saved in the
    // menu as well as in a level.
    Slider* volume = SettingSlider(s, panel, "SoundSlider", 20, 0, 1);
    l.volume = settings->AddComponent<SoundVolume>();
    l.volume->slider = volume;
    volume->onValueChanged.Bind(l.volume, "VolumeAplay");
    volume->onValueChanged.Bind(l.volume, "SaveVolume");

    FlowUI::Label(s, panel, "GraphicsLabel", {0.5f, 0.5f}, {0, -60}, {800, 60}, 36, language, ids.graphics);
    SceneObject* qualityObj = s.CreateObject("QualityDropdown", panel);
    FlowUI::Place(qualityObj, {0.5f, 0.5f}, {0, -130}, {460, 80});
    qualityObj->AddComponent<Image>()->color = {0.25f, 0.25f, 0.3f, 1};
    auto* dropdown = qualityObj->AddComponent<Dropdown>();
    // One entry per engine quality level, best first; the last one draws no hands.
    dropdown->options = RenderWorld::Of(s.engine()).settings().qualityNames;
    // The caption starts with the first quality name, so the engine must list at least one:
    // front() on an empty list is undefined.
    dropdown->captionText = parts::Label(s, "Caption", qualityObj, dropdown->options.front(), 32);
    auto* names = qualityObj->AddComponent<TranslateText>();
    names->languageData = language;
    // The ids run from high to low, the same best-first order as the options above. If one order
    // changes, the other must change with it.
    names->idText = {ids.high, ids.medium, ids.low};
    names->dropdownUI = dropdown;
    l.quality = settings->AddComponent<GraphicsQuality>();
    l.quality->qualityChecker = dropdown;
    dropdown->onValueChanged.Bind(l.quality, "QualitySet");
    dropdown->onValueChanged.Bind(l.quality, "SaveQuality");

    l.backButton = FlowUI::Button(s, panel, "ButtonCloseSettings", {0.5f, 0.5f}, {0, -290}, language, ids.back, {380, 100});
    // Hiding the layer last leaves the "Settings" object active, since that one is not a child of
    // this root.
    l.root->SetActive(false);
    return l;
}

ControlHelp BuildControlHelp(Scene& s, SceneObject* parent, LanguageData* language, int firstTextId) {
    ControlHelp h;
    h.root = s.CreateObject("ControlMenu", parent);
    h.root->AddComponent<RectTransform>()->Stretch();
    // Neither this label nor the description gets a text id, because their text depends on the
    // page; both are handed to ControlMenu below together with the ids.
    Text* name = FlowUI::Label(s, h.root, "ControlName", {0.5f, 0.5f}, {0, 250}, {1000, 90}, 54);
    name->color = kControlNameColor;
    Text* description = FlowUI::Label(s, h.root, "ControlDescription", {0.5f, 0.5f}, {0, -120}, {1000, 150}, 34);

    // The page slider is the help's state; the numbered buttons move it, the player may drag it.
    SceneObject* sliderObj = s.CreateObject("ControlPages", h.root);
    FlowUI::Place(sliderObj, {0.5f, 0.5f}, {0, -230}, {600, 40});
    sliderObj->AddComponent<Image>()->sprite = "UISprite";
    h.pages = sliderObj->AddComponent<Slider>();
    // Pages count from 0, so six pages give a top value of 5. Whole numbers keep a drag from
    // stopping between two pages.
    h.pages->SetMaxValue(ControlMenu::kPages - 1);
    h.pages->SetWholeNumbers(true);

    // Each page's demonstration: the control it explains, looping where the platform plays video.
    const char* pictures[ControlMenu::kPages] = {"JoystickBase", "AimActive", "ButtonInteract",
                                                 "ButtonHideLocker", "HandLeftImage", "ButtonShoot"};
    std::vector<Ref<SceneObject>> videos;
    for (int i = 0; i < ControlMenu::kPages; ++i) {
        SceneObject* demo = s.CreateObject("ControlVideo" + std::to_string(i), h.root);
        FlowUI::Place(demo, {0.5f, 0.5f}, {0, 80}, {220, 220});
        auto* picture = demo->AddComponent<Image>();
        picture->sprite = pictures[i];
        // The picture is there to be looked at and should not catch taps meant for the controls.
        picture->raycastTarget = false;
        auto* video = demo->AddComponent<VideoPlayer>();
        video->clip = std::string("Control") + std::to_string(i);
        // Added in page order, so the index in this list is the page number.
        videos.emplace_back(demo);

        // Six buttons 100 apart starting at -250 end at 250, which centres the row. The null
        // language and the id -1 mean no table text; the digit is written into the label just
        // below.
        SceneObject* page = FlowUI::Button(s, h.root, "ButtonControlPage" + std::to_string(i), {0.5f, 0.5f},
                                           {-250.0f + 100.0f * static_cast<float>(i), -310}, nullptr, -1, {84, 84});
        page->FindChild("Label")->GetComponent<Text>()->text = std::to_string(i + 1);
        auto* switcher = page->AddComponent<SliderSwitcherButton>();
        switcher->slider = h.pages;
        // The value counts from 0 and the label from 1: the button marked 3 sets the slider to 2.
        switcher->setValue = i;
    }

    // Added after its pieces, so that its first look at the page finds them built.
    h.menu = h.root->AddComponent<ControlMenu>();
    std::array<int, 2 * ControlMenu::kPages> ids{};
    // The ids must be consecutive in the text table: a first id of 40 gives 40 to 51, two for each
    // page.
    for (int i = 0; i < 2 * ControlMenu::kPages; ++i) ids[static_cast<size_t>(i)] = firstTextId + i;
    // The list of videos is moved into the menu, so it must not be used here after this call.
    ControlMenuWiring::Wire(*h.menu, ids, h.pages, name, description, std::move(videos), language);
    // Bound after the wiring, so a page change cannot reach the menu before it has its texts and
    // videos.
    h.pages->onValueChanged.Bind(h.menu, "ControlType");
    return h;
}

// The controller is put together by hand: a trigger, which callers fire by the name "PerehodMenu",
// and one idle state without a clip.
Animator* BuildPerehod(Scene& s, SceneObject* canvas) {
    SceneObject* o = s.CreateObject("Perehod", canvas);
    o->AddComponent<RectTransform>()->Stretch();
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Perehod";
    AnimatorParameter trigger;
    trigger.name = "PerehodMenu";
    trigger.type = ParameterType::Trigger;
    controller->parameters.push_back(trigger);
    controller->states = {{"Idle", nullptr, 1}};
    // Comes after the parameters and states are filled in and before an animator is given the
    // controller.
    controller->Prepare();
    auto* animator = o->AddComponent<Animator>();
    animator->controller = controller;
    return animator;
}

}  // namespace game
