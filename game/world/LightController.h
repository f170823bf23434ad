#pragma once
// Picks the house's baked lighting from the two sources of light: the mains (the house) and the
// generator (the basement). Each pair of states has its own baked set-up, and the real-time lights
// of each source follow its state.
#include "engine/render/Render.h"
#include "game/framework/MissingFields.h"

namespace game {

class LightController : public Component {
public:
    bool mainLightOn = true;
    bool generatorLightOn = false;

    // The configuration name for a pair of states.
    static const char* ConfigurationFor(bool mainOn, bool generatorOn);

    void SwitchLight();

protected:
    void Start() override;

private:
    friend struct LightControllerWiring;  // the prefabs and tests that wire the private references
    Ref<SceneObject> mainLights;       // the house's real-time lights
    Ref<SceneObject> generatorLights;  // the basement's
    Ref<LightingConfigurations> lightmapBlender;
    MissingFields missing_;

public:
    LB_COMPONENT(LightController, lb::Component, (mainLightOn, generatorLightOn, mainLights, generatorLights, lightmapBlender),
                 (SwitchLight))
};

}  // namespace game
