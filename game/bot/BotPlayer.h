#pragma once
// Plays the house one frame at a time: asks the planner for a task, walks there with the
// navigator, aims and presses what the task needs, hides when the threat says so, and tells the
// planner what it found out. Knows nothing of the menu or of the end of the run.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/bot/BotHands.h"
#include "game/bot/BotNavigator.h"
#include "game/bot/BotPerception.h"
#include "game/bot/BotPlanner.h"
#include "game/bot/BotThreat.h"

namespace game::bot {

class BotPlayer {
public:
    BotPlayer(lb::Engine& engine, BotHands& hands, BotGoal goal);

    // Decides and acts for the coming frame.
    void Act(const BotView& view, float dt);
    // Something worth telling (a new task, a death); empty when nothing happened.
    std::function<void(const std::string&)> tell;
    // Seconds since a task last got done; a long stretch means the bot is stuck for good.
    float sinceProgress() const { return sinceProgress_; }
    int stuckCount() const { return stuckCount_; }
    bool hasPlan() const { return planner_.HasPlan(); }
    // The difficulty the run was started on, as the menu showed it (0 ghost .. 3 hard).
    void SetDifficulty(int difficulty) {
        threat_.clownBlind = difficulty == 0;
        threat_.tooClose = difficulty == 3 ? 12.0f : 15.0f;
    }

private:
    enum class Phase { Choose, Walk, Aim, Press, Settle, Hide, Hidden, Flee };
    void Choose(const BotView& view);
    void Walk(const BotView& view, float dt);
    void AimAndAct(const BotView& view, float dt);
    void TypeCode(const BotView& view, float dt);
    void Done(bool progress);
    bool SelectHandFor(const BotView& view, const std::string& item, bool forPickUp);
    std::string ReadWall(lb::Vector3 at) const;
    void NoticeDeath(const BotView& view);
    // Hiding or running when the clown comes; true when that takes this frame.
    bool React(const BotView& view, float dt);
    void Flee(const BotView& view, float dt);
    // Plans a run to the best refuge whose way is open now and does not lead towards the clown.
    bool PlanEscape(const BotView& view);
    // Whether a refuge has a way on from it, further from the clown, through doors open now.
    bool LeadsOn(lb::Vector3 refuge, const BotView& view, const BotNavigator::Passable& costs) const;
    // What a shut door on a route costs: nothing when the bot can open it, more when what opens it
    // has to be fetched first, prohibitive when that lies behind another shut door.
    BotNavigator::Passable DoorCosts(const BotView& view) const;

    lb::Engine& engine_;
    BotHands& hands_;
    BotPerception perception_;
    BotNavigator navigator_;
    BotPlanner planner_;
    BotThreat threat_;
    Phase phase_ = Phase::Choose;
    BotTask task_;
    std::string lastTold_;
    float timer_ = 0;
    float sinceProgress_ = 0;
    int attempts_ = 0;
    int stuckCount_ = 0;
    size_t typed_ = 0;
    bool panelOpen_ = false;
    BotHouse::Hideout hideout_{};
    float calm_ = 0;
    float sinceHidden_ = 1e9f;  // seconds since it last came out of hiding
    float lookAround_ = 0;  // seconds the clown has been no threat while fleeing
    int lastBalloons_ = -1;
    std::string lastHands_[2];
    lb::Vector3 lastFeet_{};
    std::vector<std::string> pendingDrops_;  // held when it died, dropped at the respawn
};

}  // namespace game::bot
