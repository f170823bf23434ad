#pragma once
// The hit button of the whack-a-head game, and the hole selector's handler (SetPunch): the hammer
// strikes the hole the selector points at.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class ComputeGame;
class GameHead;

class ButtonsComputeGame : public Component, public IPointerDownHandler {
public:
    static constexpr int kHitScore = 5;

    // Scene-set parts that stay private to the buttons.
    struct Parts {
        std::vector<GameHead*> gameHeads;
        std::vector<SceneObject*> pointPunch;
        AudioSource* audioSource = nullptr;
        std::shared_ptr<AudioClip> punch, bomb, notPunch;
        Slider* slider = nullptr;
        ComputeGame* computeGame = nullptr;
        bool isButton = false;
        Animator* hammerAnim = nullptr;
        SceneObject* gamePoint = nullptr;
        SceneObject* explosionBomb = nullptr;
    };
    void SetParts(const Parts& p);

    void OnPointerDown(const PointerEventData&) override;
    // Shows the marker of the selected hole and points the hammer at it.
    void SetPunch();

private:
    int Selected() const;

    std::vector<Ref<GameHead>> gameHeads;
    std::vector<Ref<SceneObject>> pointPunch;  // a marker per hole
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> punch;
    std::shared_ptr<AudioClip> bomb;
    std::shared_ptr<AudioClip> notPunch;
    Ref<Slider> slider;
    Ref<ComputeGame> computeGame;
    bool isButton = false;  // the hit button (the selector's instance only moves the hammer)
    Ref<Animator> hammerAnim;  // trigger "Punch", int "PunchId"
    Ref<SceneObject> gamePoint;
    Ref<SceneObject> explosionBomb;

public:
    LB_COMPONENT(ButtonsComputeGame, lb::Component,
                 (gameHeads, pointPunch, audioSource, punch, bomb, notPunch, slider, computeGame, isButton, hammerAnim,
                  gamePoint, explosionBomb),
                 (SetPunch))
};

}  // namespace game
