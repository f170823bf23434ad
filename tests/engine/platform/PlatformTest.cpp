/*
 * Runs the local ad, analytics and attribution services and the platform calls inside the engine
 * fixture, and checks what they report, record and log. A test acts on a service, advances frames
 * where the answer comes later, and then compares callbacks in order of arrival, records read back
 * from the service log, or log messages. Ads need an accepted key, a load and time for that load
 * to finish before a show can work. Environment variables belong to the whole process, so tests
 * that change them unset or restore them before they end.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <fstream>

#include "support/EngineFixture.h"

using namespace lb;

namespace {

constexpr const char* kAppKey = "a1b2c3d4e";
constexpr const char* kAttributionKey = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";

class PlatformTest : public lbtest::EngineTest {
protected:
    PlatformServices& services() { return PlatformServices::Of(*engine); }
    LocalAdMediation& ads() { return *services().localAds(); }
    // Brings up the ad service and waits out the load.
    void ReadyAds() {
        // A failed ASSERT returns from this helper only; the test that called it carries on with
        // its next line.
        ASSERT_TRUE(ads().Init(kAppKey));
        ads().LoadRewardedVideo();
        // A load finishes as time passes, not inside the call. 1.1 seconds is enough for it, so a
        // shorter wait could find no video yet.
        Seconds(1.1);
        ASSERT_TRUE(ads().IsRewardedVideoAvailable());
    }
};

TEST_F(PlatformTest, RewardedVideoWatchedRewardsThenClosesAndClosedEarlyOnlyCloses) {
    std::vector<std::string> events;
    // The listeners share one vector, so its order shows which callback came first. A reward has
    // to arrive before the close.
    ads().onRewarded.Add([&](const std::string& placement, const AdInfo&) { events.push_back("rewarded:" + placement); });
    ads().onClosed.Add([&](const AdInfo&) {
        events.push_back("closed");
        ads().LoadRewardedVideo();  // as the game does: the next video loads after a close
    });
    ads().onImpression.Add([&](const ImpressionData& d) { events.push_back("impression:" + d.adNetwork); });

    ReadyAds();
    ads().ShowRewardedVideo("hint");
    EXPECT_TRUE(ads().overlayVisible());
    EXPECT_EQ(ads().countdown(), 5);
    // Showing a video uses it up, so another load is needed even while this one is still on
    // screen.
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    ads().WatchToEnd();
    EXPECT_EQ(events, (std::vector<std::string>{"impression:LocalSponsor", "rewarded:hint", "closed"}));

    // Cleared before each show, so that every comparison covers one show from its impression
    // onward.
    events.clear();
    EXPECT_FALSE(ads().IsRewardedVideoAvailable()) << "between a close and the end of the next load";
    // The close listener has already asked for the next video, so waiting is all that is needed
    // before the second show.
    Seconds(1.1);
    ads().ShowRewardedVideo("map");
    // The impression is counted as soon as the video shows, so closing early loses the reward but
    // not the impression.
    ads().CloseEarly();
    EXPECT_EQ(events, (std::vector<std::string>{"impression:LocalSponsor", "closed"}));

    // Left alone, the countdown runs out on real time, even with the game frozen.
    events.clear();
    Seconds(1.1);
    engine->SetTimeScale(0);
    ads().ShowRewardedVideo("shop");
    // At 60 frames a second, 360 frames last six seconds, one more than the countdown of 5.
    // Nothing closes the video by hand here, and a time scale of 0 must not hold the countdown
    // back.
    Frames(6 * 60);
    EXPECT_FALSE(ads().overlayVisible());
    EXPECT_EQ(events, (std::vector<std::string>{"impression:LocalSponsor", "rewarded:shop", "closed"}));
}

TEST_F(PlatformTest, OfflineOrUnkeyedAdsAreNeverAvailable) {
    EXPECT_FALSE(ads().Init("short"));
    // Loading after a refused key must have no effect, even once the usual loading time has
    // passed.
    ads().LoadRewardedVideo();
    Seconds(2);
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
    int failed = 0;
    // Showing with no video ready reports one failure through the callback, so a caller waiting
    // for an answer still gets one.
    ads().onShowFailed.Add([&](const std::string&) { ++failed; });
    ads().ShowRewardedVideo();
    EXPECT_EQ(failed, 1);

    // Being offline does not make Init fail. It is the load that never yields a video, so a true
    // result from Init says nothing about availability.
    ads().offline = true;
    ASSERT_TRUE(ads().Init(kAppKey));
    ads().LoadRewardedVideo();
    Seconds(3);
    EXPECT_FALSE(ads().IsRewardedVideoAvailable());
}

TEST_F(PlatformTest, AnalyticsLinesAreWrittenInOrderAndParseBack) {
    Analytics& analytics = services().analytics();
    analytics.LogEvent("win_game", {{"final_name", "FinalGood"}, {"minutes_to_win", 7}, {"difficulty_id", 2}, {"death_amount", 3}});
    analytics.LogEvent(Analytics::kAdImpressionEvent, {{"currency", "USD"}, {"value", 0.0}});
    services().attribution().Initialize(kAttributionKey);
    services().attribution().Connect();

    // The file is read while the services are still running, so each record must have reached the
    // disk by the time its call returned.
    auto back = ServiceLog::ReadFile(dataDir / ServiceLog::kFileName, log());
    // Analytics and attribution write to the same file: two analytics events and then the session
    // start that Connect records.
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].service, "analytics");
    EXPECT_EQ(back[0].event, "win_game");
    EXPECT_EQ(back[0].params, (std::vector<ServiceParameter>{{"final_name", "FinalGood"}, {"minutes_to_win", 7},
                                                               {"difficulty_id", 2}, {"death_amount", 3}}));
    // A float zero stays a float, so the service's float parameter survives the round trip.
    EXPECT_EQ(back[1].params[1], (ServiceParameter{"value", 0.0}));
    EXPECT_EQ(back[2].service, "attribution");
    EXPECT_EQ(back[2].event, "session_start");
    // The analytics service keeps only its own events in memory, so the attribution record in the
    // file is not counted here.
    EXPECT_EQ(services().localAnalytics()->events().size(), 2u);

    // A damaged line is skipped with a warning naming it; the others still read.
    std::ofstream(dataDir / ServiceLog::kFileName, std::ios::app) << "{\"event\": 3}\nnot json\n";
    analytics.LogEvent("game_over", {{"difficulty_id", 1}, {"death_amount", 4}});
    back = ServiceLog::ReadFile(dataDir / ServiceLog::kFileName, log());
    EXPECT_EQ(back.size(), 4u);
    EXPECT_EQ(back.back().event, "game_over");
    EXPECT_TRUE(Logged("analytics.jsonl:4: skipped", LogLevel::Warning));
    EXPECT_TRUE(Logged("analytics.jsonl:5: skipped", LogLevel::Warning));
}

TEST_F(PlatformTest, DependencyCheckCompletesOnALaterFrame) {
    std::vector<DependencyStatus> results;
    services().localAnalytics()->dependencyStatus = DependencyStatus::UnavailableMissing;
    // The callback is held until a frame runs, so code after this call cannot count on having the
    // answer yet. Whatever the callback captures must live until then.
    services().analytics().CheckAndFixDependencies([&](DependencyStatus s) { results.push_back(s); });
    EXPECT_TRUE(results.empty());
    Frames(1);
    EXPECT_EQ(results, std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing});
}

TEST_F(PlatformTest, AttributionResumesAndReceivesAdRevenueOnce) {
    LocalAttribution& attribution = *services().localAttribution();
    EXPECT_FALSE(attribution.Initialize("lowercase-is-wrong"));
    // Connecting after a refused key leaves the service unconnected and writes no record; the
    // count of three further down depends on that.
    attribution.Connect();
    EXPECT_FALSE(attribution.connected());
    ASSERT_TRUE(attribution.Initialize(kAttributionKey));
    for (int i = 0; i < 2; ++i) {
        attribution.Connect();
        // The second pass subscribes to the same ad service again. One show must still give a
        // single revenue record, or income would be counted twice.
        attribution.SubscribeToImpressions(services().ads());
    }
    EXPECT_EQ(attribution.connectCount(), 2);
    ReadyAds();
    ads().ShowRewardedVideo();
    auto records = services().serviceLog().RecordsOf("attribution");
    // Two connects give a start and a resume, and the one impression gives the revenue record,
    // which makes three.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].event, "session_resume");
    EXPECT_EQ(records[2].event, "ad_revenue");
    EXPECT_EQ(records[2].params[1], (ServiceParameter{"value", 0.0}));
}

TEST_F(PlatformTest, KeysAreCheckedAndNeverLoggedInTheClear) {
    const std::filesystem::path packaged = dataDir / "content";
    std::filesystem::create_directories(packaged);
    std::ofstream(packaged / ServiceKeys::kFileName) << R"({"adAppKey": "d3f4u1t00", "attributionKey": "0123456789ABCDEF0123456789ABCDEF"})";
    // This file's attribution key is in lowercase and is refused, while its ad key is accepted.
    // Each key is judged by itself, so one bad entry does not discard the rest of the file.
    std::ofstream(dataDir / ServiceKeys::kFileName) << R"({"adAppKey": "a1b2c3d4e", "attributionKey": "abcdefabcdefabcdefabcdefabcdefab"})";
    ServiceKeys keys;
    keys.Load(packaged, dataDir, log());
    EXPECT_EQ(keys.adAppKey(), kAppKey) << "the player's settings win over the packaged defaults";
    EXPECT_EQ(keys.attributionKey(), "0123456789ABCDEF0123456789ABCDEF") << "a refused key leaves the default";
    EXPECT_TRUE(Logged("Attribution key from", LogLevel::Warning));
    EXPECT_TRUE(Logged("Attribution key from", LogLevel::Warning));

    ::setenv("LB_ATTRIBUTION_KEY", kAttributionKey, 1);
    ::setenv("LB_AD_APP_KEY", "ZZZZZZZZZ", 1);
    // The variables are set only around this Load and unset straight after it. The checks below
    // then show that the object keeps its own values and does not go back to the environment.
    ServiceKeys fromEnv;
    // With no packaged folder, a value comes from the file in dataDir or from the environment, and
    // a valid one in the environment wins.
    fromEnv.Load({}, dataDir, log());
    ::unsetenv("LB_ATTRIBUTION_KEY");
    ::unsetenv("LB_AD_APP_KEY");
    EXPECT_EQ(fromEnv.attributionKey(), kAttributionKey);
    EXPECT_EQ(fromEnv.adAppKey(), kAppKey) << "a bad key in the environment leaves the file's";

    ads().Init(kAppKey);
    // Refused keys are searched for as well as accepted ones, since a warning about a bad key
    // could just as easily print it.
    for (const LogEntry& e : log().Entries()) {
        EXPECT_EQ(e.message.find(kAppKey), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find(kAttributionKey), std::string::npos) << e.message;
        // Part of the key is enough to search for, so a message that prints only its beginning is
        // caught too.
        EXPECT_EQ(e.message.find("abcdefabcdef"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("ZZZZZZZZZ"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("d3f4u1t00"), std::string::npos) << e.message;
    }
    std::ifstream in(dataDir / ServiceLog::kFileName);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all.find(kAppKey), std::string::npos);
    // The masked form must be present as well as the full key absent; otherwise a log that
    // recorded nothing would pass.
    EXPECT_NE(all.find("a1b2****"), std::string::npos);
    EXPECT_TRUE(Logged("a1b2****"));

    // Each refused key breaks one rule: eight characters where nine are needed, a capital letter,
    // or a dash in the last place.
    for (auto [key, ok] : {std::pair{"a1b2c3d4e", true}, std::pair{"a1b2c3d4", false}, std::pair{"A1b2c3d4e", false},
                           std::pair{"a1b2c3d4-", false}})
        EXPECT_EQ(ServiceKeys::IsValidAdAppKey(key), ok) << key;
}

TEST_F(PlatformTest, SystemLanguageFromTheLocale) {
    // Only the language part decides the result: the country, the encoding after the dot and the
    // modifier after the @ are all ignored, and a bare "en" is enough.
    for (auto [locale, lang] : {std::pair{"ru_RU.UTF-8", SystemLanguage::Russian}, std::pair{"pt_BR", SystemLanguage::Portuguese},
                                std::pair{"be_BY@latin", SystemLanguage::Belarusian}, std::pair{"id_ID", SystemLanguage::Indonesian},
                                std::pair{"zh_CN.UTF-8", SystemLanguage::Unknown}, std::pair{"C", SystemLanguage::Unknown},
                                std::pair{"en", SystemLanguage::English}})
        EXPECT_EQ(Platform::LanguageFromLocale(locale), lang) << locale;

    std::string saved[3];
    const char* vars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        // The value is copied before the variable is unset, because the pointer from getenv may
        // not stay valid once the environment changes.
        if (const char* v = std::getenv(vars[i])) saved[i] = v;
        ::unsetenv(vars[i]);
    }
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("LC_MESSAGES", "tr_TR.UTF-8", 1);
    Platform& platform = services().platform();
    platform.languageOverride.reset();  // the fixture pins English for every other test
    // LC_MESSAGES wins over LANG, and LC_ALL, set next, wins over both. The language is worked out
    // again on each call, so the change shows without a new Platform.
    EXPECT_EQ(platform.systemLanguage(), SystemLanguage::Turkish);
    ::setenv("LC_ALL", "uk_UA.UTF-8", 1);
    EXPECT_EQ(platform.systemLanguage(), SystemLanguage::Ukrainian);
    for (int i = 0; i < 3; ++i) {
        // A variable that was unset and one that was set but empty both leave an empty string
        // here, and both end up unset.
        if (saved[i].empty()) ::unsetenv(vars[i]);
        else ::setenv(vars[i], saved[i].c_str(), 1);
    }
}

TEST_F(PlatformTest, OpenURLRecordsAddressesAndRefusesOthers) {
    Platform& platform = services().platform();
    std::vector<std::string> handed;
    // The replaced opener only notes the address, so the test launches nothing on the machine that
    // runs it.
    platform.opener = [&](const std::string& a) { handed.push_back(a); };
    EXPECT_TRUE(platform.OpenURL("market://details?id=" + platform.applicationIdentifier));
    EXPECT_FALSE(platform.OpenURL("file:///etc/passwd"));
    EXPECT_FALSE(platform.OpenURL("https://x.test/a b; rm -rf ~"));
    // Refused addresses reach neither the opener nor the list of opened ones, so both hold just
    // the first address.
    EXPECT_EQ(handed, std::vector<std::string>{"market://details?id=com.lastballoon.game"});
    EXPECT_EQ(platform.openedUrls(), handed);
    // A refused address cannot forge a log line or drive the terminal.
    EXPECT_FALSE(platform.OpenURL("https://x.test/\n[Error] forged\x1b[2J"));
    // Control characters are written out as text: the newline becomes the four characters \x0a,
    // which keeps the whole warning on one line.
    EXPECT_TRUE(Logged("OpenURL refused \"https://x.test/\\x0a[Error] forged\\x1b[2J\"", LogLevel::Warning));
    for (const LogEntry& e : log().Entries()) EXPECT_EQ(e.message.find_first_of("\n\x1b"), std::string::npos);
}

// Hears the application pause notification.
class PauseProbe : public Component {
public:
    std::vector<bool> seen;

protected:
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }

public:
    LB_COMPONENT(PauseProbe, Component, (), ())
};
LB_REGISTER(PauseProbe)

TEST_F(PlatformTest, ApplicationPauseReachesAdsAndActiveComponents) {
    auto* on = Make("Checker")->AddComponent<PauseProbe>();
    auto* off = Make("Off")->AddComponent<PauseProbe>();
    // Disabled before the first notification, so this probe must hear neither the pause nor the
    // resume.
    off->SetEnabled(false);
    services().ApplicationPause(true);
    EXPECT_TRUE(ads().applicationPaused());
    services().ApplicationPause(false);
    // Both changes are delivered, and in order, so a component can pair each pause with its
    // resume.
    EXPECT_EQ(on->seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(off->seen.empty());
    EXPECT_FALSE(ads().applicationPaused());
}

}  // namespace
