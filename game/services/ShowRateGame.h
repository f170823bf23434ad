#pragma once
// The rate prompt's schedule, kept per installation: not on the first main-menu load, once on the
// second, never after.
#include "engine/animation/Animator.h"
#include "game/framework/GameTypes.h"

namespace game {

class ShowRateGame : public Component {
public:
    static constexpr float kShowDelay = 0.15f;

    void Show();

    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> rateCanvas;
    Ref<Animator> perehodAnim;

protected:
    void Start() override;

public:
    LB_COMPONENT(ShowRateGame, lb::Component, (mainCanvas, rateCanvas, perehodAnim), (Show))
};

}  // namespace game
