#pragma once
// Watches the metal door: while it is shut, the "MetalDoorClose" checker in front of it tells the
// clown's door ray that there is a door to bash; once it stands open the checker goes, the
// obstacle over the swung leaf comes on and the clown stops bashing.
#include "engine/navigation/Navigation.h"
#include "game/framework/MissingFields.h"
#include "game/world/Door.h"

namespace game {

class CheckerMetalDoor : public MonoCache {
public:
    Ref<SceneObject> checker;  // tagged "MetalDoorClose"
    Ref<NavMeshObstacle> navMeshObstacle;
    Ref<Door> door;
    Ref<Enemy> enemy;

protected:
    void Run() override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(CheckerMetalDoor, MonoCache, (checker, navMeshObstacle, door, enemy), ())
};

}  // namespace game
