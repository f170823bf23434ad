#pragma once
// Names of the scenes the run goes through that more than one place loads.
namespace game {

// The menus and the loading scenes between them, named by the code itself.
inline constexpr const char* kMainMenuSceneName = "MainMenu";
inline constexpr const char* kLoadingMainMenuSceneName = "LoadingMainMenu";
inline constexpr const char* kLoadingIntroSceneName = "LoadingIntro";
inline constexpr const char* kLoadingGamePlaySceneName = "LoadingGamePlay";
// The short story shown before the house when the menu's intro toggle is on.
inline constexpr const char* kIntroSceneName = "Intro";
// Loaded after the last balloon bursts; the death sequence's `loadDethSceneName` setting.
inline constexpr const char* kGameOverSceneName = "GameOver";
// The final scenes of the win: one for each ending. Their win screen reads the stored ending.
inline constexpr const char* kGoodFinalSceneName = "FinalGood";
inline constexpr const char* kBadFinalSceneName = "FinalBad";
// The gameplay house a run starts in.
inline constexpr const char* kLevelSceneName = "House";

}  // namespace game
