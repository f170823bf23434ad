/*
 * Plays the game one frame at a time through Act, which runs a state machine held in phase_. A
 * task goes from Choose through Walk and Aim to Settle, with Press in between when a code is
 * typed, and Done leads back to Choose. React can break in with Hide or Flee when the clown
 * threatens, and NoticeDeath starts the planning over. The phases share one timer_, reset as a new
 * phase begins, and one navigator, so each new Plan replaces the route being walked.
 */
#include "game/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Render.h"
#include "game/world/Door.h"

namespace game::bot {

using namespace lb;

namespace {

// The keypad's key for a character of a code.
// The player's position is the middle of its capsule, this far above the floor it stands on.
constexpr float kEyeOverFeet = 0.95f;
// How far in front of the restarted player NoticeDeath expects dropped items to lie.
constexpr float kDropAhead = 1.2f;

// Other characters are appended as they are, so '4' gives "Key4".
std::string KeyFor(char c) {
    if (c == '#') return "KeyHash";
    if (c == '*') return "KeyStar";
    return std::string("Key") + c;
}

}  // namespace

BotPlayer::BotPlayer(Engine& engine, BotHands& hands, BotGoal goal)
    : engine_(engine), hands_(hands), perception_(engine), navigator_(engine), planner_(engine, goal) {}

// Ends the current task, whatever its outcome, and lets go of the joystick so the bot doesn't keep
// walking. Without progress attempts_ is kept, so that repeated tries at the same step add up to
// the limit in AimAndAct.
void BotPlayer::Done(bool progress) {
    if (progress) sinceProgress_ = 0, attempts_ = 0;
    phase_ = Phase::Choose;
    navigator_.Clear();
    hands_.Walk(0, 0);
}

// Takes the text nearest to the point, and only within 0.6: of two texts at 0.5 and 0.2 the second
// is returned. Empty when none is that near.
std::string BotPlayer::ReadWall(Vector3 at) const {
    std::string best;
    float nearest = 0.6f;
    for (WorldText* t : engine_.FindObjectsOfType<WorldText>()) {
        const float d = Vector3::Distance(t->transform().position(), at);
        if (d < nearest) nearest = d, best = t->text;
    }
    return best;
}

// True only when the wanted hand is already active. Otherwise it presses the other hand's button
// and returns false, so the caller must ask again on a later frame before it acts.
bool BotPlayer::SelectHandFor(const BotView& view, const std::string& item, bool forPickUp) {
    int want = view.activeHand;
    if (forPickUp) {
        // An empty hand takes it, so nothing held is put down for it.
        if (!view.hands[view.activeHand].empty() && view.hands[1 - view.activeHand].empty()) want = 1 - view.activeHand;
    } else if (!item.empty()) {
        // An item in neither hand gives -1 and leaves the active hand as it is.
        const int h = view.HandWith(item);
        if (h >= 0) want = h;
    }
    if (want == view.activeHand) return true;
    hands_.Press(want == 0 ? "HandLeftImage" : "HandRightImage");
    return false;
}

// Prices a door by what it takes to open: 0 when passable now, 500 for the code, 1000 when a place
// of its key can be reached, 100000 when none can. The view is captured by value because the
// function may be called after this frame; it therefore knows only the hands as they were at
// planning, and a key picked up later counts from the next plan.
BotNavigator::Passable BotPlayer::DoorCosts(const BotView& view) const {
    // The key search uses this flat price instead of the full one; otherwise two doors with their
    // keys behind each other would ask about one another without end.
    auto free = [this, view](const Door& d) { return planner_.CanPass(d, view) ? 0.0f : 1e4f; };
    return [this, view, free](const Door& d) -> float {
        if (planner_.CanPass(d, view)) return 0;
        if (d.tagKey.empty()) return 500;  // the code door: its code to read first
        for (const Vector3& spot : BotHouse::PlacesOf(d.tagKey))
            if (navigator_.Reachable(view.feet, spot, free)) return 1e3f;
        return 1e5f;
    };
}

void BotPlayer::NoticeDeath(const BotView& view) {
    // lastBalloons_ is negative until the first reading, so the first frame can't look like a
    // death.
    const bool died = lastBalloons_ >= 0 && view.balloons < lastBalloons_;
    if (died) {
        // lastHands_ still holds what was carried in the last playing frame. Items now gone wait
        // in pendingDrops_ until the player stands at the start, as their place isn't known before
        // that.
        for (const std::string& held : lastHands_)
            if (!held.empty() && !view.Holds(held)) pendingDrops_.push_back(held);
        if (tell) {
            char where[64];
            std::snprintf(where, sizeof where, "[%.1f, %.1f, %.1f]", lastFeet_.x, lastFeet_.y, lastFeet_.z);
            tell(std::string("loses a balloon at ") + where + "; plans again from the start");
        }
        navigator_.Clear();
        phase_ = Phase::Choose;
    }
    // Updated even while the player isn't playing, so one lost balloon is counted once.
    lastBalloons_ = view.balloons;
    if (view.playing) {
        // The death sequence drops what was held in front of the player once it stands at the
        // start again: that is where to look for it.
        const float yaw = view.yaw * 0.0174533f;
        // With yaw 90 and feet at (2, 0.95, 3) this gives (3.2, 0, 3): 1.2 to the east, brought
        // down to the floor.
        const Vector3 ahead = view.feet + Vector3{std::sin(yaw), 0, std::cos(yaw)} * kDropAhead - Vector3{0, kEyeOverFeet, 0};
        for (const std::string& item : pendingDrops_) planner_.SeenAt(item, ahead);
        pendingDrops_.clear();
        // Recorded only after the comparison above; done earlier, the items lost in a death would
        // already be forgotten.
        lastHands_[0] = view.hands[0];
        lastHands_[1] = view.hands[1];
        lastFeet_ = view.feet;
    }
}

void BotPlayer::Choose(const BotView& view) {
    task_ = planner_.Next(view);
    // Told only when the text changes, as a Wait comes back here each frame and would flood the
    // log.
    if (tell && task_.what != lastTold_) tell(task_.what);
    lastTold_ = task_.what;
    timer_ = 0;
    typed_ = 0;
    panelOpen_ = false;
    // The phase stays at Choose, so the planner is asked again next frame.
    if (task_.kind == BotTask::Kind::Wait) return;
    if (!navigator_.Plan(view.feet, task_.spot.stand, DoorCosts(view))) {
        // Marking the place as searched makes the next Choose pick another one; other tasks have a
        // single spot, so they count as a failure.
        if (task_.kind == BotTask::Kind::Fetch) planner_.Searched(task_.item, task_.spot.stand);
        else planner_.Failed();
        ++stuckCount_;
        return;
    }
    phase_ = Phase::Walk;
}

void BotPlayer::Walk(const BotView& view, float dt) {
    // A Fetch's stand is the item's own place, so the bot stops short of it; panels and doors have
    // a proper standing spot, which it must reach more exactly.
    const float within = task_.kind == BotTask::Kind::Fetch ? 1.2f : 0.35f;
    switch (navigator_.Follow(view, hands_, dt, within)) {
        case BotNavigator::Status::Walking: return;
        case BotNavigator::Status::Arrived:
            phase_ = Phase::Aim;
            timer_ = 0;
            return;
        case BotNavigator::Status::DoorShut:
            // Handing the door to the planner makes the next Choose deal with its key or code
            // before the goal's own step.
            if (Door* d = navigator_.shutDoor()) planner_.Blocked(*d);
            Done(false);
            return;
        case BotNavigator::Status::Stuck:
            ++stuckCount_;
            if (tell) tell("is stuck on the way; tries another way");
            if (task_.kind == BotTask::Kind::Fetch) planner_.Searched(task_.item, task_.spot.stand);
            Done(false);
            return;
    }
}

// Stands still, turns to the task's aim point and presses once the view rests there. timer_ runs
// from arrival, and every time limit below is measured from it, including the time spent turning.
void BotPlayer::AimAndAct(const BotView& view, float dt) {
    hands_.Walk(0, 0);
    timer_ += dt;
    Vector3 aimAt = task_.spot.aim;
    if (task_.kind == BotTask::Kind::Fetch && timer_ > 0.6f) {
        // Not where it was expected: sweep the floor round that spot, near and far.
        const float t = timer_ - 0.6f;
        // The aim swings up to 0.8 radians (about 46 degrees) to each side while its reach varies
        // from 0.55 to 1.45 of the distance: for a spot 1.2 away, from 0.66 to 1.74.
        const float turn = std::sin(t * 2.0f) * 0.8f, reach = 1.0f + 0.45f * std::sin(t * 0.7f);
        Vector3 d = aimAt - view.feet;
        d.y = 0;
        const float c = std::cos(turn), s = std::sin(turn);
        d = Vector3{d.x * c - d.z * s, 0, d.x * s + d.z * c} * reach;
        // Only the direction and reach change; the added height difference puts the point back at
        // the height of the original aim.
        aimAt = view.feet + d + Vector3{0, aimAt.y - view.feet.y, 0};
    }
    const bool aimed = BotNavigator::Aim(view, hands_, aimAt, 3.0f);
    const bool itemInSight = task_.kind == BotTask::Kind::Fetch && view.aimedLabel == task_.item;
    // The item under the crosshair is enough even if the sweep hasn't settled. After 3 seconds it
    // goes on regardless, so that the time limits below can end a task that never gets aimed.
    if (!aimed && !itemInSight && timer_ < 3) return;
    switch (task_.kind) {
        case BotTask::Kind::Fetch:
            if (view.aimedLabel == task_.item && hands_.CanPress("ButtonInteract")) {
                // The hand is chosen first; when it has to change, the press waits for a later
                // frame.
                if (SelectHandFor(view, task_.item, true) && hands_.Press("ButtonInteract")) {
                    if (tell) tell("picks up the " + task_.item);
                    phase_ = Phase::Settle;
                    timer_ = 0;
                }
            } else if (timer_ > 4.0f) {
                // Given up here, the place counts as searched and the planner offers the next
                // nearest.
                planner_.Searched(task_.item, task_.spot.stand);
                Done(false);
            }
            return;
        case BotTask::Kind::ReadNote:
            if (timer_ > 0.4f) {
                const std::string code = ReadWall(task_.spot.aim);
                if (tell) tell(code.empty() ? "finds nothing written on this note" : "reads the code " + code);
                // The item is the index the planner wrote with to_string, so it parses as a
                // number. The note is reported even when empty, or the planner would send the bot
                // back to it.
                planner_.ReadNote(static_cast<size_t>(std::stoul(task_.item)), code);
                Done(!code.empty());
            }
            return;
        case BotTask::Kind::EnterCode:
        case BotTask::Kind::UseAt:
        case BotTask::Kind::Escape:
            if (!SelectHandFor(view, task_.item, false)) return;
            if (timer_ > 0.25f && hands_.Press(task_.button)) {
                phase_ = task_.kind == BotTask::Kind::EnterCode ? Phase::Press : Phase::Settle;
                timer_ = 0;
            } else if (timer_ > 3) {
                // Each timeout is one attempt: the first three just choose again, the fourth
                // counts as a failure and starts the count over.
                if (++attempts_ > 3) planner_.Failed(), attempts_ = 0;
                Done(false);
            }
            return;
        case BotTask::Kind::Wait:
            Done(false);
            return;
    }
}

// Presses one key every tenth of a second and confirms after the last. For "472" typed_ runs 0, 1,
// 2 for the digits and 3 for KeyConfirm; it then becomes 4, more than the code's length, and the
// phase moves to Settle.
void BotPlayer::TypeCode(const BotView&, float dt) {
    timer_ += dt;
    if (timer_ < 0.1f) return;
    timer_ = 0;
    const std::string& code = planner_.code();
    const std::string key = typed_ < code.size() ? KeyFor(code[typed_]) : "KeyConfirm";
    // typed_ advances only when the press went through, so a refused key is tried again and none
    // is left out.
    if (hands_.Press(key)) {
        ++typed_;
        if (typed_ > code.size()) {
            phase_ = Phase::Settle;
            timer_ = 0;
        }
    } else if (++attempts_ > 30) {
        Done(false);
    }
}

// Lets the clown interrupt the current task. Hiding is tried before running, and also while the
// bot already flees, so a hideout that comes within reach ends the chase; Act then runs the new
// phase in the same frame.
bool BotPlayer::React(const BotView& view, float dt) {
    if (phase_ == Phase::Hide || phase_ == Phase::Hidden) return false;
    sinceHidden_ += dt;
    // Just out of hiding from a clown that walked by: going straight back in would never end.
    const bool again = view.chased || sinceHidden_ > 15;
    if (auto h = threat_.HideoutFor(view); h && again) {
        hideout_ = *h;
        if (navigator_.Plan(view.feet, hideout_.spot.stand, DoorCosts(view))) {
            if (tell) tell("runs to hide from the clown");
            phase_ = Phase::Hide;
            timer_ = 0;
            return false;
        }
    }
    // A flight under way isn't restarted, which would reset its timers on each frame.
    if (phase_ == Phase::Flee || !threat_.ShouldFlee(view)) return false;
    if (PlanEscape(view)) {
        if (tell) tell(view.chased ? "runs from the clown" : "backs away from the clown it sees");
        phase_ = Phase::Flee;
        timer_ = 0;
        calm_ = 0;
    }
    return false;
}

// Tells whether a refuge has a way onward, so the bot isn't cornered there. With the clown 6 from
// the refuge, the next one must be on the same storey, at least 3 from the refuge and 9 from the
// clown, and each corner on the way more than 4.5 from the clown.
bool BotPlayer::LeadsOn(Vector3 refuge, const BotView& view, const BotNavigator::Passable& costs) const {
    const float its = Vector3::Distance(refuge, view.clown);
    for (const Vector3& next : BotHouse::Refuges()) {
        if (std::fabs(next.y - refuge.y) > 1.5f || Vector3::Distance(next, refuge) < 3) continue;
        if (Vector3::Distance(next, view.clown) < its + 3) continue;
        // Route leaves the navigator's own route alone; PlanEscape relies on that, as it keeps the
        // route it planned when this returns true.
        std::optional<BotRoute> way = navigator_.Route(refuge, next, costs);
        if (!way) continue;
        bool open = true;
        // A door swung open is no obstacle whatever its lock; a shut one must cost nothing to
        // pass.
        for (const auto& ref : way->doors)
            if (Door* d = ref.Get(); d && d->doorStay != 1 && costs(*d) > 0) open = false;
        // Onwards means further from the clown all the way, not back past it.
        float nearest = 1e9f;
        for (const BotRoute::Leg& leg : way->legs) nearest = std::min(nearest, Vector3::Distance(leg.to, view.clown));
        if (open && nearest > its - 1.5f) return true;
    }
    return false;
}

// Leaves the navigator with a route away from the clown and returns true, or clears it and returns
// false. It takes the first refuge that leads on, and otherwise the first usable dead end.
bool BotPlayer::PlanEscape(const BotView& view) {
    const BotNavigator::Passable costs = DoorCosts(view);
    const float toClown = BotNavigator::Heading(view.feet, view.clown);
    std::optional<BotRoute> fallback;
    int tries = 0;
    for (const Vector3& r : threat_.Refuges(view)) {
        // At most six refuges are tried, since each one needs a plan and perhaps several more in
        // LeadsOn.
        if (++tries > 6) break;
        if (!navigator_.Plan(view.feet, r, costs)) continue;
        const BotRoute& route = navigator_.route();
        bool open = true;
        for (const auto& ref : route.doors)
            if (Door* d = ref.Get(); d && d->doorStay != 1 && costs(*d) > 0) open = false;
        const float first = BotNavigator::Heading(view.feet, route.legs.front().to);
        // Rejects routes that set off within 60 degrees of the clown. AngleBetween wraps round
        // north: headings 30 and 350 are 40 apart, not 320, so that route is refused.
        if (!open || std::fabs(BotNavigator::AngleBetween(first, toClown)) <= 60) continue;
        // A corner whose every door is still locked only holds the bot there for the clown.
        if (LeadsOn(r, view, costs)) return true;
        // Copied, because the next Plan in this loop overwrites the navigator's route.
        if (!fallback) fallback = navigator_.route();
    }
    if (fallback) {
        // No way leads on: the dead end that keeps the bot furthest from the clown for longest.
        navigator_.Plan(view.feet, fallback->legs.back().to, costs);
        return navigator_.hasRoute();
    }
    navigator_.Clear();
    return false;
}

void BotPlayer::Flee(const BotView& view, float dt) {
    timer_ += dt;
    // One frame of threat sets the count back to zero, so the bot has to be left alone for 2
    // seconds on end before it returns to its task.
    calm_ = threat_.ShouldFlee(view) ? 0 : calm_ + dt;
    if (calm_ > 2) {
        Done(false);
        return;
    }
    // A new refuge now and then: the clown moves too.
    const bool arrived = navigator_.Follow(view, hands_, dt, 1.0f) != BotNavigator::Status::Walking;
    if (arrived || timer_ > 2) {
        timer_ = 0;
        PlanEscape(view);
    }
}

void BotPlayer::Act(const BotView& view, float dt) {
    // Comes before everything that can return early, so that a lost balloon is noticed even in a
    // trap, behind a help panel or while the controls are off.
    NoticeDeath(view);
    // Caught in a bear trap: tap until free.
    if (hands_.Press("ButtonTrap")) return;
    // Help panels stop the game until they are closed, as a player closes them.
    for (const char* close : {"ButtonCloseTicketHelp", "ButtonCloseHelp", "ButtonCloseLockPicksHelp"})
        if (hands_.Press(close)) {
            if (tell) tell("closes the help panel");
            return;
        }
    // A glance round a few times a second for what lies in sight.
    lookAround_ -= dt;
    if (view.playing && lookAround_ <= 0) {
        // Four looks a second; the places found feed the planner's next Fetch.
        lookAround_ = 0.25f;
        for (const BotSighting& s : perception_.ItemsInSight(view))
            if (planner_.Wanted(s.item)) planner_.SeenAt(s.item, s.at);
    }
    sinceProgress_ += dt;
    if (!view.playing) {
        hands_.Walk(0, 0);
        return;
    }
    // Follows the game's own state, so the bot knows it is hidden whichever phase it was in.
    if (view.hidden && phase_ != Phase::Hidden) phase_ = Phase::Hidden, timer_ = 0;
    if (React(view, dt)) return;
    switch (phase_) {
        case Phase::Choose: Choose(view); return;
        case Phase::Walk: Walk(view, dt); return;
        case Phase::Aim: AimAndAct(view, dt); return;
        case Phase::Press: TypeCode(view, dt); return;
        case Phase::Settle:
            hands_.Walk(0, 0);
            timer_ += dt;
            // The wait gives the action time to take effect before Choose reads the world again;
            // otherwise the same step could be chosen twice.
            if (timer_ > 1.2f) Done(true);
            return;
        case Phase::Hide: {
            timer_ += dt;
            // Too late once a chasing clown is this near (the button is refused): run instead.
            const bool refused = view.chased && view.clownDistance < BotThreat::kClownAtLeast - 0.5f;
            // Also gives up when the clown is no longer known or the way takes over 12 seconds.
            if (refused || !view.clownKnown || timer_ > 12) {
                Done(false);
                return;
            }
            if (navigator_.Follow(view, hands_, dt, 0.4f) == BotNavigator::Status::Walking) return;
            hands_.Walk(0, 0);
            if (BotNavigator::Aim(view, hands_, hideout_.spot.aim, 4.0f) && hands_.Press(hideout_.button)) {
                phase_ = Phase::Hidden;
                timer_ = 0;
            }
            return;
        }
        case Phase::Flee: Flee(view, dt); return;
        case Phase::Hidden:
            hands_.Walk(0, 0);
            timer_ += dt;
            // The hiding button was pressed but the player isn't hidden after 2 seconds, so the
            // bot goes back to its task.
            if (!view.hidden && timer_ > 2) {
                Done(false);
            } else if (threat_.SafeToLeave(view, timer_) && hands_.Press("ButtonLeaveHiding")) {
                // Starts the 15 seconds in which React won't hide again unless the bot is chased.
                sinceHidden_ = 0;
                if (tell) tell("leaves the hiding place");
                Done(false);
            }
            return;
    }
}

}  // namespace game::bot
