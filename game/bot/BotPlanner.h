#pragma once
// Chooses what the bot does next from the chains of the house: the first step of its goal's chain
// that is not done yet, what that step needs (an item to find, a door to get through, a code to
// read) and where. It plans from what the bot sees each time, so a failed step, a death or a door
// the clown shut is re-planned on its own.
#include <map>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "game/bot/BotGoal.h"
#include "game/bot/BotHouse.h"
#include "game/bot/BotPerception.h"
#include "game/world/Door.h"

namespace game::bot {

struct BotTask {
    enum class Kind { Wait, Fetch, UseAt, ReadNote, EnterCode, Escape };
    Kind kind = Kind::Wait;
    std::string item;    // to fetch, or to hold while using
    BotSpot spot;        // where to stand and what to aim at
    std::string button;  // to press there
    std::string what;    // told in the bot's log
};

class BotPlanner {
public:
    BotPlanner(lb::Engine& engine, BotGoal goal) : engine_(engine), goal_(goal) {}

    BotTask Next(const BotView& view);
    // Whether the goal has a chain the planner knows.
    bool HasPlan() const;

    // What the bot learnt or found out while doing a task.
    void Searched(const std::string& item, lb::Vector3 spot) { searched_[item].insert(Key(spot)); }
    void ReadNote(size_t note, const std::string& code);
    void Blocked(Door& door) { blocked_ = &door; }
    // Whether the bot plans with this item (it knows where such a thing can lie).
    static bool Wanted(const std::string& item) { return !BotHouse::PlacesOf(item).empty(); }
    // An item seen lying somewhere (dropped at a death, put down, not where it was expected).
    void SeenAt(const std::string& item, lb::Vector3 where) {
        dropped_[item] = where;
        searched_[item].erase(Key(where));
    }
    void Failed() { ++failures_; }
    int failures() const { return failures_; }

    bool CanPass(const Door& door, const BotView& view) const;
    const std::string& code() const { return code_; }
    // The keypad of the study's code door; the door it opens.
    Door* CodeDoor() const;
    BotSpot CodePanel() const;

private:
    static long Key(lb::Vector3 p) { return std::lround(p.x * 10) * 100000 + std::lround(p.z * 10); }
    BotTask FetchOrUse(const BotView& view, const std::string& item, const BotSpot& spot, const std::string& button,
                       const std::string& what);
    BotTask Fetch(const BotView& view, const std::string& item);
    BotTask ThroughBlockedDoor(const BotView& view, bool& handled);
    BotTask MainExit(const BotView& view);

    lb::Engine& engine_;
    BotGoal goal_;
    std::map<std::string, std::set<long>> searched_;
    std::map<std::string, lb::Vector3> dropped_;
    std::set<size_t> notesRead_;
    std::string code_;
    lb::Ref<Door> blocked_;
    int failures_ = 0;
};

}  // namespace game::bot
