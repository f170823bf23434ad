/*
 * Advances a wrapping clock by unscaled frame time for the material: 9.9 plus 0.3 becomes 0.2.
 */
#include "game/ui/ShaderUnscaledTime.h"

#include <cmath>

namespace game {

LB_REGISTER(ShaderUnscaledTime)

void ShaderUnscaledTime::Run() {
    t = std::fmod(t + engine().unscaledDeltaTime(), kWrap);
    if (t < 0) t += kWrap;
    imageShader->material.SetFloat("_UnscaledTime", t);
}

}  // namespace game
