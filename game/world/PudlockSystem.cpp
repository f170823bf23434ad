/*
 * Turns the slider's value into the pick's rotation and a closeness grade each frame, and moves or
 * tints the row of indicators when called to. The slider alone holds the position: Run reads it
 * afresh and writes only to the pick's transform and the turn button's lockerState.
 */
#include "game/world/PudlockSystem.h"

#include <cmath>

#include "game/world/LockButton.h"

namespace game {

LB_REGISTER(PudlockSystem)

namespace {
// The steps are 12 degrees at both ends and 11 between, so the angles are looked up, not computed;
// position 8 gives 180.
constexpr float kPickAngles[PudlockSystem::kLastPosition + 1] = {270, 258, 246, 235, 224, 213, 202, 191, 180,
                                                                 169, 158, 147, 136, 125, 114, 102, 90};

bool Whole(float v) { return std::floor(v) == v; }
}  // namespace

std::optional<float> PudlockSystem::PickAngle(float position) {
    // NaN fails Whole too, so the cast below gets an index inside the table.
    if (!Whole(position) || position < 0 || position > kLastPosition) return std::nullopt;
    return kPickAngles[static_cast<int>(position)];
}

std::optional<int> PudlockSystem::Closeness(float position, int secret) {
    const float u = static_cast<float>(secret);
    // Tested before wholeness, so a fraction far from the secret still gives 0. For secret 5: 1
    // and 9 give 0, 3 gives 2, 5 gives 4, and 4.5 gives none.
    if (position <= u - 4 || position >= u + 4) return 0;
    if (!Whole(position)) return std::nullopt;
    return 4 - static_cast<int>(std::fabs(position - u));
}

int PudlockSystem::Position() const {
    const Slider* s = slider.Get();
    return s ? Mathf::RoundToInt(s->value()) : -1;
}

void PudlockSystem::PaintIndicator(Color color) {
    const int at = Position();
    if (at >= 0 && at < static_cast<int>(lockIndicators.size()))
        if (Image* i = lockIndicators[static_cast<size_t>(at)].Get()) i->color = color;
    if (Image* h = sliderHandle.Get()) h->color = color;
}

void PudlockSystem::PaintAll(Color color) {
    for (const Ref<Image>& r : lockIndicators)
        if (Image* i = r.Get()) i->color = color;
    if (Image* h = sliderHandle.Get()) h->color = color;
}

void PudlockSystem::Start() { PlaceIndicators(); }

void PudlockSystem::IndicationPickLock() {
    if (Image* h = sliderHandle.Get()) h->color = Color::White();
    PlaceIndicators();
}

void PudlockSystem::PlaceIndicators() {
    const Slider* s = slider.Get();
    if (!s) return;
    for (size_t i = 0; i < lockIndicators.size(); ++i) {
        Image* image = lockIndicators[i].Get();
        RectTransform* rect = image ? image->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        // An exact match: between whole numbers every indicator is lowered.
        rect->anchoredPosition.y = s->value() == static_cast<float>(i) ? kRaisedY : kLoweredY;
    }
}

void PudlockSystem::SoundSlider() {
    if (AudioSource* a = audioSource.Get()) a->PlayOneShot(sound);
}

void PudlockSystem::Run() {
    const Slider* s = slider.Get();
    if (!s) return;
    const float v = s->value();
    // With no angle or grade for this value, the pick and the button keep their last ones.
    if (SceneObject* pick = picklockRotate.Get())
        if (auto angle = PickAngle(v)) pick->transform().SetLocalRotation(Quaternion::Euler(0, 0, *angle));
    if (LockButton* button = lockButton.Get())
        if (auto state = Closeness(v, unlockInt)) button->lockerState = *state;
}

}  // namespace game
