#pragma once
// How the bot reacts to the clown: a chase with a bed or locker near enough, and the clown far
// enough for the hiding to be allowed, sends it into hiding; once hidden it stays until the chase is
// over and the clown has gone.
#include <optional>
#include <vector>

#include "game/bot/BotHouse.h"
#include "game/bot/BotPerception.h"

namespace game::bot {

class BotThreat {
public:
    // On the ghost difficulty the clown cannot see the player: it is no threat until it chases.
    bool clownBlind = false;

    // The hiding place to run to now, if any.
    std::optional<BotHouse::Hideout> HideoutFor(const BotView& view) const;
    // Whether the clown is close enough, or chasing, to run from it rather than go on.
    bool ShouldFlee(const BotView& view) const;
    // The refuges to run to, best first: far from the clown, near the bot, not past the clown.
    std::vector<lb::Vector3> Refuges(const BotView& view) const;
    // Whether to come out of hiding, given the time spent hidden so far.
    bool SafeToLeave(const BotView& view, float hiddenFor) const;

    // A hiding place further than this is no use in a chase.
    static constexpr float kHideoutReach = 14.0f;
    // A clown heard this near, even before it chases, sends the bot into a hiding place close by.
    static constexpr float kHeardNear = 14.0f;
    // The clown must be this far for the hiding to be allowed (the aim refuses it nearer).
    static constexpr float kClownAtLeast = 7.5f;
    // A clown nearer than this is run from even before it gives chase. On the hard difficulty running
    // that early sends the bot into the east rooms' dead ends more often than it saves it.
    float tooClose = 15.0f;
};

}  // namespace game::bot
