#include "game/bot/BotThreat.h"

#include <cmath>

namespace game::bot {

std::optional<BotHouse::Hideout> BotThreat::HideoutFor(const BotView& view) const {
    if (!view.chased || view.hidden || view.clownDistance < kClownAtLeast) return std::nullopt;
    std::optional<BotHouse::Hideout> best;
    float bestDistance = kHideoutReach;
    for (const auto& h : BotHouse::Hideouts()) {
        if (std::fabs(h.spot.stand.y - view.feet.y) > 1.5f) continue;
        const float d = lb::Vector3::Distance(h.spot.stand, view.feet);
        // Running towards the clown to reach it would end the chase the wrong way.
        if (d < bestDistance && lb::Vector3::Distance(h.spot.stand, view.clown) > d + 2) best = h, bestDistance = d;
    }
    return best;
}

bool BotThreat::SafeToLeave(const BotView& view, float hiddenFor) const {
    if (hiddenFor < 4) return false;
    if (view.chased) return false;
    return !view.clownKnown || view.clownDistance > 10 || hiddenFor > 40;
}

}  // namespace game::bot
