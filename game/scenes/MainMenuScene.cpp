/*
 * Builds the whole main menu in code: a small 3D room with the clown, a camera that moves between
 * three views, and the canvases laid over it. BuildMainMenuScene makes the shared parts first
 * (language, camera, click sound, transition animator), then hands them to the helpers that build
 * each panel. A button press reaches a MainMenu component; the camera's controller has a clip for
 * each move, and the clip's last event names the method that ends the move. Settings and cosmetics
 * are layers opened without a camera move. The order of building matters, since components are
 * wired by copying pointers that must already exist.
 */
#include "game/scenes/MainMenuScene.h"

#include <tuple>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/flow/ConfigTimeGame.h"
#include "game/flow/DifficultyOptions.h"
#include "game/flow/FlowScenes.h"
#include "game/flow/MainMenu.h"
#include "game/flow/MenuCanvasEvent.h"
#include "game/flow/RaitingLevel.h"
#include "game/flow/SettingsMainButton.h"
#include "game/flow/TvBroadcast.h"
#include "game/prefabs/ClownCosmeticsPrefab.h"
#include "game/prefabs/ClownModelPrefab.h"
#include "game/prefabs/DecorationPrefabs.h"
#include "game/prefabs/LanguagePanelPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/prefabs/SettingsPrefabs.h"
#include "game/services/AdsInit.h"
#include "game/services/AnalyticsInit.h"
#include "game/services/ApplicationPauseChecker.h"
#include "game/services/AttributionInit.h"
#include "game/services/InitEngineServices.h"
#include "game/services/RateButton.h"
#include "game/services/ShowRateGame.h"
#include "game/services/StarButton.h"
#include "game/services/StarsRate.h"
#include "game/services/URLButton.h"
#include "game/ui/BuyMenuButton.h"
#include "game/ui/BuyShopMenu.h"
#include "game/ui/ChristmasUpdater.h"
#include "game/ui/SkinClown.h"
#include "game/ui/WeaponClown.h"
#include "game/ui/DontPassiveBrightness.h"
#include "game/ui/FpsUnlocker.h"
#include "game/ui/LanguageData.h"
#include "game/ui/LanguageFile.h"
#include "game/ui/TextIds.h"
#include "game/ui/VHSPostProcessEffect.h"
#include "game/ui/VhsChecker.h"

namespace game {

namespace {

namespace Ids = TextIds::MainMenu;

// Where the camera stands for each view, and where it looks (yaw and pitch in degrees).
struct View {
    Vector3 position;
    // Pitch is stored first, as x, and yaw second, as y: {4, 62, 0} is tilted by 4 degrees and
    // turned by 62 toward the right wall.
    Vector3 euler;
};
// Looks straight along +z at the clown, who stands at z = 1 and so 5 units ahead.
constexpr View kMainView{{0, 1.6f, -4}, {6, 0, 0}};
// Right of the middle and turned right, toward the television near x = 3.3.
constexpr View kPlayView{{1.2f, 1.45f, -1.2f}, {4, 62, 0}};
// The play view mirrored in x, turned toward the help board at x = -3.8. Moving the board or the
// television means adjusting the matching view as well.
constexpr View kControlView{{-1.2f, 1.45f, -1.2f}, {4, -62, 0}};

struct MenuRoomHandles {
    // Handed on to ChristmasUpdater by BuildChristmas, long after the room is built.
    std::vector<Ref<SceneObject>> decoration;
};

// The link buttons' addresses: scene settings, like every address the game opens.
constexpr const char* kMoreGamesUrl = "https://lastballoon.example/games";
constexpr const char* kPrivacyUrl = "https://lastballoon.example/privacy";

// Makes one camera move as a clip of two curves, position and angles, each with a key at the start
// and one at the end. The arrival event sits exactly at the clip's length, so the view's canvas is
// asked for when the camera has come to rest. The name in arrival must be a method of the MainMenu
// on the camera.
std::shared_ptr<AnimationClip> Move(const std::string& name, const View& from, const View& to, const char* arrival) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = kMenuCameraMoveSeconds;
    clip->curves.push_back({"", CurveProperty::LocalPosition, {{0, from.position}, {kMenuCameraMoveSeconds, to.position}}});
    // The angles are keyed as plain numbers, so yaw runs from 0 to 62 or to -62 by the short way.
    // A view with a yaw such as 298 in place of -62 would swing the camera round the long way.
    clip->curves.push_back({"", CurveProperty::LocalEulerAngles, {{0, from.euler}, {kMenuCameraMoveSeconds, to.euler}}});
    clip->events.push_back({kMenuCameraMoveSeconds, arrival});
    // Comes last, when the clip holds all its curves and events.
    clip->Finish();
    return clip;
}

// Describes the camera's moves as five states. Play or Control leaves Main; the camera then stays
// in ToPlay or ToControl, held at the end of that move, until Back starts the return clip. Going
// from one side view to the other passes through Main, as no transition joins them directly.
std::shared_ptr<AnimatorController> MenuCameraController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = kMenuCameraController;
    // These names are matched as text by the transitions below and by whatever sets the triggers,
    // so a renamed trigger must change in each place.
    for (const char* trigger : {"Play", "Control", "Back"}) {
        AnimatorParameter p;
        p.name = trigger;
        p.type = ParameterType::Trigger;
        c->parameters.push_back(p);
    }
    // Main has no clip of its own. Both return clips end at kMainView, the pose the camera is
    // built with, so entering Main causes no jump.
    c->states = {{"Main", nullptr, 1},
                 {"ToPlay", Move("MenuToPlay", kMainView, kPlayView, "ActivePlayMenu"), 1},
                 {"FromPlay", Move("MenuFromPlay", kPlayView, kMainView, "ActiveMainMenu"), 1},
                 {"ToControl", Move("MenuToControl", kMainView, kControlView, "ActiveControlMenu"), 1},
                 {"FromControl", Move("MenuFromControl", kControlView, kMainView, "ActiveMainMenu"), 1}};
    c->defaultState = "Main";
    auto on = [](const char* trigger) { return std::vector<AnimatorCondition>{{trigger, ConditionMode::If, 0}}; };
    // The two ways home carry no trigger: the return clip runs to its end and Main follows by
    // itself.
    AnimatorTransition home{"FromPlay", "Main", {}, true, 1};
    AnimatorTransition home2{"FromControl", "Main", {}, true, 1};
    c->transitions = {{"Main", "ToPlay", on("Play")},       {"Main", "ToControl", on("Control")},
                      {"ToPlay", "FromPlay", on("Back")},   {"ToControl", "FromControl", on("Back")},
                      home, home2};
    // Needs the parameters, states and transitions in place, so additions belong above it.
    c->Prepare();
    return c;
}

// A party balloon on its string, the string hanging `stringLength` below it.
SceneObject* Balloon(Scene& s, SceneObject* parent, const std::string& name, Vector3 at, Color color, float stringLength) {
    SceneObject* balloon = s.CreateObject(name, parent);
    balloon->transform().SetLocalPosition(at);
    // The part is made as a box and its renderer then switched to a sphere; the box's size becomes
    // the balloon's width and height.
    SceneObject* skin = parts::Box(s, balloon, "Skin", {}, {0.34f, 0.42f, 0.34f}, color);
    skin->GetComponent<MeshRenderer>()->primitive = PrimitiveType::Sphere;
    SceneObject* knot = parts::Box(s, balloon, "Knot", {0, -0.22f, 0}, {0.05f, 0.05f, 0.05f}, color);
    knot->GetComponent<MeshRenderer>()->primitive = PrimitiveType::Sphere;
    // A box is placed by its centre, so the string's centre lies half its length below the knot.
    // With a length of 1.2 the centre is at -0.84 and the string runs from -0.24 to -1.44.
    parts::Box(s, balloon, "String", {0, -0.24f - stringLength * 0.5f, 0}, {0.008f, stringLength, 0.008f}, {0.8f, 0.8f, 0.78f, 1});
    return balloon;
}

// The room: floor, three walls, the television of the play view and the help board of the controls
// view, dim under one weak bulb, with the clown's balloons drifting at the ceiling and the
// seasonal decoration (shown by the stored choice).
MenuRoomHandles BuildRoom(Scene& s) {
    MenuRoomHandles h;
    SceneObject* room = s.CreateObject("MenuRoom");
    // The floor is 0.1 thick and centred at -0.05, which puts its top at y = 0, where the clown
    // and the tree stand. The walls reach from 0 to 3, and the ceiling's underside is at 3.
    parts::Box(s, room, "Floor", {0, -0.05f, 0}, {10, 0.1f, 10}, {0.14f, 0.09f, 0.08f, 1});
    parts::Box(s, room, "BackWall", {0, 1.5f, 3}, {10, 3, 0.1f}, {0.2f, 0.13f, 0.17f, 1});
    parts::Box(s, room, "RightWall", {4, 1.5f, 0}, {0.1f, 3, 8}, {0.18f, 0.12f, 0.16f, 1});
    parts::Box(s, room, "LeftWall", {-4, 1.5f, 0}, {0.1f, 3, 8}, {0.18f, 0.12f, 0.16f, 1});
    parts::Box(s, room, "Ceiling", {0, 3.05f, 0}, {10, 0.1f, 10}, {0.1f, 0.08f, 0.09f, 1});
    // The cabinet's front face is at x = 3.3 - 0.2 = 3.1. The screen at 3.09 stands just in front
    // of it; at 3.1 or beyond, the cabinet would hide it or flicker through it.
    SceneObject* tv = parts::Box(s, room, "Television", {3.3f, 1.2f, 0.2f}, {0.4f, 0.9f, 1.3f}, {0.08f, 0.08f, 0.08f, 1});
    // The set is on with nothing but snow, and lights its corner.
    // A flat picture turned to face the room, so that the snow runs the right way up.
    // (Beside the squashed cabinet rather than under it, which would squash it too.)
    SceneObject* screen = parts::Box(s, room, "Screen", {3.09f, 1.2f, 0.2f}, {1.1f, 0.72f, 1}, {0.5f, 0.55f, 0.6f, 1});
    screen->transform().SetLocalEulerAngles({0, 90, 0});
    auto* picture = screen->GetComponent<MeshRenderer>();
    picture->primitive = PrimitiveType::Quad;
    // Unlit, so the picture keeps its brightness whatever the lamp does. TvBroadcast is given this
    // same renderer to work on.
    picture->material.shader = "Unlit/Texture";
    screen->AddComponent<TvBroadcast>()->screen = picture;
    // The light sits on the screen object itself, so the glow moves along if the set is moved.
    auto* glow = screen->AddComponent<Light>();
    glow->range = 3;
    glow->intensity = 0.6f;
    glow->color = {0.6f, 0.7f, 1, 1};
    parts::Box(s, room, "HelpBoard", {-3.8f, 1.4f, 0.2f}, {0.1f, 1.2f, 1.8f}, {0.15f, 0.25f, 0.15f, 1});
    SceneObject* lamp = s.CreateObject("Lamp", room);
    // A world position, while the bulb's below is local to the lamp: the bulb hangs at y = 2.6 +
    // 0.15 = 2.75.
    lamp->transform().SetPosition({0, 2.6f, -1});
    auto* light = lamp->AddComponent<Light>();
    light->type = LightType::Point;
    light->range = 7;
    light->intensity = 0.7f;
    light->color = {1, 0.78f, 0.55f, 1};
    auto* bulb = parts::Box(s, lamp, "Bulb", {0, 0.15f, 0}, {0.07f, 0.09f, 0.07f}, {1, 0.9f, 0.6f, 1})->GetComponent<MeshRenderer>();
    bulb->primitive = PrimitiveType::Sphere;
    // The lamp's light starts below the bulb, so a lit material would leave the bulb itself dull;
    // unlit, it shows its full colour.
    bulb->material.shader = "Unlit/Color";

    SceneObject* balloons = s.CreateObject("Balloons", room);
    // The heights keep the balloons under the ceiling. The highest centre is 2.75 and a skin
    // reaches 0.21 above its centre, so it tops out at 2.96, below the ceiling at 3.
    const struct {
        Vector3 at;
        Color color;
    } drifting[] = {{{-2.2f, 2.6f, 2.2f}, {0.8f, 0.08f, 0.1f, 1}}, {{-1.4f, 2.75f, 2.6f}, {0.85f, 0.65f, 0.1f, 1}},
                    {{1.6f, 2.65f, 2.5f}, {0.25f, 0.35f, 0.85f, 1}}, {{2.4f, 2.55f, 1.8f}, {0.75f, 0.1f, 0.6f, 1}},
                    {{-3.2f, 2.6f, 0.6f}, {0.2f, 0.65f, 0.3f, 1}}};
    int n = 0;
    // Numbered by n, giving Balloon0 to Balloon4 in table order.
    for (const auto& b : drifting) Balloon(s, balloons, "Balloon" + std::to_string(n++), b.at, b.color, 1.2f);

    // The garland hangs at z = 2.9, just before the back wall's front face at 2.95.
    h.decoration = {BuildChristmasTree(s, "ChristmasTree", room, {-1.4f, 0, 2.4f}, 1.7f),
                    BuildGarland(s, "Garland", room, {0, 2.5f, 2.9f}, 7)};
    return h;
}

// The clown figure of the main view: the modelled clown swaying where it stands, facing the
// camera; a figure of boxes when the model cannot be read.
SceneObject* BuildClownFigure(Scene& s) {
    // Both ways of building return this root, dressed by DressClown. BuildMainMenuScene later asks
    // it for SkinClown and WeaponClown, so a new kind of figure has to be dressed as well.
    SceneObject* clown = s.CreateObject("ClownFigure");
    clown->transform().SetPosition({0, 0, 1});
    if (auto model = LoadClownModel(s.engine())) {
        // Half a turn brings the model round to the camera at negative z. The box figure below
        // needs none, because its nose is already placed on the negative z side.
        clown->transform().SetRotation(Quaternion::Euler(0, 180, 0));
        // The named hands come back in body.hands, for DressClown to use along with the meshes.
        ClownBody body = BuildClownBody(s, clown, model, {"HandLeft", "HandRight"});
        DressClown(s, clown, body.meshes, body.hands);
        auto* sway = clown->AddComponent<Animation>();
        sway->clip = ClownClip(s.engine(), *model, "Idle", true);
        sway->playAutomatically = true;
        return clown;
    }
    // Parts a costume may change; MeshesOf turns them into what DressClown takes. The nose is
    // centred at z = -0.24 while the head's face is at -0.21, so it sticks out.
    std::vector<SceneObject*> dressed{
        parts::Box(s, clown, "Body", {0, 0.8f, 0}, {0.7f, 1.0f, 0.45f}, {0.75f, 0.1f, 0.12f, 1}),
        parts::Box(s, clown, "Head", {0, 1.55f, 0}, {0.42f, 0.42f, 0.42f}, {0.95f, 0.92f, 0.88f, 1}),
        parts::Box(s, clown, "Nose", {0, 1.55f, -0.24f}, {0.1f, 0.1f, 0.1f}, {0.9f, 0, 0, 1}),
        parts::Box(s, clown, "Hair", {0, 1.8f, 0}, {0.6f, 0.15f, 0.5f}, {0.45f, 0.1f, 0.65f, 1})};
    // Left out of the dressed list, so it is not passed on as part of the costume. Its string ends
    // at y = 2.2 - 0.24 - 1.6 = 0.36, close to the right hand's point at 0.4.
    Balloon(s, clown, "Balloon", {0.6f, 2.2f, 0}, {0.9f, 0.1f, 0.15f, 1}, 1.6f);
    // Boxes have no hands to look up, so two empty points stand in for them, in the same left,
    // right order as the names asked of the model.
    DressClown(s, clown, MeshesOf(dressed),
               {parts::Point(s, "HandLeft", clown, {-0.42f, 0.4f, 0}), parts::Point(s, "HandRight", clown, {0.42f, 0.4f, 0})});
    return clown;
}

// The game's name as a poster: "LAST" in spaced capitals over a big "BALLOON" whose two O's are
// red balloons on their strings, every letter over a dark drop shadow and a little off the line,
// as if the word were tied together. A name, not a text: it reads the same in every language.
SceneObject* BuildTitle(Scene& s, SceneObject* parent, const std::string& name, Vector2 anchor, float scale) {
    constexpr const char* kFont = "NotoSerifDisplay-Bold";
    const Color red{0.86f, 0.08f, 0.1f, 1}, cream{0.95f, 0.9f, 0.8f, 1}, shadow{0, 0, 0, 0.75f};
    SceneObject* title = s.CreateObject(name, parent);
    // The frame and the steps between letters are multiplied by scale, so one layout serves both
    // the small title of the main view and the large one of the opening.
    FlowUI::Place(title, anchor, {}, {900 * scale, 260 * scale});
    // Draws one glyph as two labels. The shadow is created first, so the coloured letter, a later
    // sibling, is drawn over it. The box grows with the font size to leave the glyph room.
    auto letter = [&](const std::string& glyph, Vector2 at, int size, Color color, int index) {
        const Vector2 box{size * 1.1f, size * 1.3f};
        Text* back = FlowUI::Label(s, title, "Shadow" + std::to_string(index), {0.5f, 0.5f}, at + Vector2{5, -5} * scale, box, size);
        Text* front = FlowUI::Label(s, title, "Letter" + std::to_string(index), {0.5f, 0.5f}, at, box, size);
        for (Text* t : {back, front}) {
            t->text = glyph;
            t->font = kFont;
        }
        back->color = shadow;
        front->color = color;
    };
    const std::string top = "LAST", word = "BALLOON";
    // Font sizes are whole numbers, so the fraction is dropped: at scale 0.8 the big word gets 102
    // from 102.4.
    const int topSize = static_cast<int>(60 * scale), wordSize = static_cast<int>(128 * scale);
    // Advances by letter, so that narrow L's do not leave gaps.
    auto advance = [](char c) { return c == 'L' ? 0.78f : c == 'O' ? 1.05f : 1.0f; };
    const float topStep = 74 * scale, wordStep = 96 * scale;
    int index = 0;
    for (size_t i = 0; i < top.size(); ++i)
        letter(std::string(1, top[i]), {(static_cast<float>(i) - 1.5f) * topStep, 85 * scale}, topSize, cream, index++);
    // Adds up the widths first so that the word can be centred. BALLOON comes to 6.66 letter units
    // (four of 1, two L's of 0.78, two O's of 1.05), so x starts at -3.33.
    float width = 0;
    for (char c : word) width += advance(c);
    float x = -width * 0.5f;
    for (size_t i = 0; i < word.size(); ++i) {
        // Each letter is placed by its middle, then x moves on by its full width. B covers -3.33
        // to -2.33 and is centred at -2.83, and A follows at -1.83.
        const float centre = x + advance(word[i]) * 0.5f;
        x += advance(word[i]);
        // Letters at even places sit 6 above the word's line and those at odd places 6 below; the
        // line itself is 30 under the title's middle. At scale 1 that gives heights of -24 and
        // -36.
        const Vector2 at{centre * wordStep, (i % 2 ? -6.0f : 6.0f) * scale - 30 * scale};
        if (word[i] != 'O') {
            letter(std::string(1, word[i]), at, wordSize, red, index++);
            continue;
        }
        // Named by the place in the word, so BalloonLetter4 and BalloonLetter5. The label index
        // does not advance here, and the letters around the O's keep consecutive numbers.
        SceneObject* o = s.CreateObject("BalloonLetter" + std::to_string(i), title);
        FlowUI::Place(o, {0.5f, 0.5f}, at + Vector2{0, -8 * scale}, {100 * scale, 140 * scale});
        auto* picture = o->AddComponent<Image>();
        picture->sprite = "Balloon";
        // A picture in the title must not catch clicks meant for what lies under it.
        picture->raycastTarget = false;
    }
    return title;
}

// Gives a button its own MainMenu, with the button's id and the references of the shared one. They
// are copied at this moment, so every field of shared must be filled before the first call; a
// field set later stays unset on the buttons already made.
MainMenu* MenuButton(SceneObject* button, MainMenu::ButtonId id, const MainMenu& shared) {
    auto* b = button->AddComponent<MainMenu>();
    b->buttonId = id;
    b->audioSource = shared.audioSource;
    b->soundButton = shared.soundButton;
    b->mainCanvas = shared.mainCanvas;
    b->playCanvas = shared.playCanvas;
    b->controlCanvas = shared.controlCanvas;
    b->cameraAnimator = shared.cameraAnimator;
    b->clownAnimation = shared.clownAnimation;
    b->teleNoise = shared.teleNoise;
    b->perehod = shared.perehod;
    b->configTime = shared.configTime;
    b->difficultySlider = shared.difficultySlider;
    b->intro = shared.intro;
    return b;
}

// Makes a hidden object that fills the canvas, ready to take a view's contents. From here on the
// bare name View means this function, which hides the struct of the same name; code below that
// needs the type must write struct View.
SceneObject* View(Scene& s, SceneObject* canvas, const std::string& name) {
    SceneObject* o = s.CreateObject(name, canvas);
    o->AddComponent<RectTransform>()->Stretch();
    o->SetActive(false);
    return o;
}

// The cosmetics screen, a layer over the main view like the settings: a row of the four weapons,
// a row of the three costumes and the tape switch. Each button's label says whether it is chosen.
struct CosmeticsLayer {
    // Starts hidden; the buttons wired at the end of BuildMainMenuScene open and close it.
    SceneObject* root = nullptr;
    // Has no action yet when BuildCosmetics returns; the caller adds the component that closes the
    // layer.
    SceneObject* backButton = nullptr;
};

CosmeticsLayer BuildCosmetics(Scene& s, SceneObject* canvas, LanguageData* language, SkinClown* skinClown,
                              VHSPostProcessEffect* tape, AudioSource* click, std::shared_ptr<AudioClip> clickSound) {
    CosmeticsLayer layer;
    layer.root = View(s, canvas, "CosmeticsCanvas");
    SceneObject* board = s.CreateObject("CosmeticsBoard", layer.root);
    // Left of the clown, who shows a new costume at once.
    FlowUI::Place(board, {0.28f, 0.5f}, {0, 40}, {1000, 860});
    board->AddComponent<Image>()->color = {0.05f, 0.04f, 0.06f, 0.88f};
    FlowUI::Label(s, board, "Title", {0.5f, 1}, {0, -60}, {900, 100}, 64, language, Ids::Cosmetics);

    // Outside the hidden layer: the first menu start stores the defaults, opened or not.
    auto* menu = s.CreateObject("BuyShopMenu")->AddComponent<BuyShopMenu>();
    // The order carries the meaning: chosen, choose, tape on, tape off. BuyShopMenu takes the ids
    // by place, so they cannot be reordered here alone.
    menu->idTextButton = {Ids::CosmeticsChosen, Ids::CosmeticsChoose, Ids::TapeOn, Ids::TapeOff};
    menu->skinClown = skinClown;
    menu->vhsChecker = s.CreateObject("VhsChecker")->AddComponent<VhsChecker>();
    menu->vhsChecker->vhs = {tape};
    menu->languageData = language;
    // An item's id is also its index in this list, which makes TapeSwitch the upper limit. An item
    // with a higher id would be written past the end, so a new one must stay below it or the size
    // must grow.
    menu->textsButtons.resize(CosmeticItems::TapeSwitch + 1);
    // Makes one button and registers its label with the menu under the item's id. The button gets
    // no language and no text id, because its label changes with the choice.
    auto item = [&](const std::string& name, int id, int type, Vector2 anchor, Vector2 size) {
        SceneObject* button = FlowUI::Button(s, board, name, anchor, {}, nullptr, -1, size);
        auto* b = button->AddComponent<BuyMenuButton>();
        b->id = id;
        b->itemType = type;
        b->buyShopMenu = menu;
        b->audioSource = click;
        b->sound = clickSound;
        // The layer is inactive while it is built, so the search has to include inactive objects;
        // otherwise it would find no label.
        menu->textsButtons[id] = button->GetComponentInChildren<Text>(true);
    };
    FlowUI::Label(s, board, "WeaponsTitle", {0.5f, 0.78f}, {}, {900, 70}, 44, language, Ids::CosmeticsWeapons);
    // Weapon ids start at 0 and double as the column: x runs 0.2, 0.4, 0.6, 0.8. The number shown
    // to the player is one higher. A fifth weapon would land at x = 1, on the board's edge.
    for (int w = 0; w < kClownWeapons; ++w) {
        const float x = 0.2f + 0.2f * static_cast<float>(w);
        FlowUI::Label(s, board, "WeaponNumber" + std::to_string(w), {x, 0.69f}, {}, {200, 60}, 40)->text = std::to_string(w + 1);
        item("ButtonWeapon" + std::to_string(w), w, CosmeticTypes::Weapon, {x, 0.6f}, {260, 90});
    }
    FlowUI::Label(s, board, "SkinsTitle", {0.5f, 0.47f}, {}, {900, 70}, 44, language, Ids::CosmeticsSkins);
    // Skin ids do not have to start at 0, so the column and the shown number are counted from
    // Standart, while the object names and the item keep the id itself. The three columns are at
    // 0.3, 0.5 and 0.7. The loop relies on the ids from Standart to Ghost having no gaps.
    for (int k = Skins::Standart; k <= Skins::Ghost; ++k) {
        const float x = 0.3f + 0.2f * static_cast<float>(k - Skins::Standart);
        FlowUI::Label(s, board, "SkinNumber" + std::to_string(k), {x, 0.38f}, {}, {200, 60}, 40)->text =
            std::to_string(k - Skins::Standart + 1);
        item("ButtonSkin" + std::to_string(k), k, CosmeticTypes::Skin, {x, 0.29f}, {260, 90});
    }
    item("ButtonTape", CosmeticItems::TapeSwitch, CosmeticTypes::Tape, {0.5f, 0.13f}, {520, 90});
    layer.backButton = FlowUI::Button(s, layer.root, "ButtonBackCosmetics", {0, 0}, {190, 90}, language, Ids::Back, {300, 100});
    return layer;
}

// The seasonal decoration's switch sits in the settings, under the graphics.
void BuildChristmas(Scene& s, const SettingsLayer& settings, LanguageData* language, const MenuRoomHandles& room,
                    WeaponClown* weapons) {
    // Found by name, so the text must match the name BuildSettingsLayer gives its panel. The
    // switch is placed relative to that panel.
    SceneObject* panel = settings.root->FindChild("SettingsPanel");
    SceneObject* o = s.CreateObject("ChristmasToggle", panel);
    FlowUI::Place(o, {0.5f, 0.5f}, {-250, -205}, {90, 50});
    o->AddComponent<Image>()->sprite = "UISprite";
    auto* toggle = o->AddComponent<Toggle>();
    FlowUI::Label(s, panel, "ChristmasLabel", {0.5f, 0.5f}, {60, -205}, {520, 60}, 34, language, Ids::Christmas);
    // Lives at the scene's root and not under the settings, so hiding the settings layer does not
    // switch it off.
    auto* christmas = s.CreateObject("ChristmasUpdater")->AddComponent<ChristmasUpdater>();
    christmas->christmasObjects = room.decoration;
    christmas->weaponClown = weapons;
    christmas->christmasToggle = toggle;
    // Bound by the method's name as text: renaming the method without this line goes unnoticed by
    // the compiler.
    toggle->onValueChanged.Bind(christmas, "ActivateChristmas");
}

// Fills RaitingLevel with parallel lists, one entry per difficulty in the order easy, normal,
// hard. Each pass of the loop must add to all six lists, or an index would point at different
// levels in different lists.
void BuildRecords(Scene& s, SceneObject* canvas, LanguageData* language) {
    SceneObject* records = s.CreateObject("RecordPanel", canvas);
    records->AddComponent<RectTransform>()->Stretch();
    FlowUI::Label(s, records, "Title", {0.78f, 0.8f}, {}, {600, 80}, 46, language, Ids::RecordsTitle);
    auto* raiting = records->AddComponent<RaitingLevel>();
    const int names[3] = {Ids::EasyName, Ids::NormalName, Ids::HardName};
    for (int i = 0; i < 3; ++i) {
        // The rows go down the right side at heights 0.68, 0.54 and 0.40.
        const float y = 0.68f - 0.14f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        raiting->colorRatingButton.push_back(
            FlowUI::Label(s, records, "Level" + n, {0.78f, y}, {0, 30}, {500, 60}, 38, language, names[i]));
        SceneObject* notRated = s.CreateObject("NotRated" + n, records);
        notRated->AddComponent<RectTransform>()->Stretch();
        FlowUI::Label(s, notRated, "Text", {0.78f, y}, {0, -18}, {600, 50}, 28, language, Ids::NotRated);
        // Occupies the same row as the NotRated object, so one of the two has to be hidden for the
        // row to be readable. That is why each has its own parent to switch.
        SceneObject* rated = s.CreateObject("Rated" + n, records);
        rated->AddComponent<RectTransform>()->Stretch();
        raiting->timeRated.push_back(FlowUI::Label(s, rated, "Time", {0.78f, y}, {-140, -18}, {200, 50}, 32));
        Text* good = FlowUI::Label(s, rated, "GoodEnding", {0.78f, y}, {100, -18}, {300, 50}, 28, language, Ids::GoodEnding);
        // Same place as the good ending's text, again as a pair of which one is shown.
        Text* bad = FlowUI::Label(s, rated, "BadEnding", {0.78f, y}, {100, -18}, {300, 50}, 28, language, Ids::BadEnding);
        raiting->notRatedUI.push_back(notRated);
        raiting->ratedUI.push_back(rated);
        // The lists hold the scene objects and not the texts, since whole objects are switched on
        // and off.
        raiting->goodEndings.push_back(&good->object());
        raiting->badEndings.push_back(&bad->object());
    }
}

// The difficulty panel, built hidden and shown once wired, so that its opening stores the level.
Slider* BuildDifficulty(Scene& s, SceneObject* playCanvas, LanguageData* language) {
    SceneObject* panelObj = s.CreateObject("DifficultyPanel", playCanvas);
    panelObj->AddComponent<RectTransform>()->Stretch();
    // Hidden before DifficultyOptions is added, so the component cannot open while its slider and
    // texts are still unset.
    panelObj->SetActive(false);
    FlowUI::Label(s, panelObj, "Title", {0.3f, 0.85f}, {}, {700, 100}, 56, language, Ids::DifficultyTitle);
    SceneObject* sliderObj = s.CreateObject("DifficultySlider", panelObj);
    FlowUI::Place(sliderObj, {0.3f, 0.72f}, {}, {700, 60});
    sliderObj->AddComponent<Image>()->sprite = "UISprite";
    auto* slider = sliderObj->AddComponent<Slider>();
    // The range comes before the value, so that 2 is already allowed when it is set.
    slider->SetMaxValue(3);
    slider->SetWholeNumbers(true);
    // Set without notice, as this is only a starting position and not a choice by the player.
    slider->SetValueWithoutNotify(2);
    auto* panel = panelObj->AddComponent<DifficultyOptions>();
    panel->difficultySlider = slider;
    panel->nameDifficulty = FlowUI::Label(s, panelObj, "Name", {0.3f, 0.62f}, {}, {700, 90}, 50);
    panel->textDifficulty = FlowUI::Label(s, panelObj, "Description", {0.3f, 0.52f}, {}, {800, 120}, 34);
    panel->languageData = language;
    // Takes eight consecutive ids, from GhostName to GhostName + 7. Inserting a text into that run
    // in TextIds would shift the ones after it on this panel.
    for (int i = 0; i < 8; ++i) panel->textId[static_cast<size_t>(i)] = Ids::GhostName + i;
    slider->onValueChanged.Bind(panel, "DifficultyApply");
    // Turns on the panel's own flag only. The play canvas above it is still hidden, so the panel
    // appears along with the play view.
    panelObj->SetActive(true);
    return slider;
}

Toggle* BuildIntroToggle(Scene& s, SceneObject* playCanvas, LanguageData* language) {
    SceneObject* o = s.CreateObject("IntroToggle", playCanvas);
    FlowUI::Place(o, {0.3f, 0.42f}, {-250, 0}, {110, 56});
    o->AddComponent<Image>()->sprite = "UISprite";
    auto* toggle = o->AddComponent<Toggle>();
    // Off at first and bound to nothing: the MainMenu components hold the toggle as intro and can
    // look at its state when they need it.
    toggle->SetIsOnWithoutNotify(false);
    FlowUI::Label(s, playCanvas, "IntroLabel", {0.3f, 0.42f}, {80, 0}, {520, 60}, 34, language, Ids::ShowIntro);
    return toggle;
}

// Builds the prompt hidden, along with the separate object that is given it to show. StarsRate is
// the centre: the stars, the send button and the later button all point back to it, while it holds
// the screens and buttons it switches.
void BuildRatePrompt(Scene& s, SceneObject* canvas, SceneObject* mainCanvas, Animator* perehod, AudioSource* audio,
                     std::shared_ptr<AudioClip> click, LanguageData* language) {
    SceneObject* rateCanvas = s.CreateObject("RateCanvas", canvas);
    rateCanvas->AddComponent<RectTransform>()->Stretch();
    // The first child, so the dark shade is drawn behind the question, the stars and the buttons
    // that follow.
    SceneObject* back = s.CreateObject("Shade", rateCanvas);
    back->AddComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>()->color = {0, 0, 0, 0.75f};

    auto* rate = rateCanvas->AddComponent<StarsRate>();
    rate->activeStar = "StarActive";
    rate->passiveStar = "StarPassive";
    rate->anim = perehod;
    rate->mainCanvas = mainCanvas;
    rate->rateGameCanvas = rateCanvas;
    rate->audioSource = audio;
    rate->sound = click;

    SceneObject* stars = s.CreateObject("StarsScreen", rateCanvas);
    stars->AddComponent<RectTransform>()->Stretch();
    FlowUI::Label(s, stars, "Question", {0.5f, 0.72f}, {}, {1200, 100}, 60, language, Ids::RateQuestion);
    FlowUI::Label(s, stars, "Text", {0.5f, 0.62f}, {}, {1200, 80}, 38, language, Ids::RateText);
    // Counts from 1 so that i is the rating itself, while the star's picture goes to index i - 1
    // of starSprites. The offsets are -240, -120, 0, 120 and 240, which centres the row.
    for (int i = 1; i <= 5; ++i) {
        SceneObject* star = s.CreateObject("Star" + std::to_string(i), stars);
        FlowUI::Place(star, {0.5f, 0.48f}, {-360.0f + 120.0f * static_cast<float>(i), 0}, {100, 100});
        rate->starSprites.emplace_back(star->AddComponent<Image>());
        auto* b = star->AddComponent<StarButton>();
        b->starsRate = rate;
        b->rateVolume = i;
    }
    SceneObject* buttons = s.CreateObject("RateButtons", rateCanvas);
    buttons->AddComponent<RectTransform>()->Stretch();
    SceneObject* rateButton = FlowUI::Button(s, buttons, "ButtonRate", {0.5f, 0.3f}, {-220, 0}, language, Ids::RateYes, {380, 110});
    auto* send = rateButton->AddComponent<RateButton>();
    send->starsRate = rate;
    send->sound = click;
    SceneObject* later = FlowUI::Button(s, buttons, "ButtonLater", {0.5f, 0.3f}, {220, 0}, language, Ids::RateLater, {380, 110});
    // Later only closes the prompt, so it needs no component of its own; the method is found by
    // its name.
    later->GetComponent<Button>()->onClick.Bind(rate, "RemoveMenu");
    rate->buttonRate = rateButton;
    rate->buttonLater = later;
    rate->starsScreen = stars;

    SceneObject* thanks = s.CreateObject("ThanksScreen", rateCanvas);
    thanks->AddComponent<RectTransform>()->Stretch();
    FlowUI::Label(s, thanks, "Text", {0.5f, 0.55f}, {}, {1200, 140}, 80, language, Ids::RateThanks);
    thanks->SetActive(false);
    rate->thanksScreen = thanks;
    // Called when the sprites, buttons and screens are all assigned, and before the canvas is
    // hidden. Moving it up would run it on a half-wired component.
    rate->Rate();
    rateCanvas->SetActive(false);

    // Kept outside the rate canvas: that canvas is inactive, and a component on it could not be
    // the one to wake it.
    auto* show = s.CreateObject("RateGame")->AddComponent<ShowRateGame>();
    show->mainCanvas = mainCanvas;
    show->rateCanvas = rateCanvas;
    show->perehodAnim = perehod;
}

// Once per application run, whatever scene comes first: attribution (kept across scenes),
// analytics, the engine's online services, rewarded video, the frame rate and the screen.
void BuildServices(Scene& s) {
    SceneObject* attribution = s.CreateObject("Attribution");
    auto* init = attribution->AddComponent<AttributionInit>();
    // The pause checker sits on the same object as the attribution component it is wired to, so
    // the two live and are kept together.
    ApplicationPauseCheckerWiring::Wire(*attribution->AddComponent<ApplicationPauseChecker>(), init);
    // There is no guard in this function: it runs whenever the menu scene is built, so doing the
    // work once per run is up to the components themselves.
    SceneObject* services = s.CreateObject("Services");
    services->AddComponent<AnalyticsInit>();
    services->AddComponent<InitEngineServices>();
    services->AddComponent<AdsInit>();
    services->AddComponent<FpsUnlocker>();
    services->AddComponent<DontPassiveBrightness>();
}

}  // namespace

void BuildMainMenuScene(Scene& s) {
    LanguageData* language = FlowUI::SceneLanguage(s, LanguageFile::MainMenu);
    BuildServices(s);
    // Coming back from a frozen pause must not leave the menu frozen.
    auto* configTime = s.CreateObject("ConfigTime")->AddComponent<ConfigTimeGame>();
    // Kept until the settings layer exists, because the decoration's switch is placed in there.
    const MenuRoomHandles room = BuildRoom(s);
    SceneObject* clown = BuildClownFigure(s);

    SceneObject* camera = s.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    // The same pose that the outward clips start from and the return clips end at, so the first
    // move begins without a jump.
    camera->transform().SetPosition(kMainView.position);
    camera->transform().SetRotation(Quaternion::Euler(kMainView.euler.x, kMainView.euler.y, kMainView.euler.z));
    camera->AddComponent<Camera>()->backgroundColor = {0.03f, 0.02f, 0.04f, 1};
    camera->AddComponent<AudioListener>();
    // The returned effect is passed to the cosmetics screen, whose tape switch controls it.
    VHSPostProcessEffect* tape = parts::TapeLook(camera);
    // Must be on the camera, since the clips move the object that carries the animator.
    auto* cameraAnimator = camera->AddComponent<Animator>();
    cameraAnimator->controller = MenuCameraController();
    // One source and one click sound serve every menu button, which get pointers to them. It must
    // not play by itself when the scene starts.
    auto* click = camera->AddComponent<AudioSource>();
    click->playOnAwake = false;
    auto clickSound = parts::Named(AudioSystem::Of(s.engine()), AudioClip::Tone("MenuClick", 0.06f, 1200, 0.3f));

    SceneObject* noiseCanvas = FlowUI::Canvas(s, "TeleNoiseCanvas", -1);
    SceneObject* teleNoise = s.CreateObject("TeleNoise", noiseCanvas);
    teleNoise->AddComponent<RectTransform>()->Stretch();
    auto* noise = teleNoise->AddComponent<Image>();
    noise->sprite = "OverlayTexture";
    noise->color = {0.7f, 0.7f, 0.75f, 0.12f};
    // The noise covers the full screen, so it would swallow clicks if it took part in pointer
    // hits.
    noise->raycastTarget = false;
    teleNoise->AddComponent<VideoPlayer>();  // tape noise
    // Hidden until a MainMenu, which gets it as teleNoise, shows it.
    teleNoise->SetActive(false);

    SceneObject* canvas = FlowUI::Canvas(s, "MenuInterface");
    // This one transition animator is shared by the view buttons, the layers, the opening and the
    // rate prompt. It has a canvas of its own, so hiding a view never hides the transition.
    Animator* perehod = BuildPerehod(s, FlowUI::Canvas(s, "TransitionCanvas", 10));
    // All three views start hidden. The opening at the end of this function is handed the main one
    // to show.
    SceneObject* mainCanvas = View(s, canvas, "MainCanvas");
    SceneObject* playCanvas = View(s, canvas, "PlayCanvas");
    SceneObject* controlCanvas = View(s, canvas, "ControlCanvas");

    // The camera carries the receiver of its own arrival events.
    auto* views = camera->AddComponent<MainMenu>();
    // Also the template for MenuButton, which copies these fields. Its own buttonId is left alone,
    // since this component receives events and is no button.
    views->audioSource = click;
    views->soundButton = clickSound;
    views->mainCanvas = mainCanvas;
    views->playCanvas = playCanvas;
    views->controlCanvas = controlCanvas;
    views->cameraAnimator = cameraAnimator;
    views->clownAnimation = clown;
    views->teleNoise = teleNoise;
    views->perehod = perehod;
    views->configTime = configTime;

    // ---- play view
    views->difficultySlider = BuildDifficulty(s, playCanvas, language);
    views->intro = BuildIntroToggle(s, playCanvas, language);
    MenuButton(FlowUI::Button(s, playCanvas, "ButtonStart", {0.3f, 0.28f}, {}, language, Ids::Start, {420, 130}),
               MainMenu::Start, *views);
    MenuButton(FlowUI::Button(s, playCanvas, "ButtonBackPlay", {0, 0}, {190, 90}, language, Ids::Back, {300, 100}),
               MainMenu::BackPlay, *views);

    // ---- controls view
    SceneObject* board = s.CreateObject("ControlBoard", controlCanvas);
    FlowUI::Place(board, {0.5f, 0.5f}, {0, 40}, {1200, 800});
    board->AddComponent<Image>()->color = {0.05f, 0.06f, 0.05f, 0.85f};
    BuildControlHelp(s, board, language, Ids::ControlMoveName);
    MenuButton(FlowUI::Button(s, controlCanvas, "ButtonBackControl", {0, 0}, {190, 90}, language, Ids::Back, {300, 100}),
               MainMenu::BackControl, *views);

    // ---- main view
    BuildTitle(s, mainCanvas, "Title", {0.22f, 0.84f}, 0.8f);
    // Shared by the four main buttons, which form a column going down in steps of 0.13, from 0.66
    // to 0.27.
    const float x = 0.22f;
    MenuButton(FlowUI::Button(s, mainCanvas, "ButtonPlay", {x, 0.66f}, {}, language, Ids::Play, {460, 110}), MainMenu::Play, *views);
    // Gets no MainMenu, because opening the settings moves no camera. It is wired with the other
    // layer buttons further down.
    SceneObject* settingsButton = FlowUI::Button(s, mainCanvas, "ButtonSettings", {x, 0.53f}, {}, language, Ids::Settings, {460, 110});
    MenuButton(FlowUI::Button(s, mainCanvas, "ButtonControls", {x, 0.40f}, {}, language, Ids::Controls, {460, 110}),
               MainMenu::ControlMenu, *views);
    MenuButton(FlowUI::Button(s, mainCanvas, "ButtonExit", {x, 0.27f}, {}, language, Ids::Exit, {460, 110}), MainMenu::Exit, *views);
    SceneObject* cosmeticsButton =
        FlowUI::Button(s, mainCanvas, "ButtonCosmetics", {1, 0}, {-230, 300}, language, Ids::Cosmetics, {400, 90});
    BuildRecords(s, mainCanvas, language);
    BuildLanguagePanel(s, mainCanvas, {0, 0}, {300, 120});
    const std::pair<const char*, const char*> links[] = {{"ButtonMoreGames", kMoreGamesUrl}, {"ButtonPrivacy", kPrivacyUrl}};
    const int linkTexts[] = {Ids::LinkMoreGames, Ids::LinkPrivacy};
    // The links and their texts are matched by index. They stand at heights 80 and 190, so with
    // the cosmetics button at 300 they form one column in steps of 110.
    for (int i = 0; i < 2; ++i) {
        SceneObject* link = FlowUI::Button(s, mainCanvas, links[i].first, {1, 0}, {-230, 80.0f + 110.0f * static_cast<float>(i)},
                                           language, linkTexts[i], {400, 90});
        link->AddComponent<URLButton>()->url_adress = links[i].second;
    }

    // ---- settings, a layer over the main view
    const SettingsTextIds ids{Ids::Settings, Ids::Sensitivity, Ids::Sound,       Ids::Graphics,
                              Ids::QualityHigh, Ids::QualityMedium, Ids::QualityLow, Ids::Back};
    SettingsLayer settings = BuildSettingsLayer(s, canvas, language, ids, nullptr);
    const CosmeticsLayer cosmetics = BuildCosmetics(s, canvas, language, clown->GetComponent<SkinClown>(), tape, click, clickSound);
    // Needs the room, the settings layer and the dressed clown, so it cannot come earlier.
    BuildChristmas(s, settings, language, room, clown->GetComponent<WeaponClown>());
    // Each layer has one button that opens it and one that closes it; the flag tells which. A new
    // layer needs both rows, or the player could not get back out of it.
    const std::tuple<SceneObject*, SceneObject*, bool> layerButtons[] = {
        {settingsButton, settings.root, true}, {settings.backButton, settings.root, false},
        {cosmeticsButton, cosmetics.root, true}, {cosmetics.backButton, cosmetics.root, false}};
    for (auto [button, layerRoot, isOpen] : layerButtons) {
        auto* b = button->AddComponent<SettingsMainButton>();
        b->mainCanvas = mainCanvas;
        b->settingsCanvas = layerRoot;
        b->sound = clickSound;
        b->audioSource = click;
        b->perehodAnim = perehod;
        b->isOpen = isOpen;
    }

    // ---- the opening: the title card, then the main view
    SceneObject* opening = s.CreateObject("OpeningCanvas", canvas);
    opening->AddComponent<RectTransform>()->Stretch();
    BuildTitle(s, opening, "Title", {0.5f, 0.5f}, 1.3f);
    // On the same object as the Animation below, so that the clip's event finds its
    // StartCanvasEvent method here.
    auto* start = opening->AddComponent<MenuCanvasEvent>();
    start->mainCanvas = mainCanvas;
    start->perehod = perehod;
    // A clip without curves, used purely as a timer: nothing moves, and its one event fires at the
    // end to bring in the main view.
    auto openingClip = std::make_shared<AnimationClip>();
    openingClip->name = "MenuOpening";
    openingClip->length = kMenuOpeningSeconds;
    openingClip->events.push_back({kMenuOpeningSeconds, "StartCanvasEvent"});
    openingClip->Finish();
    auto* play = opening->AddComponent<Animation>();
    play->clip = openingClip;
    play->playAutomatically = true;

    // Built last, so its shade is drawn over everything else on this canvas, the opening included.
    BuildRatePrompt(s, canvas, mainCanvas, perehod, click, clickSound, language);
}

void RegisterMainMenuScene(lb::Engine& engine) { engine.RegisterScene(kMainMenuSceneName, BuildMainMenuScene); }

}  // namespace game
