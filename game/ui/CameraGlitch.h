#pragma once
// A broken-signal look over a camera's picture: the picture tears, rolls and shifts its colours
// at random moments, stronger with `Intensity`. The component drives the camera's "CameraGlitch"
// image effect; the front end draws it.
#include <string>

#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

class CameraGlitch : public Component {
public:
    // The packaged shader and textures the effect is made of.
    static constexpr const char* kShaderResource = "CameraGlitch";
    static constexpr const char* kGlitchTexture = "GlitchTexture";
    static constexpr const char* kOverlayTexture = "OverlayTexture";
    // The glitch texture repeats once per this many screen pixels.
    static constexpr float kGlitchTexturePixels = 512;

    float Intensity = 1;  // 0 switches every part of it off
    bool ShowOverlay = false;
    float glitchUp = 0, glitchDown = 0, flicker = 0;
    float glitchUpTime = 0.05f, glitchDownTime = 0.05f;
    float flickerTime = 0.5f;
    // Loaded once per application run and shared by every glitch; empty until then.
    static inline std::string shader;

    // The camera's effect this component drives, or none before its first frame.
    ImageEffect* material() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    ImageEffect& MakeMaterial(Camera& camera);
    void Step(ImageEffect& m, float dt);
    bool made_ = false;

public:
    LB_COMPONENT(CameraGlitch, lb::Component,
                 (Intensity, ShowOverlay, glitchUp, glitchDown, flicker, glitchUpTime, glitchDownTime, flickerTime), ())
};

}  // namespace game
