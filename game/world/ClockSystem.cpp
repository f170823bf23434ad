/*
 * Each frame the slider values are turned into hand angles through tables and compared with the
 * target time. A match calls Open, which gives the game interface back and destroys the trigger
 * and the panel object.
 */
#include "game/world/ClockSystem.h"

#include <cmath>

#include "game/world/Pudlock.h"

namespace game {

LB_REGISTER(ClockSystem)

namespace {

// Entry i belongs to slider value i + 1. The steps are uneven, so a formula of 30 degrees per hour
// would not give these angles. Value 3 gives -87.5 on the panel, 0 for the world hour hand and 50
// for the world minute hand.
constexpr float kPanel[12] = {-27, -56.5f, -87.5f, -117.1f, -147.4f, -177.25f, -205.5f, -234.4f, -268, -300, -327, 3};
constexpr float kWorldHour[12] = {-60, -30, 0, 30, 60, 90, 120, 148, 180, 210, 240, 268};
constexpr float kWorldMinute[12] = {-13.5f, 17.5f, 50, 82, 114, 143, 174, 205, 232, 260, 290, 318};

std::optional<float> Lookup(const float (&table)[12], float value) {
    // A value such as 2.5 or 0 gives no angle, and Turn then leaves the hand where it was.
    if (std::floor(value) != value || value < 1 || value > 12) return std::nullopt;
    return table[static_cast<int>(value) - 1];
}

void Turn(const Ref<SceneObject>& hand, std::optional<float> angle) {
    if (SceneObject* h = hand.Get(); h && angle) h->transform().SetLocalRotation(Quaternion::Euler(0, 0, *angle));
}

}  // namespace

std::optional<float> ClockSystem::PanelAngle(float value) { return Lookup(kPanel, value); }
std::optional<float> ClockSystem::WorldHourAngle(float value) { return Lookup(kWorldHour, value); }
std::optional<float> ClockSystem::WorldMinuteAngle(float value) { return Lookup(kWorldMinute, value); }

void ClockSystem::Update() {
    const Slider* h = sliderHour.Get();
    const Slider* m = sliderMinute.Get();
    if (h) {
        Turn(hourArrowUI, PanelAngle(h->value()));
        Turn(hourArrow, WorldHourAngle(h->value()));
    }
    if (m) {
        Turn(minuteArrowUI, PanelAngle(m->value()));
        Turn(minuteArrow, WorldMinuteAngle(m->value()));
    }
    // Checked every frame, so the clock opens while the player is still dragging.
    if (h && m && h->value() == static_cast<float>(hours) && m->value() == static_cast<float>(minutes)) Open();
}

void ClockSystem::Open() {
    PlayPerehod(perehodEffect);
    if (Animator* a = animator.Get()) a->SetBool("isOpened", true);
    if (SceneObject* main = mainCanvas.Get()) main->SetActive(true);
    if (Camera* cam = playerItemCamera.Get()) cam->SetEnabled(true);
    if (AudioSource* a = audioSource.Get()) a->PlayOneShot(soundUnlock);
    if (SceneObject* t = trigger.Get()) engine().Destroy(t);
    // Destroying the panel's own object ends its updates, so the match is acted on once.
    engine().Destroy(&object());
}

void ClockSystem::SoundSlider() {
    if (AudioSource* a = audioSource.Get()) a->PlayOneShot(soundRotate);
}

}  // namespace game
