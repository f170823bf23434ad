/*
 * Adds an image effect to the camera on the same object while enabled and feeds it each frame.
 * OnEnable registers the shader and starts the looping tape clip, LateUpdate passes the current
 * video frame and two line positions to the effect, and OnDisable takes the effect off again.
 */
#include "game/ui/VHSPostProcessEffect.h"

#include <algorithm>

namespace game {

LB_REGISTER(VHSPostProcessEffect)

namespace {
constexpr float kScanlineTop = 0.3f;
constexpr float kYScanlineSpeed = 0.01f;
constexpr float kXScanlineSpeed = 0.1f;
constexpr float kXScanlineJumpChance = 0.05f;  // per frame
}  // namespace

ImageEffect* VHSPostProcessEffect::material() const {
    Camera* camera = GetComponent<Camera>();
    return made_ && camera ? camera->FindEffect(shader) : nullptr;
}

void VHSPostProcessEffect::OnEnable() {
    if (Camera* camera = GetComponent<Camera>()) {
        // An entry with this shader is reused, so enabling again does not stack a second one.
        if (!camera->FindEffect(shader)) camera->imageEffects.push_back({shader});
        made_ = true;
    }
    _player = GetComponent<VideoPlayer>();
    if (VideoPlayer* player = _player.Get()) {
        // Its frames only feed the effect: the player has no screen or sound output of its own.
        player->isLooping = true;
        player->clip = VHSClip;
        player->Play();
    }
}

void VHSPostProcessEffect::OnDisable() {
    if (Camera* camera = GetComponent<Camera>(); camera && made_)
        std::erase_if(camera->imageEffects, [&](const ImageEffect& e) { return e.shader == shader; });
    made_ = false;
}

void VHSPostProcessEffect::LateUpdate() {
    ImageEffect* m = material();
    if (!m) return;
    if (VideoPlayer* player = _player.Get()) m->SetTexture("_VHSTex", player->frameTexture());
    const float dt = engine().deltaTime();
    _yScanline += dt * kYScanlineSpeed;
    _xScanline -= dt * kXScanlineSpeed;
    // At 0.01 per second the slow line needs 30 seconds to reach 0.3 and start over.
    if (_yScanline >= kScanlineTop) _yScanline = 0;
    // A full sweep from 0.3 down to 0 takes 3 seconds, but the 5% chance per frame restarts it
    // after about 20 frames on average.
    if (_xScanline <= 0 || engine().random().Value() < kXScanlineJumpChance) _xScanline = kScanlineTop;
    m->SetFloat("_yScanline", _yScanline);
    m->SetFloat("_xScanline", _xScanline);
}

}  // namespace game
