#pragma once
// Helpers for tests of built levels: where a named object stands, and what the build complained of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/prefabs/PrefabRegistry.h"
#include "game/scenes/LevelLayout.h"

namespace lbtest {

// The world position of the object at `path`; a test failure when there is none.
inline lb::Vector3 PositionAt(lb::Scene& scene, const std::string& path) {
    lb::SceneObject* o = scene.FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->transform().position() : lb::Vector3{};
}

// The warnings and errors logged about a level. The dispatcher's survey of every class derived
// from MonoCache also reports the test binary's own probe classes; those are not the level's.
inline std::vector<std::string> LevelComplaints(const lb::Log& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries())
        if (e.level >= lb::LogLevel::Warning && e.message.find("MonoCache</color>") == std::string::npos)
            out.push_back(e.message);
    return out;
}

// Builds the layout entries `objects` (comma-separated, without the brackets) into `scene`: the
// error text, or empty on success.
inline std::string BuildErrorOf(lb::Scene& scene, const std::string& objects) {
    try {
        game::LevelLayout::Parse(R"({"name": "test", "objects": [)" + objects + "]}").Build(scene);
    } catch (const game::LayoutError& e) {
        return e.what();
    }
    return "";
}

}  // namespace lbtest
