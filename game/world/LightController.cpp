#include "game/world/LightController.h"

namespace game {

LB_REGISTER(LightController)

const char* LightController::ConfigurationFor(bool mainOn, bool generatorOn) {
    if (mainOn) return generatorOn ? "AllLight" : "OneLight";
    return generatorOn ? "TwoLight" : "NoLight";
}

void LightController::Start() { SwitchLight(); }

void LightController::SwitchLight() {
    // One call switches the baked data together with the renderers, so the two never disagree.
    if (missing_.Check(*this, lightmapBlender.IsLive(), "lightmapBlender"))
        lightmapBlender->Apply(ConfigurationFor(mainLightOn, generatorLightOn));
    if (missing_.Check(*this, mainLights.IsLive(), "mainLights")) mainLights->SetActive(mainLightOn);
    if (missing_.Check(*this, generatorLights.IsLive(), "generatorLights")) generatorLights->SetActive(generatorLightOn);
}

}  // namespace game
