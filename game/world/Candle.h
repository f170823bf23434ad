#pragma once
// A ritual candle, or something that burns. The lighter lights a ritual candle for good (its flame
// shown only while the player is near); anything else tagged "Candle" dissolves and is gone.
#include "game/framework/MonoCache.h"
#include "game/world/Door.h"

namespace game {

class ExitObryadChecker;

class Candle : public MonoCache {
public:
    static constexpr float kFlameDistance = 15.0f;
    static constexpr float kBurnSeconds = 1.5f;  // from 0 to 1 of the dissolve
    static constexpr const char* kDissolveInput = "_Threshold";

    bool firework = false;  // lit or set on fire
    int textNeed = 0;       // prompt while no lighter is held
    Ref<SceneObject> point;  // the player's position
    Ref<SceneObject> fireParticle;
    Ref<ExitObryadChecker> exitObryad;
    bool isCandle = false;  // a ritual candle, not a burnable object

    void FireEffect();

    float BurnTimer() const { return burnTimer; }

protected:
    void Run() override;

private:
    void Burn();

    float burnTimer = 0.1f;  // dissolve progress of a burnable object
    MissingFields missing_;

public:
    LB_COMPONENT(Candle, MonoCache, (firework, textNeed, point, fireParticle, exitObryad, isCandle, burnTimer),
                 (FireEffect))
};

}  // namespace game
