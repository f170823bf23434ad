/*
 * Puts together the puzzle box, notes, two computers, safe, projector and subwoofer as scene
 * objects made of simple shapes and colliders, then hands their parts to the components that run
 * them. Builders that need the player add action buttons to the player's canvas, and those with
 * something to read or play also add a hidden full-screen panel. Readable things share one read
 * button and one checker, and panel buttons share one screen transition; both are found by object
 * name, so later builders reuse what the first one made. Back buttons of a page are cloned from
 * the read button, so the read button must be filled in first. Each builder returns handles to
 * what it made, and the death sequence, when there is one, gets the readers and the computer game.
 */
#include "game/prefabs/MiniGamePrefabs.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/death/DethRespawn.h"
#include "game/enemy/StunComputerTrigger.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/ui/HintPosition.h"
#include "game/player/ButtonPanel.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/world/Book.h"
#include "game/world/BookChecker.h"
#include "game/world/ButtonPartPuzzle.h"
#include "game/world/ButtonProjector.h"
#include "game/world/ButtonReadText.h"
#include "game/world/ButtonRotateGame.h"
#include "game/world/ButtonsComputeGame.h"
#include "game/world/ComputeGame.h"
#include "game/world/DestroyComputer.h"
#include "game/world/GameHead.h"
#include "game/world/MiniGame.h"

namespace game {

namespace {

namespace T = TextIds::Gameplay;
using parts::Named;
using parts::Place;

// Where the action buttons of the game interface appear.
constexpr Vector2 kActionAnchor{1, 0};
// The open-panel, fit-tile, read and projector buttons are all placed here, so two of them shown
// at once would cover each other.
constexpr Vector2 kActionSpot{-560, 460};
// Sets the heads, the aim markers and the slider's top value together. The row is centred by i -
// kHoles / 2, which is even on both sides only for an odd count.
constexpr int kHoles = 5;

std::shared_ptr<AudioClip> Tone(Scene& s, const std::string& name, float seconds, float hz) {
    return Named(AudioSystem::Of(s.engine()), AudioClip::Tone(name, seconds, hz, 0.4f));
}
std::shared_ptr<AudioClip> Noise(Scene& s, const std::string& name, float seconds, uint32_t seed) {
    return Named(AudioSystem::Of(s.engine()), AudioClip::Noise(name, seconds, seed, 0.5f));
}

// For sounds that game code starts. With playOnAwake off nothing is heard when the object wakes,
// which is why the subwoofer, whose beat runs by itself, adds its own source instead.
AudioSource* Source(SceneObject* o) {
    auto* a = o->AddComponent<AudioSource>();
    a->playOnAwake = false;
    a->spatialBlend = 1;
    return a;
}

// Makes the object at the scene root, so position and yaw (degrees about y) are world values; a
// caller that wants a parent attaches it afterwards. The position is the object's centre, so
// builders raise a floor point by about half the height: 0.25 for the 0.5 high computer, 0.35 for
// the 0.7 high safe.
SceneObject* Placed(Scene& s, const std::string& name, Vector3 position, float yaw, const std::string& tag) {
    SceneObject* o = s.CreateObject(name);
    o->transform().SetPosition(position);
    o->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    o->SetTag(tag);
    return o;
}

// Null when the player has no camera object; the panels then get no item camera.
Camera* ItemCamera(const PlayerHandles& p) { return p.camera ? p.camera->GetComponent<Camera>() : nullptr; }

// The screen transition that panel buttons play; one per scene.
Animator* Transition(Scene& s) {
    // The name looked up and the name created must stay the same, or every panel button would add
    // a transition of its own.
    SceneObject* o = s.Find("PanelTransition");
    if (!o) {
        o = s.CreateObject("PanelTransition");
        // Both ends of the curve are scale 1, so playing "Perehod" changes no size.
        parts::Swing swing{"PanelTransition", "Perehod", true, "", CurveProperty::LocalScale, {1, 1, 1}, {1, 1, 1}, 0.3f};
        o->AddComponent<Animator>()->controller = parts::SwingController(swing);
    }
    return o->GetComponent<Animator>();
}

// A full-screen panel above the game interface, hidden until a button opens it.
SceneObject* Panel(Scene& s, const std::string& name, Color backdrop) {
    SceneObject* o = FlowUI::Canvas(s, name, kPanelSortingOrder);
    o->AddComponent<Image>()->color = backdrop;
    // Callers add pages and buttons after this, under a root that is already hidden.
    o->SetActive(false);
    return o;
}

// A page inside a panel: a stretched rectangle that can be shown and hidden on its own.
SceneObject* Page(Scene& s, const std::string& name, SceneObject* panel) {
    // A page starts shown. The caller hides each one that is not the first to be seen, as with
    // "NoteText" and "GamePage".
    SceneObject* o = s.CreateObject(name, panel);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

// Used for both directions: `exit` false makes a button that opens the panel, true one that leaves
// it. `panel` may be null, as for the shared read button, which belongs to no single panel.
ButtonPanel* PanelButton(SceneObject* o, Scene& s, const PlayerHandles& p, SceneObject* panel, bool exit) {
    auto* b = o->AddComponent<ButtonPanel>();
    b->exit = exit;
    b->mainCanvas = p.canvas;
    b->panelCanvas = panel;
    b->playerItemCamera = ItemCamera(p);
    b->audioSource = p.playerAudio;
    b->sound = Noise(s, "PanelOpen", 0.15f, 301);
    b->perehodEffect = Transition(s);
    b->touchpad = p.touchpad;
    b->mobileController = p.controller;
    return b;
}

// Sets only the language. The caller fills in the pages and buttons, and must do so before passing
// the reader to BackReader.
ButtonReadText* Reader(SceneObject* o, LanguageData* language) {
    auto* r = o->AddComponent<ButtonReadText>();
    r->languageData = language;
    return r;
}

// The back button of a screen is its read button's twin but for the flag that tells them apart.
ButtonReadText* BackReader(SceneObject* o, const ButtonReadText& read) {
    // The clone takes the read button's fields as they are now, so anything set on `read` later
    // would not reach its twin. The cast holds because the cloned component is itself a
    // ButtonReadText.
    auto* r = static_cast<ButtonReadText*>(o->AttachComponent(read.CloneComponent()));
    r->SetBack(true);
    return r;
}

// Something read through the read button: labelled, tagged "Paper", with its panel as its page.
void Readable(SceneObject* o, int nameText, const std::string& label, SceneObject* panel) {
    // Replaces the "Untagged" that Placed was given, so this has to come after Placed.
    o->SetTag("Paper");
    auto* name = o->AddComponent<NameObject>();
    // `name` is a text id, while `tagName` is a plain string.
    name->name = nameText;
    name->tagName = label;
    // The panel hangs on the readable object itself, because the one read button is built without
    // a panel.
    o->AddComponent<Book>()->canvas = panel;
}

Image* Picture(Scene& s, const std::string& name, SceneObject* parent, const std::string& sprite, Vector2 position,
               Vector2 size) {
    SceneObject* o = s.CreateObject(name, parent);
    Place(o, {0.5f, 0.5f}, position, size);
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    // Pictures are decoration and must not take touches meant for the buttons around them.
    image->raycastTarget = false;
    return image;
}

}  // namespace

// ------------------------------------------------------------------ the puzzle box

PuzzleBoxHandles BuildPuzzleBox(Scene& s, const PlayerHandles& p, Vector3 position, float yaw) {
    // The box's origin is the middle of its 0.5 high body, so local y runs from -0.25 at the floor
    // to 0.25 under the lid. The MiniGame component is added before the panel tiles, which point
    // to it, and gets its own fields last, once all the parts exist.
    PuzzleBoxHandles h;
    const Color wood{0.45f, 0.3f, 0.18f, 1}, tile{0.85f, 0.8f, 0.65f, 1};
    h.box = Placed(s, "PuzzleBox", position + Vector3{0, 0.25f, 0}, yaw, "MiniGame");
    // The box is a tray: a solid bottom and four walls around what it holds, and a lid whose
    // cover keeps that out of reach until the lid swings up and takes the cover with it.
    auto wall = [&](Vector3 centre, Vector3 size) {
        auto* c = h.box->AddComponent<BoxCollider>();
        c->center = centre;
        c->size = size;
    };
    // The bottom fills the lower half, y -0.25 to 0. The four walls are 0.04 thick and stand on
    // it, leaving a hollow 0.52 wide, and "Inside" at y 0 rests on the bottom's upper face.
    wall({0, -0.125f, 0}, {0.6f, 0.25f, 0.6f});
    wall({0, 0.125f, -0.28f}, {0.6f, 0.25f, 0.04f});
    wall({0, 0.125f, 0.28f}, {0.6f, 0.25f, 0.04f});
    wall({-0.28f, 0.125f, 0}, {0.04f, 0.25f, 0.6f});
    wall({0.28f, 0.125f, 0}, {0.04f, 0.25f, 0.6f});
    parts::Shape(s, "Body", h.box, PrimitiveType::Box, {}, {0.6f, 0.5f, 0.6f}, wood);
    // The hinge lies on the top back edge (z 0.3), and the lid and cover are set back by -0.3 so
    // that closed they are centred over the box. Being children of the hinge, both turn with it.
    SceneObject* hinge = parts::Point(s, "LidHinge", h.box, {0, 0.25f, 0.3f});
    parts::Shape(s, "Lid", hinge, PrimitiveType::Box, {0, 0.02f, -0.3f}, {0.62f, 0.04f, 0.62f}, wood);
    SceneObject* cover = parts::Point(s, "LidCover", hinge, {0, 0.01f, -0.3f});
    cover->AddComponent<BoxCollider>()->size = {0.6f, 0.06f, 0.6f};
    h.inside = parts::Point(s, "Inside", h.box, {0, 0, 0});
    auto* animator = h.box->AddComponent<Animator>();
    // The curve finds its target by the path "LidHinge", so renaming the hinge object would leave
    // the lid still. It turns 110 degrees about x in 0.8 seconds.
    animator->controller =
        parts::SwingController({"PuzzleBoxLid", "OpenGame", false, "LidHinge", CurveProperty::LocalEulerAngles, {}, {110, 0, 0}, 0.8f});
    AudioSource* audio = Source(h.box);

    // The nine tiles sit on the front face below the lid, in rows of three; each turns about its
    // own x axis.
    std::vector<Ref<SceneObject>> tiles;
    for (int i = 0; i < MiniGame::kTiles; ++i) {
        // The remainder gives the column and the quotient the row, from the top: tile 0 is at
        // (-0.16, -0.05), tile 4 at (0, -0.13) and tile 8 at (0.16, -0.21). The panel below uses
        // the same order, and the two must agree.
        const float x = static_cast<float>(i % 3 - 1) * 0.16f, y = static_cast<float>(1 - i / 3) * 0.08f - 0.13f;
        SceneObject* t = parts::Shape(s, "Tile" + std::to_string(i), h.box, PrimitiveType::Box, {x, y, -0.31f}, {0.14f, 0.07f, 0.02f}, tile);
        parts::Shape(s, "Mark", t, PrimitiveType::Box, {0, 0.3f, -0.6f}, {0.3f, 0.4f, 0.5f}, {0.2f, 0.2f, 0.25f, 1});
        tiles.emplace_back(t);
    }
    // Two spare tiles on the left and right sides of the box. They start hidden and are handed to
    // the fit button's component.
    SceneObject* part1 = parts::Shape(s, "FittedTile1", h.box, PrimitiveType::Box, {-0.31f, 0, 0}, {0.02f, 0.1f, 0.14f}, tile);
    SceneObject* part2 = parts::Shape(s, "FittedTile2", h.box, PrimitiveType::Box, {0.31f, 0, 0}, {0.02f, 0.1f, 0.14f}, tile);
    part1->SetActive(false);
    part2->SetActive(false);

    // ---- the panel: the nine tiles to turn, and the picture they must show
    LanguageData* language = p.languageData;
    h.panel = Panel(s, kPuzzlePanelName, {0.05f, 0.04f, 0.06f, 0.94f});
    FlowUI::Label(s, h.panel, "Caption", {0.5f, 1}, {0, -80}, {1500, 90}, 44, language, T::PuzzleCaption);
    SceneObject* board = s.CreateObject("Board", h.panel);
    Place(board, {0.5f, 0.5f}, {-260, -30}, {620, 620});
    board->AddComponent<Image>()->color = {0.3f, 0.2f, 0.12f, 1};
    SceneObject* target = s.CreateObject("Target", h.panel);
    // The target sheet only shows the wanted picture, so unlike the board its tiles get no
    // buttons.
    Place(target, {0.5f, 0.5f}, {430, -30}, {330, 330});
    target->AddComponent<Image>()->color = {0.3f, 0.2f, 0.12f, 1};
    target->GetComponent<Image>()->raycastTarget = false;

    auto* game = h.box->AddComponent<MiniGame>();
    h.miniGame = game;
    std::shared_ptr<AudioClip> turn = Tone(s, "PuzzleTurn", 0.08f, 520);
    for (int i = 0; i < MiniGame::kTiles; ++i) {
        // Column and row run from -1 to 1, with row 1 on top. Tiles of 188 at a step of 200 leave
        // gaps of 12 and reach 294 from the centre, inside the 620 wide board.
        const Vector2 cell{static_cast<float>(i % 3 - 1), static_cast<float>(1 - i / 3)};
        SceneObject* t = s.CreateObject("PuzzleTile" + std::to_string(i), board);
        Place(t, {0.5f, 0.5f}, {cell.x * 200, cell.y * 200}, {188, 188});
        auto* image = t->AddComponent<Image>();
        image->sprite = "PuzzleTile";
        t->AddComponent<Button>();
        auto* rotate = t->AddComponent<ButtonRotateGame>();
        // The id is the place in tile order. uiParts, the box's own tiles and kTarget follow the
        // same order, so index i means the same cell in each of them.
        rotate->idButton = i;
        rotate->miniGame = game;
        rotate->audioSource = p.playerAudio;
        rotate->sound = turn;
        h.tiles.push_back(rotate);
        game->uiParts.emplace_back(image);

        // kTarget holds one digit character per tile; taking away '0' turns the character '2' into
        // the number 2. PanelAngle then gives the angle, so the target picture follows any change
        // of kTarget.
        const int want = MiniGame::kTarget[i] - '0';
        Image* shown = Picture(s, "TargetTile" + std::to_string(i), target, "PuzzleTile", {cell.x * 106, cell.y * 106}, {100, 100});
        shown->transform().SetLocalRotation(Quaternion::Euler(0, 0, MiniGame::PanelAngle(want)));
    }
    h.backButton = FlowUI::Button(s, h.panel, "PuzzleBack", {0.5f, 0}, {0, 90}, language, T::PanelBack);
    PanelButton(h.backButton, s, p, h.panel, true);

    // ---- the game interface: open the panel, fit a missing tile
    h.openButton = parts::UIButton(s, p.canvas, "ButtonMiniGame", kActionAnchor, kActionSpot, false);
    // The same panel has two buttons: this one on the game interface opens it, and "PuzzleBack"
    // inside it leaves it.
    PanelButton(h.openButton, s, p, h.panel, false);
    h.fitButton = parts::UIButton(s, p.canvas, "ButtonPartPuzzle", kActionAnchor, kActionSpot, false);
    h.fit = h.fitButton->AddComponent<ButtonPartPuzzle>();
    // The fit button works on the same MiniGame as the panel tiles and plays its sound from the
    // box, not from the player.
    h.fit->partObj1 = part1;
    h.fit->partObj2 = part2;
    h.fit->miniGame = game;
    h.fit->inventor = p.inventor;
    h.fit->audioSource = audio;
    h.fit->sound = Tone(s, "PuzzleFit", 0.15f, 330);
    h.fit->hintPosition = p.hintPosition;

    // The tiles were gathered in index order and must stay so, to match idButton and uiParts.
    game->parts = tiles;
    game->buttonUI = h.openButton;
    game->buttonPuzzle = h.fitButton;
    game->inventor = p.inventor;
    game->playerInteract = p.playerInteract;
    game->animator = animator;
    game->audioSource = audio;
    game->sound = Tone(s, "PuzzleOpen", 0.6f, 660);
    game->mainCanvas = p.canvas;
    game->playerItemCamera = ItemCamera(p);
    game->gameCanvas = h.panel;
    game->textNeed = T::PromptPuzzleNeedParts;
    return h;
}

// ------------------------------------------------------------------ reading

BookChecker* ReadButtons(Scene& s, const PlayerHandles& p) {
    // Builders call this freely: when a checker already exists it is returned as it is, still
    // wired to the player of the first call, and no second read button is made.
    if (SceneObject* o = s.Find("BookChecker"))
        if (auto* c = o->GetComponent<BookChecker>()) return c;
    auto* checker = s.CreateObject("BookChecker")->AddComponent<BookChecker>();
    checker->playerInteract = p.playerInteract;
    SceneObject* read = parts::UIButton(s, p.canvas, "ButtonRead", kActionAnchor, kActionSpot, false);
    // No panel is given here, since each readable brings its own in its Book.
    auto* panel = PanelButton(read, s, p, nullptr, false);
    panel->isBook = true;  // a page turns without the panel's click
    checker->buttonUI = read;
    return checker;
}

// Builds the sheet and a panel with two levels: the picture of the note with read and close
// buttons, and a text page laid over it with its own back button. The note is placed with yaw 0,
// so a caller that wants it turned rotates it afterwards. `death` may be null; the note then
// simply isn't listed for a respawn.
NoteHandles BuildNote(Scene& s, const PlayerHandles& p, DethRespawn* death, Vector3 position, int textId, const std::string& name) {
    NoteHandles h;
    LanguageData* language = p.languageData;
    // Called only to make sure that the read button and its checker exist; the result is not
    // needed here.
    ReadButtons(s, p);
    h.note = Placed(s, name, position + Vector3{0, 0.01f, 0}, 0, "Untagged");
    // The collider is larger than the paper, 0.3 by 0.4 against 0.21 by 0.3 and much thicker, so
    // the thin sheet is easier to aim at.
    h.note->AddComponent<BoxCollider>()->size = {0.3f, 0.05f, 0.4f};
    parts::Shape(s, "Paper", h.note, PrimitiveType::Box, {}, {0.21f, 0.005f, 0.3f}, {0.95f, 0.93f, 0.85f, 1});

    // The panel shows the sheet; reading puts its text on the page, back takes it away again.
    h.panel = Panel(s, name + "Panel", {0, 0, 0, 0.85f});
    Picture(s, "Sheet", h.panel, "NotePaper", {0, 40}, {700, 860});
    SceneObject* readObj = FlowUI::Button(s, h.panel, "ReadNote", {0.5f, 0}, {-220, 90}, language, T::PromptNote);
    SceneObject* closeObj = FlowUI::Button(s, h.panel, "CloseNote", {0.5f, 0}, {220, 90}, language, T::PanelBack);
    PanelButton(closeObj, s, p, h.panel, true);
    // Added after the picture and its buttons, so that it lies over them when shown.
    SceneObject* textPage = Page(s, "NoteText", h.panel);
    textPage->AddComponent<Image>()->color = {0.95f, 0.93f, 0.85f, 0.97f};
    SceneObject* pageObj = s.CreateObject("Page", textPage);
    Place(pageObj, {0.5f, 0.5f}, {0, 60}, {1200, 700});
    h.page = pageObj->AddComponent<Text>();
    h.page->fontSize = 44;
    h.page->alignment = TextAnchor::MiddleCenter;
    h.page->color = {0.1f, 0.08f, 0.06f, 1};
    h.page->raycastTarget = false;
    SceneObject* backObj = FlowUI::Button(s, textPage, "BackNote", {0.5f, 0}, {0, 90}, language, T::PanelBack);
    textPage->SetActive(false);

    h.read = Reader(readObj, language);
    h.read->textRead = textId;
    h.read->textPanel = h.page;
    h.read->buttonBack = closeObj;
    h.read->buttonRead = readObj;
    h.read->canvasText = textPage;
    // Comes after every field of the read button is set, because the back button copies them.
    h.back = BackReader(backObj, *h.read);
    Readable(h.note, T::PromptNote, name, h.panel);
    // Only the read button is listed, not its back twin.
    if (death) death->buttonsRead.emplace_back(h.read);
    return h;
}

// ------------------------------------------------------------------ the game computer

GameComputerHandles BuildGameComputer(Scene& s, const PlayerHandles& p, DethRespawn* death, Vector3 position,
                                      Vector3 safePosition, float yaw) {
    // Builds the computer and the safe together, because the game needs the safe's animator to
    // open it. Both stand at the scene root with the same yaw. The screen's widgets are made
    // before the two Parts structures, which only collect pointers to them.
    GameComputerHandles h;
    LanguageData* language = p.languageData;
    ReadButtons(s, p);
    const Color casing{0.8f, 0.8f, 0.75f, 1}, steel{0.35f, 0.37f, 0.4f, 1};
    h.computer = Placed(s, "GameComputer", position + Vector3{0, 0.25f, 0}, yaw, "Untagged");
    h.computer->AddComponent<BoxCollider>()->size = {0.6f, 0.5f, 0.5f};
    parts::Shape(s, "Monitor", h.computer, PrimitiveType::Box, {}, {0.55f, 0.45f, 0.45f}, casing);
    parts::Shape(s, "Screen", h.computer, PrimitiveType::Quad, {0, 0.02f, -0.23f}, {0.45f, 0.32f, 1}, {0.15f, 0.5f, 0.3f, 1})
        ->transform()
        .SetLocalRotation(Quaternion::Euler(0, 180, 0));

    // The safe holds its prize behind a door that the trigger "Open" swings.
    h.safe = Placed(s, "Safe", safePosition + Vector3{0, 0.35f, 0}, yaw, "Untagged");
    // Five walls around the prize and a door that takes its own collider along when it swings.
    for (auto [centre, size] : {std::pair<Vector3, Vector3>{{0, 0, 0.28f}, {0.7f, 0.7f, 0.04f}},
                                {{-0.33f, 0, 0}, {0.04f, 0.7f, 0.6f}},
                                {{0.33f, 0, 0}, {0.04f, 0.7f, 0.6f}},
                                {{0, 0.33f, 0}, {0.7f, 0.04f, 0.6f}},
                                {{0, -0.33f, 0}, {0.7f, 0.04f, 0.6f}}}) {
        // The colliders are the back, both sides, the top and the bottom. The front at -z has none
        // of its own; DoorCover closes it and leaves the opening when the door swings.
        auto* c = h.safe->AddComponent<BoxCollider>();
        c->center = centre;
        c->size = size;
    }
    parts::Shape(s, "Body", h.safe, PrimitiveType::Box, {0, 0, 0.04f}, {0.7f, 0.7f, 0.52f}, steel);
    // The hinge is on the front left edge, and the door is offset by 0.35 so that closed it is
    // centred on the safe. The controller below finds the hinge by its name.
    SceneObject* hinge = parts::Point(s, "DoorHinge", h.safe, {-0.35f, 0, -0.3f});
    parts::Shape(s, "Door", hinge, PrimitiveType::Box, {0.35f, 0, 0.02f}, {0.68f, 0.68f, 0.04f}, steel);
    parts::Point(s, "DoorCover", hinge, {0.35f, 0, 0.02f})->AddComponent<BoxCollider>()->size = {0.7f, 0.7f, 0.04f};
    // The bottom wall is centred at -0.33 and 0.04 thick, so its upper face is at -0.31, where the
    // prize stands.
    h.safeInside = parts::Point(s, "Inside", h.safe, {0, -0.31f, 0.05f});
    h.safeAnimator = h.safe->AddComponent<Animator>();
    h.safeAnimator->controller = parts::SwingController(
        {"SafeDoor", "Open", true, "DoorHinge", CurveProperty::LocalEulerAngles, {}, {0, 105, 0}, 1.2f, true});
    // The game's parts below name the opening sound but no source; this one can be reached only as
    // a component of the safe.
    Source(h.safe);
    SceneObject* label = parts::Shape(s, "SafeLabel", h.safe, PrimitiveType::Quad, {0, 0.2f, -0.3f}, {0.3f, 0.08f, 1}, {0.9f, 0.1f, 0.1f, 1});
    label->transform().SetLocalRotation(Quaternion::Euler(0, 180, 0));

    // ---- the screen: a desktop page and the game page
    h.screen = Panel(s, "ComputerScreen", {0.02f, 0.05f, 0.04f, 0.97f});
    h.desktop = Page(s, "Desktop", h.screen);
    FlowUI::Label(s, h.desktop, "Title", {0.5f, 0.5f}, {0, 160}, {1400, 120}, 56, language, T::ComputerGameTitle);
    SceneObject* playObj = FlowUI::Button(s, h.desktop, "PlayGame", {0.5f, 0.5f}, {0, -20}, language, T::ComputerHit);
    h.closeButton = FlowUI::Button(s, h.desktop, "CloseComputer", {0.5f, 0}, {0, 90}, language, T::PanelBack);
    PanelButton(h.closeButton, s, p, h.screen, true);

    h.game = Page(s, "GamePage", h.screen);
    // The desktop is the first page seen; the play button below is given both pages to switch
    // between.
    h.game->SetActive(false);
    SceneObject* field = s.CreateObject("Field", h.game);
    Place(field, {0.5f, 0.5f}, {0, 60}, {1300, 360});
    field->AddComponent<Image>()->color = {0.1f, 0.3f, 0.15f, 1};
    field->GetComponent<Image>()->raycastTarget = false;
    FlowUI::Label(s, h.game, "ScoreLabel", {0, 1}, {200, -70}, {300, 70}, 38, language, T::ComputerScore);
    // The score is a number, not a translated text, so -1 stands in for the text id and the text
    // is written directly.
    h.score = FlowUI::Label(s, h.game, "Score", {0, 1}, {420, -70}, {200, 70}, 44, language, -1);
    h.score->text = "0";
    FlowUI::Label(s, h.game, "BestLabel", {1, 1}, {-420, -70}, {300, 70}, 38, language, T::ComputerBest);
    h.best = FlowUI::Label(s, h.game, "Best", {1, 1}, {-200, -70}, {200, 70}, 44, language, -1);
    h.best->text = "0";

    auto* game = h.game->AddComponent<ComputeGame>();
    h.computeGame = game;
    std::vector<SceneObject*> markers;
    std::vector<GameHead*> heads;
    for (int i = 0; i < kHoles; ++i) {
        // With five holes the centres are -500, -250, 0, 250 and 500, which fit the 1300 wide
        // field with room for the 210 wide markers.
        const float x = static_cast<float>(i - kHoles / 2) * 250;
        Picture(s, "Hole" + std::to_string(i), field, "GameHole", {x, -110}, {200, 70});
        SceneObject* headObj = s.CreateObject("Head" + std::to_string(i), field);
        // The pivot is at the middle of the bottom edge, so the head grows upwards when its height
        // scales from 0 to 1. With a centred pivot it would spread both ways.
        Place(headObj, {0.5f, 0.5f}, {x, -20}, {170, 170})->pivot = {0.5f, 0};
        auto* image = headObj->AddComponent<Image>();
        image->sprite = "GameHead";
        image->raycastTarget = false;
        auto* anim = headObj->AddComponent<Animator>();
        anim->controller = parts::SwingController({"GameHead", "Head", false, "", CurveProperty::LocalScale, {1, 0, 1}, {1, 1, 1}, 0.15f});
        auto* head = headObj->AddComponent<GameHead>();
        head->SetParts(anim, {"GameHead", "GameBomb"}, image);
        heads.push_back(head);
        Image* marker = Picture(s, "Aim" + std::to_string(i), field, "GameAim", {x, -20}, {210, 210});
        // Only the first marker is shown, matching the selector at hole 0.
        marker->object().SetActive(i == 0);
        markers.push_back(&marker->object());
    }
    h.heads = heads;
    // One star and one blast serve all the holes. The game and both of its controls get the same
    // two objects.
    Image* star = Picture(s, "GamePoint", field, "GameStar", {0, 0}, {200, 200});
    Image* blast = Picture(s, "ExplosionBomb", field, "GameBlast", {0, 0}, {230, 230});
    star->object().SetActive(false);
    blast->object().SetActive(false);

    SceneObject* sliderObj = s.CreateObject("HoleSelector", h.game);
    Place(sliderObj, {0.5f, 0}, {-200, 190}, {900, 90});
    sliderObj->AddComponent<Image>()->color = {0.2f, 0.2f, 0.25f, 1};
    h.selector = sliderObj->AddComponent<Slider>();
    // Whole steps up to kHoles - 1 make the value an index, 0 to 4, into the heads and markers.
    h.selector->SetWholeNumbers(true);
    h.selector->SetMaxValue(kHoles - 1);

    h.hitButton = s.CreateObject("HitButton", h.game);
    Place(h.hitButton, {0.5f, 0}, {480, 190}, {260, 140});
    auto* hitImage = h.hitButton->AddComponent<Image>();
    hitImage->sprite = "ButtonWide";
    hitImage->color = {0.75f, 0.2f, 0.15f, 1};
    h.hitButton->AddComponent<Button>();
    parts::Translated(parts::Label(s, "Label", h.hitButton, "", 44), language, T::ComputerHit);
    SceneObject* hammerObj = s.CreateObject("Hammer", h.game);
    auto* hammer = hammerObj->AddComponent<Animator>();
    auto hammerController =
        parts::SwingController({"Hammer", "Punch", true, "", CurveProperty::LocalEulerAngles, {}, {0, 0, -40}, 0.1f});
    // SwingController is given just the "Punch" parameter, so the whole number "PunchId" is added
    // by hand. Prepare is called after that, so that it takes the new parameter in.
    AnimatorParameter punchId;
    punchId.name = "PunchId";
    punchId.type = ParameterType::Int;
    hammerController->parameters.push_back(punchId);
    hammerController->Prepare();
    hammer->controller = hammerController;

    AudioSource* audio = Source(h.computer);
    ButtonsComputeGame::Parts b;
    b.gameHeads = heads;
    b.pointPunch = markers;
    b.audioSource = audio;
    b.punch = Tone(s, "GamePunch", 0.12f, 300);
    b.bomb = Noise(s, "GameBomb", 0.4f, 311);
    b.notPunch = Tone(s, "GameMiss", 0.1f, 140);
    b.slider = h.selector;
    b.computeGame = game;
    b.hammerAnim = hammer;
    b.gamePoint = &star->object();
    b.explosionBomb = &blast->object();
    auto* selector = sliderObj->AddComponent<ButtonsComputeGame>();
    selector->SetParts(b);
    // The method is bound by its name as a string, so renaming SetPunch means changing this too.
    h.selector->onValueChanged.Bind(selector, "SetPunch");
    // The same parts are handed over twice: to the slider as they stand, then to the hit button
    // with isButton set. Setting the flag earlier would make the slider act as a button as well.
    b.isButton = true;
    h.hit = h.hitButton->AddComponent<ButtonsComputeGame>();
    h.hit->SetParts(b);

    ComputeGame::Parts g;
    g.textScore = h.score;
    g.textRatingScore = h.best;
    g.gameHeads = heads;
    g.sliderGame = h.selector;
    g.animSafe = h.safeAnimator;
    g.soundOpenSafe = Tone(s, "SafeOpen", 0.8f, 440);
    g.boxName = label;
    g.gamePoint = &star->object();
    g.explosionBomb = &blast->object();
    // Done last, since the parts include the heads, the selector, the labels and the safe's
    // animator.
    game->SetParts(g);

    SceneObject* leaveObj = FlowUI::Button(s, h.game, "LeaveGame", {0, 0}, {240, 90}, language, T::PanelBack);
    h.play = Reader(playObj, language);
    h.play->isComputer = true;
    h.play->isGameComputer = true;
    h.play->computeGame = game;
    // Here the two pages are the desktop and the game, and no text id is set, because this reader
    // starts the game instead of filling a page.
    h.play->canvasMain = h.desktop;
    h.play->canvasText = h.game;
    h.leave = BackReader(leaveObj, *h.play);
    Readable(h.computer, T::PromptComputer, "GameComputer", h.screen);

    if (death) {
        death->computeGame = game;
        death->computeCanvasActive = h.desktop;
        // The death sequence gets the game, its desktop page and the play reader, so that a
        // respawn can put the computer back.
        death->buttonsRead.emplace_back(h.play);
    }
    return h;
}

// ------------------------------------------------------------------ machines

MachineHandles BuildReadableComputer(Scene& s, const PlayerHandles& p, ReplicyClown* voice, Vector3 position, float yaw) {
    // The panel is a single page of mail, so a close button is enough and no ButtonReadText is
    // needed. `voice` is null in a scene without the clown and is passed on as it is.
    MachineHandles h;
    LanguageData* language = p.languageData;
    ReadButtons(s, p);
    h.machine = Placed(s, "ReadableComputer", position + Vector3{0, 0.25f, 0}, yaw, "Untagged");
    h.machine->AddComponent<BoxCollider>()->size = {0.6f, 0.5f, 0.5f};
    parts::Shape(s, "Monitor", h.machine, PrimitiveType::Box, {}, {0.55f, 0.45f, 0.45f}, {0.25f, 0.25f, 0.28f, 1});
    auto* screen = h.machine->AddComponent<MeshRenderer>();
    screen->primitive = PrimitiveType::None;  // the material the mains and a shot change
    h.effect = parts::Point(s, "Sparks", h.machine, {0, 0.1f, -0.25f});
    parts::Shape(s, "Crack", h.effect, PrimitiveType::Quad, {}, {0.4f, 0.3f, 1}, {0.05f, 0.05f, 0.05f, 1});
    h.effect->SetActive(false);

    h.panel = Panel(s, "ComputerMail", {0.02f, 0.03f, 0.08f, 0.97f});
    FlowUI::Label(s, h.panel, "Mail", {0.5f, 0.5f}, {0, 80}, {1300, 500}, 46, language, T::ComputerMail);
    PanelButton(FlowUI::Button(s, h.panel, "CloseMail", {0.5f, 0}, {0, 90}, language, T::PanelBack), s, p, h.panel, true);
    Readable(h.machine, T::PromptComputer, "Computer", h.panel);

    // The volume is 3 deep and centred 1.5 in front of the screen, so it covers the floor from the
    // computer to 3 metres out along local -z. As a child it turns with the machine.
    h.stunTrigger = parts::Point(s, "DistractionVolume", h.machine, {0, 0, -1.5f});
    h.stunTrigger->SetLayer(2);  // rays pass through it
    auto* volume = h.stunTrigger->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {3, 2.5f, 3};
    h.stunTrigger->AddComponent<StunComputerTrigger>()->SetParts(Source(h.stunTrigger), language,
                                                                 Noise(s, "ComputerSparks", 0.5f, 321), T::StunComputer, voice);
    // Starts switched off; DestroyComputer is given it below, so that it can come into play once
    // the computer is shot.
    h.stunTrigger->SetActive(false);

    DestroyComputer::Parts d;
    d.destroyMat.color = {0.1f, 0.1f, 0.1f, 1};
    d.destroyMat.mainTexture = "ScreenBroken";
    d.destroyEffect = h.effect;
    d.stunTrigger = h.stunTrigger;
    h.destroy = h.machine->AddComponent<DestroyComputer>();
    h.destroy->SetParts(d);
    return h;
}

// The projector has no panel: its button acts directly on the picture and the lens animator.
// Picture, lens and smoke are children of the machine, so they follow when it is moved or given a
// parent.
MachineHandles BuildProjector(Scene& s, const PlayerHandles& p, Vector3 position, float yaw, float throwDistance) {
    MachineHandles h;
    BookChecker* checker = ReadButtons(s, p);
    h.machine = Placed(s, "Projector", position + Vector3{0, 0.12f, 0}, yaw, "Projector");
    h.machine->AddComponent<BoxCollider>()->size = {0.35f, 0.25f, 0.35f};
    parts::Shape(s, "Body", h.machine, PrimitiveType::Box, {}, {0.3f, 0.2f, 0.3f}, {0.2f, 0.2f, 0.22f, 1});
    SceneObject* lens = parts::Shape(s, "Lens", h.machine, PrimitiveType::Cylinder, {0, 0, 0.17f}, {0.1f, 0.03f, 0.1f}, {0.6f, 0.7f, 0.9f, 1});
    // Lays the cylinder on its side so that its round end looks along local z, the way the picture
    // is thrown.
    lens->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto* animator = h.machine->AddComponent<Animator>();
    // The starting scale repeats the lens's own size from above; if one changes, the other must
    // too, or the lens would jump in size when the animator takes over.
    animator->controller =
        parts::SwingController({"ProjectorLens", "IsActive", false, "Lens", CurveProperty::LocalScale, {0.1f, 0.03f, 0.1f}, {0.12f, 0.05f, 0.12f}, 0.3f});
    h.image = parts::Shape(s, "Picture", h.machine, PrimitiveType::Quad, {0, 0.5f, throwDistance}, {1.6f, 0.9f, 1}, {0.95f, 0.9f, 0.7f, 1});
    h.image->SetActive(false);
    h.effect = parts::Shape(s, "Smoke", h.machine, PrimitiveType::Sphere, {0, 0.2f, 0}, {0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f, 0.6f});
    h.effect->SetActive(false);

    h.button = parts::UIButton(s, p.canvas, "ButtonProjector", kActionAnchor, kActionSpot, false);
    h.projector = h.button->AddComponent<ButtonProjector>();
    h.projector->SetParts(h.image, animator, p.playerAudio, Tone(s, "ProjectorSwitch", 0.1f, 900));
    // The checker holds the projector button in a second slot, beside the read button it was built
    // with.
    checker->buttonUI2 = h.button;

    DestroyComputer::Parts d;
    d.destroyEffect = h.effect;
    // The picture and the lens go with the shot, while the smoke is the effect that takes their
    // place.
    d.destroyObjects = {h.image, lens};
    h.destroy = h.machine->AddComponent<DestroyComputer>();
    h.destroy->SetParts(d);
    return h;
}

// Needs no player, since there is nothing to press or read: the beat plays by itself and only a
// shot changes it.
MachineHandles BuildSubwoofer(Scene& s, Vector3 position, float yaw) {
    MachineHandles h;
    h.machine = Placed(s, "Subwoofer", position + Vector3{0, 0.3f, 0}, yaw, "Subwoofer");
    h.machine->AddComponent<BoxCollider>()->size = {0.5f, 0.6f, 0.5f};
    parts::Shape(s, "Cabinet", h.machine, PrimitiveType::Box, {}, {0.5f, 0.6f, 0.5f}, {0.12f, 0.12f, 0.12f, 1});
    h.music = h.machine->AddComponent<AudioSource>();
    // Two seconds at 55 Hz are 110 whole cycles, so the end of the clip meets its start in step
    // when it loops.
    h.music->clip = Named(AudioSystem::Of(s.engine()), AudioClip::Tone("SubwooferBeat", 2.0f, 55, 0.6f));
    h.music->loop = true;
    h.music->spatialBlend = 1;
    h.music->maxDistance = 15;
    h.effect = parts::Shape(s, "Smoke", h.machine, PrimitiveType::Sphere, {0, 0.35f, 0}, {0.35f, 0.35f, 0.35f}, {0.3f, 0.3f, 0.3f, 0.6f});
    h.effect->SetActive(false);
    DestroyComputer::Parts d;
    d.destroyEffect = h.effect;
    // Gives DestroyComputer the music source, so that breaking the machine can silence it.
    d.musicBufer = h.music;
    h.destroy = h.machine->AddComponent<DestroyComputer>();
    h.destroy->SetParts(d);
    return h;
}

}  // namespace game
