#pragma once
// Layout kinds of the floor map ("Map", "MapElement", "SwitchMapFloor"), the basement's music zone
// ("PodvalMusicEffect") and the robot clown ("ClownRobot", "RobotChecker").
namespace game {

class PrefabRegistry;

void RegisterMapPrefabs(PrefabRegistry& registry);

}  // namespace game
