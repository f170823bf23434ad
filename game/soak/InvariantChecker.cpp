/*
 * Looks for broken game rules at the end of each frame and reports them as text. InvariantWatch
 * calls Check from EndFrame; Check first notes a scene change and the new deaths, then gathers the
 * active objects once in Look and passes them to the separate checks. Lives, items and the log are
 * judged by their change since the previous check, so those checks store the current counts as the
 * next baseline. Waypoints and the player's position are judged by their present values alone.
 */
#include "game/soak/InvariantChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldJson.h"
#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/enemy/Enemy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/services/Ads.h"
#include "game/ui/ShopManager.h"

namespace game {

namespace {

// The shop puts what it sells straight into a hand while its panel is open.
bool FromTheShop(lb::Engine& engine, const std::string& name) {
    for (ShopManager* shop : engine.FindObjectsOfType<ShopManager>()) {
        // What it sells is the shop's own; its description reads it like any other field.
        const lb::Json tags = lb::ReadField(*shop, "itemTags");
        // A match excuses an item that reaches a hand without leaving the house.
        if (std::find(tags.begin(), tags.end(), lb::Json(name)) != tags.end()) return true;
    }
    return false;
}

std::string Where(const lb::Vector3& p) {
    char text[96];
    // Huge coordinates can need more than 95 characters; snprintf then cuts the text instead of
    // overrunning the buffer.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

std::vector<std::string> InvariantChecker::Check(lb::Engine& engine) {
    std::vector<std::string> out;
    const lb::Scene* scene = engine.activeScene();
    sceneChanged_ = scene != scene_;
    if (sceneChanged_) {
        scene_ = scene;
        // -1 marks an unknown count: the next check only records, since counts from two scenes
        // cannot be compared.
        balloons_ = tickets_ = -1;
        itemsSeen_ = false;
        houseKnown_ = false;
    }
    // The death counter runs on across scenes, so it is compared with the last check and not reset
    // with the rest.
    deathsNow_ = Ads::deathAmount - deaths_;
    deaths_ = Ads::deathAmount;
    const Seen seen = Look(engine);
    CheckLives(seen, out);
    CheckItems(engine, seen, out);
    CheckWaypoints(seen, out);
    CheckPlayerInside(engine, seen, out);
    CheckLog(engine, out);
    return out;
}

// Keeps the first active match for each single role but every Enemy. A role whose object is
// inactive stays null, and the checks that need it skip their work.
InvariantChecker::Seen InvariantChecker::Look(lb::Engine& engine) {
    Seen s;
    engine.ForEachActiveObject([&](lb::SceneObject& o) {
        if (!s.health) s.health = o.GetComponent<HealthManager>();
        if (!s.inventor) s.inventor = o.GetComponent<Inventor>();
        if (!s.deth) s.deth = o.GetComponent<DethRespawn>();
        if (!s.player && o.tag() == "Player") s.player = &o;
        for (Enemy* e : o.GetComponents<Enemy>()) s.clowns.push_back(e);
    });
    return s;
}

// A survived death costs a balloon while more than one is left, then a ticket, then the last
// balloon; nothing else takes either, and only a pick-up or the shop adds a ticket.
void InvariantChecker::CheckLives(const Seen& seen, std::vector<std::string>& out) {
    HealthManager* health = seen.health;
    Inventor* inventor = seen.inventor;
    if (!health || !inventor) {
        // Forgetting the counts keeps whatever happens while either component is away from being
        // reported on its return.
        balloons_ = tickets_ = -1;
        return;
    }
    const int balloons = health->healthAmount, tickets = inventor->ticketAmount;
    const int deaths = deathsNow_;
    if (balloons < 0 || balloons > 3) out.push_back("balloons out of 0..3: " + std::to_string(balloons));
    if (tickets < 0) out.push_back("tickets below zero: " + std::to_string(tickets));
    if (balloons_ >= 0) {
        const int lostBalloons = balloons_ - balloons, ticketChange = tickets - tickets_;
        const std::string was = " (balloons " + std::to_string(balloons_) + " -> " + std::to_string(balloons) + ", tickets " +
                                std::to_string(tickets_) + " -> " + std::to_string(tickets) + ")";
        if (deaths == 0) {
            if (lostBalloons != 0) out.push_back("balloons changed without a death" + was);
            if (ticketChange < 0) out.push_back("a ticket went without a death" + was);
        } else if (deaths == 1) {
            // With 3 balloons and 1 ticket a death must leave 2 balloons; with 1 balloon and 2
            // tickets it must leave 1 and 1; with 1 balloon and no ticket it must leave 0. When a
            // balloon pays, the tickets may still rise in the same frame.
            const bool paysBalloon = balloons_ > 1 || tickets_ == 0;
            const bool paid = paysBalloon ? lostBalloons == 1 && ticketChange >= 0 : lostBalloons == 0 && ticketChange == -1;
            if (!paid)
                out.push_back(std::string("a death did not cost ") + (paysBalloon ? "one balloon" : "one ticket") + was);
        } else {
            out.push_back(std::to_string(deaths) + " deaths paid in one frame" + was);
        }
    }
    // Stored even after a report, so one wrong change is reported once and not on every later
    // frame.
    balloons_ = balloons, tickets_ = tickets;
}

// Picking up moves an item from the house into a hand and dropping moves it back: the total of each
// item stays. Using one takes it from a hand, and the house uses some where they lie (the rat's
// cheese, an offering, a canister shot); a death is no use: it drops what the hands held.
void InvariantChecker::CheckItems(lb::Engine& engine, const Seen& seen, std::vector<std::string>& out) {
    std::map<std::string, int> world, hands;
    if (const lb::Scene* s = engine.activeScene())
        for (const auto& o : s->objects())
            if (o->tag() == PlayerInteract::tagItem1)
                if (const auto* n = o->GetComponent<NameObject>(); n && !n->tagName.empty()) ++world[n->tagName];
    Inventor* inventor = seen.inventor;
    if (inventor) {
        if (!inventor->tagItem1.empty()) ++hands[inventor->tagItem1];
        if (!inventor->tagItem2.empty()) ++hands[inventor->tagItem2];
    }
    if (inventor && itemsSeen_) {
        std::map<std::string, int> names;
        // Names come from both the old and the new counts, so an item that has vanished everywhere
        // is still compared, as 0.
        for (const auto* m : {&world, &hands, &world_, &hands_})
            for (const auto& [name, n] : *m) names[name] = 0;
        for (const auto& [name, unused] : names) {
            auto at = [&](const std::map<std::string, int>& m) {
                auto it = m.find(name);
                return it == m.end() ? 0 : it->second;
            };
            // Changes in hands (dh) and house (dw) since the last check. A pick-up gives 1 and -1,
            // which cancel; 1 and 0 means a duplicate unless the shop sells it. A drop gives -1
            // and 1; -1 and 2 is one too many. -1 and 0 passes as a use, but not in a frame with a
            // death. With dh at 0 nothing is reported, which leaves room for items the house uses
            // itself.
            const int dh = at(hands) - at(hands_), dw = at(world) - at(world_);
            if (dh > 0 && dh + dw > 0 && !FromTheShop(engine, name))
                out.push_back("\"" + name + "\" came into a hand and stayed in the house too");
            else if (dh < 0 && dw > -dh) out.push_back("\"" + name + "\" left a hand and came back more than once");
            else if (dh < 0 && deathsNow_ > 0 && dw < -dh) out.push_back("\"" + name + "\" was carried into a death and not dropped");
        }
    }
    world_ = std::move(world), hands_ = std::move(hands);
    // Without an inventory the hands were counted as empty, so the next comparison is skipped;
    // held items would otherwise look newly gained.
    itemsSeen_ = inventor != nullptr;
}

void InvariantChecker::CheckWaypoints(const Seen& seen, std::vector<std::string>& out) {
    for (Enemy* clown : seen.clowns) {
        // Valid indexes are 0 to 15. Nothing is remembered here, so a bad one is reported on every
        // check while it lasts.
        if (clown->pointInt < 0 || clown->pointInt > 15)
            out.push_back("the clown " + clown->object().Path() + " heads for waypoint " + std::to_string(clown->pointInt));
        if (clown->pointSaveInt < 0 || clown->pointSaveInt > 15)
            out.push_back("the clown " + clown->object().Path() + " saved waypoint " + std::to_string(clown->pointSaveInt));
    }
}

// The house's volume: the bounds of its solid static scenery, taken once per scene.
void InvariantChecker::CheckPlayerInside(lb::Engine& engine, const Seen& seen, std::vector<std::string>& out) {
    if (!houseKnown_) {
        bool any = false;
        lb::Vector3 lo{}, hi{};
        for (lb::Collider* c : engine.FindObjectsOfType<lb::Collider>()) {
            if (c->isTrigger || c->attachedRigidbody() || !c->inWorld()) continue;
            const lb::Bounds b = c->bounds();
            const lb::Vector3 a = b.min(), z = b.max();
            // The first collider seeds both corners; starting from zero would stretch the box to
            // the world origin.
            if (!any) lo = a, hi = z, any = true;
            lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
            hi = {std::max(hi.x, z.x), std::max(hi.y, z.y), std::max(hi.z, z.z)};
        }
        // With no solid collider found yet, houseKnown_ stays false and the next check measures
        // again.
        if (!any) return;
        const lb::Vector3 m{kHouseMargin, kHouseMargin, kHouseMargin};
        // Centre and half size, so the margin is added on each side: x from -4 to 10 gives centre
        // 3 and half size 7 plus kHouseMargin.
        house_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f + m};
        houseKnown_ = true;
    }
    lb::SceneObject* player = seen.player;
    if (!player) return;  // hidden: dead, or in a cut-scene
    // While the death camera is showing, the player's position is not judged.
    if (DethRespawn* deth = seen.deth; deth && deth->deadCamera && deth->deadCamera->activeInHierarchy()) return;
    const lb::Vector3 p = player->transform().position();
    // Tested for finiteness first, so a NaN position is reported whatever Contains would make of
    // it.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !house_.Contains(p))
        out.push_back("the player is outside the house at " + Where(p));
}

void InvariantChecker::CheckLog(lb::Engine& engine, std::vector<std::string>& out) {
    const size_t warnings = engine.log().Count(lb::LogLevel::Warning);
    if (warnings < logWarnings_) logWarnings_ = 0;  // the log was cleared
    if (warnings == logWarnings_) return;
    const std::vector<lb::LogEntry> entries = engine.log().Entries();
    // Only the new lines are read, from the newest back: a count going from 5 to 7 examines the
    // last two entries of warning level or above. After a clear the baseline is 0, so all that are
    // counted are new.
    size_t fresh = warnings - logWarnings_;
    logWarnings_ = warnings;
    for (auto it = entries.rbegin(); it != entries.rend() && fresh > 0; ++it) {
        if (it->level < lb::LogLevel::Warning) continue;
        --fresh;
        if (it->level >= lb::LogLevel::Error) out.push_back(std::string("an ") + lb::ToString(it->level) + " line: " + it->message);
        else if (it->message.find("not set") != std::string::npos) out.push_back("a \"not set\" warning: " + it->message);
    }
}

InvariantWatch& InvariantWatch::Of(lb::Engine& engine) {
    if (auto* w = engine.GetSystem<InvariantWatch>()) return *w;
    // The engine owns the watch, so later calls for the same engine find this one with its counts.
    return engine.AddSystem(std::make_unique<InvariantWatch>(engine));
}

void InvariantWatch::EndFrame() {
    for (std::string& broken : checker_.Check(engine_)) {
        // Counts every broken rule, while the stored texts stop at the first kKept, which bounds
        // memory over a long run.
        ++count_;
        if (broken_.size() < kKept) broken_.push_back("frame " + std::to_string(engine_.frameCount()) + ": " + broken);
    }
}

}  // namespace game
