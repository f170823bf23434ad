#pragma once
// The tile-puzzle box. Two missing tiles are fitted first (ButtonPartPuzzle); then the puzzle
// panel is offered, where each of the nine tiles turns a quarter per press (ButtonRotateGame)
// until the tiles show the target arrangement and the box opens.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class Inventor;
class PlayerInteract;

class MiniGame : public MonoCache {
public:
    static constexpr int kTiles = 9;
    static constexpr int kFitted = 2;          // missing tiles to fit before the panel is offered
    static constexpr float kWatchDistance = 10.0f;
    // The tiles' states as digits when solved. The starting draw puts 0 or 2 on the first tile and
    // 1 or 2 on the others, so a 3 on the first tile can never be dealt.
    static constexpr const char* kTarget = "302130213";

    std::vector<int> idPassword = std::vector<int>(kTiles, 0);  // each tile's quarter turns, 0 to 3
    std::vector<Ref<SceneObject>> parts;  // the tiles on the box
    std::vector<Ref<Image>> uiParts;      // the same tiles on the puzzle panel
    Ref<SceneObject> buttonUI;            // opens the puzzle panel
    Ref<SceneObject> buttonPuzzle;        // fits a missing tile
    Ref<Inventor> inventor;
    Ref<PlayerInteract> playerInteract;
    int activeGame = 0;  // missing tiles fitted; the panel is offered at 2
    Ref<Animator> animator;  // bool "OpenGame"
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;  // the box opening
    Ref<SceneObject> mainCanvas;
    Ref<Camera> playerItemCamera;
    Ref<SceneObject> gameCanvas;  // the puzzle panel
    int textNeed = 0;

    // Turns the tiles to their states and opens the box when they show the target.
    void PasswordChecker();

    // A tile's angle by state: about x on the box, about z on the panel.
    static float BoxAngle(int state);
    static float PanelAngle(int state);

protected:
    void Start() override;
    void Run() override;

private:
    void Open();

public:
    LB_COMPONENT(MiniGame, MonoCache,
                 (idPassword, parts, uiParts, buttonUI, buttonPuzzle, inventor, playerInteract, activeGame, animator,
                  audioSource, sound, mainCanvas, playerItemCamera, gameCanvas, textNeed),
                 (PasswordChecker))
};

}  // namespace game
