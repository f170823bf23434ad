#pragma once
// Tells the ad service when the application goes to the background and reconnects the
// attribution session every time it comes back.
#include "game/framework/GameTypes.h"

namespace game {

class AttributionInit;

class ApplicationPauseChecker : public Component {
protected:
    void OnApplicationPause(bool paused) override;

private:
    friend struct ApplicationPauseCheckerWiring;  // the scene that builds it sets its reference
    Ref<AttributionInit> attributionInit;

public:
    LB_COMPONENT(ApplicationPauseChecker, lb::Component, (attributionInit), ())
};

struct ApplicationPauseCheckerWiring {
    static void Wire(ApplicationPauseChecker& c, AttributionInit* attributionInit) { c.attributionInit = attributionInit; }
};

}  // namespace game
