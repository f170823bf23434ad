#pragma once
// The screen transition played when a full-screen panel opens or closes: a black cover over the
// whole screen that flashes in and fades out. Its animator (trigger "Perehod") drives the cover's
// local scale, which the animation system can key; this component turns that scale into the
// cover's opacity, since interface rectangles ignore scale.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class PerehodEffect : public MonoCache {
public:
    static constexpr const char* kController = "Perehod";
    static constexpr float kLength = 0.6f;
    static constexpr int kSortingOrder = 50;

    Ref<Image> cover;

    // States "Idle" and "Perehod"; the trigger "Perehod" restarts the flash from any state.
    static std::shared_ptr<AnimatorController> MakeController();
    // The cover (a canvas of its own, under `parent` or at the root) with its animator and this
    // component; returns the animator.
    static Animator* Build(Scene& scene, SceneObject* parent = nullptr);

protected:
    void Run() override;

public:
    LB_COMPONENT(PerehodEffect, MonoCache, (cover), ())
};

}  // namespace game
