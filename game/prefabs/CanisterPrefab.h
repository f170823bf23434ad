#pragma once
// The gasoline canister's blast: every canister pick-up, placed in a level or put down from the
// hands, carries it, so a canister left at the rubble can still be shot.
#include "game/framework/GameTypes.h"

namespace game {

// How far a canister's blast reaches (it goes through walls).
inline constexpr float kCanisterBlastRadius = 4.0f;

// Gives a canister pick-up its blast: the `ShootExplosion`, its sounds and the fireball template,
// a hidden child "BlastTemplate" copied where the canister goes off.
void ArmCanister(Scene& s, SceneObject& canister);

}  // namespace game
