#pragma once
// The ways out the play-bot can be asked to take, by the names the command line uses.
#include <optional>
#include <string>
#include <string_view>

namespace game::bot {

enum class BotGoal { Main, MainGood, Elevator, Ladder, Secret, Any };

// "main", "main-good", "elevator", "ladder", "secret", "any"; none for anything else.
std::optional<BotGoal> ParseBotGoal(std::string_view name);
const char* BotGoalName(BotGoal goal);
// Every goal's name, comma separated, for messages.
std::string BotGoalNames();
// Whether escaping by exit `exitType` (0 main door, 1 elevator, 2 ladder, 3 secret door) with that
// ending reaches the goal.
bool GoalReached(BotGoal goal, int exitType, bool goodEnding);

}  // namespace game::bot
