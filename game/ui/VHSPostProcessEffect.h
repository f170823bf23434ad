#pragma once
// The video-tape look over a camera's picture: tape noise from the video player beside it,
// a slow tracking line rolling down and a fast one sweeping across. Switched by VhsChecker.
#include <string>

#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

class VHSPostProcessEffect : public Component {
public:
    std::string shader = "VHS";
    std::string VHSClip;  // the tape-noise clip; empty: the player's own generated noise
    float _yScanline = 0;
    float _xScanline = 0;

    // The camera's effect while this is on, or none.
    ImageEffect* material() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Ref<VideoPlayer> _player;
    bool made_ = false;

public:
    LB_COMPONENT(VHSPostProcessEffect, lb::Component, (shader, VHSClip, _yScanline, _xScanline), ())
};

}  // namespace game
