#pragma once
// The screen transition played when a full-screen panel opens or closes: a black cover over the
// whole screen that flashes in and fades out. Its animator (trigger "Perehod") keys the cover's
// local scale, which the animation system can drive; this component turns that scale into the
// cover's opacity, since interface rectangles ignore scale.
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class PerehodEffect : public MonoCache {
public:
    Ref<Image> cover;

protected:
    void Run() override;

public:
    LB_COMPONENT(PerehodEffect, MonoCache, (cover), ())
};

}  // namespace game
