#pragma once
// "Demo": a small scene that exercises the frame loop headless. A spawner places three items at
// random spots, each item removes itself after its own timer, a tile track scrolls through its
// pool, and a reporter tells once a second what is in the scene.
#include "game/framework/MonoCache.h"

namespace game {

inline constexpr const char* kDemoSceneName = "Demo";

void RegisterDemoScene(lb::Engine& engine);

class DemoReporter : public MonoCache {
public:
    float interval = 1.0f;
    int reports = 0;

protected:
    void Run() override;

private:
    float untilNext_ = 0;
    std::vector<std::string> lastItems_;

public:
    LB_COMPONENT(DemoReporter, MonoCache, (interval, reports), ())
};

}  // namespace game
