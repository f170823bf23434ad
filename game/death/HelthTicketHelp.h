#pragma once
// The one-time help bar on the last balloon: it explains tickets and freezes game time until the
// player closes it. Shown at most once per install.
#include "game/framework/MonoCache.h"

namespace game {

class ConfigTimeGame;
class DethRespawn;
class HealthManager;

class HelthTicketHelp : public MonoCache {
protected:
    void Start() override;
    void Run() override;

private:
    friend struct LevelManagerWiring;
    Ref<SceneObject> helpBar;
    std::vector<Ref<SceneObject>> disableCanvas;
    Ref<HealthManager> healthManager;
    Ref<ConfigTimeGame> configTime;
    Ref<DethRespawn> dethRespawn;

public:
    LB_COMPONENT(HelthTicketHelp, MonoCache, (helpBar, disableCanvas, healthManager, configTime, dethRespawn), ())
};

}  // namespace game
