/*
 * Turns keys, mouse, sticks and fingers into presses on the scene's own buttons, a joystick
 * direction and a look drag. Presses and pointer events go to the UI system as soon as they
 * arrive, while movement and look are stored until Apply merges them, so Apply has to run after
 * the input handlers of a frame. Each press remembers the object it went to, so the later release
 * reaches that same object even if the screen has changed. Controls can also be reached without a
 * pointer, through a focus that moves between those a tap could hit.
 */
#include "app/desktop/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "app/Recording.h"
#include "engine/input/Input.h"
#include "game/interaction/Inventor.h"

namespace desktop {

namespace {
constexpr int kMousePointer = 0;
// Finger ids are offset so that finger 0 becomes pointer 100 and can't be mistaken for the mouse,
// which is pointer 0.
constexpr int kTouchPointerBase = 100;
}  // namespace

// The order of names is a priority: ActionDown presses the first one that is active. An action
// without an entry makes at() throw, so a new Action needs a row here.
const std::vector<std::string>& ButtonsFor(Action a) {
    static const std::map<Action, std::vector<std::string>> kButtons = {
        // the pick is turned by holding the same key that starts picking
        {Action::Interact, {"ButtonInteract", "ButtonPudlock", "ButtonClock", "ButtonPasswordPanel", "ButtonTurn"}},
        {Action::Crouch, {"ButtonCrouch"}},
        {Action::Drop, {"ButtonDrop"}},
        {Action::SwitchHand, {"HandLeftImage", "HandRightImage"}},
        {Action::Shoot, {"ButtonShoot"}},
        {Action::Door, {"ButtonDoor", "ButtonPolka"}},
        {Action::Back, {"ButtonPudlockLeave", "ButtonCodeLeave", "ButtonClockLeave", "ButtonCloseLockPicksHelp"}},
    };
    return kButtons.at(a);
}

const char* ActionLabel(Action a) {
    switch (a) {
        case Action::Interact: return "interact";
        case Action::Crouch: return "crouch";
        case Action::Drop: return "drop";
        case Action::SwitchHand: return "switch hand";
        case Action::Shoot: return "shoot";
        case Action::Door: return "door";
        case Action::Back: return "back";
    }
    return "";
}

// Opposite keys cancel out. Dividing by the length keeps diagonals no faster than straight
// movement: forward and right give (0.71, 0.71), or about (0.35, 0.35) when walking.
lb::Vector2 KeyboardDeflection(bool forward, bool back, bool left, bool right, bool walk) {
    float x = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    float y = (forward ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f);
    float m = std::sqrt(x * x + y * y);
    if (m == 0) return {};
    float amount = walk ? 0.5f : 1.0f;
    return {x / m * amount, y / m * amount};
}

lb::Vector2 StickDeflection(float x, float y, float deadZone) {
    // NaN fails the dead zone comparison below and would otherwise end up in the joystick
    // direction.
    if (!std::isfinite(x) || !std::isfinite(y)) return {};
    float m = std::sqrt(x * x + y * y);
    if (m <= deadZone) return {};
    // Rescaled so that movement starts from zero at the edge of the dead zone instead of jumping:
    // with a dead zone of 0.2, a push of 0.6 gives 0.5. Corner pushes longer than 1 are capped.
    // The dead zone must be below 1.
    float scaled = std::min(1.0f, (m - deadZone) / (1.0f - deadZone));
    return {x / m * scaled, y / m * scaled};
}

void InputMapper::SetMoveKeys(bool forward, bool back, bool left, bool right, bool walk) {
    keys_ = KeyboardDeflection(forward, back, left, right, walk);
}

void InputMapper::MouseLook(float dx, float dy) { lookDrag_ = lookDrag_ + lb::Vector2{dx, dy} * kLookPixelScale; }

// Apply takes any non-zero left stick over the keys, so drift should already be removed from these
// values, as StickDeflection does.
void InputMapper::SetSticks(lb::Vector2 left, lb::Vector2 right) {
    leftStick_ = left;
    rightStick_ = right;
}

// A hit is often a label or picture inside a control, so this climbs to the nearest ancestor that
// is one. Null in gives null out.
lb::SceneObject* InputMapper::ButtonAbove(lb::SceneObject* o) const {
    for (; o; o = o->parent())
        if (o->GetComponent<lb::Button>() || o->GetComponent<lb::Slider>() || o->GetComponent<lb::Toggle>() ||
            o->GetComponent<lb::Dropdown>())
            return o;
    return nullptr;
}

float InputMapper::StickRadius() const {
    lb::Vector2 s = lb::UISystem::Of(engine_).screenSize;
    // The lower bound keeps the divisor in Apply above zero. A 1920 by 1080 screen gives about
    // 130.
    return std::max(20.0f, 0.12f * std::min(s.x, s.y));
}

// A miss returns false and sends nothing to the UI. A hit on something that is no control still
// returns true, with mouseButton_ left empty.
bool InputMapper::PointerDown(lb::Vector2 p) {
    lb::UISystem& ui = lb::UISystem::Of(engine_);
    lb::SceneObject* hit = ui.HitTest(p);
    if (!hit) return false;
    ui.PointerDown(kMousePointer, p);
    mouseDown_ = true;
    mouseButton_ = lb::Ref<lb::SceneObject>(ButtonAbove(hit));
    return true;
}

void InputMapper::PointerMove(lb::Vector2 p) {
    if (mouseDown_) lb::UISystem::Of(engine_).PointerMove(kMousePointer, p);
}

void InputMapper::PointerUp(lb::Vector2 p) {
    if (!mouseDown_) return;
    lb::UISystem::Of(engine_).PointerUp(kMousePointer, p);
    mouseDown_ = false;
    mouseButton_ = {};
}

// Both hand pictures are always shown; switching presses the one that is not the active hand.
bool InputMapper::IsActiveHand(const lb::SceneObject& o) {
    const auto* hand = o.GetComponent<game::ButtonInventor>();
    const game::Inventor* inv = hand ? hand->inventor.Get() : nullptr;
    // A picture with no inventor counts as not active, so switching may press it.
    return inv && inv->id == hand->idButton;
}

void InputMapper::ActionDown(Action a) {
    if (held_.count(a)) return;  // key repeat
    for (const std::string& name : ButtonsFor(a)) {
        lb::SceneObject* o = engine_.Find(name);
        if (!o || !o->activeInHierarchy()) continue;
        // The loop goes on to the other hand's picture.
        if (a == Action::SwitchHand && IsActiveHand(*o)) continue;
        lb::UISystem::Of(engine_).Press(*o);
        // Recorded only after a press. If no button was active, a repeated key event tries again.
        held_[a] = lb::Ref<lb::SceneObject>(o);
        return;
    }
}

bool InputMapper::TypeKey(char c) {
    std::string name;
    if (c >= '0' && c <= '9') name = std::string("Key") + c;
    else if (c == '#') name = "KeyHash";
    else if (c == '*') name = "KeyStar";
    else if (c == '\n') name = "KeyConfirm";
    else return false;
    lb::SceneObject* o = engine_.Find(name);
    if (!o || !o->activeInHierarchy()) return false;
    // Pressed and released in one call, so a typed key never enters held_ and needs no key-up.
    lb::UISystem::Of(engine_).Press(*o);
    lb::UISystem::Of(engine_).Release(*o);
    return true;
}

void InputMapper::ActionUp(Action a) {
    auto it = held_.find(a);
    if (it == held_.end()) return;
    if (lb::SceneObject* o = it->second.Get()) lb::UISystem::Of(engine_).Release(*o);
    // Erased even when the object is gone, or the held check in ActionDown would block this action
    // from then on.
    held_.erase(it);
}

void InputMapper::ReleaseAll() {
    while (!held_.empty()) ActionUp(held_.begin()->first);
    // UI touches end at their last known position, so the UI system isn't left with pointers that
    // are still down.
    for (auto& [id, f] : fingers_)
        if (f.role == Role::UI) lb::UISystem::Of(engine_).PointerUp(kTouchPointerBase + id, f.last);
    fingers_.clear();
    if (mouseDown_) PointerUp({});
    keys_ = leftStick_ = rightStick_ = lookDrag_ = {};
}

// A finger's role is chosen here and kept until it lifts, even if it slides onto a button or
// across the middle of the screen.
void InputMapper::TouchDown(int finger, lb::Vector2 p) {
    lb::UISystem& ui = lb::UISystem::Of(engine_);
    Finger f;
    f.origin = f.last = p;
    lb::SceneObject* hit = ui.HitTest(p);
    // the pad and the stick's own picture are the play area, not buttons
    const bool playArea = !hit || hit->GetComponent<lb::Touchpad>() || hit->GetComponentInParent<lb::Joystick>(true);
    if (!playArea) {
        f.role = Role::UI;
        f.button = lb::Ref<lb::SceneObject>(ButtonAbove(hit));
        ui.PointerDown(kTouchPointerBase + finger, p);
    } else {
        bool stickTaken = std::any_of(fingers_.begin(), fingers_.end(), [](const auto& e) { return e.second.role == Role::Stick; });
        // One finger at a time can be the stick. On a screen 1000 wide, a first finger at x 300
        // steers and a second at 400 looks around.
        f.role = p.x < ui.screenSize.x * 0.5f && !stickTaken ? Role::Stick : Role::Look;
    }
    fingers_[finger] = f;
}

void InputMapper::TouchMove(int finger, lb::Vector2 p) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    if (f.role == Role::UI) lb::UISystem::Of(engine_).PointerMove(kTouchPointerBase + finger, p);
    else if (f.role == Role::Look) lookDrag_ = lookDrag_ + (p - f.last) * kLookPixelScale;
    // Updated for every role: look needs the step since the last event, the stick its offset from
    // the origin, and ReleaseAll a place to lift.
    f.last = p;
}

void InputMapper::TouchUp(int finger, lb::Vector2 p) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    if (it->second.role == Role::UI) lb::UISystem::Of(engine_).PointerUp(kTouchPointerBase + finger, p);
    else if (it->second.role == Role::Look) lookDrag_ = lookDrag_ + (p - it->second.last) * kLookPixelScale;
    fingers_.erase(it);
}

// A hidden or destroyed control counts as no focus, though focus_ itself is kept, so the focus
// returns if the control is shown again.
lb::SceneObject* InputMapper::focused() const {
    lb::SceneObject* o = focus_.Get();
    return o && o->activeInHierarchy() ? o : nullptr;
}

std::vector<lb::SceneObject*> InputMapper::ReachableControls() const {
    lb::UISystem& ui = lb::UISystem::Of(engine_);
    std::vector<lb::SceneObject*> out;
    for (lb::Graphic* g : ui.DrawList()) {
        lb::SceneObject* control = ButtonAbove(&g->object());
        // A control can own several graphics, so it is skipped once listed.
        if (!control || std::find(out.begin(), out.end(), control) != out.end()) continue;
        const lb::RectTransform* rect = control->GetComponent<lb::RectTransform>();
        if (!rect) continue;
        // What a tap on its middle would reach: covered controls (under a shade) are left out.
        lb::Vector2 centre = ui.CanvasToScreen(*control, rect->ScreenRect().center());
        if (ButtonAbove(ui.HitTest(centre)) == control) out.push_back(control);
    }
    return out;
}

// Expects a unit step along one axis, with y pointing up. Without a usable focus, the call just
// places one and doesn't move further.
void InputMapper::MoveFocus(lb::Vector2 dir) {
    lb::UISystem& ui = lb::UISystem::Of(engine_);
    std::vector<lb::SceneObject*> controls = ReachableControls();
    if (controls.empty()) return;
    auto centre = [&](lb::SceneObject* o) {
        return ui.CanvasToScreen(*o, o->GetComponent<lb::RectTransform>()->ScreenRect().center());
    };
    lb::SceneObject* current = focused();
    if (!current || std::find(controls.begin(), controls.end(), current) == controls.end()) {
        // The first control in reading order: top-most, then left-most.
        focus_ = lb::Ref<lb::SceneObject>(*std::min_element(controls.begin(), controls.end(), [&](auto* a, auto* b) {
            lb::Vector2 pa = centre(a), pb = centre(b);
            return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
        }));
        return;
    }
    // Left and right adjust a slider instead of leaving it; up and down still move the focus.
    if (lb::Slider* slider = current->GetComponent<lb::Slider>(); slider && dir.x != 0 && slider->interactable) {
        // A slider from 0 to 5 moves by 0.5, or by 1 if it holds whole numbers.
        const float step = slider->wholeNumbers() ? 1.0f : (slider->maxValue() - slider->minValue()) / 10.0f;
        slider->SetValue(slider->value() + (dir.x > 0 ? step : -step));
        // Set at once rather than queued: a recording keeps it beside the queued input.
        if (auto* recorder = app::Recorder::Of(engine_))
            recorder->NoteDirect({{"slider", current->Path()}, {"value", slider->value()}});
        return;
    }
    const lb::Vector2 from = centre(current);
    lb::SceneObject* best = nullptr;
    float bestScore = 0;
    for (lb::SceneObject* c : controls) {
        if (c == current) continue;
        lb::Vector2 d = centre(c) - from;
        float along = d.x * dir.x + d.y * dir.y;
        // Drops controls that lie behind or level with the current one.
        if (along <= 1) continue;
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Going right, a control at offset (100, 0) scores 100 and beats one at (60, 40), which
        // scores 60 + 80 = 140.
        float score = along + 2 * across;  // straight ahead beats diagonally closer
        if (!best || score < bestScore) best = c, bestScore = score;
    }
    if (best) focus_ = lb::Ref<lb::SceneObject>(best);
}

// One push gives one step: after firing at 0.6 the stick must fall below 0.3 to arm again, so
// wobble around one threshold can't repeat it. Calls are therefore needed while the stick is at
// rest too.
void InputMapper::StickFocus(lb::Vector2 stick) {
    const float m = stick.Magnitude();
    if (m < 0.3f) stickArmed_ = true;
    if (m < 0.6f || !stickArmed_) return;
    stickArmed_ = false;
    if (std::abs(stick.x) > std::abs(stick.y)) MoveFocus({stick.x > 0 ? 1.0f : -1.0f, 0});
    else MoveFocus({0, stick.y > 0 ? 1.0f : -1.0f});
}

void InputMapper::FocusDown() {
    lb::SceneObject* o = focused();
    if (!o) return MoveFocus({0, -1});  // the first press only shows where the focus is
    lb::UISystem::Of(engine_).Press(*o);
    // Kept apart from focus_, so FocusUp releases this control even if the focus moves in between.
    focusPressed_ = lb::Ref<lb::SceneObject>(o);
}

void InputMapper::FocusUp() {
    if (lb::SceneObject* o = focusPressed_.Get()) lb::UISystem::Of(engine_).Release(*o);
    focusPressed_ = {};
}

// For movement, a stick finger overrides the left stick, which overrides the keys. Look sources
// are added together instead.
void InputMapper::Apply(float dt) {
    lb::Vector2 d = keys_;
    if (leftStick_.Magnitude() > 0) d = leftStick_;
    for (const auto& [id, f] : fingers_) {
        if (f.role != Role::Stick) continue;
        lb::Vector2 off = (f.last - f.origin) / StickRadius();
        float m = off.Magnitude();
        // Beyond one radius the direction is kept and the length capped at 1.
        d = m > 1 ? off / m : off;
    }
    lb::InputState& input = lb::InputState::Of(engine_);
    if (lb::Joystick* j = input.joystick()) j->SetDirection(d);
    lastDeflection_ = d;

    lb::Vector2 look = lookDrag_;
    // A stick gives a turning speed, so it is scaled by time, unlike drags, which are already
    // distances. Capping dt at 0.1 stops a long frame from swinging the view far round.
    if (rightStick_.Magnitude() > 0)
        look = look + rightStick_ * (kLookStickSpeed * kLookPixelScale * std::clamp(dt, 0.0f, 0.1f));
    // Cleared even when there is no touchpad, so old drag doesn't build up and jump the view
    // later.
    lookDrag_ = {};
    if (look.x != 0 || look.y != 0)
        if (lb::Touchpad* pad = input.touchpad()) pad->AddDrag(look.x, look.y);
}

// The same object can appear twice, for instance when it is both focused and held.
std::vector<const lb::SceneObject*> InputMapper::Pressed() const {
    std::vector<const lb::SceneObject*> out;
    for (const auto& [a, ref] : held_)
        if (const lb::SceneObject* o = ref.Get()) out.push_back(o);
    for (const auto& [id, f] : fingers_)
        if (const lb::SceneObject* o = f.button.Get()) out.push_back(o);
    if (const lb::SceneObject* o = mouseButton_.Get()) out.push_back(o);
    if (const lb::SceneObject* o = focused()) out.push_back(o);  // drawn lit, so the player sees it
    return out;
}

}  // namespace desktop
