#pragma once
// How the bot reacts to the clown: a chase with a bed or locker near enough, and the clown far
// enough for the hiding to be allowed, sends it into hiding; once hidden it stays until the chase is
// over and the clown has gone.
#include <optional>

#include "game/bot/BotHouse.h"
#include "game/bot/BotPerception.h"

namespace game::bot {

class BotThreat {
public:
    // The hiding place to run to now, if any.
    std::optional<BotHouse::Hideout> HideoutFor(const BotView& view) const;
    // Whether to come out of hiding, given the time spent hidden so far.
    bool SafeToLeave(const BotView& view, float hiddenFor) const;

    // A hiding place further than this is no use in a chase.
    static constexpr float kHideoutReach = 7.0f;
    // The clown must be this far for the hiding to be allowed (the aim refuses it nearer).
    static constexpr float kClownAtLeast = 7.5f;
};

}  // namespace game::bot
