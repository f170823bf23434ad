#pragma once
// Layout kinds of the ways out and of what bars them: "ExitDoor" (the main exit or the secret
// door, with the main exit's grate and planks), "Ladder" (the mine's way out), "WoodBlock" (planks,
// a brick wall, a basement grate or rubble cleared with a tool) and "WoodCrashTrigger" (planks
// falling on the player). Each builder's comment in ExitPrefabs.cpp documents its
// kind; docs/levels.md lists them all.
namespace game {

class PrefabRegistry;

void RegisterExitPrefabs(PrefabRegistry& registry);

}  // namespace game
