/*
 * Declares the tag strings that the game's objects carry to the given engine, then has Layers name
 * the layers on that same engine.
 */
#include "game/framework/Tags.h"

#include "game/framework/Layers.h"

namespace game {

void DeclareGameTagsAndLayers(lb::Engine& engine) {
    // Other files compare these strings literally, as BadInteract does with "Bed" and "Locker", so
    // a spelling changed here must change there too.
    static const char* const tags[] = {
        "Player", "Clown", "Item Object", "Door", "White Door", "Red Door", "Yellow Door", "Green Door",
        "RedCard Door", "GreenCard Door", "YellowCard Door", "CardDoorNoElectro", "Reshetka", "OldReshetka",
        "PasswordDoor", "CrackDoor", "MetalDoorClose", "ExitDoor", "SecretDoor", "WoodBlock", "WallBrick",
        "ReshetkaPodval", "Blockage", "Pudlock", "WatchClock", "PasswordPanel", "Generator", "PowerBox",
        "ElevatorBox", "Elevator", "Ladder", "Picture", "Candle", "Own", "PaperMask", "MiniGame", "Paper",
        "Projector", "Subwoofer", "Polka", "Bed", "Locker", "Emptybox", "EvilCamera", "ClownRobot", "Spider",
        "Concrete", "Wood", "Metal", "Water", "Untagged", "PointInPolka", "PlayerMap", "NotBed",
        "DestroyWoodConcrete", "MainCamera",
    };
    for (const char* t : tags) engine.DeclareTag(t);
    Layers::NameGameLayers(engine);
}

}  // namespace game
