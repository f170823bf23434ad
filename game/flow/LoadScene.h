#pragma once
// Changes the scene: at once when its button is pressed (a skip button), after `timer` seconds
// (a timer), or on its first frame otherwise.
#include <string>

#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class LoadScene : public MonoCache, public IPointerDownHandler {
public:
    std::string sceneName;
    bool isTimer = false;
    bool isSkipButton = false;
    float timer = 0;

    void OnPointerDown(const PointerEventData& data) override;

protected:
    void Run() override;

private:
    bool requested_ = false;  // the load is asked for once, even if the scene cannot be found

public:
    LB_COMPONENT(LoadScene, MonoCache, (sceneName, isTimer, isSkipButton, timer), ())
};

}  // namespace game
