/*
 * Plans walking routes through the house and steers the bot along them frame by frame. Plan builds
 * candidate routes from the navigation mesh and the crawlways, prices each by length plus what its
 * doors cost, and keeps the cheapest. Follow then spends each frame on one thing: backing out of a
 * jam, dealing with a door, or walking the current leg. The route, the leg index, the door being
 * opened and the timers carry over between frames, and Clear resets them before every new plan.
 */
#include "game/bot/BotNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/Navigation.h"
#include "game/bot/BotHouse.h"
#include "game/world/Door.h"

namespace game::bot {

using namespace lb;

namespace {

constexpr float kRadToDeg = 57.29578f;
// Wider than the 0.8 within which a leg counts as crossing a trap, so the detour point lies
// outside that range.
constexpr float kTrapBerth = 1.2f;

// Height is ignored, so points on two floors can measure 0 apart; the door and trap checks compare
// y separately.
float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Horizontal distance of p from the segment a-b.
float FromSegment(Vector3 p, Vector3 a, Vector3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float len2 = dx * dx + dz * dz;
    // The position of p's nearest point along the line, clamped to stay between the ends. A
    // segment of no length uses 0, which measures to a.
    float t = len2 > 1e-6f ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(p.x - (a.x + dx * t), p.z - (a.z + dz * t));
}

// The doors of the house that a player swings: not the lockers one hides in.
std::vector<Door*> WalkThroughDoors(Engine& e) {
    std::vector<Door*> doors;
    for (Door* d : e.FindObjectsOfType<Door>())
        if (!d->isHiddenLockerDoor) doors.push_back(d);
    return doors;
}

}  // namespace

// Degrees with 0 along +z and 90 along +x, the same convention as the view's yaw.
float BotNavigator::Heading(Vector3 from, Vector3 to) { return std::atan2(to.x - from.x, to.z - from.z) * kRadToDeg; }

// The signed shortest turn from a to b. From 350 to 10, fmod gives -340 and the correction makes
// it 20, not a near full turn back.
float BotNavigator::AngleBetween(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Turns toward the point and reports whether the view was already within tolerance on both axes
// before this frame's turn. Pitch counts downward as positive, hence the minus sign for a point
// above the eye.
bool BotNavigator::Aim(const BotView& view, BotHands& hands, Vector3 point, float tolerance) {
    const float yawError = AngleBetween(view.yaw, Heading(view.eye, point));
    const float flat = Flat(view.eye, point);
    const float wantPitch = -std::atan2(point.y - view.eye.y, std::max(flat, 0.01f)) * kRadToDeg;
    const float pitchError = wantPitch - view.pitch;
    // Half the error each frame: a swipe that slows as the crosshair nears the point.
    hands.Look(yawError * 0.5f, pitchError * 0.5f);
    return std::fabs(yawError) < tolerance && std::fabs(pitchError) < tolerance;
}

// Joins the stops into one route. crouchTo[i] describes the way into stops[i], so it needs an
// entry per stop and the first is not read. When a stretch has no path the route comes back at
// once, marked incomplete and without its doors.
BotRoute BotNavigator::Candidate(const std::vector<Vector3>& stops, const std::vector<bool>& crouchTo,
                                 const std::vector<Vector3>& avoid) const {
    BotRoute r;
    r.complete = true;
    NavMeshWorld& nav = NavMeshWorld::Of(engine_);
    for (size_t i = 1; i < stops.size(); ++i) {
        if (crouchTo[i]) {
            // A low passage is walked straight through, crouched.
            r.legs.push_back({stops[i], true});
            r.length += Flat(stops[i - 1], stops[i]);
            continue;
        }
        NavMeshPath path;
        if (!nav.CalculatePath(stops[i - 1], stops[i], path, avoid, 0.3f) || path.corners.empty()) {
            r.complete = false;
            return r;
        }
        // A partial path, or one ending more than 0.8 from the stop, keeps its legs but marks the
        // route incomplete, which Cost then penalises.
        if (path.status != NavMeshPathStatus::PathComplete || Flat(path.corners.back(), stops[i]) > 0.8f) r.complete = false;
        Vector3 prev = stops[i - 1];
        for (const Vector3& c : path.corners) {
            if (Flat(c, prev) < 0.05f) continue;
            r.length += Flat(c, prev);
            // The mesh may lead under a low passage too: that stretch is crawled.
            bool low = false;
            // A leg passing within 1 of a crawlway's midpoint is marked for crouching.
            for (const BotCrawlway& w : BotHouse::Crawlways())
                low = low || FromSegment((w.a + w.b) * 0.5f, prev, c) < 1.0f;
            // A bear trap on the way is stepped round, a pace to its side.
            for (const Vector3& trap : BotHouse::Traps()) {
                if (std::fabs(trap.y - c.y) > 1.5f || FromSegment(trap, prev, c) > 0.8f) continue;
                // At right angles to the leg on the floor. For a leg along +z at x 0 and a trap at
                // x 0.5, the points are x -0.7 and x 1.7; the first is nearer the leg and is
                // taken.
                Vector3 side{-(c.z - prev.z), 0, c.x - prev.x};
                side = side.Normalized() * kTrapBerth;
                const Vector3 a = trap + side, b = trap - side;
                // The side nearer the wall-free middle: the one the leg already leans to.
                r.legs.push_back({FromSegment(a, prev, c) < FromSegment(b, prev, c) ? a : b, low});
            }
            r.legs.push_back({c, low});
            prev = c;
        }
    }
    FindDoors(r);
    return r;
}

// Collects the doors whose doorway lies within 0.7 of a leg and at about its height, sorted by
// distance along the route. Each door counts once, at the first leg that meets it.
void BotNavigator::FindDoors(BotRoute& route) const {
    struct Met {
        float along;
        Door* door;
    };
    std::vector<Met> met;
    for (Door* d : WalkThroughDoors(engine_)) {
        const Vector3 at = BotHouse::DoorwayOf(*d);
        float along = 0;
        Vector3 prev = route.legs.empty() ? at : route.legs.front().to;
        for (size_t i = 0; i < route.legs.size(); ++i) {
            const Vector3 a = i == 0 ? prev : route.legs[i - 1].to, b = route.legs[i].to;
            if (std::fabs(at.y - std::min(a.y, b.y)) < 1.5f && FromSegment(at, a, b) < 0.7f) {
                met.push_back({along + Flat(a, at), d});
                break;
            }
            along += Flat(a, b);
        }
    }
    std::sort(met.begin(), met.end(), [](const Met& x, const Met& y) { return x.along < y.along; });
    for (const Met& m : met) route.doors.emplace_back(m.door);
}

std::vector<BotRoute> BotNavigator::Options(Vector3 from, Vector3 to, const Passable& passable) const {
    // The mesh's shortest way, the ways round every door that is hopeless now, and round every
    // door that would first need something fetched.
    std::vector<Vector3> hopeless, costly, none;
    for (Door* d : WalkThroughDoors(engine_)) {
        // A door with doorStay 1 is treated as open throughout: it costs nothing and needs no way
        // round.
        if (d->doorStay == 1) continue;
        const float c = passable(*d);
        // A hopeless door lands in both lists, so the costly set avoids it too.
        if (c >= 1e4f) hopeless.push_back(BotHouse::DoorwayOf(*d));
        if (c > 0) costly.push_back(BotHouse::DoorwayOf(*d));
    }
    std::vector<BotRoute> options;
    for (std::vector<Vector3>* avoid : {&hopeless, &costly, &none}) {
        const std::vector<Vector3>& a = *avoid;
        // An empty list would only repeat the candidates of the unrestricted search.
        if (avoid != &none && a.empty()) continue;
        options.push_back(Candidate({from, to}, {false, false}, a));
        for (const BotCrawlway& c : BotHouse::Crawlways()) {
            // Only the stretch between the two ends is crouched. Both directions are tried because
            // the nearer end depends on the start; with one crawlway this makes three candidates
            // per list, nine at most.
            options.push_back(Candidate({from, c.a, c.b, to}, {false, false, true, false}, a));
            options.push_back(Candidate({from, c.b, c.a, to}, {false, false, true, false}, a));
        }
    }
    return options;
}

float BotNavigator::Cost(const BotRoute& r, const Passable& passable) {
    // The million keeps an incomplete or empty route behind complete ones of ordinary cost. A
    // complete route of length 12 with a shut door costing 30 comes to 42.
    float c = r.length + (r.complete && !r.legs.empty() ? 0.0f : 1e6f);
    for (const auto& ref : r.doors)
        if (Door* d = ref.Get(); d && d->doorStay != 1) c += passable(*d);
    return c;
}

bool BotNavigator::Reachable(Vector3 from, Vector3 to, const Passable& passable) const {
    // The limit of 1000 rules out incomplete routes as well as those through a door priced as
    // hopeless (10000 or more).
    for (const BotRoute& r : Options(from, to, passable))
        if (Cost(r, passable) < 1e3f) return true;
    return false;
}

std::optional<BotRoute> BotNavigator::Route(Vector3 from, Vector3 to, const Passable& passable) const {
    std::vector<BotRoute> options = Options(from, to, passable);
    auto best = std::min_element(options.begin(), options.end(), [&](const BotRoute& a, const BotRoute& b) {
        return Cost(a, passable) < Cost(b, passable);
    });
    // Cost has no upper limit here, unlike in Reachable: a complete route through a hopeless door
    // is still returned if nothing cheaper exists.
    if (best == options.end() || best->legs.empty() || !best->complete) return std::nullopt;
    return *best;
}

bool BotNavigator::Plan(Vector3 from, Vector3 to, const Passable& passable) {
    // Clearing comes first, so a failed plan leaves an empty route, which Follow reports as
    // Arrived; the result has to be checked.
    Clear();
    passable_ = passable;
    destination_ = to;
    std::optional<BotRoute> best = Route(from, to, passable);
    if (!best) return false;
    route_ = std::move(*best);
    return true;
}

// Leaves destination_ and passable_ alone, since Follow plans again from them. It does forget
// shut_, so the door that stayed shut must be read before the next plan.
void BotNavigator::Clear() {
    route_ = BotRoute{};
    leg_ = 0;
    shut_ = nullptr;
    opening_ = nullptr;
    doorTimer_ = 0;
    doorPressed_ = false;
    checkTimer_ = 0;
    backOff_ = 0;
    stucks_ = 0;
}

// True means the door has taken over this frame and Follow must not steer. status changes only
// when the door is given up as shut.
bool BotNavigator::HandleDoor(const BotView& view, BotHands& hands, float dt, Status& status) {
    Door* door = opening_.Get();
    if (!door) {
        for (const auto& ref : route_.doors) {
            Door* d = ref.Get();
            if (!d || d->doorStay == 1) continue;
            const Vector3 at = BotHouse::DoorwayOf(*d);
            if (Flat(view.feet, at) > 1.8f || std::fabs(at.y - view.feet.y) > 1.6f) continue;
            // Only one ahead: the heading to it is near the way the bot is going.
            if (std::fabs(AngleBetween(view.yaw, Heading(view.feet, at))) > 70) continue;
            door = d;
            opening_ = d;
            doorTimer_ = 0;
            doorPressed_ = false;
            break;
        }
    }
    if (!door) return false;
    if (door->doorStay == 1) {
        // Let the leaf finish its swing before walking through.
        doorTimer_ += dt;
        hands.Walk(0, 0);
        // A press sets the timer to 0.2, so this waits about 1.2 seconds after the last one. A
        // door the bot did not press is walked through at once.
        if (doorPressed_ && doorTimer_ < 1.4f) return true;
        opening_ = nullptr;
        return false;
    }
    // Closer than 1.2 to the doorway, the bot backs away slowly while it aims.
    hands.Walk(0, Flat(view.feet, BotHouse::DoorwayOf(*door)) < 1.2f ? -0.3f : 0);
    doorTimer_ += dt;
    const bool aimed = Aim(view, hands, BotHouse::DoorwayOf(*door) + Vector3{0, 1.1f, 0}, 6.0f);
    if (aimed && doorTimer_ > 0.2f) {
        // A key held in the other hand is brought into use first by tapping that hand's image; the
        // door is pressed in a later frame.
        const int keyHand = view.HandWith(door->tagKey);
        if (!door->isOpened && keyHand >= 0 && keyHand != view.activeHand) {
            hands.Press(keyHand == 0 ? "HandLeftImage" : "HandRightImage");
        } else if (hands.Press("ButtonKey") || hands.Press("ButtonDoor")) {
            doorPressed_ = true;
            // Restarts the wait for the door to open, yet leaves the timer high enough for another
            // press next frame if the aim holds.
            doorTimer_ = 0.2f;
        }
    }
    // A press swings it within a second; without any button to press it stays shut to the bot.
    if (doorTimer_ > (doorPressed_ ? 2.5f : 1.6f)) {
        shut_ = door;
        opening_ = nullptr;
        status = Status::DoorShut;
    }
    return true;
}

void BotNavigator::Steer(const BotView& view, BotHands& hands, const BotRoute::Leg& leg, bool last, float within) {
    const float distance = Flat(view.feet, leg.to);
    const float error = AngleBetween(view.yaw, Heading(view.feet, leg.to));
    hands.Look(error * 0.5f, -view.pitch * 0.2f);
    // Full speed within 20 degrees of the heading, slow up to 60, and turning on the spot beyond
    // that, so the bot does not walk wide of its leg.
    float forward = std::fabs(error) < 20 ? 1.0f : std::fabs(error) < 60 ? 0.35f : 0.0f;
    // Slows down near the destination: with within 0.5 and 1.0 still to go, the stick is at 0.5.
    if (last) forward = std::min(forward, 0.25f + (distance - within) * 0.5f);
    if (leg.crouch) forward = std::min(forward, 1.0f);
    hands.Walk(0, std::max(forward, 0.0f));
}

BotNavigator::Status BotNavigator::Follow(const BotView& view, BotHands& hands, float dt, float within) {
    if (route_.legs.empty()) return Status::Arrived;
    Status status = Status::Walking;
    if (backOff_ > 0) {
        backOff_ -= dt;
        hands.Walk(backSide_, -1);
        if (backOff_ <= 0) {
            // Plan resets the count through Clear; without restoring it, repeated jams would never
            // add up to Stuck.
            const int stucks = stucks_;
            const bool planned = Plan(view.feet, destination_, passable_);
            stucks_ = stucks;
            if (!planned) return Status::Stuck;
        }
        return status;
    }
    if (HandleDoor(view, hands, dt, status)) return status;

    // Several close legs can be passed in one frame. Crouched legs must be reached more closely,
    // 0.3 instead of 0.5, and the last one uses the caller's distance.
    while (leg_ < route_.legs.size()) {
        const bool last = leg_ + 1 == route_.legs.size();
        const float reach = last ? within : (route_.legs[leg_].crouch ? 0.3f : 0.5f);
        if (Flat(view.feet, route_.legs[leg_].to) > reach) break;
        ++leg_;
    }
    if (leg_ >= route_.legs.size()) {
        hands.Walk(0, 0);
        if (view.crouched && !view.underRoof) hands.Press("ButtonCrouch");
        return Status::Arrived;
    }
    const BotRoute::Leg& leg = route_.legs[leg_];
    // Crouch before a low passage, stand up once out of it.
    crouchWait_ = std::max(0.0f, crouchWait_ - dt);
    // The same button crouches and stands, so the 0.4 second pause keeps a second tap from undoing
    // the first. Under a roof the bot stays down even if the leg no longer asks for it.
    if (leg.crouch != view.crouched && crouchWait_ <= 0 && !(view.crouched && view.underRoof)) {
        if (hands.Press("ButtonCrouch")) crouchWait_ = 0.4f;
    }
    // Waits in place until the view reports the crouch, rather than walking upright into the low
    // passage.
    if (leg.crouch && !view.crouched) {
        hands.Walk(0, 0);
        return status;
    }
    Steer(view, hands, leg, leg_ + 1 == route_.legs.size(), within);

    checkTimer_ += dt;
    if (checkTimer_ >= 1.5f) {
        // Progress is judged over 1.5 seconds, so a brief halt does not count as being stuck.
        const float moved = Flat(view.feet, lastCheck_);
        lastCheck_ = view.feet;
        checkTimer_ = 0;
        if (moved < 0.3f) {
            // Five jams are each answered with a retreat and a new plan; the sixth gives up.
            if (++stucks_ > 5) return Status::Stuck;
            // Something is in the way (a swinging leaf, a corner): back out of it and plan again.
            backOff_ = 0.5f;
            // Odd jams back off to the right and even ones to the left, so a retry does not repeat
            // the same retreat.
            backSide_ = (stucks_ % 2) ? 1.0f : -1.0f;
        }
    }
    return status;
}

}  // namespace game::bot
