#pragma once
// Turns desktop input into the engine's on-screen controls: keys and the gamepad's left stick
// deflect the joystick, the mouse and the right stick drag the touchpad, keys and gamepad buttons
// press the game's UI buttons by name, and touches go to a virtual joystick where the left thumb
// lands, to the look pad on the right half, or to the UI button under the finger. No SDL here: the
// window feeds plain events so that the rules can be tested headless.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UI.h"

namespace desktop {

// Back leaves a full-screen panel (lock picking, keypad, clock) or closes a help.
enum class Action { Interact, Crouch, Drop, SwitchHand, Shoot, Door, Back };
inline constexpr Action kActions[] = {Action::Interact, Action::Crouch, Action::Drop, Action::SwitchHand,
                                      Action::Shoot,    Action::Door,   Action::Back};
// The UI buttons an action presses, first active one wins (for switching hands: the first that is
// not the active hand).
const std::vector<std::string>& ButtonsFor(Action a);
const char* ActionLabel(Action a);

// Deflection for held direction keys. Full deflection runs (the controller's fast pace); with
// the walk key it is half, the walking pace. Diagonals stay on the unit circle.
lb::Vector2 KeyboardDeflection(bool forward, bool back, bool left, bool right, bool walk);
// A stick's raw -1..1 axes with a radial dead zone, rescaled so that the edge of the dead zone is 0.
lb::Vector2 StickDeflection(float x, float y, float deadZone = 0.2f);

class InputMapper {
public:
    explicit InputMapper(lb::Engine& engine) : engine_(engine) {}

    // ---- keyboard and mouse
    void SetMoveKeys(bool forward, bool back, bool left, bool right, bool walk);
    void MouseLook(float dx, float dy);  // pixels, y up
    // A click outside capture: presses the UI under it. False when nothing took it.
    bool PointerDown(lb::Vector2 screen);
    void PointerMove(lb::Vector2 screen);
    void PointerUp(lb::Vector2 screen);

    // ---- gamepad
    void SetSticks(lb::Vector2 left, lb::Vector2 right);

    // ---- actions from keys and gamepad buttons
    void ActionDown(Action a);
    void ActionUp(Action a);
    void ReleaseAll();
    // A typed character on a shown keypad: '0'..'9', '#', '*', or '\n' for the confirm key. False
    // when no keypad key takes it.
    bool TypeKey(char c);

    // ---- touch, screen pixels with the origin bottom-left
    void TouchDown(int finger, lb::Vector2 screen);
    void TouchMove(int finger, lb::Vector2 screen);
    void TouchUp(int finger, lb::Vector2 screen);

    // ---- menus without a pointer: the arrow keys, the D-pad and a flick of the left stick move a
    // focus to the nearest control on screen in that direction (the first one when none has it);
    // sideways on a slider moves the slider. Enter, Space or A press the focused control.
    void MoveFocus(lb::Vector2 direction);
    void StickFocus(lb::Vector2 leftStick);
    void FocusDown();
    void FocusUp();
    lb::SceneObject* focused() const;
    // The controls a player can reach now: shown, and not covered by anything drawn above them.
    std::vector<lb::SceneObject*> ReachableControls() const;

    // Writes the joystick and touchpad for the coming frame; call once before each engine frame.
    void Apply(float realDeltaTime);

    // Button objects held down right now (drawn pressed).
    std::vector<const lb::SceneObject*> Pressed() const;
    lb::Vector2 lastDeflection() const { return lastDeflection_; }
    static constexpr float kLookStickSpeed = 720;  // pad pixels per second at full right-stick deflection
    // Mouse and touch pixels to the look pad's units: at the stored default sensitivity (7) a
    // pixel turns the view about one degree.
    static constexpr float kLookPixelScale = 1.0f / 7.0f;

private:
    enum class Role { UI, Stick, Look };
    struct Finger {
        Role role = Role::Look;
        lb::Vector2 origin, last;
        lb::Ref<lb::SceneObject> button;
    };
    lb::SceneObject* ButtonAbove(lb::SceneObject* o) const;
    static bool IsActiveHand(const lb::SceneObject& o);
    float StickRadius() const;

    lb::Engine& engine_;
    lb::Vector2 keys_{}, leftStick_{}, rightStick_{}, lookDrag_{}, lastDeflection_{};
    std::map<int, Finger> fingers_;
    std::map<Action, lb::Ref<lb::SceneObject>> held_;
    lb::Ref<lb::SceneObject> mouseButton_;
    lb::Ref<lb::SceneObject> focus_, focusPressed_;
    bool stickArmed_ = true;
    bool mouseDown_ = false;
};

}  // namespace desktop
