/*
 * Switches the listed hands off once at start if the level matches; later level changes are not
 * followed.
 */
#include "game/ui/HandsQuality.h"

#include "engine/render/Render.h"

namespace game {

LB_REGISTER(HandsQuality)

void HandsQuality::Start() {
    if (RenderWorld::Of(engine()).settings().qualityLevel() != kHandlessLevel) return;
    for (const Ref<SceneObject>& hand : hands)
        if (SceneObject* o = hand.Get()) o->SetActive(false);
}

}  // namespace game
