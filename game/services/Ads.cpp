#include "game/services/Ads.h"

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace game {

// Lets the instance know when its engine goes away: the service it listens to dies with the
// engine, so the instance lets go of it without touching it.
class AdsEngineLink : public EngineSystem {
public:
    explicit AdsEngineLink(Engine& engine) : engine_(engine) {}
    ~AdsEngineLink() override {
        Ads* ads = Ads::_instance.get();
        if (!ads || ads->engine_ != &engine_) return;
        ads->engine_ = nullptr;
        ads->service_ = nullptr;
        Ads::_instance.reset();
    }

private:
    Engine& engine_;
};

LB_APP_STATE_RESET([] {
    Ads::_instance.reset();
    Ads::_onRewardedVideoAdComplete = nullptr;
    Ads::diffType = 0;
    Ads::deathAmount = 0;
    Ads::_isAttributionConnected = false;
})

Ads::Ads(Engine& engine) : engine_(&engine) {
    PlatformServices& services = PlatformServices::Of(engine);
    if (!engine.GetSystem<AdsEngineLink>()) engine.AddSystem(std::make_unique<AdsEngineLink>(engine));
    AdMediation& service = services.ads();
    service_ = &service;
    // The key comes from the settings; the service refuses (and warns about) a missing or
    // malformed one without showing it, and then never has a video to offer.
    service.Init(services.keys().adAppKey());
    service.SetNetworkTracking(true);
    service.LoadRewardedVideo();
    closedSubscription_ = service.onClosed.Add([this](const AdInfo& info) { RewardedVideoOnAdClosedEvent(info); });
    rewardedSubscription_ = service.onRewarded.Add(
        [this](const std::string& placement, const AdInfo& info) { RewardedVideoOnAdRewardedEvent(placement, info); });
    impressionSubscription_ = service.onImpression.Add([this](const ImpressionData& d) { ImpressionSuccessEvent(d); });
}

Ads::~Ads() { Unsubscribe(); }

void Ads::Unsubscribe() {
    // Only while the service we subscribed to is still the engine's (a backend installed later
    // replaces it, and the old one takes its subscriptions along).
    PlatformServices* services = engine_ ? engine_->GetSystem<PlatformServices>() : nullptr;
    if (services && service_ && &services->ads() == service_) {
        service_->onClosed.Remove(closedSubscription_);
        service_->onRewarded.Remove(rewardedSubscription_);
        service_->onImpression.Remove(impressionSubscription_);
    }
    service_ = nullptr;
}

void Ads::Initialize() {
    if (Engine* e = Engine::Current()) Initialize(*e);
}

void Ads::Initialize(Engine& engine) {
    if (_instance) return;
    std::unique_ptr<Ads> ads(new Ads(engine));
    if (!_instance) _instance = std::move(ads);
}

void Ads::Dispose() {
    Unsubscribe();
    if (_instance.get() == this) _instance.reset();  // the last thing done: this deletes the instance
}

Engine* Ads::ServiceEngine() {
    if (_instance && _instance->engine_) return _instance->engine_;
    return Engine::Current();
}

void Ads::ShowOn(Engine& engine) {
    PlatformServices::Of(engine).ads().ShowRewardedVideo();
    engine.log().Info("ShowRewardedAd");
}

void Ads::ShowRewardedAds() {
    if (Engine* e = ServiceEngine()) ShowOn(*e);
}

bool Ads::RequestRewardedVideo(Engine& engine, std::function<void()> reward) {
    if (!PlatformServices::Of(engine).ads().IsRewardedVideoAvailable()) return false;
    ShowOn(engine);
    _onRewardedVideoAdComplete = std::move(reward);
    return true;
}

void Ads::ReportMissingRewardTarget(const std::string& what) {
    GetLog().Warning("Rewarded video: " + what + " no longer exists, so the reward has nowhere to go");
}

void Ads::RewardedVideoOnAdClosedEvent(const AdInfo&) {
    if (service_) service_->LoadRewardedVideo();
}

void Ads::RewardedVideoOnAdRewardedEvent(const std::string&, const AdInfo&) {
    // A copy: the reward operation may itself make a new request and replace the slot.
    if (std::function<void()> reward = _onRewardedVideoAdComplete) reward();
}

// ------------------------------------------------------------------ analytics

void Ads::LogAnalytics(const std::string& event, const std::vector<ServiceParameter>& params) {
    if (Engine* e = ServiceEngine()) PlatformServices::Of(*e).analytics().LogEvent(event, params);
}

void Ads::SendDifficultyToAnalytics() { LogAnalytics("selected_difficulty", {{"difficulty_id", diffType}}); }

void Ads::SendFinalToAnalytics(const std::string& finalName, int minutesToWin) {
    LogAnalytics("win_game", {{"final_name", finalName},
                              {"minutes_to_win", minutesToWin},
                              {"difficulty_id", diffType},
                              {"death_amount", deathAmount}});
}

void Ads::SendGameOverToAnalytics() {
    LogAnalytics("game_over", {{"difficulty_id", diffType}, {"death_amount", deathAmount}});
}

void Ads::ImpressionSuccessEvent(const ImpressionData& d) {
    LogAnalytics(Analytics::kAdImpressionEvent, {{"ad_platform", kAdPlatform},
                                                 {"ad_source", d.adNetwork},
                                                 {"ad_unit_name", d.instanceName},
                                                 {"ad_format", d.adUnit},
                                                 {"currency", "USD"},
                                                 {"value", d.revenue.value_or(0.0)}});
}

}  // namespace game
