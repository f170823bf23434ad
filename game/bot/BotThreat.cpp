#include "game/bot/BotThreat.h"

#include <algorithm>
#include <cmath>

namespace game::bot {

std::optional<BotHouse::Hideout> BotThreat::HideoutFor(const BotView& view) const {
    // Hiding in its sight is refused, and a bed it walks past is no refuge.
    if (!view.chased || view.hidden || view.clownSeen || view.clownDistance < kClownAtLeast) return std::nullopt;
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

bool BotThreat::ShouldFlee(const BotView& view) const {
    if (!view.clownKnown || view.hidden) return false;
    if (std::fabs(view.clown.y - view.feet.y) > 2.5f) return false;
    if (view.chased) return view.clownDistance < 16.0f;
    return !clownBlind && view.clownDistance < kTooClose;
}

std::vector<lb::Vector3> BotThreat::Refuges(const BotView& view) const {
    std::vector<std::pair<float, lb::Vector3>> scored;
    const lb::Vector3 away = view.feet - view.clown;
    for (const lb::Vector3& r : BotHouse::Refuges()) {
        if (std::fabs(r.y - view.feet.y) > 1.5f) continue;
        const float mine = lb::Vector3::Distance(r, view.feet), its = lb::Vector3::Distance(r, view.clown);
        if (mine < 3) continue;
        // Roughly away from the clown: never through it.
        const lb::Vector3 to = r - view.feet;
        if (lb::Vector3::Dot(to, away) < 0 && its < mine + 4) continue;
        scored.emplace_back(its - 1.2f * mine, r);
    }
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<lb::Vector3> best;
    for (const auto& [score, r] : scored) best.push_back(r);
    return best;
}

bool BotThreat::SafeToLeave(const BotView& view, float hiddenFor) const {
    if (hiddenFor < 4) return false;
    if (view.chased) return false;
    return !view.clownKnown || view.clownDistance > 10 || hiddenFor > 40;
}

}  // namespace game::bot
