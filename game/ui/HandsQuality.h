#pragma once
// Hides the hand models on the lowest-detail quality level the scene starts with.
#include <vector>

#include "game/framework/GameTypes.h"

namespace game {

class HandsQuality : public Component {
public:
    static constexpr int kHandlessLevel = 2;
    std::vector<Ref<SceneObject>> hands;

protected:
    void Start() override;

public:
    LB_COMPONENT(HandsQuality, lb::Component, (hands), ())
};

}  // namespace game
