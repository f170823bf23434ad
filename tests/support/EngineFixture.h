#pragma once
// A fresh engine per test: its own data folder in a temporary directory, a fixed seed, clean
// application-lifetime state, an empty active scene to build in, and helpers to step time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/AppState.h"
#include "engine/core/Core.h"

namespace lbtest {

std::filesystem::path MakeTempDir(const std::string& label);
// The navigation cache the tests' engines share (in LB_TEST_TMP, or the user's own in the system's
// temporary folder).
std::filesystem::path SharedNavigationCache();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rebuilds the engine (e.g. to read back what the previous one saved), keeping the data folder.
    void RestartEngine();
    virtual void ConfigureEngine(lb::Engine&) {}

    lb::SceneObject* Make(const std::string& name, lb::SceneObject* parent = nullptr) {
        return engine->CreateObject(name, parent);
    }
    void Frames(int n, double dt = 1.0 / 60.0) { engine->RunFrames(n, dt); }
    void Seconds(double gameSeconds, double dt = 1.0 / 60.0) { engine->RunGameSeconds(gameSeconds, dt); }
    lb::Log& log() { return engine->log(); }
    bool Logged(const std::string& text, lb::LogLevel atLeast = lb::LogLevel::Info) { return log().Contains(text, atLeast); }

    std::filesystem::path dataDir;
    // False for tests of the cache itself: theirs is then in the data folder, as in a player's game.
    bool sharedNavigationCache = true;
    std::unique_ptr<lb::Engine> engine;
    lb::Scene* scene = nullptr;
    uint64_t seed = 12345;
};

}  // namespace lbtest
