#include "game/bot/BotThreat.h"

#include <algorithm>
#include <cmath>

namespace game::bot {

std::optional<BotHouse::Hideout> BotThreat::HideoutFor(const BotView& view) const {
    if (view.hidden || !view.clownKnown || std::fabs(view.clown.y - view.feet.y) > 2.5f) return std::nullopt;
    // A chase allows hiding only with the clown far enough; one that walks by near does not chase
    // a player it cannot find, so a hiding place close at hand is worth it then too.
    const bool chased = view.chased && view.clownDistance >= kClownAtLeast;
    const bool prowling = !view.chased && !clownBlind && view.clownDistance < kHeardNear;
    if (!chased && !prowling) return std::nullopt;
    std::optional<BotHouse::Hideout> best;
    float bestDistance = kHideoutReach;
    for (const auto& h : BotHouse::Hideouts()) {
        if (std::fabs(h.spot.stand.y - view.feet.y) > 1.5f) continue;
        const float d = lb::Vector3::Distance(h.spot.stand, view.feet);
        const float its = lb::Vector3::Distance(h.spot.stand, view.clown);
        // It has to be there, and inside, before the clown comes within the distance that refuses it.
        const bool first = chased ? its > 1.3f * d + kClownAtLeast : its > d + 2;
        if (d < bestDistance && first) best = h, bestDistance = d;
    }
    return best;
}

bool BotThreat::ShouldFlee(const BotView& view) const {
    if (!view.clownKnown || view.hidden) return false;
    if (std::fabs(view.clown.y - view.feet.y) > 2.5f) return false;
    if (view.chased) return view.clownDistance < 16.0f;
    return !clownBlind && view.clownDistance < tooClose;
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
    // Out too soon, the clown still about sees the bot come out and gives chase.
    if (hiddenFor < 6) return false;
    if (view.chased) return false;
    return !view.clownKnown || view.clownDistance > kHeardNear + 5 || hiddenFor > 45;
}

}  // namespace game::bot
