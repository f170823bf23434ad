#pragma once
// Names of the scenes the run goes through that more than one place loads.
#include <array>
#include <string_view>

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
// The final scenes of the win, one for each way out and ending a run can reach. Their win screen
// reads the stored ending; the staging and the clown's closing lines are the exit's own.
inline constexpr const char* kGoodFinalSceneName = "FinalGood";  // the main door, the clown destroyed
inline constexpr const char* kBadFinalSceneName = "FinalBad";    // the main door, the clown alive
inline constexpr const char* kElevatorBadFinalSceneName = "FinalElevatorBad";
inline constexpr const char* kLadderGoodFinalSceneName = "FinalLadderGood";
inline constexpr const char* kSecretBadFinalSceneName = "FinalSecretBad";
// Per exit type (main door, elevator, mine ladder, secret door). Only the main door's ending depends
// on the clown; the pairs no run reaches name the main door's scene of that ending.
inline constexpr std::array<const char*, 4> kGoodFinalScenes{kGoodFinalSceneName, kGoodFinalSceneName,
                                                             kLadderGoodFinalSceneName, kGoodFinalSceneName};
inline constexpr std::array<const char*, 4> kBadFinalScenes{kBadFinalSceneName, kElevatorBadFinalSceneName,
                                                            kBadFinalSceneName, kSecretBadFinalSceneName};

inline bool IsFinalSceneName(std::string_view name) {
    for (const auto& scenes : {kGoodFinalScenes, kBadFinalScenes})
        for (const char* s : scenes)
            if (name == s) return true;
    return false;
}
// The gameplay house a run starts in.
inline constexpr const char* kLevelSceneName = "House";

}  // namespace game
