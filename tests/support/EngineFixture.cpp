#include "support/EngineFixture.h"

#include "engine/platform/Platform.h"

#include <atomic>
#include <unistd.h>

namespace lbtest {

std::filesystem::path MakeTempDir(const std::string& label) {
    static std::atomic<int> counter{0};
    const char* base = std::getenv("LB_TEST_TMP");
    std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
    auto dir = root / ("lb-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::filesystem::path SharedNavigationCache() {
    const char* base = std::getenv("LB_TEST_TMP");
    if (base) return std::filesystem::path(base) / "navigation-cache";
    // Per user: another user's folder there could not be written.
    return std::filesystem::temp_directory_path() / ("lastballoon-test-navigation-cache-" + std::to_string(::getuid()));
}

void EngineTest::SetUp() {
    lb::AppState::ResetAll();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = MakeTempDir(std::string(info->test_suite_name()));
    RestartEngine();
}

void EngineTest::RestartEngine() {
    engine.reset();
    lb::EngineOptions opts;
    opts.seed = seed;
    opts.dataDir = dataDir;
    opts.contentDir = LB_CONTENT_DIR;
    // One cache for every test of the run: each test is a process of its own, and baking the house
    // in each would cost more than most tests. The meshes are checked against their level.
    if (sharedNavigationCache) opts.navigationCacheDir = SharedNavigationCache();
    opts.echoLog = false;
    engine = std::make_unique<lb::Engine>(opts);
    // Tests read English texts whatever the machine's locale; tests of the mapping set their own.
    lb::PlatformServices::Of(*engine).platform().languageOverride = lb::SystemLanguage::English;
    ConfigureEngine(*engine);
    scene = &engine->CreateScene("Test");
}

void EngineTest::TearDown() {
    engine.reset();
    lb::AppState::ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace lbtest
