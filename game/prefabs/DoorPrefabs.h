#pragma once
// Doors as the house uses them. Each door is a frame (two posts and a lintel, static and part of the
// navigation mesh) around a leaf on a hinge; the leaf carries the collider, the kind's tag, the
// Door and its audio source, and the root's animator swings the hinge on the bool "Open". Locked
// kinds carry a lock model that vanishes when they are unlocked; card and code doors have a red
// and a green lamp on the lintel.
//
// A door's root stands at the middle of the doorway's threshold, its leaf across the local x axis;
// the leaf swings towards local +z. Doorways are kDoorWidth wide and kDoorHeight high.
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

class Door;
class Enemy;
class MobileFirstPersonController;
class LoadDifficulty;
class LockObjectDestroyer;
class HackDoor;
class CheckerMetalDoor;
class ClownTriggerHiddenDoor;
class DoorInteract;
class ButtonDoor;
class ButtonKey;
struct PlayerHandles;

inline constexpr float kDoorWidth = 1.2f;
inline constexpr float kDoorHeight = 2.2f;
inline constexpr float kLeafThickness = 0.08f;
inline constexpr const char* kDoorController = "DoorLeaf";

enum class DoorKind {
    Plain,        // "Door": unlocked
    White,        // "White Door", the white key
    Red,          // "Red Door", the red key
    Green,        // "Green Door", the green key
    Yellow,       // "Yellow Door", the yellow key
    GreenCard,    // "GreenCard Door", the green card; lamps
    YellowCard,   // "YellowCard Door", the yellow card; lamps
    RedCard,      // "RedCard Door", the red card; lamps
    Reshetka,     // "Reshetka": a grate sawn open with the hacksaw
    OldReshetka,  // "OldReshetka": an old grate, the old key
    Password,     // "PasswordDoor": its code panel unlocks it; lamps
};

// What every door of a level is wired to.
struct DoorLinks {
    MobileFirstPersonController* controller = nullptr;
    Enemy* enemy = nullptr;
    LoadDifficulty* loadDifficulty = nullptr;
};

struct DoorSetup {
    std::string name;
    DoorKind kind = DoorKind::Plain;
    Vector3 position{};
    float yaw = 0;
    bool noisy = true;            // isNoize
    bool leftOpenByClown = false;  // isNotClose
    // Card doors only: false builds it without power ("CardDoorNoElectro", its Door disabled).
    bool powered = true;
    // Shows a glow at the lock once the door is unlocked.
    bool openGlow = false;
};

struct DoorHandles {
    SceneObject* root = nullptr;
    SceneObject* hinge = nullptr;
    SceneObject* leaf = nullptr;  // collider, tag, Door, audio source
    Door* door = nullptr;
    Animator* animator = nullptr;
    AudioSource* audio = nullptr;
    LockObjectDestroyer* lock = nullptr;  // locked kinds
    MeshRenderer* lampRed = nullptr;      // card and code doors
    MeshRenderer* lampGreen = nullptr;
    SceneObject* openGlow = nullptr;
};

struct MetalDoorHandles {
    DoorHandles door;             // leaf tagged "Door", unlocked; the leaf is the front face
    SceneObject* backSide = nullptr;
    SceneObject* checker = nullptr;    // "MetalDoorClose", in front of the door on the clown's side (+z)
    SceneObject* aiChecker = nullptr;  // holds the checker; removed when the door breaks
    NavMeshObstacle* obstacle = nullptr;  // over the swung leaf
    CheckerMetalDoor* watcher = nullptr;
    HackDoor* hackDoor = nullptr;
};

struct LockerHandles {
    DoorHandles door;  // "Door", unlocked, the hidden locker door
    SceneObject* hidingZone = nullptr;  // on the player's hiding layer: standing inside hides the player
    ClownTriggerHiddenDoor* clownTrigger = nullptr;
};

// Tag, key item and prompt of each kind.
const char* DoorTag(DoorKind kind);
const char* DoorKey(DoorKind kind);  // empty for a door no item unlocks
int DoorPromptText(DoorKind kind);

// The leaf animator: "Closed", "Open" and "Close" on the bool "Open" (the hinge turns 95 degrees).
std::shared_ptr<AnimatorController> MakeDoorController();
// The lamp materials: lit and dark red, lit and dark green.
Material LampMaterial(bool red, bool lit);

DoorHandles BuildDoor(Scene& scene, const DoorSetup& setup, const DoorLinks& links, SceneObject* parent = nullptr);
// The reinforced door the clown breaks; the player swings it like a plain door.
MetalDoorHandles BuildMetalDoor(Scene& scene, const std::string& name, Vector3 position, float yaw, const DoorLinks& links,
                                SceneObject* parent = nullptr);
// A walk-in locker (1.2 wide, 1.2 deep inside) whose door faces local +z.
LockerHandles BuildHiddenLocker(Scene& scene, const std::string& name, Vector3 position, float yaw,
                                const DoorLinks& links, SceneObject* parent = nullptr);

// The door and key buttons on the player's interface ("ButtonDoor", "ButtonKey", both hidden) and
// the DoorInteract that offers them.
DoorInteract* BuildDoorButtons(Scene& scene, PlayerHandles& player);

}  // namespace game
