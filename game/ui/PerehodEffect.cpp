/*
 * Copies the transform's x scale, clamped to 0..1, into the cover's alpha.
 */
#include "game/ui/PerehodEffect.h"

namespace game {

LB_REGISTER(PerehodEffect)

void PerehodEffect::Run() {
    if (Image* i = cover.Get()) i->color.a = Mathf::Clamp01(transform().localScale().x);
}

}  // namespace game
