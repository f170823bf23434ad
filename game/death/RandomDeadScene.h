#pragma once
// The death scene shows one of its three set pieces, drawn when it first becomes active.
#include <vector>

#include "game/framework/GameTypes.h"

namespace game {

class RandomDeadScene : public Component {
public:
    static constexpr int kScenes = 3;

    std::vector<Ref<SceneObject>> scenes;

protected:
    void Start() override;

public:
    LB_COMPONENT(RandomDeadScene, lb::Component, (scenes), ())
};

}  // namespace game
