#pragma once
// Helpers for tests of built levels: where a named object stands, and what the build complained of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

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

}  // namespace lbtest
