#pragma once
// Places each of its templates at one of that template's candidate spots when the run starts,
// then removes itself.
#include "game/framework/Points.h"

namespace game {

class ObjectSpawner : public Component {
public:
    std::vector<Ref<SceneObject>> objects;  // templates
    PointsList pointsList;

protected:
    void Start() override;

public:
    LB_COMPONENT(ObjectSpawner, lb::Component, (objects, pointsList), ())
};

}  // namespace game
