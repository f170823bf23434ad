#pragma once
// Tells the log what the player does and sees, as it happens: the introduction's lines, whether
// the player can move, the aim's prompt, what each hand
// holds, the counters, crouching and low roofs, the floor underfoot, hints and rewarded videos.
// The headless runner prints these lines, so a run without a window can still be followed.
#include "game/framework/MonoCache.h"

namespace game {

class PlayReporter : public MonoCache {
public:
    float minSecondsBetweenFloors = 0.5f;  // footsteps cross patch edges often; keep the story readable

    // Adds a reporter to every scene with a player as it loads.
    static void NarrateEveryScene(Engine& engine);

protected:
    void Run() override;

private:
    void Say(const std::string& what);
    std::string FloorTag() const;

    std::string prompt_, hand1_, hand2_, floor_, subtitle_;
    int activeHand_ = -1, lockPicks_ = 0, tickets_ = 0, crouch_ = 0;
    bool underRoof_ = false, hintShown_ = false, videoOn_ = false, controlsOn_ = true;
    double floorSince_ = -1;

public:
    LB_COMPONENT(PlayReporter, MonoCache, (minSecondsBetweenFloors), ())
};

}  // namespace game
