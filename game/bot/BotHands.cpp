#include "game/bot/BotHands.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scenario/Scenario.h"
#include "engine/ui/UI.h"

namespace game::bot {

using namespace lb;

namespace {

// The shown object by that name that takes a tap: a pointer-down handler or an interactable button
// on it or above it (the way the UI routes a press).
SceneObject* Pressable(Engine& e, const std::string& name) {
    SceneObject* o = FindScenarioObject(e, name);
    if (!o || !o->activeInHierarchy()) return nullptr;
    if (Button* b = o->GetComponentInParent<Button>(); b && !b->interactable) return nullptr;
    for (SceneObject* p = o; p; p = p->parent())
        for (const auto& c : p->components())
            if (c->isActiveAndEnabled() && (dynamic_cast<IPointerDownHandler*>(c.get()) || dynamic_cast<Button*>(c.get())))
                return o;
    return nullptr;
}

}  // namespace

void BotHands::Walk(float x, float y) {
    walkX_ = std::clamp(x, -1.0f, 1.0f);
    walkY_ = std::clamp(y, -1.0f, 1.0f);
}

void BotHands::Look(float yawDegrees, float pitchDegrees) {
    yaw_ = std::clamp(yawDegrees, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    pitch_ = std::clamp(pitchDegrees, -kMaxTurnPerFrame, kMaxTurnPerFrame);
}

bool BotHands::CanPress(const std::string& name) const { return Pressable(engine_, name) != nullptr; }

bool BotHands::Press(const std::string& name) {
    SceneObject* o = Pressable(engine_, name);
    if (!o) return false;
    UISystem::Of(engine_).Press(*o);
    down_.emplace_back(o);
    return true;
}

void BotHands::BeforeFrame() {
    InputState& input = InputState::Of(engine_);
    if (Joystick* j = input.joystick()) j->SetDirection(walkX_, walkY_);
    if (Touchpad* t = input.touchpad()) {
        const float s = t->sensitivity != 0 ? t->sensitivity : 1.0f;
        // The controller subtracts the vertical drag from the pitch: a drag up looks up.
        t->SetDrag(yaw_ / s, -pitch_ / s);
    }
    yaw_ = pitch_ = 0;
}

void BotHands::AfterFrame() {
    for (auto& ref : down_)
        if (SceneObject* o = ref.Get()) UISystem::Of(engine_).Release(*o);
    down_.clear();
}

void BotHands::LetGo() {
    walkX_ = walkY_ = yaw_ = pitch_ = 0;
    InputState& input = InputState::Of(engine_);
    if (Joystick* j = input.joystick()) j->Release();
    if (Touchpad* t = input.touchpad()) t->SetDrag(0, 0);
    AfterFrame();
}

}  // namespace game::bot
