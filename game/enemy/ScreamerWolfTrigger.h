#pragma once
#include "game/framework/GameTypes.h"

namespace game {

// Wolf eyes in the dark that light up once when the player walks in.
class ScreamerWolfTrigger : public Component {
private:
    Ref<SceneObject> wolfEyes;

public:
    void SetEyes(SceneObject* eyes) { wolfEyes = eyes; }
    SceneObject* Eyes() const { return wolfEyes.Get(); }

protected:
    void OnTriggerEnter(Collider& other) override;

public:
    LB_COMPONENT(ScreamerWolfTrigger, lb::Component, (wolfEyes), ())
};

}  // namespace game
