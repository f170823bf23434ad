#pragma once
// Padlocks, the code door with its keypad, the wall clock with its panel, and drawers and shelves,
// as the house uses them. BuildLockPanels adds what the player carries for all of them once per
// scene: the action buttons on the game interface ("ButtonPudlock", "ButtonClock",
// "ButtonPolka"), the lock-picking panel, the one-time lock-pick help and the screen transition.
// The other builders place one object each and wire it to those panels.
//
// The full-screen panels are root canvases of their own, hidden until opened; every button in
// them carries a label and a name the desktop's keys can press ("ButtonTurn", "Key0".."Key9",
// "KeyHash", "KeyStar", "KeyConfirm", and a "...Leave" button on each panel).
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"
#include "game/prefabs/DoorPrefabs.h"

namespace game {

class ButtonPanel;
class ButtonPassword;
class ButtonPolka;
class ButtonPudlockExit;
class ClockSystem;
class ConfigTimeGame;
class Inventor;
class LanguageData;
class MobileFirstPersonController;
class PlayerInteract;
class LockButton;
class LockPicksHelp;
class LooterTable;
class PasswordPanel;
class Polka;
class Pudlock;
class PudlockRay;
class PudlockSystem;
class RandomPassword;
class RandomTimeClock;
struct PlayerHandles;

inline constexpr const char* kPolkaController = "PolkaSlide";
inline constexpr const char* kWallClockController = "WallClockDoor";
// How far a drawer slides out, and how long it takes.
inline constexpr float kDrawerTravel = 0.4f;
inline constexpr float kDrawerTime = 0.5f;

struct LockPanels {
    // from the player
    SceneObject* mainCanvas = nullptr;
    Camera* playerItemCamera = nullptr;
    Touchpad* touchpad = nullptr;
    AudioSource* playerAudio = nullptr;
    SceneObject* player = nullptr;
    MobileFirstPersonController* controller = nullptr;
    PlayerInteract* playerInteract = nullptr;
    LanguageData* languageData = nullptr;
    ConfigTimeGame* configTime = nullptr;

    Animator* perehodEffect = nullptr;
    SceneObject* buttonPudlock = nullptr;
    SceneObject* buttonClock = nullptr;
    SceneObject* buttonPolka = nullptr;
    PudlockRay* pudlockRay = nullptr;
    LooterTable* looterTable = nullptr;

    SceneObject* picklockCanvas = nullptr;
    PudlockSystem* pudlockSystem = nullptr;
    LockButton* lockButton = nullptr;
    Slider* pickSlider = nullptr;
    SceneObject* cylinder = nullptr;
    SceneObject* pick = nullptr;
    ButtonPudlockExit* enter = nullptr;
    ButtonPudlockExit* leave = nullptr;

    LockPicksHelp* lockPicksHelp = nullptr;  // none once the help was shown on this device
    SceneObject* helpPanel = nullptr;
    SceneObject* helpClose = nullptr;
};

// The player's side of every lock. `configTime` is the level's (the LevelManager's); one is added
// to the player when none is given.
LockPanels BuildLockPanels(Scene& scene, PlayerHandles& player, ConfigTimeGame* configTime = nullptr);

// A padlock on a door built by BuildDoor (any kind without a key of its own: Plain): the door is
// locked and its leaf untagged until the padlock comes off. The padlock rides on the hinge in
// front of the handle and takes the aim from both faces.
Pudlock* BuildPadlock(Scene& scene, const LockPanels& panels, DoorHandles& door);

struct CodeDoorHandles {
    DoorHandles door;              // "PasswordDoor", with lamps
    SceneObject* panel = nullptr;  // "PasswordPanel" beside the doorway
    PasswordPanel* passwordPanel = nullptr;
    SceneObject* openButton = nullptr;  // "ButtonPasswordPanel" on the game interface
    SceneObject* keypad = nullptr;      // the full-screen keypad
    Text* display = nullptr;
    RandomPassword* randomPassword = nullptr;
    std::vector<SceneObject*> notes;
};

// A code door (the setup's kind is made Password), the code panel on the wall beside it (local +x,
// the side the leaf swings away from, -z), its keypad and the two notes the code may be written
// on, at world positions with a yaw each.
CodeDoorHandles BuildCodeDoor(Scene& scene, const LockPanels& panels, DoorSetup setup, const DoorLinks& links,
                              const std::vector<std::pair<Vector3, float>>& notes, SceneObject* parent = nullptr);

struct WallClockHandles {
    SceneObject* root = nullptr;
    SceneObject* trigger = nullptr;  // "WatchClock", what the aim finds
    SceneObject* hourArrow = nullptr;
    SceneObject* minuteArrow = nullptr;
    SceneObject* compartment = nullptr;  // behind the face, where the clock keeps what it hides
    Animator* animator = nullptr;        // bool "isOpened" swings the face open
    SceneObject* clockPanel = nullptr;   // the full-screen panel with the sliders
    ClockSystem* clockSystem = nullptr;
    RandomTimeClock* randomTime = nullptr;
    std::vector<SceneObject*> notes;
};

// A wall clock facing local +z (hung on a wall behind it, at -z), its panel and its three notes.
WallClockHandles BuildWallClock(Scene& scene, const LockPanels& panels, const std::string& name, Vector3 position,
                                float yaw, const std::vector<std::pair<Vector3, float>>& notes,
                                SceneObject* parent = nullptr);

enum class PolkaKind { Drawer, Shelf };

struct PolkaSetup {
    std::string name;
    PolkaKind kind = PolkaKind::Drawer;
    Vector3 position{};  // floor under the middle of the cabinet
    float yaw = 0;       // the front faces local -z
    int spots = 2;       // "PointInPolka" places for items inside
};

struct PolkaHandles {
    SceneObject* root = nullptr;  // the cabinet, with the animator
    SceneObject* body = nullptr;  // the part that slides (drawer) or swings (shelf door); tag "Polka"
    Polka* polka = nullptr;
    Animator* animator = nullptr;
    std::vector<SceneObject*> spots;  // tagged "PointInPolka", children of what moves
};

// A chest with one drawer that slides out towards -z, or a cupboard shelf whose door swings open;
// the items on its spots move with it.
PolkaHandles BuildPolka(Scene& scene, const LockPanels& panels, const PolkaSetup& setup, SceneObject* parent = nullptr);

// A note lying flat (or hung) at a world position: tagged "Paper", its label says what it is, and
// its world text carries what is written on it.
SceneObject* BuildNote(Scene& scene, const std::string& name, Vector3 position, float yaw, int labelText,
                       SceneObject* parent = nullptr);

}  // namespace game
