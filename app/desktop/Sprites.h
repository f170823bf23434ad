#pragma once
// The game's own pictures, drawn in code: the joystick, crosshair states, action buttons, empty
// hands, every item, the counters, balloons and tickets, the glitch and overlay textures. A picture file in the content ("NAME.png" under
// textures/ or sprites/) takes precedence over the drawn one.
#include <cstdint>
#include <string>

#include "app/desktop/Png.h"

namespace desktop {

// The drawn picture for this name, or an empty image when the game has none of that name.
Image GeneratedSprite(const std::string& name);

}  // namespace desktop
