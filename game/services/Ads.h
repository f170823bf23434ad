#pragma once
// The game's one connection to the ad-mediation service: it starts the service for rewarded video,
// keeps one video loaded, shows it when a reward button asks and, when the player has earned the
// reward, runs the reward operation that the button left behind. It also sends the game's own
// analytics events. A plain object, not a scene object: one instance for the whole application
// run, reached through static fields that outlive every scene.
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "game/framework/GameTypes.h"

namespace game {

class Ads {
public:
    // ---- application-lifetime state
    static inline std::unique_ptr<Ads> _instance;
    // The reward operation of the latest request. Never cleared: a later request replaces it.
    static inline std::function<void()> _onRewardedVideoAdComplete;
    // The difficulty of the run being played (set by the main menu's start).
    static inline int diffType = 0;
    // Deaths since the application started, over all runs.
    static inline int deathAmount = 0;
    static inline bool _isAttributionConnected = false;

    // Sent as "ad_platform" with every impression: the name of the ad-mediation service in use.
    static constexpr const char* kAdPlatform = "LocalAdMediation";

    // Creates the instance unless one exists (any number of calls create one). Without an engine
    // argument the running engine is used.
    static void Initialize();
    static void Initialize(Engine& engine);
    // Shows the loaded rewarded video and logs "ShowRewardedAd". Availability is the caller's test.
    static void ShowRewardedAds();

    // What every reward button does when pressed down: if the service has a rewarded video
    // available, show it and make `reward` the pending reward operation. Otherwise nothing (false).
    static bool RequestRewardedVideo(Engine& engine, std::function<void()> reward);
    // A reward operation that calls `operation` on `target` if the target still exists when the
    // reward arrives (a scene change during the video leaves nothing to reward).
    template <class T>
    static std::function<void()> RewardOperation(T& target, void (T::*operation)());

    // ---- analytics (the callers set diffType and count deathAmount first)
    static void SendDifficultyToAnalytics();
    static void SendFinalToAnalytics(const std::string& finalName, int minutesToWin);
    static void SendGameOverToAnalytics();

    // ---- the service's events
    void RewardedVideoOnAdClosedEvent(const AdInfo& adInfo);
    void RewardedVideoOnAdRewardedEvent(const std::string& placement, const AdInfo& adInfo);
    void ImpressionSuccessEvent(const ImpressionData& impressionData);

    // Clears `_instance` and stops listening to the service, so that a later Initialize does not
    // leave two instances that both grant each reward.
    void Dispose();
    ~Ads();
    Ads(const Ads&) = delete;
    Ads& operator=(const Ads&) = delete;

private:
    friend class AdsEngineLink;
    explicit Ads(Engine& engine);
    void Unsubscribe();
    // The engine whose services the static operations use: the instance's, else the running one.
    static Engine* ServiceEngine();
    static void ShowOn(Engine& engine);
    static void LogAnalytics(const std::string& event, const std::vector<ServiceParameter>& params);
    static void ReportMissingRewardTarget(const std::string& what);

    Engine* engine_ = nullptr;
    AdMediation* service_ = nullptr;
    int closedSubscription_ = 0, rewardedSubscription_ = 0, impressionSubscription_ = 0;
};

template <class T>
std::function<void()> Ads::RewardOperation(T& target, void (T::*operation)()) {
    return [ref = Ref<T>(&target), operation, what = target.DebugName()] {
        if (T* t = ref.Get()) (t->*operation)();
        else ReportMissingRewardTarget(what);
    };
}

}  // namespace game
