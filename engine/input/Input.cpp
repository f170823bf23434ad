/*
 * Holds stick and swipe input and answers the named axis queries. Joysticks enter the engine's
 * InputState when enabled and leave it when disabled or destroyed, and the first in its list
 * drives both axes. The touchpad is found through a cached search instead. A drag carries the
 * number of the frame it was given in and stops counting once the frame count moves on.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace lb {

LB_REGISTER(Joystick)
LB_REGISTER(Touchpad)

void Joystick::SetDirection(float horizontal, float vertical) {
    deflection_ = {Mathf::Clamp(horizontal, -1.0f, 1.0f), Mathf::Clamp(vertical, -1.0f, 1.0f)};
    // NaN from a broken front end must not reach the player's movement.
    if (std::isnan(deflection_.x)) deflection_.x = 0;
    if (std::isnan(deflection_.y)) deflection_.y = 0;
}

void Joystick::OnEnable() { InputState::Of(engine()).Add(this); }

void Joystick::OnDisable() {
    deflection_ = {};
    // Uses GetSystem, not Of, so that leaving does not create an input system just to remove from
    // it.
    if (auto* s = engine().GetSystem<InputState>()) s->Remove(this);
}

void Joystick::OnDestroy() {
    if (auto* s = engine().GetSystem<InputState>()) s->Remove(this);
}

void Touchpad::SetDrag(float dx, float dy) {
    drag_ = {dx, dy};
    dragFrame_ = engine().frameCount();
}

void Touchpad::AddDrag(float dx, float dy) {
    // A drag left from an earlier frame is dropped first: an old 5 followed by 3 gives 3, while 3
    // and 4 within one frame give 7.
    if (!Live()) drag_ = {};
    drag_ = drag_ + Vector2{dx, dy};
    dragFrame_ = engine().frameCount();
}

// Unlike Live, this ignores whether the touchpad is enabled.
Vector2 Touchpad::pendingDrag() const { return dragFrame_ == engine().frameCount() ? drag_ : Vector2{}; }

// A drag belongs to the frame it was given in (or, given between frames, to the next one).
bool Touchpad::Live() const { return isActiveAndEnabled() && dragFrame_ == engine().frameCount(); }

InputState& InputState::Of(Engine& e) {
    if (auto* s = e.GetSystem<InputState>()) return *s;
    return e.AddSystem(std::make_unique<InputState>(e));
}

float InputState::GetAxis(const std::string& name) {
    if (name == "Horizontal") {
        Joystick* j = joystick();
        return j ? j->Horizontal() : 0.0f;
    }
    if (name == "Vertical") {
        Joystick* j = joystick();
        return j ? j->Vertical() : 0.0f;
    }
    if (std::find(reportedAxes_.begin(), reportedAxes_.end(), name) == reportedAxes_.end()) {
        reportedAxes_.push_back(name);
        engine_.log().Warning("Input axis \"" + name + "\" is not set up; it reads 0.");
    }
    return 0.0f;
}

// The list is in order of enabling: when the front stick is disabled the next takes over, and the
// first one rejoins at the back.
Joystick* InputState::joystick() const { return joysticks_.empty() ? nullptr : joysticks_.front(); }

Touchpad* InputState::touchpad() const { return touchpads_.First(engine_); }

void InputState::Add(Joystick* j) {
    if (std::find(joysticks_.begin(), joysticks_.end(), j) == joysticks_.end()) joysticks_.push_back(j);
}

void InputState::Remove(Joystick* j) { std::erase(joysticks_, j); }

void InputState::ComponentDestroyed(Component& c) {
    if (auto* j = dynamic_cast<Joystick*>(&c)) Remove(j);
}

}  // namespace lb
