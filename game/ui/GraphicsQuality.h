#pragma once
// The quality drop-down of a settings layer; each entry is an index into the engine's quality
// levels. A fresh install leaves the engine's own level alone.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class GraphicsQuality : public Component {
public:
    void QualitySet();
    void SaveQuality();

    Ref<Dropdown> qualityChecker;

protected:
    void Start() override;

public:
    LB_COMPONENT(GraphicsQuality, lb::Component, (qualityChecker), (QualitySet, SaveQuality))
};

}  // namespace game
