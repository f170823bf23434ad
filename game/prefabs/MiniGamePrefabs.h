#pragma once
// The machines of the house built into a scene for a player: the puzzle box with its panel, the
// game computer with its screen and safe, the readable computer, notes, the projector and the
// subwoofer. Their panels are interface canvases drawn over the game interface; the read and
// projector buttons sit on the game interface where the action buttons are.
//
// Each function that makes something a death must reset hands it to the level's death sequence
// (`death`, when given): the game computer and every note reader.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

struct PlayerHandles;
class BookChecker;
class ButtonPartPuzzle;
class ButtonProjector;
class ButtonReadText;
class ButtonRotateGame;
class ButtonsComputeGame;
class ComputeGame;
class DestroyComputer;
class DethRespawn;
class GameHead;
class MiniGame;
class ReplicyClown;

// Interface names of the buttons and panels (tests press them by name).
inline constexpr const char* kPuzzlePanelName = "PuzzlePanel";
inline constexpr int kPanelSortingOrder = 20;

struct PuzzleBoxHandles {
    SceneObject* box = nullptr;
    MiniGame* miniGame = nullptr;
    SceneObject* inside = nullptr;      // where the box keeps what it holds (under the lid)
    SceneObject* openButton = nullptr;  // opens the panel
    SceneObject* fitButton = nullptr;
    ButtonPartPuzzle* fit = nullptr;
    SceneObject* panel = nullptr;
    std::vector<ButtonRotateGame*> tiles;
    SceneObject* backButton = nullptr;
};
PuzzleBoxHandles BuildPuzzleBox(Scene& scene, const PlayerHandles& player, Vector3 position, float yaw = 0);

// The per-scene watcher that offers the read button (for every note and readable computer) and the
// projector button; made on first use.
BookChecker* ReadButtons(Scene& scene, const PlayerHandles& player);

struct GameComputerHandles {
    SceneObject* computer = nullptr;  // tagged "Paper": read like a note
    SceneObject* screen = nullptr;    // the computer's screen panel
    SceneObject* desktop = nullptr;   // its first page
    SceneObject* game = nullptr;      // the game page
    ComputeGame* computeGame = nullptr;
    std::vector<GameHead*> heads;
    Slider* selector = nullptr;
    SceneObject* hitButton = nullptr;
    ButtonsComputeGame* hit = nullptr;
    ButtonReadText* play = nullptr;   // desktop to game
    ButtonReadText* leave = nullptr;  // game to desktop
    SceneObject* closeButton = nullptr;
    Text* score = nullptr;
    Text* best = nullptr;
    SceneObject* safe = nullptr;
    Animator* safeAnimator = nullptr;
    SceneObject* safeInside = nullptr;  // where the safe keeps what it holds
};
// The game computer on a desk at `position`, and its safe at `safePosition`.
GameComputerHandles BuildGameComputer(Scene& scene, const PlayerHandles& player, DethRespawn* death, Vector3 position,
                                      Vector3 safePosition, float yaw = 0);

struct NoteHandles {
    SceneObject* note = nullptr;
    SceneObject* panel = nullptr;
    ButtonReadText* read = nullptr;
    ButtonReadText* back = nullptr;
    Text* page = nullptr;
};
// A note lying at `position` whose page reads the gameplay text `textId`.
NoteHandles BuildNote(Scene& scene, const PlayerHandles& player, DethRespawn* death, Vector3 position, int textId,
                      const std::string& name = "Note");

struct MachineHandles {
    SceneObject* machine = nullptr;
    DestroyComputer* destroy = nullptr;
    SceneObject* effect = nullptr;   // shown when it breaks
    SceneObject* panel = nullptr;    // the readable computer's screen
    SceneObject* stunTrigger = nullptr;
    SceneObject* image = nullptr;    // the projector's picture
    SceneObject* button = nullptr;   // the projector's button
    ButtonProjector* projector = nullptr;
    AudioSource* music = nullptr;    // the subwoofer's
};
// The computer the mains feed (FusePower.computer): readable while tagged "Paper"; shot, it
// distracts the clown (whose voice is `voice`) walking past once.
MachineHandles BuildReadableComputer(Scene& scene, const PlayerHandles& player, ReplicyClown* voice, Vector3 position,
                                     float yaw = 0);
// The projector, with its picture thrown `throwDistance` ahead onto a wall.
MachineHandles BuildProjector(Scene& scene, const PlayerHandles& player, Vector3 position, float yaw = 0,
                              float throwDistance = 3);
MachineHandles BuildSubwoofer(Scene& scene, Vector3 position, float yaw = 0);

}  // namespace game
