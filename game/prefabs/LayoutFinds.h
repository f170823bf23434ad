#pragma once
// What the layout kinds share to find the objects the game fixes by name and to refuse an entry
// with a message naming it. Defined with the gameplay kinds (GameplayPrefabs.cpp).
#include <functional>
#include <string>

#include "game/prefabs/BuildContext.h"
#include "game/prefabs/PrefabRegistry.h"

namespace game {

class EscapeButton;
struct ClownHandles;
struct LevelManagerHandles;
struct LevelStartHandles;
struct PlayerHandles;
}  // namespace game
namespace lb {
class AudioSource;
}  // namespace lb
namespace game {

[[noreturn]] void Refuse(const PrefabArgs& a, const std::string& what);

// nullptr when the scene has none.
PlayerHandles* FindPlayer(BuildContext& c);
// Adds a scene sound to the ones the shop mutes while it is open.
void MuteInShop(const PlayerHandles& player, AudioSource* source);
ClownHandles* FindClown(BuildContext& c);
LevelManagerHandles* FindDeath(BuildContext& c);
LevelStartHandles* FindStart(BuildContext& c);

// What `a` says, while it builds or in a link, when the scene lacks what it cannot do without.
std::string Lacking(const PrefabArgs& a, const std::string& what);
template <class T>
T& Present(T* found, const std::string& lacking) {
    if (!found) throw LayoutError(lacking);
    return *found;
}
PlayerHandles& NeedPlayer(const PrefabArgs& a, BuildContext& c);

// Hands an exit the escape button of "LevelStart" (its component and its object) once the scene
// exists; the link fails naming `a` when the scene has no introduction.
void LinkEscape(const PrefabArgs& a, std::function<void(EscapeButton*, SceneObject*)> wire);

// The yaw of an entry that turns about the vertical only and is built at its own size.
float Yaw(const PrefabArgs& a);
// The `size` [x, y, z] of a box; required when there is no fallback.
Vector3 BoxSize(PrefabArgs& a, const Vector3* fallback = nullptr);
// The entry's root as a trigger box standing on its position.
SceneObject* TriggerBox(PrefabArgs& a, Vector3 size, int layer);
// The entry's root turned to `yaw`, tagged, with a solid box of `size` standing on its position:
// what the aim finds and the navigation mesh goes round.
SceneObject* TargetRoot(PrefabArgs& a, float yaw, const std::string& tag, Vector3 size);
// The object named by the required path parameter `key`.
SceneObject* PointParam(PrefabArgs& a, const std::string& key);
// The entry's position and heading in the world, for builders that place what they make there.
Vector3 WorldPosition(const PrefabArgs& a, Vector3 local);
float WorldYaw(const PrefabArgs& a);
// Takes an object a builder made at the root of the scene as the entry's own: named as the entry,
// under its parent, where it stands in the world.
SceneObject* Adopt(const PrefabArgs& a, SceneObject* made);

}  // namespace game
