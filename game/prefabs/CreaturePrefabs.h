#pragma once
// The small threats and set pieces of the house built into a scene: spiders, the rat, bear traps
// (with the trap button the death sequence resets), the glue puddle the glue weapon leaves, and
// the scares.
#include <vector>

#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

struct PlayerHandles;
class ButtonTrap;
class DethRespawn;
class Door;
class GhostScreamer;
class Rat;
class ScreamerHeadRotate;
class Spider;
class Trap;

inline constexpr const char* kTrapButtonName = "ButtonTrap";
// Progress pictures of the trap button, from free to almost free.
inline constexpr const char* kTrapSprites[] = {"TrapTap0", "TrapTap1", "TrapTap2", "TrapTap3", "TrapTap4"};

struct SpiderHandles {
    SceneObject* spider = nullptr;
    Spider* walk = nullptr;
    std::vector<SceneObject*> points;
};
// A spider walking the loop `points` with `up` as its up (a wall's or the ceiling's normal).
SpiderHandles BuildSpider(Scene& scene, const std::vector<Vector3>& points, Vector3 up = {0, 1, 0}, float speed = 0.6f);

struct RatHandles {
    SceneObject* rat = nullptr;
    Rat* run = nullptr;
    SceneObject* squeak = nullptr;
    std::vector<SceneObject*> points;
};
// A rat running the loop `points`; cheese dropped within `reach` of it draws it.
RatHandles BuildRat(Scene& scene, const std::vector<Vector3>& points, float speed = 1.5f, float reach = 3);

struct TrapInterfaceHandles {
    SceneObject* button = nullptr;
    ButtonTrap* buttonTrap = nullptr;
    SceneObject* effect = nullptr;
};
// The trap button and the caught-in-a-trap overlay on the game interface, handed to the death
// sequence (every trap takes them from there). Once per scene, before the traps first run.
TrapInterfaceHandles BuildTrapInterface(Scene& scene, const PlayerHandles& player, DethRespawn& death);

struct TrapHandles {
    SceneObject* trap = nullptr;
    Trap* jaws = nullptr;
};
TrapHandles BuildTrap(Scene& scene, Vector3 position, float yaw = 0);

// The puddle template the glue weapon copies onto the floor; given to the player's shoot button.
SceneObject* BuildGluePuddle(Scene& scene, const PlayerHandles& player);

// The ghost that comes out of `door` when it stands open.
GhostScreamer* BuildGhostScreamer(Scene& scene, Door& door, Vector3 position, float yaw = 0);
ScreamerHeadRotate* BuildWatchingHead(Scene& scene, Vector3 position, float speed = 2);
// A scream the first time the player walks into the box at `centre`.
SceneObject* BuildScreamTrigger(Scene& scene, Vector3 centre, Vector3 size);
// Wolf eyes at `eyes` that light up the first time the player walks into the box at `centre`.
SceneObject* BuildWolfTrigger(Scene& scene, Vector3 centre, Vector3 size, Vector3 eyes);

}  // namespace game
