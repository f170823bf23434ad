#pragma once
// The pictures of the television's broadcast and the tape look, drawn in code: snow, a test card,
// the clown's face with its mouth shut and open, and the frames of tape noise.
#include <string>

#include "app/desktop/Png.h"

namespace desktop {

// "BroadcastStatic0".."3", "BroadcastTestCard", "BroadcastClown0" and "1", "TapeNoise/0".."7";
// an empty image for any other name.
Image BroadcastFrame(const std::string& name);

}  // namespace desktop
