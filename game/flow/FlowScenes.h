#pragma once
// Names of the scenes the run goes through that more than one place loads.
namespace game {

// Loaded after the last balloon bursts; the death sequence's `loadDethSceneName` setting.
inline constexpr const char* kGameOverSceneName = "GameOver";
// The final scenes of the win: one for each ending. Their win screen reads the stored ending.
inline constexpr const char* kGoodFinalSceneName = "FinalGood";
inline constexpr const char* kBadFinalSceneName = "FinalBad";
// The menu used until the full main menu exists: difficulty, records and a start button.
inline constexpr const char* kMenuStandInSceneName = "MenuStandIn";
// The gameplay house a run starts in.
inline constexpr const char* kLevelSceneName = "House";

}  // namespace game
