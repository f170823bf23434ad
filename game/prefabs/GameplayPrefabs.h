#pragma once
// Prefab kinds that make a layout playable: the level manager, the introduction, doors of every
// kind, the metal door, the walk-in locker, beds and lockers to hide in, and the escape hook.
//   "LevelManager"  the root "LevelManager": before "Player", so the interface reads its texts;
//                   `playerRespawn`, `enemyRespawn`, `pointDrop` (paths of objects made before
//                   it), `gameOverScene` (default the game-over scene)
//   "Clown"         after "Player" and "LevelManager", before "LevelStart"; named "Clown";
//                   `startPoint` 0; its patrol is the entry's field `Enemy.pointsWalk`
//   "LevelStart"    the root "LevelStart", after "Player" (and the clown): the television and
//                   introduction, the clock, the difficulty and the escape button; `tvDistance` 3
//   "Door"          `kind` (Plain, White, Red, Green, Yellow, GreenCard, YellowCard, RedCard,
//                   Grate, OldGrate, Password), `noisy` true, `leftOpenByClown` false, `powered`
//                   true, `openGlow` false; the leaf swings towards local +z
//   "MetalDoor"     the reinforced door the clown breaks; its clown side is local +z
//   "HiddenLocker"  a walk-in locker whose door stands in a doorway, its cabinet behind (-z)
//   "Bed", "Locker" places to hide in (the first one builds the hiding interface)
//   "EscapeHook"    `size` [x, y, z]: walking in shows the escape button (main door exit)
//
// Each builder takes what it needs from the kinds built before it (LevelParts). What only the
// whole level can tie together (the death sequence, the kill volumes, the clown on the doors)
// is done by FinishGameplayLevel, which the level's finish step calls.
#include <string>
#include <vector>

#include "game/framework/GameTypes.h"
#include "game/prefabs/DoorPrefabs.h"
#include "game/prefabs/HidingPrefabs.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PlayerPrefab.h"

namespace game {

class PrefabRegistry;
class Enemy;
class Door;

// What the gameplay kinds of one scene have made so far.
struct LevelParts {
    bool hasPlayer = false;
    PlayerHandles player;
    Enemy* clown = nullptr;
    SceneObject* clownHead = nullptr;
    bool hasStart = false;
    LevelStartHandles start;
    bool hasHiding = false;
    HidingHandles hiding;
    bool hasManager = false;  // the "LevelManager" entry
    std::string gameOverScene;
    SceneObject* playerRespawn = nullptr;
    SceneObject* enemyRespawn = nullptr;
    SceneObject* pointDrop = nullptr;
    bool hasDeath = false;  // FinishGameplayLevel built the death sequence
    LevelManagerHandles manager;
    std::vector<DoorHandles> doors;  // every door, the metal door's and the locker's too
    std::vector<MetalDoorHandles> metalDoors;
    std::vector<LockerHandles> lockers;
    Door* whiteDoor = nullptr;

    // The parts of `scene`, made empty the first time and whenever what they hold is gone (a new
    // scene in the place of an old one).
    static LevelParts& Of(Scene& scene);
    // The parts when the scene has any, else nullptr.
    static LevelParts* Find(Scene& scene);
    // Drops the scene's parts (once its level is finished, nothing needs them).
    static void Forget(Scene& scene);

private:
    Ref<SceneObject> anchor_;  // the first object recorded: its loss tells a stale entry
    bool anchored_ = false;
    friend void RememberPart(Scene&, SceneObject*);
};

// Records `o` as belonging to the scene's parts (the first one anchors them).
void RememberPart(Scene& scene, SceneObject* o);

// The names the "Door" kind accepts, and the kind each stands for.
bool DoorKindByName(const std::string& name, DoorKind& kind);

void RegisterGameplayPrefabs(PrefabRegistry& registry);

// Ties the level together once every object exists: the death sequence on the LevelManager
// (respawn points, drop point, white door, game-over scene), the kill volumes at `killVolumes`
// (paths), and the clown, the player and the difficulty on every door and hiding button. Logs an
// error naming what is missing and leaves the level as it is when there is no player. The scene's
// parts are forgotten afterwards, so a later build of the same scene starts from nothing.
void FinishGameplayLevel(Scene& scene, const std::vector<std::string>& killVolumes);

}  // namespace game
