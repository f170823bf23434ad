/*
 * Converts goals to and from their command line names through one table, and judges whether an
 * exit taken satisfies a goal. Parsing, naming and listing all walk that table, so a new goal
 * needs a row there as well as a case in GoalReached.
 */
#include "game/bot/BotGoal.h"

#include <array>
#include <utility>

namespace game::bot {

namespace {
// The order here is the order BotGoalNames lists them in.
constexpr std::array<std::pair<BotGoal, const char*>, 6> kNames{{{BotGoal::Main, "main"},
                                                                 {BotGoal::MainGood, "main-good"},
                                                                 {BotGoal::Elevator, "elevator"},
                                                                 {BotGoal::Ladder, "ladder"},
                                                                 {BotGoal::Secret, "secret"},
                                                                 {BotGoal::Any, "any"}}};
}  // namespace

// The match is exact and case-sensitive: "Main" gives none.
std::optional<BotGoal> ParseBotGoal(std::string_view name) {
    for (const auto& [goal, text] : kNames)
        if (name == text) return goal;
    return std::nullopt;
}

const char* BotGoalName(BotGoal goal) {
    for (const auto& [g, text] : kNames)
        if (g == goal) return text;
    return "?";
}

std::string BotGoalNames() {
    std::string all;
    for (const auto& [goal, text] : kNames) all += (all.empty() ? "" : ", ") + std::string(text);
    return all;
}

// Exit 0 without the good ending reaches Main and Any but not MainGood; a negative exit type
// reaches no goal.
bool GoalReached(BotGoal goal, int exitType, bool goodEnding) {
    switch (goal) {
        case BotGoal::Main: return exitType == 0;
        case BotGoal::MainGood: return exitType == 0 && goodEnding;
        case BotGoal::Elevator: return exitType == 1;
        case BotGoal::Ladder: return exitType == 2;
        case BotGoal::Secret: return exitType == 3;
        case BotGoal::Any: return exitType >= 0;
    }
    return false;
}

}  // namespace game::bot
