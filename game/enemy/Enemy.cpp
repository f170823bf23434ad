#include "game/enemy/Enemy.h"

#include "game/flow/LoadDifficulty.h"

namespace game {

LB_REGISTER(Enemy)

void Enemy::CallTo(Vector3 where) {
    pointsWalk.at(kNoisePoint)->transform().SetPosition(where);
    if (pointInt != kNoisePoint) pointSaveInt = pointInt;
    pointInt = kNoisePoint;
}

}  // namespace game
