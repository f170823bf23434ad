#pragma once
// The player: a character capsule tagged "Player" with the first-person controller, the camera
// (with its ray point and the hands), pose points, feet and roof checkers, footstep audio, the
// camera-bob animator, and the game interface canvas that drives it (joystick, touchpad,
// crosshair, prompt, crouch button, and named places for the buttons later work fills in).
//
// Its layers and masks are in game/framework/Layers.h.
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class MobileFirstPersonController;
class ButtonCrouch;
class PosMarker;
class HandPhysics;
class Inventor;
class ItemsImage;
class PlayerInteract;
class ButtonInteract;
class ButtonDrop;
class ButtonInventor;
class HintPosition;
class HintButton;
class LanguageData;
class ButtonShoot;
class SoundVolume;

// Heights of the prefab's points, from the capsule's centre (the player object's position).
namespace PlayerPoints {
inline constexpr float CameraHeight = 0.7f;
inline constexpr float StandingFeet = -0.93f;  // bottom of the standing capsule
// Crouched, the capsule is shorter than it is wide: a ball of the capsule's radius (0.4).
inline constexpr float CrouchedFeet = -0.4f;
inline constexpr float Roof = 1.0f;
// Pose points sit just above the floor so that the clown can walk to them.
inline constexpr float StandingPose = -0.8f;
inline constexpr float CrouchedPose = -0.3f;
// Where to put the player object so that the standing capsule rests on a floor at height 0.
inline constexpr float StandingCentre = 0.95f;
inline constexpr float CapsuleRadius = 0.4f;
}  // namespace PlayerPoints

struct PlayerHandles {
    SceneObject* player = nullptr;
    MobileFirstPersonController* controller = nullptr;
    CharacterController* capsule = nullptr;
    PosMarker* posMarker = nullptr;
    SceneObject* cameraBob = nullptr;
    Animator* cameraAnimator = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* pointRay = nullptr;
    HandPhysics* hands = nullptr;
    AudioSource* footsteps = nullptr;
    AudioSource* playerAudio = nullptr;  // crouch sounds and other one-shots of the player
    SceneObject* canvas = nullptr;       // the game interface
    Joystick* joystick = nullptr;
    Touchpad* touchpad = nullptr;
    Image* crosshair = nullptr;
    Text* prompt = nullptr;
    SceneObject* crouchButton = nullptr;
    ButtonCrouch* buttonCrouch = nullptr;

    // hands, aim and hints
    LanguageData* languageData = nullptr;
    Inventor* inventor = nullptr;
    ItemsImage* itemsImage = nullptr;
    PlayerInteract* playerInteract = nullptr;
    ButtonInteract* buttonInteract = nullptr;  // scenes wire its giftPresent and enemy
    ButtonDrop* buttonDrop = nullptr;
    ButtonInventor* handButtons[2] = {nullptr, nullptr};
    ButtonShoot* buttonShoot = nullptr;
    Text* stunText = nullptr;       // the clown's stun message
    Text* clownSubtitle = nullptr;  // what the clown says
    HintPosition* hintPosition = nullptr;
    HintButton* hintButton = nullptr;
    SceneObject* pointDrop = nullptr;
    SceneObject* handsRoot = nullptr;  // Inventor's itemsT: one model per holdable item below it
    Animator* handsAnimator = nullptr;
    // The volume setting of the pause; its scene sounds are the ones the shop mutes while open.
    SoundVolume* sceneVolume = nullptr;
};

inline constexpr const char* kCameraBobController = "PlayerCameraBob";
inline constexpr const char* kHandsController = "PlayerHands";
// Pictures of the crosshair and of empty hands.
inline constexpr const char* kAimKnob = "AimKnob";
inline constexpr const char* kAimActive = "AimActive";

// Builds the player standing with its capsule centre at `position`, facing `yaw` degrees. The
// scene's language table is the LevelManager's, or a "LanguageData" object made here when the
// scene has neither yet.
PlayerHandles BuildPlayer(Scene& scene, Vector3 position, float yaw = 0);

// The hands, aim and hints part of BuildPlayer (PlayerHandsPrefab.cpp).
void BuildPlayerHands(Scene& scene, PlayerHandles& handles);

// The level's clown as the weapons' target: the shotgun alarms it, shots say its stun lines, and
// its stun message shows on the player's interface. Call once both are built.
struct ClownHandles;
struct ClownSetup;
void ArmAgainstClown(const PlayerHandles& player, const ClownHandles& clown);
// The clown's lines and their subtitle on the player's interface, and its stun message: call
// before building the clown.
void GiveClownItsVoice(const PlayerHandles& player, ClownSetup& setup);

// The camera-bob controller: states Idle, Walk and Run chosen by the integer "CameraAnim" 0, 1, 2.
std::shared_ptr<AnimatorController> MakeCameraBobController();
// The hands: a short dip on the trigger "PickUp".
std::shared_ptr<AnimatorController> MakeHandsController();

}  // namespace game
