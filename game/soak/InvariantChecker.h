#pragma once
// The rules a long unattended run must never break, checked after every frame: balloons and
// tickets change only by the rules of death and respawn; an item is never duplicated, and a death
// drops what the hands held (it is no use); the clown's waypoints stay 0 to 15; the player, alive, stays within the
// house's volume; the log has no error line and no "not set" warning. Each check compares the
// frame with the one before, so the first frame that breaks a rule is the one named.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Colliders.h"

namespace game {

class DethRespawn;
class Enemy;
class HealthManager;
class Inventor;

class InvariantChecker {
public:
    // The rules broken since the last call, one line each (empty: all hold). Call once per frame.
    std::vector<std::string> Check(lb::Engine& engine);

    // How far outside the static scenery's bounds the player may stand (the outer walls' thickness
    // and the capsule's radius are inside it).
    static constexpr float kHouseMargin = 1.0f;

private:
    // What the checks look at, found in one walk over the active objects.
    struct Seen {
        HealthManager* health = nullptr;
        Inventor* inventor = nullptr;
        DethRespawn* deth = nullptr;
        lb::SceneObject* player = nullptr;
        std::vector<Enemy*> clowns;
    };
    static Seen Look(lb::Engine& engine);
    void CheckLives(const Seen& seen, std::vector<std::string>& out);
    void CheckItems(lb::Engine& engine, const Seen& seen, std::vector<std::string>& out);
    static void CheckWaypoints(const Seen& seen, std::vector<std::string>& out);
    void CheckPlayerInside(lb::Engine& engine, const Seen& seen, std::vector<std::string>& out);
    void CheckLog(lb::Engine& engine, std::vector<std::string>& out);

    const lb::Scene* scene_ = nullptr;  // a new scene starts every comparison afresh
    bool sceneChanged_ = true;
    // lives: balloons, tickets and deaths paid as of the last frame (-1: not seen yet)
    int balloons_ = -1, tickets_ = -1, deaths_ = 0, deathsNow_ = 0;
    // items: where each item name was as of the last frame
    std::map<std::string, int> world_, hands_;
    bool itemsSeen_ = false;
    bool houseKnown_ = false;
    lb::Bounds house_{};
    size_t logWarnings_ = 0;
};

// Runs the checker after every frame of any run (the bot's, a scenario, a replay) and keeps what
// it found.
class InvariantWatch : public lb::EngineSystem {
public:
    explicit InvariantWatch(lb::Engine& engine) : engine_(engine) {}
    static InvariantWatch& Of(lb::Engine& engine);
    void EndFrame() override;

    // The first broken rules, with their frames; the count of all of them.
    static constexpr size_t kKept = 50;
    const std::vector<std::string>& broken() const { return broken_; }
    size_t count() const { return count_; }

private:
    lb::Engine& engine_;
    InvariantChecker checker_;
    std::vector<std::string> broken_;
    size_t count_ = 0;
};

}  // namespace game
