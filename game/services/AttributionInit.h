#pragma once
// Connects the install-attribution session once per application run. The first copy survives
// every scene load; copies in scenes loaded later remove themselves.
#include "game/framework/GameTypes.h"

namespace lb {
class Attribution;
}

namespace game {

class AttributionInit : public Component {
public:
    // The app store the installs are attributed to.
    static constexpr const char* kStoreType = "GooglePlay";

    // Also on every return to the foreground (ApplicationPauseChecker): it resumes the session.
    void Connect();

    // The service's handle; empty until this copy connects. Not scene data.
    Attribution* instance = nullptr;

protected:
    void Start() override;

public:
    LB_COMPONENT(AttributionInit, lb::Component, (), (Connect))
};

}  // namespace game
