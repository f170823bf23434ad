#pragma once
// Walks the player with the on-screen joystick, looks with the touchpad, keeps the capsule on the
// ground with a constant fall, toggles crouching (never standing up under a low roof), plays
// footsteps by the floor's tag and a landing sound after a real fall, and drives the camera bob.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

using SoundSet = std::vector<std::shared_ptr<AudioClip>>;

class MobileFirstPersonController : public MonoCache {
public:
    static constexpr float kCrouchSpeedBack = 1.5f;
    static constexpr float kCrouchSpeed = 1.85f;
    static constexpr float kStandSpeedBack = 5.45f;
    static constexpr float kStandSpeed = 7.39f;
    static constexpr float kCrouchHeight = 0.5f;
    static constexpr float kStandHeight = 1.86f;
    static constexpr float kFeetRadius = 0.2f;
    static constexpr float kRoofRadius = 0.3f;
    static constexpr float kFallSpeed = -18.0f;
    static constexpr float kFallBudget = 0.2f;
    static constexpr float kFootstepRay = 3.0f;

    Ref<CharacterController> control;
    Ref<SceneObject> playerBody;
    Ref<SceneObject> mainCamera;
    float speedMove = kStandSpeed;
    float cameraSensetivity = 1.0f;
    float minCamZoneY = -80.0f;
    float maxCamZoneY = 80.0f;
    Ref<Touchpad> touchPad;
    Ref<Joystick> joystick;
    Ref<Animator> animator;
    Ref<SceneObject> buttonCrouch;
    Ref<Image> imageCrouch;
    std::vector<std::string> spritesCrouch;  // [0] standing, [1] crouched
    int crouchId = 0;
    Ref<SceneObject> groundChecker;
    Ref<SceneObject> groundChecker2;
    Ref<SceneObject> roofChecker;
    int groundMask = 1;  // layer bits
    int roofMask = 0;
    int hiddenMask = 0;
    bool hidden = false;
    SoundSet concreteSound;
    SoundSet woodSound;
    SoundSet metalSound;
    SoundSet waterSound;
    std::shared_ptr<AudioClip> fallenSound;
    Ref<AudioSource> footstepsAudioSource;
    Ref<SceneObject> enemyPos;
    float xRotation = 0;
    SoundSet footstepsSound;
    float timerSound = 0;
    int idSoundSpeed = 0;
    bool isGrounded = false;
    bool isFall = false;
    bool isRoof = false;
    Vector3 velocity{};
    float timerFall = kFallBudget;

protected:
    void Run() override;

private:
    void CameraControl();
    void PlayerControl();
    void CameraAnimation();
    void FootstepsSound();
    // Pace class 0..4 from the joystick's larger deflection.
    static int PaceClass(float m, bool crouched);
    void PlayStep();
    // Logs a missing scene reference once per field, so a half-wired player still walks.
    bool Present(bool live, unsigned bit, const char* field);

    unsigned reported_ = 0;

public:
    LB_COMPONENT(MobileFirstPersonController, MonoCache,
                 (control, playerBody, mainCamera, speedMove, cameraSensetivity, minCamZoneY, maxCamZoneY, touchPad,
                  joystick, animator, buttonCrouch, imageCrouch, spritesCrouch, crouchId, groundChecker,
                  groundChecker2, roofChecker, groundMask, roofMask, hiddenMask, hidden, concreteSound, woodSound,
                  metalSound, waterSound, fallenSound, footstepsAudioSource, enemyPos, xRotation, footstepsSound,
                  timerSound, idSoundSpeed, isGrounded, isFall, isRoof, velocity, timerFall),
                 ())
};

}  // namespace game
