#pragma once
// What the bot may know while it plays, read as a player reads the screen: where it stands and
// looks, what the crosshair rests on, what its hands hold, its balloons and tickets, and the clown
// when it is seen or heard (a chase can be heard by its music).
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace game::bot {

struct BotView {
    std::string scene;
    bool playing = false;  // in the house with the controls live
    lb::Vector3 feet{};
    lb::Vector3 eye{};
    float yaw = 0;    // degrees, 0 looking north (+z), 90 east
    float pitch = 0;  // degrees, positive looking down
    bool crouched = false;
    bool underRoof = false;
    bool hidden = false;  // in a bed or locker
    std::string hands[2];
    int activeHand = 0;
    int balloons = 0;
    int tickets = 0;
    std::string aimedLabel;  // the item or note label under the crosshair, else ""
    lb::Vector3 aimedPoint{};
    bool chased = false;
    bool clownKnown = false;  // seen or heard
    bool clownSeen = false;   // in sight now
    lb::Vector3 clown{};
    float clownDistance = 1e9f;

    bool Holds(const std::string& item) const { return !item.empty() && (hands[0] == item || hands[1] == item); }
    int HandWith(const std::string& item) const { return hands[0] == item ? 0 : hands[1] == item ? 1 : -1; }
};

// An item lying in sight.
struct BotSighting {
    std::string item;
    lb::Vector3 at{};
};

class BotPerception {
public:
    explicit BotPerception(lb::Engine& engine) : engine_(engine) {}
    BotView Read() const;
    // The items lying within sight of the camera: in front, near enough, nothing solid between.
    std::vector<BotSighting> ItemsInSight(const BotView& view) const;
    static constexpr float kSightRange = 9.0f;
    static constexpr float kSightHalfAngle = 55.0f;

    // How far the clown's steps and voice carry on the same storey.
    static constexpr float kHearing = 12.0f;

private:
    lb::Engine& engine_;
};

}  // namespace game::bot
