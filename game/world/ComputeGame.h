#pragma once
// The whack-a-head game on the computer in the study. While its screen is shown the heads pop up
// and down; a hit on a head scores 5, a hit on a bomb costs 5, and the safe opens whenever a hit
// lands the score on exactly 105. Leaving the screen (or dying) resets the game.
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class GameHead;

class ComputeGame : public MonoCache {
public:
    static constexpr int kWinScore = 105;
    static constexpr float kStartDelay = 1.0f;

    int score = 0;

private:
    Ref<Text> textScore;
    Ref<Text> textRatingScore;  // the best score since the level was loaded
    std::vector<Ref<GameHead>> gameHeads;
    Ref<Slider> sliderGame;  // the hole selector
    Ref<Animator> animSafe;  // trigger "Open"
    std::shared_ptr<AudioClip> soundOpenSafe;
    Ref<SceneObject> boxName;
    Ref<SceneObject> gamePoint;
    Ref<SceneObject> explosionBomb;

public:
    // Stops and resets the game.
    void ExitGame();
    // Opens the safe.
    void Win();
    // Starts the heads and shows the scores; reached as the timed call "Gameplay".
    void Gameplay();

    // Scene-set parts that stay private to the game.
    struct Parts {
        Text* textScore = nullptr;
        Text* textRatingScore = nullptr;
        std::vector<GameHead*> gameHeads;
        Slider* sliderGame = nullptr;
        Animator* animSafe = nullptr;
        std::shared_ptr<AudioClip> soundOpenSafe;
        SceneObject* boxName = nullptr;
        SceneObject* gamePoint = nullptr;
        SceneObject* explosionBomb = nullptr;
    };
    void SetParts(const Parts& p);

protected:
    void Run() override;

public:
    LB_COMPONENT(ComputeGame, MonoCache,
                 (score, textScore, textRatingScore, gameHeads, sliderGame, animSafe, soundOpenSafe, boxName, gamePoint,
                  explosionBomb),
                 (ExitGame, Win, Gameplay))
};

}  // namespace game
