/*
 * Mirrors the door's state onto the checker and the obstacle every frame, so they follow the door
 * both ways.
 */
#include "game/world/CheckerMetalDoor.h"

#include "game/enemy/Enemy.h"

namespace game {

LB_REGISTER(CheckerMetalDoor)

void CheckerMetalDoor::Run() {
    if (!missing_.Check(*this, door.IsLive(), "door")) return;
    const bool open = door->doorStay == 1;
    if (missing_.Check(*this, checker.IsLive(), "checker")) checker->SetActive(!open);
    if (missing_.Check(*this, navMeshObstacle.IsLive(), "navMeshObstacle")) navMeshObstacle->SetEnabled(open);
    // Repeated each frame while the door is open, which overrides a hackActive set in between.
    if (open && missing_.Check(*this, enemy.IsLive(), "enemy")) enemy->hackActive = false;
}

}  // namespace game
