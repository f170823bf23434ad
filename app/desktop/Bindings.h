#pragma once
// Which key and which gamepad button does what. Kept apart from the window so that the table can
// be read and tested without one.
#include <SDL.h>

#include "app/desktop/InputMapper.h"

namespace desktop {

// False for a key or button that is no action.
bool KeyAction(SDL_Scancode key, Action& action);
bool PadAction(Uint8 button, Action& action);

}  // namespace desktop
