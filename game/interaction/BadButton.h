#pragma once
// The hide button, one for beds and one for lockers. It carries what hiding switches between
// (the player and its camera and interface, the hiding camera and interface, the leave button)
// and hides the player in the place in sight, which BadInteract keeps up to date.
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class BadHide;
class Enemy;

class BadButton : public MonoCache, public IPointerDownHandler {
public:
    Ref<BadHide> badHide;  // the place in sight
    Ref<SceneObject> player;
    Ref<SceneObject> badCamera;
    Ref<SceneObject> mainCamera;
    Ref<Animator> cameraAnimator;      // bool "Hide"
    Ref<Animator> darkEffectAnimator;  // triggers "Switch" (bed), "Switch2" (locker)
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> badCanvas;
    Ref<SceneObject> exitButton;
    Ref<Enemy> enemy;
    Ref<Touchpad> touchpad;
    float timeSwitch = 0;  // seconds from a press until the switch completes
    Ref<SceneObject> pointPlayer;  // not used

    void OnPointerDown(const PointerEventData&) override;

    LB_COMPONENT(BadButton, MonoCache,
                 (badHide, player, badCamera, mainCamera, cameraAnimator, darkEffectAnimator, mainCanvas, badCanvas, exitButton,
                  enemy, touchpad, timeSwitch, pointPlayer),
                 ())
};

}  // namespace game
