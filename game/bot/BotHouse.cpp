#include "game/bot/BotHouse.h"

#include "game/world/Door.h"

namespace game::bot {

using lb::Vector3;

const std::vector<BotCrawlway>& BotHouse::Crawlways() {
    // The crawlway between the hall and the bedroom, x -12, z -1.5..1.5, 1.2 high.
    static const std::vector<BotCrawlway> all{{{-12, 0, -2.4f}, {-12, 0, 2.4f}}};
    return all;
}

const std::vector<BotItemPlaces>& BotHouse::ItemPlaces() {
    static const std::vector<BotItemPlaces> all{
        {"Red key", {{-13, 0, -4}}},
        {"Yellow key", {{-14, 0, 10}}},
        {"White key", {{4, 0, -11}}},
        {"Green key", {{-3, 3.5f, 19.3f}}},
        {"Hacksaw", {{13, 0, -3}}},
        {"Crowbar", {{-20, 0, 14}, {-19, 0, 16}}},
        {"Exit key", {{-18, 0, 17}, {-21, 0, 18}}},
    };
    return all;
}

const std::vector<Vector3>& BotHouse::PlacesOf(const std::string& item) {
    static const std::vector<Vector3> none;
    for (const auto& p : ItemPlaces())
        if (p.item == item) return p.spots;
    return none;
}

const std::vector<BotSpot>& BotHouse::CodeNotes() {
    // The bedroom's west wall and the kitchen's west wall, read from a step and a half away.
    static const std::vector<BotSpot> all{{{-13.4f, 0, 2}, {-14.88f, 1.5f, 2}}, {{3.6f, 0, -10}, {2.12f, 1.5f, -10}}};
    return all;
}

BotSpot BotHouse::MainGrate() { return {{-4.8f, 0, -15.4f}, {-5, 1.1f, -17.45f}}; }
BotSpot BotHouse::MainPlanks() { return {{-4.8f, 0, -15.4f}, {-5, 1.1f, -17.75f}}; }
BotSpot BotHouse::MainDoor() { return {{-4.8f, 0, -16.6f}, {-5, 1.1f, -18.0f}}; }

const std::vector<BotHouse::Hideout>& BotHouse::Hideouts() {
    static const std::vector<Hideout> all{
        {{{-13.2f, 0, 4}, {-14.4f, 1.0f, 4}}, "ButtonHideLocker"},
        {{{-7, 0, 8.0f}, {-7, 0.5f, 9.5f}}, "ButtonHideBed"},
    };
    return all;
}

const std::vector<Vector3>& BotHouse::Traps() {
    static const std::vector<Vector3> all{{0, 0, 9}, {-21.5f, -7, 40}};
    return all;
}

const std::vector<Vector3>& BotHouse::Refuges() {
    static const std::vector<Vector3> all{
        {-8.5f, 0, -6},  {-5, 0, -15}, {-8, 0, 5},  {-9, 0, 15}, {0, 0, -9}, {0, 0, 2},  {0, 0, 15},
        {8, 0, -3},      {8, 0, 5},    {8, 0, 16},  {-19, 0, -5}, {-19, 0, 8}, {-19, 0, 15},
        {3, 3.5f, 16},   {0, 3.5f, 0}, {8, 3.5f, -5},
    };
    return all;
}

Vector3 BotHouse::DoorwayOf(const Door& door) {
    // A door's leaf hangs on a hinge below the door's own object, which stands in the doorway.
    const lb::SceneObject* o = &door.object();
    for (int up = 0; up < 2 && o->parent(); ++up) o = o->parent();
    return o->transform().position();
}

}  // namespace game::bot
