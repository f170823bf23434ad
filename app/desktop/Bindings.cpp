/*
 * Translates SDL scancodes and gamepad buttons into the front end's actions through two
 * independent switches. Several inputs may share one action, as C and both Ctrl keys do for
 * crouching.
 */
#include "app/desktop/Bindings.h"

namespace desktop {

// Writes `a` only on a match and leaves it as it was otherwise, so callers pass an uninitialised
// Action and read it only after true.
bool KeyAction(SDL_Scancode key, Action& a) {
    switch (key) {
        case SDL_SCANCODE_E: a = Action::Interact; return true;
        case SDL_SCANCODE_F: a = Action::Door; return true;
        case SDL_SCANCODE_C: case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: a = Action::Crouch; return true;
        case SDL_SCANCODE_G: a = Action::Drop; return true;
        case SDL_SCANCODE_Q: case SDL_SCANCODE_TAB: a = Action::SwitchHand; return true;
        case SDL_SCANCODE_X: a = Action::Shoot; return true;
        case SDL_SCANCODE_BACKSPACE: a = Action::Back; return true;
        default: return false;
    }
}

// Start is not in this table, so it yields false here.
bool PadAction(Uint8 button, Action& a) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: a = Action::Interact; return true;
        case SDL_CONTROLLER_BUTTON_B: a = Action::Crouch; return true;
        case SDL_CONTROLLER_BUTTON_X: a = Action::Drop; return true;
        case SDL_CONTROLLER_BUTTON_Y: a = Action::SwitchHand; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: a = Action::Door; return true;
        case SDL_CONTROLLER_BUTTON_BACK: a = Action::Back; return true;
        default: return false;
    }
}

}  // namespace desktop
