#pragma once
// Places of the test room, read from the named objects of its layout.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"

namespace lbtest {

// The world position of the object at `path`; a missing one fails the test.
inline lb::Vector3 PositionOf(lb::Scene& scene, const std::string& path) {
    lb::SceneObject* o = scene.FindByPath(path);
    EXPECT_NE(o, nullptr) << "no object \"" << path << "\" in the test room";
    return o ? o->transform().position() : lb::Vector3{};
}

// Where to stand (floor height) to face a gallery item with yaw 0, its pick-up in reach of the aim.
inline lb::Vector3 BeforeItem(lb::Scene& scene, const std::string& item) {
    lb::Vector3 p = PositionOf(scene, "Room/Gallery/Items/" + item);
    return {p.x, 0, p.z - 1.2f};
}

}  // namespace lbtest
