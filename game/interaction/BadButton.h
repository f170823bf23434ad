#pragma once
// The hide button, one for beds and one for lockers. Declared with its fields; pressing it comes
// with the hiding places.
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "game/framework/MonoCache.h"

namespace game {

class BadHide;
class Enemy;

class BadButton : public MonoCache {
public:
    Ref<BadHide> badHide;  // the place in sight
    Ref<SceneObject> player;
    Ref<SceneObject> badCamera;
    Ref<SceneObject> mainCamera;
    Ref<Animator> cameraAnimator;
    Ref<Animator> darkEffectAnimator;
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> badCanvas;
    Ref<SceneObject> exitButton;
    Ref<Enemy> enemy;
    Ref<Touchpad> touchpad;
    float timeSwitch = 0;

    LB_COMPONENT(BadButton, MonoCache,
                 (badHide, player, badCamera, mainCamera, cameraAnimator, darkEffectAnimator, mainCanvas, badCanvas, exitButton,
                  enemy, touchpad, timeSwitch),
                 ())
};

}  // namespace game
