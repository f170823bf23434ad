#pragma once
// What the exit watchers share: they act only while the player is near, and "aiming at the exit"
// means the aim ray's last hit carries the exit's own tag.
#include "engine/physics/Colliders.h"
#include "game/interaction/PlayerInteract.h"

namespace game {

inline constexpr float kExitWatchDistance = 10.0f;

inline bool PlayerNear(const SceneObject& exit, const PlayerInteract& aim, float distance) {
    return Vector3::Distance(exit.transform().position(), aim.transform().position()) <= distance;
}

inline bool AimsAtTagOf(const PlayerInteract& aim, const SceneObject& target) {
    Collider* aimed = aim.hit.collider();
    return aimed && aimed->object().tag() == target.tag();
}

inline void ShowIf(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace game
