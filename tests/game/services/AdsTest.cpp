/*
 * Exercises the rewarded-video front and its analytics against the engine's local ad service. A
 * key is stored before each test, an AdsInit component then brings up the one shared Ads instance,
 * and a request passes through Ads to the service, whose listeners carry the reward, the close and
 * the impression back. The key has to be in place before the first AdsInit, and a video has to
 * load before it can be shown, so the tests let 1.1 seconds pass before a request that should
 * succeed. The instance, the reward slot, the difficulty and the death count are static and
 * outlive a scene, which is why several tests restart the engine or reset the state.
 */
#include "game/services/Ads.h"

#include "game/services/AdsInit.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// A made-up value, distinctive enough to be searched for in the log text.
constexpr const char* kAppKey = "k3y9x2m7q";

class AdsTest : public lbtest::GameTest {
protected:
    // The base set-up goes first because services() reads the engine. A key that is refused fails
    // the assertion here, and the test body is then not run at all.
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(services().keys().SetAdAppKey(kAppKey, log()));
    }
    // Looked up from the current engine at each call, so it stays right after RestartEngine. A
    // reference kept from before a restart would belong to the old engine.
    PlatformServices& services() { return PlatformServices::Of(*engine); }
    LocalAdMediation& service() { return *services().localAds(); }
    void AddAdsInit(const std::string& name = "AdsInit") { Make(name)->AddComponent<AdsInit>(); }
    // A reward operation that counts its calls.
    std::function<void()> Counting(int& calls) {
        // The counter is captured by reference and Ads keeps the operation after the grant, so the
        // counter must outlive the last moment at which a reward can still arrive.
        return [&calls] { ++calls; };
    }
    // Counts the "ads" records of the service log with this event name; each comparison adds 1
    // when it holds and 0 otherwise.
    int Records(const std::string& event) {
        int n = 0;
        for (const auto& r : services().serviceLog().RecordsOf("ads")) n += r.event == event;
        return n;
    }
    // Returns copies in the order they were logged, so a test can check both how many events were
    // sent and the exact parameters of each.
    std::vector<ServiceRecord> Events(const std::string& name) {
        std::vector<ServiceRecord> out;
        for (const auto& r : services().localAnalytics()->events())
            if (r.event == name) out.push_back(r);
        return out;
    }
};

}  // namespace

// Two components in one scene and a third in another must share one instance. A second start would
// show as a second "init" record, and a second registration as a listener list of size 2, which
// would grant each video twice.
TEST_F(AdsTest, OneInstanceForEveryAdsInitInEveryScene) {
    AddAdsInit();
    AddAdsInit("AnotherAdsInit");
    Ads* first = Ads::_instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(service().initialized());
    EXPECT_TRUE(service().networkTracking());

    // The second scene brings its own AdsInit, so its start meets an instance that already exists.
    engine->RegisterScene("Second", [](Scene& s) { s.CreateObject("AdsInit")->AddComponent<AdsInit>(); });
    engine->LoadSceneNow("Second");
    Frames(1);
    EXPECT_EQ(Ads::_instance.get(), first) << "the instance outlives the scene that made it";
    EXPECT_EQ(Records("init"), 1);
    EXPECT_EQ(service().onRewarded.size(), 1u);
    EXPECT_EQ(service().onClosed.size(), 1u);
    EXPECT_EQ(service().onImpression.size(), 1u);
    // The app key must not appear in any log line, whichever part of the start-up wrote it.
    for (const LogEntry& e : log().Entries()) EXPECT_EQ(e.message.find(kAppKey), std::string::npos) << e.message;
}

// Follows one instance through three videos: watched to the end, closed early, and left to run
// out. Only the first and the third pay.
TEST_F(AdsTest, AWatchedVideoGrantsOnceAClosedOneNothingAndTheNextVideoLoadsAfterEachClose) {
    AddAdsInit();
    int rewards = 0;
    // The first video is still loading: the press is lost without a word.
    EXPECT_FALSE(Ads::RequestRewardedVideo(*engine, Counting(rewards)));
    EXPECT_FALSE(Logged("ShowRewardedAd"));
    EXPECT_FALSE(Ads::_onRewardedVideoAdComplete) << "a lost press registers no reward";

    // Enough time for the first load to finish, so the same request that was just refused is now
    // accepted.
    Seconds(1.1);
    ASSERT_TRUE(Ads::RequestRewardedVideo(*engine, Counting(rewards)));
    EXPECT_TRUE(Logged("ShowRewardedAd"));
    EXPECT_TRUE(service().overlayVisible());
    service().WatchToEnd();
    EXPECT_EQ(rewards, 1);
    // A few more frames give a repeated grant the chance to show itself.
    Frames(3);
    EXPECT_EQ(rewards, 1) << "granted exactly once";
    EXPECT_TRUE(Ads::_onRewardedVideoAdComplete) << "the slot stays set after the reward";
    EXPECT_FALSE(service().IsRewardedVideoAvailable()) << "nothing between a close and the next load";

    Seconds(1.1);
    ASSERT_TRUE(service().IsRewardedVideoAvailable()) << "the close asked for the next video";
    // A separate counter shows which request was paid: the early close must leave rewards at 1 and
    // this one at 0.
    int otherRewards = 0;
    ASSERT_TRUE(Ads::RequestRewardedVideo(*engine, Counting(otherRewards)));
    service().CloseEarly();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(otherRewards, 0);
    Seconds(1.1);
    EXPECT_TRUE(service().IsRewardedVideoAvailable());

    // Left to run out, the break rewards the latest request only.
    ASSERT_TRUE(Ads::RequestRewardedVideo(*engine, Counting(otherRewards)));
    // Six seconds pass without a call to WatchToEnd, and the break completes by itself. Only
    // otherRewards rises, from 0 to 1, so a new request replaces the operation in the slot instead
    // of adding to it.
    Seconds(6);
    EXPECT_EQ(otherRewards, 1);
    EXPECT_EQ(rewards, 1);
}

// Both cases must end like a lost press: a false return, no overlay, no log line and no reward.
TEST_F(AdsTest, NoVideoIsEverOfferedOfflineOrWithoutAValidKey) {
    struct Case {
        const char* what;
        bool offline;
        const char* key;
    };
    for (Case c : {Case{"offline", true, kAppKey}, Case{"no key", false, ""}}) {
        SCOPED_TRACE(c.what);
        // Static state and engine are both renewed for each case, so neither an instance nor a
        // loaded video is carried over from the case before.
        lb::AppState::ResetAll();
        RestartEngine();
        // An empty key also clears the packaged default.
        ASSERT_TRUE(services().keys().SetAdAppKey(c.key, log()));
        // Set before AdsInit is added, so that the service is already offline when the start-up
        // reaches it.
        service().offline = c.offline;
        AddAdsInit();
        // Well beyond the 1.1 seconds that are enough for a load elsewhere, so a refusal here does
        // not just mean that the video is still loading.
        Seconds(3);
        int rewards = 0;
        EXPECT_FALSE(Ads::RequestRewardedVideo(*engine, Counting(rewards)));
        EXPECT_FALSE(service().overlayVisible());
        EXPECT_FALSE(Logged("ShowRewardedAd"));
        EXPECT_EQ(rewards, 0);
    }
    // Read after the loop, while the engine of the last case, the one with the empty key, is still
    // running.
    EXPECT_TRUE(Logged("Ad mediation not started", LogLevel::Warning));
}

// The instance can go in two ways, by Dispose or with its engine. After either one a new AdsInit
// must build a working instance, with no listener left over from the old one.
TEST_F(AdsTest, DisposeAndEngineShutdownLeaveNoSecondListener) {
    AddAdsInit();
    Ads::_instance->Dispose();
    EXPECT_EQ(Ads::_instance, nullptr);
    EXPECT_EQ(service().onRewarded.size(), 0u);
    AddAdsInit("AdsInitAgain");
    Seconds(1.1);
    int rewards = 0;
    // A listener left behind by the disposed instance would make this single video count twice.
    ASSERT_TRUE(Ads::RequestRewardedVideo(*engine, Counting(rewards)));
    service().WatchToEnd();
    EXPECT_EQ(rewards, 1) << "one listener, one grant";

    // The engine goes (and with it the service): the instance lets go and a new engine starts afresh.
    RestartEngine();
    // Nobody called Dispose this time; the end of the engine alone has emptied the static pointer.
    EXPECT_EQ(Ads::_instance, nullptr);
    Ads::ShowRewardedAds();  // no instance: goes to the running engine's service, which has nothing
    EXPECT_TRUE(Logged("ShowRewardedAd"));
    // The new engine's services are given the key before AdsInit, in the same order as in SetUp.
    ASSERT_TRUE(services().keys().SetAdAppKey(kAppKey, log()));
    AddAdsInit();
    ASSERT_NE(Ads::_instance, nullptr);
    Seconds(1.1);
    EXPECT_TRUE(service().IsRewardedVideoAvailable());
}

// The events take their numbers from the static fields at the moment of sending. Game over is sent
// with difficulty 3 and 2 deaths; then the difficulty becomes 1 and the deaths 2 + 1 = 3, and the
// win carries those. The parameters are compared as vectors, so their order counts too.
TEST_F(AdsTest, AnalyticsEventsCarryTheRunsDifficultyAndTheDeathsSinceStart) {
    AddAdsInit();
    Ads::diffType = 3;
    Ads::SendDifficultyToAnalytics();
    Ads::deathAmount = 2;
    Ads::SendGameOverToAnalytics();
    // A later run: the count goes on from the deaths of the earlier one.
    Ads::diffType = 1;
    Ads::deathAmount += 1;
    Ads::SendFinalToAnalytics("FinalGood", 7);

    auto difficulty = Events("selected_difficulty");
    ASSERT_EQ(difficulty.size(), 1u);
    EXPECT_EQ(difficulty[0].params, (std::vector<ServiceParameter>{{"difficulty_id", 3}}));
    auto over = Events("game_over");
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].params, (std::vector<ServiceParameter>{{"difficulty_id", 3}, {"death_amount", 2}}));
    auto win = Events("win_game");
    ASSERT_EQ(win.size(), 1u);
    EXPECT_EQ(win[0].params, (std::vector<ServiceParameter>{
                                 {"final_name", "FinalGood"}, {"minutes_to_win", 7}, {"difficulty_id", 1}, {"death_amount", 3}}));

    // A restart of the application starts the count again.
    lb::AppState::ResetAll();
    EXPECT_EQ(Ads::deathAmount, 0);
    EXPECT_EQ(Ads::diffType, 0);
    // The reward slot is static as well and has to be empty after the reset, like the two numbers.
    EXPECT_FALSE(Ads::_onRewardedVideoAdComplete);
}

// The first round has no revenue and must report 0.0, the second must report 0.0125 unchanged.
// Both videos are closed early, so an impression does not depend on the reward being earned.
TEST_F(AdsTest, EachImpressionIsReportedWithItsRevenueOrZero) {
    AddAdsInit();
    for (std::optional<double> revenue : {std::optional<double>{}, std::optional<double>{0.0125}}) {
        // Set before the video is requested, so the impression of this round already finds it.
        service().revenue = revenue;
        Seconds(1.1);
        ASSERT_TRUE(Ads::RequestRewardedVideo(*engine, [] {}));
        service().CloseEarly();
    }
    auto impressions = Events(Analytics::kAdImpressionEvent);
    ASSERT_EQ(impressions.size(), 2u);
    // Everything but the value is the same in both events, so only the revenue is passed in.
    auto expected = [](double value) {
        return std::vector<ServiceParameter>{{"ad_platform", Ads::kAdPlatform}, {"ad_source", "LocalSponsor"},
                                             {"ad_unit_name", "sponsored-break"}, {"ad_format", "rewarded_video"},
                                             {"currency", "USD"},                 {"value", value}};
    };
    EXPECT_EQ(impressions[0].params, expected(0.0));
    EXPECT_EQ(impressions[1].params, expected(0.0125));
}
