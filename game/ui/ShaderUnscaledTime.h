#pragma once
// A clock for animated interface shaders that keeps running on real time, so that they still
// move while game time is frozen (a help panel, the shop).
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class ShaderUnscaledTime : public MonoCache {
public:
    static constexpr float kWrap = 10;  // seconds; keeps the shader's input small and precise

    Ref<Image> imageShader;
    float t = 0;

protected:
    void Run() override;

public:
    LB_COMPONENT(ShaderUnscaledTime, MonoCache, (imageShader, t), ())
};

}  // namespace game
