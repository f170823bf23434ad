/*
 * Run turns the view, then moves the capsule twice: once from the input axes and once for the
 * constant fall. Between the two moves PlayerControl settles the stance, probes for ground, hiding
 * places and roof, and lets FootstepsSound choose and time the steps while grounded. The stance in
 * crouchId ties the parts together: it picks the speed, the capsule height, the feet probe, the
 * camera animation and the pace of the footsteps.
 */
#include "game/player/MobileFirstPersonController.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"

namespace game {

LB_REGISTER(MobileFirstPersonController)

namespace {
enum MissingBit : unsigned {
    kControl = 1u << 0,
    kPlayerBody = 1u << 1,
    kMainCamera = 1u << 2,
    kGroundChecker = 1u << 3,
    kGroundChecker2 = 1u << 4,
    kRoofChecker = 1u << 5,
    kSpritesCrouch = 1u << 6,
    kShortSet = 1u << 7,
};

uint32_t Mask(int bits) { return static_cast<uint32_t>(bits); }
}  // namespace

// Returns whether the reference is live on every call, but warns only the first time for each bit;
// reported_ is never cleared, so a field that goes missing again later stays quiet.
bool MobileFirstPersonController::Present(bool live, unsigned bit, const char* field) {
    if (live) return true;
    if (!(reported_ & bit)) {
        reported_ |= bit;
        engine().log().Warning(std::string("MobileFirstPersonController on \"") + object().Path() + "\": " + field +
                               " is not set; the steps that need it are skipped");
    }
    return false;
}

void MobileFirstPersonController::Run() {
    CameraControl();
    PlayerControl();
}

// Pitch accumulates in xRotation and is clamped there, so pushing on past a limit stores nothing
// to undo: at 78 with a vertical of -5 the sum is 83 and 80 is kept.
void MobileFirstPersonController::CameraControl() {
    Touchpad* pad = touchPad.Get();
    float h = 0, v = 0;
    if (pad) {
        pad->sensitivity = cameraSensetivity;
        h = pad->Horizontal();
        v = pad->Vertical();
    }
    // touch values are already per frame: no frame-time factor
    xRotation = std::clamp(xRotation - v, minCamZoneY, maxCamZoneY);
    if (Present(mainCamera.IsLive(), kMainCamera, "mainCamera"))
        mainCamera->transform().SetLocalRotation(Quaternion::Euler(xRotation, 0, 0));
    // Present comes before the test on h, so a missing body is reported even while nobody touches
    // the pad.
    if (Present(playerBody.IsLive(), kPlayerBody, "playerBody") && h != 0)
        playerBody->transform().Rotate({0, h, 0});
}

void MobileFirstPersonController::PlayerControl() {
    const float dt = engine().deltaTime();
    CharacterController* cc = control.Get();
    Present(cc != nullptr, kControl, "control");

    InputState& input = InputState::Of(engine());
    float x = input.GetAxis("Horizontal");
    float z = input.GetAxis("Vertical");
    Transform& self = transform();
    // Scaling by the frame time keeps the pace independent of the frame rate: a full forward axis
    // at 7.39 moves about 0.15 units in a 0.02 s frame.
    if (cc) cc->Move((self.right() * x + self.forward() * z) * (speedMove * dt));

    CameraAnimation();

    const float y = joystick ? joystick->Vertical() : 0.0f;
    const bool crouched = crouchId == 1;
    const bool back = y <= -0.1f;
    Ref<SceneObject>& feet = crouched ? groundChecker2 : groundChecker;
    // takes effect in the next frame's move
    speedMove = crouched ? (back ? kCrouchSpeedBack : kCrouchSpeed) : (back ? kStandSpeedBack : kStandSpeed);
    if (cc) cc->height = crouched ? kCrouchHeight : kStandHeight;
    // A crouchId other than 1 counts as standing and is brought back to 0, which keeps the sprite
    // index below at 0 or 1.
    if (!crouched) crouchId = 0;
    // Without a live feet point, isGrounded and hidden keep their last values.
    if (Present(feet.IsLive(), crouched ? kGroundChecker2 : kGroundChecker,
                crouched ? "groundChecker2" : "groundChecker")) {
        Vector3 at = feet->transform().position();
        isGrounded = Physics::CheckSphere(at, kFeetRadius, Mask(groundMask));
        hidden = Physics::CheckSphere(at, kFeetRadius, Mask(hiddenMask));
    }

    if (Present(roofChecker.IsLive(), kRoofChecker, "roofChecker"))
        isRoof = Physics::CheckSphere(roofChecker->transform().position(), kRoofRadius, Mask(roofMask));

    velocity.y = kFallSpeed;

    // timerFall is the air time still allowed before a landing is heard. After 0.1 s in the air
    // 0.1 is left and the landing is silent; after 0.3 s it stands at -0.1 and the sound plays.
    // Either way landing refills it, so short drops don't add up.
    if (isGrounded) {
        FootstepsSound();
        if (isFall) {
            if (timerFall <= 0 && footstepsAudioSource && fallenSound) footstepsAudioSource->PlayOneShot(fallenSound);
            timerFall = kFallBudget;
            isFall = false;
        }
    } else {
        isFall = true;
        timerFall -= dt;
    }

    if (cc) cc->Move(velocity * dt);

    // The button is inactive while the roof probe hits, which takes away standing up by it in a
    // low place.
    if (SceneObject* button = buttonCrouch.Get()) button->SetActive(!isRoof);
    if (Image* image = imageCrouch.Get();
        image && Present(spritesCrouch.size() > static_cast<size_t>(crouchId), kSpritesCrouch, "spritesCrouch[crouchId]"))
        image->sprite = spritesCrouch[static_cast<size_t>(crouchId)];
}

// A deflection of 0.7 or more gives 2 standing but 1 crouched, so a crouched player never gets the
// strongest animation; y at 0.3 gives 1 in both stances.
void MobileFirstPersonController::CameraAnimation() {
    Animator* anim = animator.Get();
    if (!anim) return;
    float x = joystick ? joystick->Horizontal() : 0.0f;
    float y = joystick ? joystick->Vertical() : 0.0f;
    int value;
    if (std::fabs(y) >= 0.7f || std::fabs(x) >= 0.7f) value = crouchId != 0 ? 1 : 2;
    else value = y != 0 ? 1 : 0;
    anim->SetInteger("CameraAnim", value);
}

int MobileFirstPersonController::PaceClass(float m, bool crouched) {
    if (m >= 0.7f) return crouched ? 4 : 3;
    if (m >= 0.4f) return crouched ? 1 : 2;
    if (m >= 0.3f) return 1;
    if (m >= 0.15f) return crouched ? 0 : 1;
    return 0;
}

void MobileFirstPersonController::FootstepsSound() {
    float x = joystick ? joystick->Horizontal() : 0.0f;
    float y = joystick ? joystick->Vertical() : 0.0f;
    idSoundSpeed = PaceClass(std::max(std::fabs(x), std::fabs(y)), crouchId != 0);

    RaycastHit hit;
    Transform& self = transform();
    if (!Physics::Raycast(self.position(), -self.up(), hit, kFootstepRay)) return;
    SceneObject* floor = hit.object();
    if (!floor) return;
    const std::string& tag = floor->tag();
    if (tag == "Concrete" || tag == "Bed") footstepsSound = concreteSound;
    else if (tag == "Wood") footstepsSound = woodSound;
    else if (tag == "Metal") footstepsSound = metalSound;
    else if (tag == "Water") footstepsSound = waterSound;
    else if (AudioSource* source = footstepsAudioSource.Get()) source->Stop();
    // An untagged floor makes no steps and leaves the timer as it stands.
    if (tag == "Untagged") return;

    // Holding the timer at 0.1 while idle puts the first step shortly after the player sets off,
    // not on the same frame.
    if (idSoundSpeed == 0) {
        timerSound = 0.1f;
        return;
    }
    static constexpr float kInterval[5] = {0, 0.8f, 0.5f, 0.35f, 0.6f};
    if (timerSound > 0) {
        timerSound -= engine().deltaTime();
    } else {
        PlayStep();
        timerSound = kInterval[idSoundSpeed];
    }
}

void MobileFirstPersonController::PlayStep() {
    // Before any floor chose a set there is nothing to draw from: the step is silent.
    if (footstepsSound.empty()) return;
    // Only the first three clips of a set are drawn from, however many it holds.
    size_t count = std::min<size_t>(footstepsSound.size(), 3);
    if (count < 3 && !(reported_ & kShortSet)) {
        // three clips are expected; draw from those there are rather than past the end
        reported_ |= kShortSet;
        engine().log().Warning("MobileFirstPersonController on \"" + object().Path() + "\": a footstep set has " +
                               std::to_string(count) + " clip(s) instead of 3; steps use those");
    }
    int index = engine().random().Range(0, static_cast<int>(count));
    if (AudioSource* source = footstepsAudioSource.Get(); source && footstepsSound[static_cast<size_t>(index)])
        source->PlayOneShot(footstepsSound[static_cast<size_t>(index)]);
}

}  // namespace game
