#pragma once
// The one-time help about lock picks: once the player has held two picks and is down to one or
// none, it shows the help panel and stops game time. Shown once per device, remembered in the
// preference "LockPicksHelp". Its fields are filled by the scene.
#include <vector>

#include "game/framework/MonoCache.h"

namespace game {

class ConfigTimeGame;
class Inventor;

class LockPicksHelp : public MonoCache {
public:
    static constexpr float kDelay = 0.5f;

    bool isActiveScript = false;  // the player has held two picks at once
    Ref<SceneObject> helpBar;
    std::vector<Ref<SceneObject>> disableCanvas;
    Ref<Inventor> inventor;
    Ref<ConfigTimeGame> configTime;

    void HelpBarActive();

protected:
    void Awake() override;
    void Run() override;

public:
    LB_COMPONENT(LockPicksHelp, MonoCache, (isActiveScript, helpBar, disableCanvas, inventor, configTime), (HelpBarActive))
};

}  // namespace game
