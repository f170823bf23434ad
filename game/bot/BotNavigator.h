#pragma once
// Walks the bot along the navigation mesh as a player walks: turning by the touchpad towards the
// next corner and pushing the joystick forward. It chooses between the mesh's own path and paths
// through low passages (crouching there), opens the doors on its way, and notices when it stops
// making progress.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/bot/BotHands.h"
#include "game/bot/BotPerception.h"
#include "game/world/Door.h"

namespace game::bot {

struct BotRoute {
    struct Leg {
        lb::Vector3 to{};
        bool crouch = false;
    };
    std::vector<Leg> legs;
    std::vector<lb::Ref<Door>> doors;  // in the order they are met
    float length = 0;
    bool complete = false;
};

class BotNavigator {
public:
    // What getting through a shut door costs the bot: 0 when it can (unlocked, its key held, its
    // code known), more the harder the way to what opens it.
    using Passable = std::function<float(const Door&)>;
    enum class Status { Walking, Arrived, Stuck, DoorShut };

    explicit BotNavigator(lb::Engine& engine) : engine_(engine) {}

    // Plans from `from` to `to`, preferring routes through doors it can pass. False when no route
    // reaches near `to`.
    bool Plan(lb::Vector3 from, lb::Vector3 to, const Passable& passable);
    // The route Plan would take, without taking it.
    std::optional<BotRoute> Route(lb::Vector3 from, lb::Vector3 to, const Passable& passable) const;
    // Whether a route reaches `to` through doors that cost nothing.
    bool Reachable(lb::Vector3 from, lb::Vector3 to, const Passable& passable) const;
    // One frame of walking the route; `within` is how close to its end counts as arrived.
    Status Follow(const BotView& view, BotHands& hands, float dt, float within = 0.45f);
    // The door that stays shut in front of the bot after a DoorShut.
    Door* shutDoor() const { return shut_.Get(); }
    const BotRoute& route() const { return route_; }
    lb::Vector3 destination() const { return destination_; }
    bool hasRoute() const { return !route_.legs.empty(); }
    void Clear();

    // Turns the view towards `point`; true once it looks there within `tolerance` degrees.
    static bool Aim(const BotView& view, BotHands& hands, lb::Vector3 point, float tolerance = 2.0f);
    // Heading in degrees from one point to another (0 north, 90 east).
    static float Heading(lb::Vector3 from, lb::Vector3 to);
    static float AngleBetween(float a, float b);  // b - a in -180..180

private:
    std::vector<BotRoute> Options(lb::Vector3 from, lb::Vector3 to, const Passable& passable) const;
    static float Cost(const BotRoute& r, const Passable& passable);
    BotRoute Candidate(const std::vector<lb::Vector3>& stops, const std::vector<bool>& crouchTo,
                       const std::vector<lb::Vector3>& avoid) const;
    void FindDoors(BotRoute& route) const;
    bool HandleDoor(const BotView& view, BotHands& hands, float dt, Status& status);
    void Steer(const BotView& view, BotHands& hands, const BotRoute::Leg& leg, bool last, float within);

    lb::Engine& engine_;
    BotRoute route_;
    size_t leg_ = 0;
    lb::Vector3 destination_{};
    Passable passable_;
    lb::Ref<Door> shut_;
    lb::Ref<Door> opening_;
    float doorTimer_ = 0;
    bool doorPressed_ = false;
    float crouchWait_ = 0;
    // Progress watch.
    lb::Vector3 lastCheck_{};
    float checkTimer_ = 0;
    float backOff_ = 0;
    float backSide_ = 1;
    int stucks_ = 0;
};

}  // namespace game::bot
