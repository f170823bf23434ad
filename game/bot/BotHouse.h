#pragma once
// What a player who has played before knows of the house: where each item can lie, where the
// notes hang, the low passage one crawls through, where the exits' parts stand and where to stand
// to use them, and the hiding places. It is knowledge of the layout, not of this run: an item that
// can lie in several places still has to be looked for.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace game {
class Door;
}

namespace game::bot {

// A place to look at: where to stand (on the floor) and the point to aim the crosshair at.
struct BotSpot {
    lb::Vector3 stand{};
    lb::Vector3 aim{};
};

// A passage the navigation mesh does not cover because one has to crouch through it.
struct BotCrawlway {
    lb::Vector3 a{}, b{};  // the floor just outside each end
};

struct BotItemPlaces {
    std::string item;
    std::vector<lb::Vector3> spots;  // floor points where it can lie
};

class BotHouse {
public:
    static const std::vector<BotCrawlway>& Crawlways();
    // Every item the bot plans with and where it may be found.
    static const std::vector<BotItemPlaces>& ItemPlaces();
    static const std::vector<lb::Vector3>& PlacesOf(const std::string& item);
    // The walls that can carry the study's code.
    static const std::vector<BotSpot>& CodeNotes();
    // The main exit: the grate, the planks and the door, used from the hall side.
    static BotSpot MainGrate();
    static BotSpot MainPlanks();
    static BotSpot MainDoor();
    // Beds and lockers with the button that hides in them.
    struct Hideout {
        BotSpot spot;
        const char* button;
    };
    static const std::vector<Hideout>& Hideouts();

    // Bear traps to walk round.
    static const std::vector<lb::Vector3>& Traps();
    // Open floor in the middle of each room, to run to when the clown comes.
    static const std::vector<lb::Vector3>& Refuges();

    // The doorway a door stands in: its object's root below the group of doors.
    static lb::Vector3 DoorwayOf(const Door& door);
};

}  // namespace game::bot
