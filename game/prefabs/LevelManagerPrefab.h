#pragma once
// The level's "LevelManager": the death sequence, the balloons and the level's language table on
// one object (runtime objects find it by that name), with what the death sequence shows: the
// respawn cut-scene camera, the dead camera with its voice, the death overlay, the balloon bar
// in the player's interface, the respawn line's subtitle and the last-balloon help panel.
//
// Order in a level: CreateLevelManager before BuildPlayer (so that the player's interface uses
// this language table), then BuildPlayer, the clown, and BuildLevelManager.
#include <string>

#include "game/framework/GameTypes.h"

namespace game {

struct PlayerHandles;
class ConfigTimeGame;
class DethRespawn;
class DialogRespawn;
class Enemy;
class HealthManager;
class HelthTicketHelp;
class KillCloseUp;
class LanguageData;

inline constexpr const char* kLevelManagerName = "LevelManager";
// Pictures of a live and a burst balloon.
inline constexpr const char* kBalloonSprite = "Balloon";
inline constexpr const char* kBalloonBurstSprite = "BalloonBurst";

struct LevelManagerSetup {
    Enemy* enemy = nullptr;          // the clown, if the level has one
    SceneObject* enemyHead = nullptr;
    Vector3 enemyRespawn{};          // where a respawn puts the clown
    std::string gameOverScene;       // the scene a final death loads
};

struct LevelManagerHandles {
    SceneObject* levelManager = nullptr;
    DethRespawn* dethRespawn = nullptr;
    HealthManager* healthManager = nullptr;
    DialogRespawn* dialogRespawn = nullptr;
    HelthTicketHelp* ticketHelp = nullptr;
    ConfigTimeGame* configTime = nullptr;
    SceneObject* playerRespawn = nullptr;
    SceneObject* enemyRespawn = nullptr;
    SceneObject* startCamera = nullptr;
    SceneObject* deadCamera = nullptr;
    SceneObject* dethCanvas = nullptr;
    KillCloseUp* killCloseUp = nullptr;  // on the death overlay
    SceneObject* balloonBar = nullptr;
    SceneObject* ticketHelpPanel = nullptr;
    SceneObject* ticketHelpClose = nullptr;
};

// The "LevelManager" object with the level's LanguageData (gameplay table); the existing one if
// the scene already has it.
SceneObject* CreateLevelManager(Scene& scene);

// Adds the death sequence to the LevelManager (made here if missing) and wires it to the player
// and the clown. The player is put back where it stands now.
LevelManagerHandles BuildLevelManager(Scene& scene, const PlayerHandles& player, const LevelManagerSetup& setup);

}  // namespace game
