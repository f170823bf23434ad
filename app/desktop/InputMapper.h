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

enum class Action { Interact, Crouch, Drop, SwitchHand, Shoot, Door };
inline constexpr Action kActions[] = {Action::Interact, Action::Crouch, Action::Drop,
                                      Action::SwitchHand, Action::Shoot, Action::Door};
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

    // ---- touch, screen pixels with the origin bottom-left
    void TouchDown(int finger, lb::Vector2 screen);
    void TouchMove(int finger, lb::Vector2 screen);
    void TouchUp(int finger, lb::Vector2 screen);

    // Writes the joystick and touchpad for the coming frame; call once before each engine frame.
    void Apply(float realDeltaTime);

    // Button objects held down right now (drawn pressed).
    std::vector<const lb::SceneObject*> Pressed() const;
    lb::Vector2 lastDeflection() const { return lastDeflection_; }
    static constexpr float kLookStickSpeed = 720;  // pad pixels per second at full right-stick deflection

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
    bool mouseDown_ = false;
};

}  // namespace desktop
