/*
 * Runs ad, analytics, attribution and online services inside the process, next to their keys and
 * device functions such as language and opening addresses. PlatformServices loads the keys, builds
 * the services over one shared ServiceLog and ticks ads and analytics at the end of a frame. What
 * the services do becomes records, kept in memory and, given a data directory, appended to a file
 * that ReadFile can parse back. Ad loads, timed breaks and dependency answers complete only in
 * Tick. An ad needs Init, then a load, then a show; attribution needs an accepted key before
 * Connect records anything.
 */
#include "engine/platform/Platform.h"

#include <nlohmann/json.hpp>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/JsonLimits.h"

// POSIX leaves this declaration to the program; SystemOpener passes it on so the child process
// inherits the environment.
extern char** environ;

namespace lb {

// ------------------------------------------------------------------ keys

bool ServiceKeys::IsValidAdAppKey(std::string_view k) {
    // The exact length also rules out an empty key, which SetAdAppKey therefore has to handle
    // before it asks here.
    if (k.size() != 9) return false;
    for (char c : k)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

bool ServiceKeys::IsValidAttributionKey(std::string_view k) {
    if (k.size() != 32) return false;
    for (char c : k)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Shows at most four characters and never more than half the key: 9 characters show 4, 5 show 2,
// and a single one shows none.
std::string ServiceKeys::Mask(std::string_view k) { return std::string(k.substr(0, std::min<size_t>(4, k.size() / 2))) + "****"; }

// Returns true when the key was taken or cleared. A refused key leaves the earlier one in place,
// so a bad later source cannot wipe a good default.
bool ServiceKeys::SetAdAppKey(const std::string& key, Log& log, const std::string& source) {
    // An empty key is a choice: no rewarded videos, whatever the defaults say.
    if (key.empty()) {
        adAppKey_.clear();
        log.Info("Ad application key cleared by " + source + ": rewarded videos are off");
        return true;
    }
    if (!IsValidAdAppKey(key)) {
        // Only the length is reported, which keeps the refused text itself out of the log.
        log.Warning("Ad application key from " + source + " refused: it must be 9 digits or lowercase letters (got " +
                    std::to_string(key.size()) + " characters)");
        return false;
    }
    adAppKey_ = key;
    log.Info("Ad application key " + Mask(key) + " from " + source);
    return true;
}

// Unlike the ad key, an empty text fails the length check here, so this key can be replaced but
// not cleared.
bool ServiceKeys::SetAttributionKey(const std::string& key, Log& log, const std::string& source) {
    if (!IsValidAttributionKey(key)) {
        log.Warning("Attribution key from " + source + " refused: it must be 32 digits or uppercase letters (got " +
                    std::to_string(key.size()) + " characters)");
        return false;
    }
    attributionKey_ = key;
    log.Info("Attribution key " + Mask(key) + " from " + source);
    return true;
}

void ServiceKeys::LoadFile(const std::filesystem::path& file, Log& log) {
    std::error_code ec;
    // A settings file is optional, so absence is silent. The error_code overload does not throw,
    // and a path that cannot be examined counts as absent.
    if (!std::filesystem::exists(file, ec)) return;
    std::string text, why;
    if (!ReadSmallFile(file, kContentJsonLimits.maxBytes, text, why)) {
        log.Warning("Service key settings " + file.string() + " " + why + "; ignored");
        return;
    }
    LoadText(text, file.string(), log);
}

void ServiceKeys::LoadText(const std::string& text, const std::string& where, Log& log) {
    std::string why;
    // A parse failure becomes a JSON null, so the one object check below covers both cases. `why`
    // then tells them apart: it has a reason only if parsing failed.
    Json j = ParseJsonText(text, why).value_or(nullptr);
    if (!j.is_object()) {
        log.Warning("Service key settings " + where + " are not a JSON object" + (why.empty() ? "" : " (" + why + ")") +
                    "; ignored");
        return;
    }
    // Each key stands alone: one that is absent or of the wrong type keeps its earlier value and
    // does not stop the other from being read.
    if (auto it = j.find("adAppKey"); it != j.end()) {
        if (it->is_string()) SetAdAppKey(it->get<std::string>(), log, where);
        else log.Warning("adAppKey in " + where + " is not a text; ignored");
    }
    if (auto it = j.find("attributionKey"); it != j.end()) {
        if (it->is_string()) SetAttributionKey(it->get<std::string>(), log, where);
        else log.Warning("attributionKey in " + where + " is not a text; ignored");
    }
}

void ServiceKeys::Load(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir, Log& log) {
    // The packaged defaults (the local stand-in services' keys), then the player's own settings,
    // then the environment: each later source wins.
    if (!contentDir.empty()) LoadFile(contentDir / kFileName, log);
    if (!dataDir.empty()) LoadFile(dataDir / kFileName, log);
    // An empty variable counts as unset, so the environment can replace the ad key but cannot
    // switch ads off; only an empty text in a settings file does that here.
    if (const char* v = std::getenv("LB_AD_APP_KEY"); v && *v) SetAdAppKey(v, log, "LB_AD_APP_KEY");
    if (const char* v = std::getenv("LB_ATTRIBUTION_KEY"); v && *v) SetAttributionKey(v, log, "LB_ATTRIBUTION_KEY");
}

// ------------------------------------------------------------------ the service log

static Json ValueToJson(const ServiceValue& v) {
    return std::visit([](const auto& x) { return Json(x); }, v);
}

// Parameters are written as a list of name and value pairs, not as one object, which keeps their
// order and any repeated names.
Json ServiceRecord::ToJson() const {
    Json p = Json::array();
    for (const auto& e : params) p.push_back({{"name", e.name}, {"value", ValueToJson(e.value)}});
    return {{"service", service}, {"event", event}, {"params", p}, {"time", time}};
}

// Strict about `event` and `params`, lenient about `service` and `time`: those keep their defaults
// when absent or of the wrong type. `error` may be null and is written only on failure.
std::optional<ServiceRecord> ServiceRecord::FromJson(const Json& j, std::string* error) {
    auto bad = [&](const char* why) -> std::optional<ServiceRecord> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!j.is_object()) return bad("not a JSON object");
    // The contains test must come first, because operator[] on a const Json requires the key to
    // exist.
    if (!j.contains("event") || !j["event"].is_string()) return bad("no \"event\" text");
    ServiceRecord r;
    r.event = j["event"].get<std::string>();
    if (j.contains("service") && j["service"].is_string()) r.service = j["service"].get<std::string>();
    if (j.contains("time") && j["time"].is_number()) r.time = j["time"].get<double>();
    if (j.contains("params")) {
        if (!j["params"].is_array()) return bad("\"params\" is not a list");
        for (const Json& p : j["params"]) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
                return bad("a parameter is not {name, value}");
            const Json& v = p["value"];
            std::string name = p["name"].get<std::string>();
            if (v.is_string()) r.params.emplace_back(name, v.get<std::string>());
            else if (v.is_number_integer()) r.params.emplace_back(name, v.get<int64_t>());
            else if (v.is_number_float()) r.params.emplace_back(name, v.get<double>());
            else return bad("a parameter value is not a text or a number");
        }
    }
    return r;
}

ServiceLog::ServiceLog(Engine& engine) : engine_(engine) {
    // Without a data directory path_ stays empty, and Record then works in memory only.
    if (!engine.options().dataDir.empty()) path_ = engine.options().dataDir / kFileName;
}

void ServiceLog::Record(std::string service, std::string event, std::vector<ServiceParameter> params) {
    ServiceRecord r{std::move(service), std::move(event), std::move(params), engine_.unscaledTime()};
    if (!path_.empty()) {
        // Opened for each event in append mode, so earlier lines survive and nothing stays
        // buffered between events.
        std::ofstream out(path_, std::ios::app);
        out << r.ToJson().dump() << '\n';
        // Flushed before the test below, since a failed write may show only when the buffer is
        // emptied. A failed open sets the same stream state and is caught there too.
        out.flush();
        if (!out && !writeFailed_) {
            writeFailed_ = true;  // one warning, not one per event
            engine_.log().Warning("Cannot append to " + path_.string() + "; service events are kept in memory only");
        }
    }
    // Kept whether or not the file write worked. The move has to come last, as the JSON line above
    // is built from `r`.
    records_.push_back(std::move(r));
}

std::vector<ServiceRecord> ServiceLog::RecordsOf(std::string_view service) const {
    std::vector<ServiceRecord> out;
    for (const auto& r : records_)
        if (r.service == service) out.push_back(r);
    return out;
}

// Reads one JSON object per line. A file that cannot be opened gives an empty list without a
// warning, and a bad line is skipped without losing the rest.
std::vector<ServiceRecord> ServiceLog::ReadFile(const std::filesystem::path& path, Log& log) {
    std::vector<ServiceRecord> out;
    std::ifstream in(path);
    std::string line;
    size_t n = 0;
    while (std::getline(in, line)) {
        // Blank lines are counted too, so the number in a warning matches what a text editor
        // shows.
        ++n;
        if (line.empty()) continue;
        std::string why;
        std::optional<Json> j = ParseJsonText(line, why, kRecordJsonLimits);
        // `why` is shared: it carries the parser's reason if there is no JSON, otherwise the one
        // from FromJson.
        std::optional<ServiceRecord> r = j ? ServiceRecord::FromJson(*j, &why) : std::nullopt;
        if (r) out.push_back(std::move(*r));
        else log.Warning(path.string() + ":" + std::to_string(n) + ": skipped, " + why);
    }
    return out;
}

// ------------------------------------------------------------------ ad mediation

bool LocalAdMediation::Init(const std::string& appKey) {
    if (!ServiceKeys::IsValidAdAppKey(appKey)) {
        engine_.log().Warning("Ad mediation not started: the application key is missing or not 9 digits or lowercase letters");
        return false;
    }
    initialized_ = true;
    log_.Record("ads", "init", {{"app_key", ServiceKeys::Mask(appKey)}});
    return true;
}

void LocalAdMediation::LoadRewardedVideo() {
    // Requests before Init, during a load or with a video already loaded are dropped, so a
    // repeated call cannot push loadDue_ back.
    if (!initialized_ || loaded_ || loading_) return;
    loading_ = true;
    // Counted from now_, the time of the last Tick, not from a clock read here.
    loadDue_ = now_ + loadSeconds;
}

void LocalAdMediation::ShowRewardedVideo(const std::string& placement) {
    if (!IsRewardedVideoAvailable()) {
        onShowFailed.Invoke("RewardedVideoShowFailed", "no rewarded video is available");
        return;
    }
    // The loaded video is used up and the break is under way before onImpression runs, so a
    // handler sees the new state and may already request the next load.
    loaded_ = false;
    showing_ = true;
    placement_ = placement;
    breakEnds_ = now_ + breakSeconds;
    log_.Record("ads", "show", {{"placement", placement}});
    ImpressionData imp{"LocalSponsor", "sponsored-break", "rewarded_video", revenue};
    onImpression.Invoke("ImpressionSuccess", imp);
}

int LocalAdMediation::countdown() const {
    // Rounds up, so 2.4 seconds left shows 3. The small subtraction absorbs floating-point noise:
    // 3.0000000001 left shows 3, not 4.
    return showing_ ? static_cast<int>(std::ceil(std::max(0.0, breakEnds_ - now_) - 1e-9)) : 0;
}

void LocalAdMediation::Tick(double t) {
    now_ = t;
    // While offline the load stays pending, even past its due time, and completes on the first
    // Tick after offline is cleared.
    if (loading_ && !offline && now_ >= loadDue_) {
        loading_ = false;
        loaded_ = true;
    }
    if (showing_ && now_ >= breakEnds_) Finish(true);
}

void LocalAdMediation::WatchToEnd() {
    if (showing_) Finish(true);
}
void LocalAdMediation::CloseEarly() {
    if (showing_) Finish(false);
}

// Common end of a break. showing_ is cleared first, so a handler that calls WatchToEnd or
// CloseEarly cannot end the same break twice. The reward is announced before the close, and an
// early close announces only the close.
void LocalAdMediation::Finish(bool rewarded) {
    showing_ = false;
    AdInfo info{"LocalSponsor", "sponsored-break"};
    log_.Record("ads", rewarded ? "rewarded" : "closed_early", {{"placement", placement_}});
    if (rewarded) onRewarded.Invoke("RewardedVideoOnAdRewarded", placement_, info);
    onClosed.Invoke("RewardedVideoOnAdClosed", info);
}

// ------------------------------------------------------------------ analytics and the others

const char* ToString(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

// Only queues the callback; the answer comes from the next Tick, never from inside this call.
void LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    pendingChecks_.push_back(std::move(done));
}

void LocalAnalytics::Tick(double) {
    // The list is taken out before the callbacks run. One that asks for another check then adds to
    // the emptied member list, answered next Tick, instead of changing the vector being walked.
    auto checks = std::move(pendingChecks_);
    pendingChecks_.clear();
    for (auto& done : checks) {
        log_.Record("analytics", "dependency_check", {{"status", ToString(dependencyStatus)}});
        if (done) EngineCallbacks::Guarded(nullptr, "analytics dependency check", [&] { done(dependencyStatus); });
    }
}

void LocalAnalytics::Start() {
    if (started_) return;
    started_ = true;
    log_.Record("analytics", "start");
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<ServiceParameter>& params) {
    log_.Record("analytics", name, params);
}

bool LocalAttribution::Initialize(const std::string& apiKey) {
    // Each call decides anew, so a later call with a bad key stops Connect from recording.
    hasKey_ = ServiceKeys::IsValidAttributionKey(apiKey);
    if (!hasKey_) GetLog().Warning("Attribution not started: the API key is missing or not 32 digits or uppercase letters");
    return hasKey_;
}

void LocalAttribution::Connect() {
    if (!hasKey_) return;
    ++connects_;
    // The first connect with a valid key is the session start and later ones are resumes; calls
    // without a key are not counted.
    log_.Record("attribution", connects_ == 1 ? "session_start" : "session_resume", {{"store", store_}});
}

void LocalAttribution::SubscribeToImpressions(AdMediation& ads) {
    if (subscribed_ == &ads) return;  // every reconnect subscribes again; one subscription is enough
    subscribed_ = &ads;
    // The handler captures `this`, so it must not fire after this object is gone. An impression
    // without revenue is recorded as 0.
    subscription_ = ads.onImpression.Add([this](const ImpressionData& d) {
        log_.Record("attribution", "ad_revenue", {{"ad_source", d.adNetwork}, {"value", d.revenue.value_or(0.0)}});
    });
}

void LocalOnlineServices::Initialize() {
    if (started_) return;
    started_ = true;
    log_.Record("online_services", "initialize");
}

// ------------------------------------------------------------------ the device

const char* ToString(SystemLanguage l) {
    // Indexed by the enum's numeric value, so the order must match SystemLanguage. A new language
    // needs its name here and a higher bound below.
    static const char* kNames[] = {"English", "Russian", "Turkish", "Polish", "Ukrainian", "Belarusian", "French",
                                   "Italian", "Spanish", "Portuguese", "German", "Hindi", "Indonesian", "Unknown"};
    int i = static_cast<int>(l);
    return i >= 0 && i <= 13 ? kNames[i] : "Unknown";
}

SystemLanguage Platform::LanguageFromLocale(std::string_view locale) {
    std::string code;
    // Keeps the part before the first separator in lower case: "pt_BR.UTF-8" gives "pt", while "C"
    // gives "c", which matches nothing and ends as Unknown.
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Codes are compared whole, so "eng" does not match "en". Indonesian appears twice because
    // "in" is its older code.
    static const std::pair<const char*, SystemLanguage> kCodes[] = {
        {"en", SystemLanguage::English}, {"ru", SystemLanguage::Russian},    {"tr", SystemLanguage::Turkish},
        {"pl", SystemLanguage::Polish},  {"uk", SystemLanguage::Ukrainian},  {"be", SystemLanguage::Belarusian},
        {"fr", SystemLanguage::French},  {"it", SystemLanguage::Italian},    {"es", SystemLanguage::Spanish},
        {"pt", SystemLanguage::Portuguese}, {"de", SystemLanguage::German},  {"hi", SystemLanguage::Hindi},
        {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}};
    for (auto [c, l] : kCodes)
        if (code == c) return l;
    return SystemLanguage::Unknown;
}

SystemLanguage Platform::systemLanguage() const {
    if (languageOverride) return *languageOverride;
    // The first variable that is not empty decides, even if its language is unknown: LC_ALL=C with
    // LANG=ru_RU gives Unknown, not Russian.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
    return SystemLanguage::Unknown;
}

bool Platform::OpenURL(const std::string& address) {
    static const char* kSchemes[] = {"http://", "https://", "market://", "mailto:"};
    bool ok = false;
    for (const char* s : kSchemes) ok = ok || address.rfind(s, 0) == 0;
    // The cast keeps bytes above 127 from turning negative, so UTF-8 text passes.
    for (char c : address) ok = ok && static_cast<unsigned char>(c) > ' ';  // no spaces or control characters
    if (!ok) {
        engine_.log().Warning("OpenURL refused \"" + Printable(address) + "\": not an http, https, market or mailto address");
        return false;
    }
    // Recorded even when no opener is set. A true result means the address was accepted, not that
    // a program opened it.
    opened_.push_back(address);
    engine_.log().Info("OpenURL " + address);
    if (opener) opener(address);
    return true;
}

int Platform::targetFrameRate() const { return engine_.targetFrameRate; }
void Platform::SetTargetFrameRate(int fps) { engine_.targetFrameRate = fps; }
ScreenSleep Platform::screenSleep() const { return RenderWorld::Of(engine_).settings().sleepTimeout; }
void Platform::SetScreenSleep(ScreenSleep s) { RenderWorld::Of(engine_).settings().sleepTimeout = s; }

std::function<void(const std::string&)> Platform::SystemOpener(std::string program) {
    return [program](const std::string& address) {
        // Local copies, because argv needs writable text that lives through the spawn. The address
        // is a single argument and no shell is involved, so characters such as & and ; have no
        // special meaning.
        std::string prog = program, arg = address;
        char* argv[] = {prog.data(), arg.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ) != 0) {
            GetLog().Warning("Cannot run " + prog + " to open an address");
            return;
        }
        int status = 0;
        // Reaps the child so it does not remain as a zombie. The caller is blocked until the
        // program exits, and its exit status is not examined.
        waitpid(pid, &status, 0);
    };
}

// ------------------------------------------------------------------ the holder

PlatformServices::PlatformServices(Engine& engine) : engine_(engine), log_(engine), platform_(engine) {
    // Loading only stores the keys; the services start when their own Init or Initialize is called
    // with one. All four keep using log_, so it has to outlive them.
    keys_.Load(engine.options().contentDir, engine.options().dataDir, engine.log());
    ads_ = std::make_unique<LocalAdMediation>(engine, log_);
    analytics_ = std::make_unique<LocalAnalytics>(log_);
    attribution_ = std::make_unique<LocalAttribution>(log_);
    online_ = std::make_unique<LocalOnlineServices>(log_);
}

PlatformServices& PlatformServices::Of(Engine& e) {
    if (auto* s = e.GetSystem<PlatformServices>()) return *s;
    return e.AddSystem(std::make_unique<PlatformServices>(e));
}

void PlatformServices::ApplicationPause(bool paused) {
    ads_->OnApplicationPause(paused);
    // Targets are gathered before any is called, since a callback may destroy components or change
    // the objects being walked. The Ref reads as null for a component destroyed meanwhile, and
    // components enabled during the calls are not told.
    std::vector<Ref<Component>> targets;
    engine_.ForEachActiveObject([&](SceneObject& o) {
        for (const auto& c : o.components())
            if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
    });
    for (auto& r : targets)
        if (Component* c = r.Get()) EngineCallbacks::ApplicationPause(*c, paused);
}

void PlatformServices::EndFrame() {
    // The same unscaled clock that stamps the records, so ad loads and breaks keep their length
    // when game time is slowed or stopped.
    double now = engine_.unscaledTime();
    ads_->Tick(now);
    analytics_->Tick(now);
}

}  // namespace lb
