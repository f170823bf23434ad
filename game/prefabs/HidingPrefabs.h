#pragma once
// Beds and lockers to hide in, and the hiding interface that serves them: the hide buttons of
// both kinds in the player's interface, the hiding cameras (one per kind), the darkening
// overlay, the hiding interface with its leave button, and the BadInteract that picks the
// button. BuildHidingInterface is the one call that hooks hiding into the player.
//
// A bed is a low block on layer 0 (the aim sees it from a standing player looking down); the
// player hides under it and comes out crouched at its long side. A locker is a tall cabinet; the
// player steps in and comes out in front of its door.
#include "game/framework/GameTypes.h"

namespace game {

struct PlayerHandles;
class BadButton;
class BadHide;
class BadInteract;
class Enemy;
class ExitBadButton;

inline constexpr const char* kHideCameraController = "HideCamera";
inline constexpr const char* kDarkEffectController = "HideDarkEffect";

struct HidingHandles {
    BadButton* bedButton = nullptr;
    BadButton* lockerButton = nullptr;
    ExitBadButton* exitButton = nullptr;
    BadInteract* badInteract = nullptr;
    SceneObject* bedCamera = nullptr;
    SceneObject* lockerCamera = nullptr;
    SceneObject* badCanvas = nullptr;
};

// Seconds from a press of hide or leave until the switch completes.
inline constexpr float kHideSwitchSeconds = 1.0f;

HidingHandles BuildHidingInterface(Scene& scene, const PlayerHandles& player, Enemy* clown);

// A bed or a locker standing on the floor at `floor` (its centre), facing `yaw` degrees.
BadHide* BuildBed(Scene& scene, const HidingHandles& hiding, Vector3 floor, float yaw, SceneObject* parent = nullptr);
BadHide* BuildLocker(Scene& scene, const HidingHandles& hiding, Vector3 floor, float yaw, SceneObject* parent = nullptr);

}  // namespace game
