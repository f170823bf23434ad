#pragma once
// One run of the play-bot from the menu's start of a run to its end: it chooses the difficulty,
// starts, skips the intro (or sits through it), plays the house towards its goal and reports how the
// run ended. Callers (the runner, the soak, the benchmark, the tests) own the engine; the bot only
// touches it through the player's controls.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/bot/BotGoal.h"

namespace game::bot {

struct BotOptions {
    BotGoal goal = BotGoal::Main;
    int difficulty = -1;  // 0..3 on the menu's slider; -1 leaves the menu's choice
    bool watchIntro = false;
    double maxSimSeconds = 20 * 60;  // out of time after this much game time in the house
    double frameSeconds = 1.0 / 60.0;
    // Seconds of game time without any task done after which the bot gives up as stuck.
    double stuckSeconds = 6 * 60;
    // Told as the bot decides (a new task, a hiding); nothing by default.
    std::function<void(const std::string&)> tell;
    // Called after every frame, for checks running beside the bot.
    std::function<void(lb::Engine&)> afterFrame;
    // Runs one frame of `dt` seconds in place of the engine's own (the window's frame, drawn);
    // false once the window has been closed, which ends the run.
    std::function<bool(lb::Engine&, double dt)> frame;
};

struct BotResult {
    std::string goal;
    bool escaped = false;    // by the goal's own way out
    int exitType = -1;       // 0 main door, 1 elevator, 2 ladder, 3 secret door; -1 none
    std::string ending;      // "good", "bad", or "" without an escape
    std::string outcome;     // "escaped", "other exit", "caught", "stuck", "out of time", "no start",
                             // "window closed"
    int deaths = 0;
    std::vector<lb::Vector3> deathPlaces;  // where the player stood when each balloon or the run was lost
    std::optional<lb::Vector3> stuckAt;    // where the bot gave up as stuck
    int ticketsUsed = 0;
    double simSeconds = 0;   // game time from the start of the run
    double wallSeconds = 0;
    uint64_t seed = 0;

    nlohmann::json ToJson() const;
};

BotResult RunBot(lb::Engine& engine, const BotOptions& options);

}  // namespace game::bot
