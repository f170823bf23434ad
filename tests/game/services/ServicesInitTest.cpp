// The start-up services of the menu: analytics starts only once its dependencies are there, and
// says which status kept it off otherwise.
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "game/services/AnalyticsInit.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class ServicesInitTest : public lbtest::GameTest {};

TEST_F(ServicesInitTest, AnalyticsStartsOnlyWithItsDependencies) {
    struct Case {
        DependencyStatus status;
        bool started;
    };
    for (const Case& c : {Case{DependencyStatus::Available, true}, Case{DependencyStatus::UnavailableMissing, false}}) {
        SCOPED_TRACE(ToString(c.status));
        RestartEngine();
        LocalAnalytics& analytics = *PlatformServices::Of(*engine).localAnalytics();
        analytics.dependencyStatus = c.status;
        Make("Services")->AddComponent<AnalyticsInit>();
        Frames(3);
        EXPECT_EQ(analytics.started(), c.started);
        EXPECT_EQ(Logged("analytics dependencies: UnavailableMissing", LogLevel::Error), !c.started);
    }
}

}  // namespace
