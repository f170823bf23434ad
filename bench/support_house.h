#pragma once
// A house-sized static world for the physics and navigation benchmarks: about 600 boxes over
// 40 x 40 x 12 units (basement, two storeys joined by stairs, walls with door gaps, furniture).
#include <memory>
#include <vector>

#include "engine/core/Core.h"

namespace benchhouse {

struct House {
    std::unique_ptr<lb::Engine> engine;
    int boxes = 0;
    // Heights of the floors people walk on.
    std::vector<float> floorHeights;
};

// Builds the house into a fresh engine; every second box goes on layer 8.
House& Get();
// Fills a world that already has a scene (used to time the bake on its own).
int Build(lb::Scene& scene);

}  // namespace benchhouse
