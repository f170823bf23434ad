#pragma once
// Near the ritual, each fixed step looks along the player's view for a sigil not yet touched in
// this attempt and offers the sigil button for it.
#include "game/framework/MonoCache.h"
#include "game/world/Door.h"

namespace game {

class OwnButton;

class OwnContolRay : public MonoCache {
public:
    static constexpr float kWatchDistance = 4.0f;
    static constexpr float kRayLength = 2.5f;

    Ref<SceneObject> buttonUI;  // carries OwnButton
    Ref<OwnButton> ownButton;
    Ref<SceneObject> point;  // the player's view point: origin and direction of the ray

protected:
    void FixedRun() override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(OwnContolRay, MonoCache, (buttonUI, ownButton, point), ())
};

}  // namespace game
