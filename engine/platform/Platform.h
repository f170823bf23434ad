#pragma once
// Outside services as interfaces with local implementations: ad mediation (a simulated rewarded
// video), analytics (JSON lines in the data folder), install attribution and the engine's online
// services (recorded in the same log), and the device: opening an address, the package
// identifier, the system language, frame rate and screen sleep. Keys come from settings and are
// never logged in the clear.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/render/Render.h"

namespace lb {

// A list of callbacks of a service event. Each runs under the engine's error boundary.
template <class... Args>
class ServiceEvent {
public:
    int Add(std::function<void(Args...)> fn) {
        items_.emplace_back(++lastId_, std::move(fn));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(items_, [&](const auto& i) { return i.first == id; });
    }
    void Clear() { items_.clear(); }
    size_t size() const { return items_.size(); }
    void Invoke(const char* what, Args... args) {
        auto snapshot = items_;
        for (auto& [id, fn] : snapshot) EngineCallbacks::Guarded(nullptr, what, [&] { fn(args...); });
    }

private:
    std::vector<std::pair<int, std::function<void(Args...)>>> items_;
    int lastId_ = 0;
};

// ------------------------------------------------------------------ keys

// The two service keys: a nine-character application key (digits and lowercase letters) and a
// 32-character attribution key (uppercase letters and digits). Read from "service_keys.json" in
// the packaged content (the defaults), then from the same file in the data folder
// ({"adAppKey": ..., "attributionKey": ...}); the environment (LB_AD_APP_KEY, LB_ATTRIBUTION_KEY)
// wins over both. A key of the wrong form is refused with a warning that
// does not show it.
class ServiceKeys {
public:
    static constexpr const char* kFileName = "service_keys.json";

    void Load(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir, Log& log);
    bool SetAdAppKey(const std::string& key, Log& log, const std::string& source = "code");
    bool SetAttributionKey(const std::string& key, Log& log, const std::string& source = "code");
    const std::string& adAppKey() const { return adAppKey_; }
    const std::string& attributionKey() const { return attributionKey_; }

    static bool IsValidAdAppKey(std::string_view key);
    static bool IsValidAttributionKey(std::string_view key);
    // The first four characters and "****": the most a log line may show of a key.
    static std::string Mask(std::string_view key);

    // The keys of one settings file's text; `where` names it in the messages.
    void LoadText(const std::string& text, const std::string& where, Log& log);

private:
    void LoadFile(const std::filesystem::path& file, Log& log);
    std::string adAppKey_, attributionKey_;
};

// ------------------------------------------------------------------ the service log

using ServiceValue = std::variant<std::string, int64_t, double>;

struct ServiceParameter {
    std::string name;
    ServiceValue value;
    ServiceParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    ServiceParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    ServiceParameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
    ServiceParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    ServiceParameter(std::string n, float v) : name(std::move(n)), value(double{v}) {}
    ServiceParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    bool operator==(const ServiceParameter&) const = default;
};

struct ServiceRecord {
    std::string service;  // "analytics", "attribution", "online_services", "ads"
    std::string event;
    std::vector<ServiceParameter> params;
    double time = 0;  // unscaled engine time

    Json ToJson() const;
    // None (with the reason) for a line that is not a record.
    static std::optional<ServiceRecord> FromJson(const Json& j, std::string* error = nullptr);
};

// Appends one JSON object per line to analytics.jsonl in the data folder and keeps the records in
// memory. Without a data folder only the memory copy is kept.
class ServiceLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    ServiceLog(Engine& engine);
    void Record(std::string service, std::string event, std::vector<ServiceParameter> params = {});
    const std::vector<ServiceRecord>& records() const { return records_; }
    std::vector<ServiceRecord> RecordsOf(std::string_view service) const;
    const std::filesystem::path& path() const { return path_; }
    // Reads a log file back; malformed lines are skipped with a warning naming the line.
    static std::vector<ServiceRecord> ReadFile(const std::filesystem::path& path, Log& log);

private:
    Engine& engine_;
    std::filesystem::path path_;
    std::vector<ServiceRecord> records_;
    bool writeFailed_ = false;
};

// ------------------------------------------------------------------ ad mediation

struct ImpressionData {
    std::string adNetwork;
    std::string instanceName;
    std::string adUnit;
    std::optional<double> revenue;  // none when the impression carries no revenue
};

struct AdInfo {
    std::string adNetwork;
    std::string instanceName;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;
    // False when the key has the wrong form (the service stays off).
    virtual bool Init(const std::string& appKey) = 0;
    virtual bool initialized() const = 0;
    virtual void SetNetworkTracking(bool on) = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo(const std::string& placement = "DefaultRewardedVideo") = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    // Called once per frame on the main thread with the real time: loads and countdowns advance.
    virtual void Tick(double /*unscaledTime*/) {}

    ServiceEvent<const std::string&, const AdInfo&> onRewarded;  // placement, ad
    ServiceEvent<const AdInfo&> onClosed;
    ServiceEvent<const ImpressionData&> onImpression;
    ServiceEvent<const std::string&> onShowFailed;  // reason
};

// The local stand-in: a full-screen "sponsored break" with a countdown. Watched to the end it
// reports rewarded, then closed; closed early, closed only. Offline, no video ever loads.
class LocalAdMediation : public AdMediation {
public:
    LocalAdMediation(Engine& engine, ServiceLog& log) : engine_(engine), log_(log) {}

    float loadSeconds = 1.0f;       // real time until a requested video is available
    float breakSeconds = 5.0f;      // length of the countdown
    bool offline = false;
    std::optional<double> revenue;  // reported with each impression

    bool Init(const std::string& appKey) override;
    bool initialized() const override { return initialized_; }
    void SetNetworkTracking(bool on) override { networkTracking_ = on; }
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() const override { return initialized_ && !offline && loaded_ && !showing_; }
    void ShowRewardedVideo(const std::string& placement = "DefaultRewardedVideo") override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    void Tick(double unscaledTime) override;

    // ---- the overlay, for the front end and tests
    bool overlayVisible() const { return showing_; }
    // Whole seconds left on the countdown (shown on the overlay).
    int countdown() const;
    const std::string& placement() const { return placement_; }
    bool applicationPaused() const { return paused_; }
    bool networkTracking() const { return networkTracking_; }
    // The player sits the break out / closes it at once.
    void WatchToEnd();
    void CloseEarly();

private:
    void Finish(bool rewarded);
    Engine& engine_;
    ServiceLog& log_;
    bool initialized_ = false, networkTracking_ = false, paused_ = false;
    bool loading_ = false, loaded_ = false, showing_ = false;
    double loadDue_ = 0, breakEnds_ = 0, now_ = 0;
    std::string placement_;
};

// ------------------------------------------------------------------ analytics, attribution, online services

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
BOOST_DESCRIBE_ENUM(DependencyStatus, Available, UnavailableDisabled, UnavailableMissing, UnavailableOther)
const char* ToString(DependencyStatus s);

class Analytics {
public:
    virtual ~Analytics() = default;
    static constexpr const char* kAdImpressionEvent = "ad_impression";
    // Completes on a later frame with the status.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // Gets the default instance, which starts the service.
    virtual void Start() = 0;
    virtual bool started() const = 0;
    virtual void LogEvent(const std::string& name, const std::vector<ServiceParameter>& params = {}) = 0;
    virtual void Tick(double /*unscaledTime*/) {}
};

class LocalAnalytics : public Analytics {
public:
    explicit LocalAnalytics(ServiceLog& log) : log_(log) {}
    DependencyStatus dependencyStatus = DependencyStatus::Available;  // what the check reports

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void Start() override;
    bool started() const override { return started_; }
    void LogEvent(const std::string& name, const std::vector<ServiceParameter>& params = {}) override;
    void Tick(double unscaledTime) override;
    // The analytics events logged so far (in memory).
    std::vector<ServiceRecord> events() const { return log_.RecordsOf("analytics"); }

private:
    ServiceLog& log_;
    bool started_ = false;
    std::vector<std::function<void(DependencyStatus)>> pendingChecks_;
};

class Attribution {
public:
    virtual ~Attribution() = default;
    // Takes the API key; false (and a warning) for a key of the wrong form.
    virtual bool Initialize(const std::string& apiKey) = 0;
    virtual void SetStoreType(const std::string& store) = 0;
    // Starts a session the first time, resumes it afterwards.
    virtual void Connect() = 0;
    // Receives the ad revenue of every impression.
    virtual void SubscribeToImpressions(AdMediation& ads) = 0;
    virtual bool connected() const = 0;
};

class LocalAttribution : public Attribution {
public:
    explicit LocalAttribution(ServiceLog& log) : log_(log) {}
    bool Initialize(const std::string& apiKey) override;
    void SetStoreType(const std::string& store) override { store_ = store; }
    void Connect() override;
    void SubscribeToImpressions(AdMediation& ads) override;
    bool connected() const override { return connects_ > 0; }
    int connectCount() const { return connects_; }

private:
    ServiceLog& log_;
    bool hasKey_ = false;
    std::string store_ = "unknown";
    int connects_ = 0;
    AdMediation* subscribed_ = nullptr;
    int subscription_ = 0;
};

class OnlineServices {
public:
    virtual ~OnlineServices() = default;
    // Starts initialising; nothing waits for the result.
    virtual void Initialize() = 0;
    virtual bool initialized() const = 0;
};

class LocalOnlineServices : public OnlineServices {
public:
    explicit LocalOnlineServices(ServiceLog& log) : log_(log) {}
    void Initialize() override;
    bool initialized() const override { return started_; }

private:
    ServiceLog& log_;
    bool started_ = false;
};

// ------------------------------------------------------------------ the device

// The thirteen languages the game ships, in its own order, plus Unknown for everything else.
enum class SystemLanguage {
    English, Russian, Turkish, Polish, Ukrainian, Belarusian, French, Italian, Spanish, Portuguese, German, Hindi,
    Indonesian, Unknown
};
BOOST_DESCRIBE_ENUM(SystemLanguage, English, Russian, Turkish, Polish, Ukrainian, Belarusian, French, Italian, Spanish,
                    Portuguese, German, Hindi, Indonesian, Unknown)
const char* ToString(SystemLanguage l);

class Platform {
public:
    explicit Platform(Engine& engine) : engine_(engine) {}

    std::string applicationIdentifier = "com.lastballoon.game";
    // Set to force a language (tests, a command-line switch); otherwise read from the locale.
    std::optional<SystemLanguage> languageOverride;
    // Hands an address to the system. Headless: none, addresses are only recorded.
    std::function<void(const std::string&)> opener;

    // http, https, market and mailto addresses; anything else is refused with a warning.
    bool OpenURL(const std::string& address);
    const std::vector<std::string>& openedUrls() const { return opened_; }

    // From LC_ALL, then LC_MESSAGES, then LANG ("ru_RU.UTF-8" -> Russian).
    SystemLanguage systemLanguage() const;
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    int targetFrameRate() const;
    void SetTargetFrameRate(int fps);
    ScreenSleep screenSleep() const;
    void SetScreenSleep(ScreenSleep s);

    // Runs the system's opener program with the address as its one argument, no shell between.
    static std::function<void(const std::string&)> SystemOpener(std::string program = "xdg-open");

private:
    Engine& engine_;
    std::vector<std::string> opened_;
};

// ------------------------------------------------------------------ the holder

// Every outside service of one engine, local implementations installed by default. Ticks the
// services once per frame on real time (so they keep going at time scale 0).
class PlatformServices : public EngineSystem {
public:
    explicit PlatformServices(Engine& engine);
    static PlatformServices& Of(Engine& engine);
    SystemOrder order() const override { return SystemOrder::Platform; }

    ServiceKeys& keys() { return keys_; }
    ServiceLog& serviceLog() { return log_; }
    Platform& platform() { return platform_; }
    AdMediation& ads() { return *ads_; }
    Analytics& analytics() { return *analytics_; }
    Attribution& attribution() { return *attribution_; }
    OnlineServices& onlineServices() { return *online_; }
    // The local implementations, while they are installed (none after a replacement).
    LocalAdMediation* localAds() { return dynamic_cast<LocalAdMediation*>(ads_.get()); }
    LocalAnalytics* localAnalytics() { return dynamic_cast<LocalAnalytics*>(analytics_.get()); }
    LocalAttribution* localAttribution() { return dynamic_cast<LocalAttribution*>(attribution_.get()); }

    // The desktop or a device build installs real backends here.
    void SetAds(std::unique_ptr<AdMediation> a) { ads_ = std::move(a); }
    void SetAnalytics(std::unique_ptr<Analytics> a) { analytics_ = std::move(a); }
    void SetAttribution(std::unique_ptr<Attribution> a) { attribution_ = std::move(a); }
    void SetOnlineServices(std::unique_ptr<OnlineServices> o) { online_ = std::move(o); }

    // The application went to the background (true) or came back: the ad service and every
    // active, enabled component hear of it.
    void ApplicationPause(bool paused);

    void EndFrame() override;

private:
    Engine& engine_;
    ServiceKeys keys_;
    ServiceLog log_;
    Platform platform_;
    std::unique_ptr<AdMediation> ads_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<Attribution> attribution_;
    std::unique_ptr<OnlineServices> online_;
};

}  // namespace lb
