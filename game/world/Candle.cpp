/*
 * FireEffect marks the object as lit, and Run then acts on that flag every frame. A ritual candle
 * adds to the exit count and has its flame switched by distance; anything else runs a dissolve
 * timer and is destroyed.
 */
#include "game/world/Candle.h"

#include "engine/render/Render.h"
#include "game/world/ExitObryadChecker.h"

namespace game {

LB_REGISTER(Candle)

void Candle::FireEffect() {
    if (isCandle) {
        if (missing_.Check(*this, exitObryad.IsLive(), "exitObryad")) {
            // Counts once per call with no test of firework, so callers must skip candles already
            // lit.
            exitObryad->candleNumber += 1;
            exitObryad->CheckObryad();
        }
        if (missing_.Check(*this, fireParticle.IsLive(), "fireParticle")) fireParticle->SetActive(true);
    }
    firework = true;
}

void Candle::Run() {
    if (!firework) return;
    if (!isCandle) {
        Burn();
        return;
    }
    // The flames of distant candles are not drawn.
    if (!missing_.Check(*this, point.IsLive(), "point") || !missing_.Check(*this, fireParticle.IsLive(), "fireParticle"))
        return;
    fireParticle->SetActive(Vector3::Distance(transform().position(), point->transform().position()) <= kFlameDistance);
}

void Candle::Burn() {
    if (burnTimer > 1) {
        engine().Destroy(&object());
        return;
    }
    // Progress starts at 0.1 and gains 1 per 1.5 seconds, so a burn lasts about 0.9 × 1.5 = 1.35
    // seconds.
    burnTimer += engine().deltaTime() / kBurnSeconds;
    MeshRenderer* mesh = GetComponent<MeshRenderer>();
    if (!mesh) mesh = object().GetComponentInChildren<MeshRenderer>(true);
    if (mesh) mesh->material.SetFloat(kDissolveInput, burnTimer);
}

}  // namespace game
