#pragma once
// The loading scenes' one job: wait three seconds of game time, then load `levelName` in the
// background while the loading screen stays up.
#include <string>

#include "game/framework/GameTypes.h"

namespace game {

class LoadingSceneAsync : public Component {
public:
    static constexpr float kWaitSeconds = 3;
    std::string levelName;

    void LoadedScene();

protected:
    void Start() override;

public:
    LB_COMPONENT(LoadingSceneAsync, lb::Component, (levelName), (LoadedScene))
};

}  // namespace game
