#pragma once
// Tells the log what the player does and sees, as it happens: the introduction's lines, whether
// the player can move, the aim's prompt, what each hand
// holds, the counters, crouching and low roofs, the floor underfoot, hints and rewarded videos,
// doors unlocked, opened and shut, the clown's chases, hiding, deaths, respawns and the escape.
// The headless runner prints these lines, so a run without a window can still be followed.
#include <map>

#include "game/framework/MonoCache.h"

namespace game {

class DethRespawn;
class DialogueStartSystem;
class Door;
class Enemy;
class HintPosition;
class Inventor;
class MobileFirstPersonController;
class PlayerInteract;
class WinLevelSystem;

class PlayReporter : public MonoCache {
public:
    float minSecondsBetweenFloors = 0.5f;  // footsteps cross patch edges often; keep the story readable

    // Adds a reporter to every scene with a player as it loads.
    static void NarrateEveryScene(Engine& engine);
    // Whether a line of the engine's log is the reporter's telling (what a player of the demo
    // reads) rather than a diagnostic.
    static bool IsNarration(const std::string& logLine);

protected:
    void Run() override;

private:
    void Say(const std::string& what);
    std::string FloorTag();
    void TellDoors();
    void TellClownAndDeaths();

    struct DoorSeen {
        bool opened = false;
        int stay = 0;
    };
    std::map<const void*, DoorSeen> doors_;  // by the Door, as last seen
    // Every frame looks at these; the scene is searched again only once its objects change.
    CachedObjectsOfType<PlayerInteract> interacts_;
    CachedObjectsOfType<Inventor> inventors_;
    CachedObjectsOfType<MobileFirstPersonController> controllers_;
    CachedObjectsOfType<DialogueStartSystem> intros_;
    CachedObjectsOfType<HintPosition> hints_;
    CachedObjectsOfType<WinLevelSystem> wins_;
    CachedObjectsOfType<Door> doorList_;
    CachedObjectsOfType<Enemy> clowns_;
    CachedObjectsOfType<DethRespawn> deaths_;
    CachedFind player_{"Player"};
    // Kept once found: a hidden player or the clown during the introduction are not found again.
    Ref<MobileFirstPersonController> controller_;
    Ref<Enemy> clown_;
    bool chased_ = false, hidden_ = false, dying_ = false, escaped_ = false, gameOver_ = false;

    std::string prompt_, hand1_, hand2_, floor_, subtitle_;
    int activeHand_ = -1, lockPicks_ = 0, tickets_ = 0, crouch_ = 0;
    bool underRoof_ = false, hintShown_ = false, videoOn_ = false, controlsOn_ = true;
    double floorSince_ = -1;

public:
    LB_COMPONENT(PlayReporter, MonoCache, (minSecondsBetweenFloors), ())
};

}  // namespace game
