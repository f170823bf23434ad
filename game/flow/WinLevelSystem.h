#pragma once
// The win sequence: the screen fades to the escape screen, and after `timeWin` seconds the run's
// time and ending are stored, the win is reported and the final scene of the exit and ending loads.
#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class TimeLevelComplite;
class Enemy;

class WinLevelSystem : public MonoCache {
public:
    static constexpr float kFadeSpeed = 3;  // alpha per second

    int typeWin = 0;
    bool isWin = false;
    float timeWin = 3;
    Ref<Image> image;
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> escapeCanvas;
    bool isEnemyWin = false;  // the good ending
    Ref<TimeLevelComplite> timeLevelComplite;
    Ref<Enemy> enemy;
    Ref<SceneObject> musicScene;
    std::vector<std::string> badFinalScenes;   // per exit type
    std::vector<std::string> goodFinalScenes;  // per exit type

protected:
    void Run() override;

private:
    void StoreResult();
    std::string FinalScene() const;
    // The store is written and the scene change requested once, even if the scene cannot load.
    bool finished_ = false;

public:
    LB_COMPONENT(WinLevelSystem, MonoCache,
                 (typeWin, isWin, timeWin, image, mainCanvas, escapeCanvas, isEnemyWin, timeLevelComplite, enemy,
                  musicScene, badFinalScenes, goodFinalScenes),
                 ())
};

}  // namespace game
