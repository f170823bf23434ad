/*
 * Saves and zeroes the time scale on enable, then writes the saved value back on disable.
 */
#include "game/flow/PauseLayer.h"

#include "engine/core/Engine.h"

namespace game {

LB_REGISTER(PauseLayer)

void PauseLayer::OnEnable() {
    // Must be read before the scale is zeroed, or closing the layer would restore 0.
    savedTimeScale = engine().timeScale();
    engine().SetTimeScale(0);
}

void PauseLayer::OnDisable() { engine().SetTimeScale(savedTimeScale); }

}  // namespace game
