#pragma once
// The clown: a capsule tagged "Clown" with a kinematic body, a navigation agent, the modelled body
// (or, without its file, one of primitives) posed by an animator with one state per "EnemyAnimStay" value,
// the eyes, the back-vision points, the drop point, the chase music, the scream and bashing
// sounds, and the Enemy, its stun, footsteps and voice wired to them. The level gives the waypoints, the player points and the
// objects of other areas the clown talks to.
//
// Its layers and masks are in game/framework/Layers.h.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/GltfSkin.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class Enemy;
class Destability;
class FootstepsAI;
class ReplicyClown;
class LanguageData;
class DethRespawn;
class HealthManager;
class FusePower;
class HackDoor;
class LoadDifficulty;

// Heights above the clown's feet (its object's position, which the agent keeps on the floor).
namespace ClownPoints {
inline constexpr float Height = 2.0f;
inline constexpr float Radius = 0.4f;
inline constexpr float EyeUp = 1.7f;
inline constexpr float EyeDown = 0.9f;
inline constexpr float BackVision = 1.2f;
}  // namespace ClownPoints

struct ClownSetup {
    Vector3 position{};
    float yaw = 0;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> waypoints;  // at least 16
    int startPoint = 0;
    SceneObject* target = nullptr;       // a point below the player object
    SceneObject* targetHead = nullptr;   // the player's head point
    DethRespawn* dethRespawn = nullptr;
    HealthManager* healthManager = nullptr;
    FusePower* fusePower = nullptr;
    HackDoor* hackDoor = nullptr;
    LoadDifficulty* loadDifficulty = nullptr;
    Camera* playerItemCamera = nullptr;
    std::vector<SceneObject*> canvasDisable;
    SceneObject* dethCanvas = nullptr;
    SceneObject* sceneMusic = nullptr;
    std::vector<SceneObject*> dropObject;  // templates; made here (5 small boxes) when empty
    Text* textTimer = nullptr;             // the stun message
    // The voice: subtitle text ids of its 11 lines, the subtitle and the language table.
    std::vector<int> voiceTexts;
    std::vector<std::string> voiceLines;  // their recordings' names (the texts' names)
    Text* subtitle = nullptr;
    LanguageData* languageData = nullptr;
    // Level values until the difficulty sets them.
    float speedLow = 2.0f, speedFast = 4.0f, speedEvil = 5.0f, speedCrouch = 1.5f;
    float distanceAttack = 2.3f;
    float timerDeth = 0.9f;
};

struct ClownHandles {
    SceneObject* clown = nullptr;
    Enemy* enemy = nullptr;
    Destability* destability = nullptr;
    FootstepsAI* footsteps = nullptr;
    ReplicyClown* voice = nullptr;  // none when the setup gave no subtitle or language table
    NavMeshAgent* agent = nullptr;
    Rigidbody* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    Animator* animator = nullptr;
    SceneObject* head = nullptr;
    SceneObject* eyeUp = nullptr;
    SceneObject* eyeDown = nullptr;
    std::vector<SceneObject*> backVision;
    SceneObject* pointDrop = nullptr;
    AudioSource* attackMusic = nullptr;
    AudioSource* musicSource = nullptr;  // plays the lost-player sound
    SceneObject* screamerSound = nullptr;
    SceneObject* soundAttackDoor = nullptr;
    SceneObject* dropTemplates = nullptr;  // hidden holder of the drop templates made here
    AudioSource* runSound = nullptr;       // silenced while stunned
};

inline constexpr const char* kClownController = "ClownPoses";

// The poses: states Stay, Walk, Run, Attack, CrouchWalk, CrouchAttack, Drop, Repair, CrouchStay
// chosen by the integer "EnemyAnimStay" 0 to 8, and the stun's DieBack, DieForward, DieCrouch,
// Destability (staggering) and GlueDestability, each while its bool is set; and Dead for good once "Dead" is set.
// BashDoor plays for the attack value while "AttackDoor" is set; after DieBack and DieForward the
// clown gets up (GetUpBack, GetUpForward) before it walks again.
// With a model, its clips (they move its joints); without, poses of the body of primitives.
std::shared_ptr<AnimatorController> MakeClownController(Engine* engine = nullptr, const SkinnedModel* model = nullptr);

ClownHandles BuildClown(Scene& scene, const ClownSetup& setup);

// Bakes the navigation mesh for the clown's body, the one agent that walks it.
void FitNavigationToClown(Engine& engine);

}  // namespace game
