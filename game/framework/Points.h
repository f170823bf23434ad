#pragma once
// Candidate spots for the random placement of loose items at the start of a run.
#include <vector>

#include "game/framework/GameTypes.h"

namespace game {

struct Points {
    std::vector<Ref<SceneObject>> points;
};
BOOST_DESCRIBE_STRUCT(Points, (), (points))

// Parallel to the spawner's objects: objectsId[i] holds the spots of objects[i].
struct PointsList {
    std::vector<Points> objectsId;
};
BOOST_DESCRIBE_STRUCT(PointsList, (), (objectsId))

}  // namespace game
