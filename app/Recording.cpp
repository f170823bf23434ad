/*
 * Writes a run to a text file of JSON lines and plays such a file back, checking after every frame
 * that the game's state is still the same. Recorder notes the starting preferences, then
 * BeginFrame collects new input and EndFrame writes it with a state hash and the object signatures
 * that changed; Finish adds a closing line. ParseRecording turns the text into a Recording and
 * refuses malformed lines, so Replay can apply events without checking their shape. Replay feeds
 * the same input and frame times to an engine and stops at the first difference. Both sides depend
 * on the same order of steps around a frame.
 */
#include "app/Recording.h"

#include <cmath>
#include <set>
#include <sstream>

#include "app/desktop/CanvasFit.h"
#include "app/desktop/OpenAlBackend.h"
#include "app/desktop/Overlay.h"
#include "engine/audio/Audio.h"
#include "engine/core/Assets.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UI.h"

namespace app {

namespace {

using lb::Json;

Json Pair(lb::Vector2 v) { return Json::array({v.x, v.y}); }

// ToVector reads both elements without a check, so CheckEvent passes vectors through here first.
bool IsPair(const Json& j) {
    return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number() && std::isfinite(j[0].get<double>()) &&
           std::isfinite(j[1].get<double>());
}

lb::Vector2 ToVector(const Json& j) { return {j[0].get<float>(), j[1].get<float>()}; }

// Compares exactly on purpose: with a tolerance, a tiny change would go unrecorded and the replay
// would run on with the old value.
bool SameVector(lb::Vector2 a, lb::Vector2 b) { return a.x == b.x && a.y == b.y; }

// The active scene is searched first, so a path found in both scenes means the active scene's
// object.
lb::SceneObject* FindAnyByPath(lb::Engine& e, const std::string& path) {
    if (lb::Scene* s = e.activeScene())
        if (lb::SceneObject* o = s->FindByPath(path)) return o;
    return e.persistentScene().FindByPath(path);
}

// Null covers both a missing object and an object without the component; ApplyEvent reports the
// two alike.
template <class T>
T* ComponentAt(lb::Engine& e, const std::string& path) {
    lb::SceneObject* o = FindAnyByPath(e, path);
    return o ? o->GetComponent<T>() : nullptr;
}

bool IsHash(const Json& j) {
    if (!j.is_string() || j.get<std::string>().size() != 16) return false;
    for (char c : j.get<std::string>())
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// ------------------------------------------------------------------ preferences

Json PreferencesToJson(lb::Engine& engine) {
    // Each value is stored with its type, as in ["float", 2.0], so that ApplyPreferences can call
    // the matching setter and not have to guess from how the number is written.
    Json out = Json::object();
    for (const auto& [key, value] : engine.prefs().values()) {
        if (const int* i = std::get_if<int>(&value)) out[key] = Json::array({"int", *i});
        else if (const float* f = std::get_if<float>(&value)) out[key] = Json::array({"float", *f});
        else out[key] = Json::array({"string", std::get<std::string>(value)});
    }
    return out;
}

// Reads the pairs without checking them, so prefs must have passed CheckHeader or come from
// PreferencesToJson. Keys that are absent from prefs keep the value the engine already has.
void ApplyPreferences(lb::Engine& engine, const Json& prefs) {
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        const std::string type = (*it)[0].get<std::string>();
        if (type == "int") engine.prefs().SetInt(it.key(), (*it)[1].get<int>());
        else if (type == "float") engine.prefs().SetFloat(it.key(), (*it)[1].get<float>());
        else engine.prefs().SetString(it.key(), (*it)[1].get<std::string>());
    }
}

// ------------------------------------------------------------------ recording

Recorder::Recorder(lb::Engine& engine, std::string file, RecordingHeader header)
    : engine_(engine), file_(std::move(file)), header_(std::move(header)) {
    // The seed is read from the engine and replaces the one in the header passed in, so the file
    // states what the run really uses.
    header_.seed = engine.random().seed();
    // What the run starts from, before the start scene's own code writes anything.
    header_.preferences = PreferencesToJson(engine);
    header_.systemLanguage = static_cast<int>(lb::PlatformServices::Of(engine).platform().systemLanguage());
    // Truncates at once, so an earlier recording of that name is lost even if no frame follows.
    // When the open fails, the stream stays in its failed state and BeginFrame and EndFrame return
    // without doing anything.
    out_.open(file_, std::ios::binary | std::ios::trunc);
    if (!out_) error_ = "cannot write \"" + file_ + "\"";
}

// Runs late, from the first BeginFrame or from Finish, so that the scene active by then gives the
// name. The preferences still date from the constructor, which is what a replay needs before it
// loads that scene.
void Recorder::WriteHeader() {
    headerWritten_ = true;
    if (const lb::Scene* s = engine_.activeScene()) header_.scene = s->name();
    Json h = {{"lastballoon-recording", kRecordingVersion}, {"seed", header_.seed},   {"scene", header_.scene},
              {"source", header_.source},                   {"preferences", header_.preferences},
              {"systemLanguage", header_.systemLanguage}};
    // Difficulty and bot are left out when unset; CheckHeader fills in -1 and an empty text for
    // them.
    if (header_.difficulty >= 0) h["difficulty"] = header_.difficulty;
    if (!header_.bot.empty()) h["bot"] = header_.bot;
    out_ << h.dump() << "\n";
}

// Everything the front end put in place since the end of the last frame, in the order a replay
// applies it.
Json Recorder::TakeInput() {
    Json in = Json::array();
    auto& ui = lb::UISystem::Of(engine_);
    // The size is written when it differs from the last one noted, so a window that keeps its size
    // adds nothing to later frames.
    if (!SameVector(ui.screenSize, screen_)) {
        screen_ = ui.screenSize;
        in.push_back({{"screen", Pair(screen_)}});
    }
    for (Json& d : direct_) in.push_back(std::move(d));
    // The elements were moved from, so a new empty array is put in place for NoteDirect to append
    // to.
    direct_ = Json::array();
    const auto pending = ui.PendingInput();
    // Skips what was already waiting when the last frame ended. If Settle counted 2 entries and
    // there are 5 now, entries 2, 3 and 4 are written as new input.
    for (size_t i = std::min(queuedAfterFrame_, pending.size()); i < pending.size(); ++i) {
        const auto& q = pending[i];
        Json e = {{"ui", q.kind}, {"id", q.pointerId}};
        // Pointer events carry a screen point and the other kinds an object path; CheckEvent
        // demands the same split when reading.
        if (q.kind == "down" || q.kind == "move" || q.kind == "up") e["at"] = Pair(q.point);
        else e["object"] = q.object;
        if (q.kind == "drag") e["value"] = q.value;
        in.push_back(std::move(e));
    }
    for (lb::Joystick* j : engine_.FindObjectsOfType<lb::Joystick>()) {
        const std::string path = j->object().Path();
        auto it = sticks_.find(path);
        const lb::Vector2 held = j->heldDirection();
        // A stick holds its direction, so changes are enough. One that goes from (0, 0) to (0.5,
        // 0) is written once and not again while held there, and its return to (0, 0) is written
        // too. A stick unknown to the last Settle counts as starting at rest.
        if (it == sticks_.end() ? (held.x != 0 || held.y != 0) : !SameVector(it->second, held))
            in.push_back({{"stick", path}, {"at", Pair(held)}});
    }
    for (lb::Touchpad* t : engine_.FindObjectsOfType<lb::Touchpad>()) {
        const lb::Vector2 drag = t->pendingDrag();
        // Unlike a stick, a drag is not compared with the previous frame: the same movement in two
        // frames is two inputs, and both must be written.
        if (drag.x != 0 || drag.y != 0) in.push_back({{"pad", t->object().Path()}, {"drag", Pair(drag)}});
    }
    return in;
}

// Belongs after the front end has delivered its input and before the engine runs the frame. Called
// later, it would find the input already consumed or mixed with what the frame did itself.
void Recorder::BeginFrame(double realSeconds) {
    if (finished_ || !out_) return;
    if (!headerWritten_) WriteHeader();
    dt_ = realSeconds;
    input_ = TakeInput();
}

void Recorder::EndFrame() {
    // The header test makes this a no-op until BeginFrame has run, so a frame line cannot come
    // before the header.
    if (finished_ || !out_ || !headerWritten_) return;
    lb::StateSnapshot state = lb::CaptureState(engine_, true);
    lastHash_ = state.hash;
    Json objects = Json::object();
    std::set<std::string> present;
    for (lb::ObjectSignature& s : state.objects) {
        present.insert(s.key);
        auto it = signatures_.find(s.key);
        // Only new or changed signatures are written. An object that stays the same from frame 0
        // to 39 and changes in frame 40 appears in those two lines; Replay adds the changes up
        // again.
        if (it == signatures_.end() || it->second != s.parts) {
            objects[s.key] = s.parts;
            signatures_[s.key] = std::move(s.parts);
        }
    }
    for (auto it = signatures_.begin(); it != signatures_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        // Null marks an object that is gone, and Replay drops its entry on reading it. Forgetting
        // the signature here as well means that an object returning under the same key is written
        // out in full.
        objects[it->first] = nullptr;
        it = signatures_.erase(it);
    }
    // Frames are numbered from 0 without gaps, and CheckFrame insists on that.
    Json line = {{"frame", frames_}, {"dt", dt_}, {"hash", lb::HashText(lastHash_)}};
    if (!input_.empty()) line["input"] = std::move(input_);
    if (!objects.empty()) line["objects"] = std::move(objects);
    input_ = Json::array();
    out_ << line.dump() << "\n";
    // A run that crashes later still leaves every frame before it on disk.
    out_.flush();
    ++frames_;
    // Has to come after the frame has run, so that what the game itself queued or turned is in the
    // baseline and is not mistaken for input next time.
    Settle();
}

// Sets the baseline that TakeInput compares with: the length of the queue and the direction of
// each stick. The map is rebuilt from nothing, so sticks that no longer exist drop out.
void Recorder::Settle() {
    queuedAfterFrame_ = lb::UISystem::Of(engine_).PendingInput().size();
    sticks_.clear();
    for (lb::Joystick* j : engine_.FindObjectsOfType<lb::Joystick>()) sticks_[j->object().Path()] = j->heldDirection();
}

// The way in for events that TakeInput does not find by itself, such as the slider, closeBreak and
// background kinds that ApplyEvent handles. They wait here until the next BeginFrame.
void Recorder::NoteDirect(Json event) {
    if (!finished_) direct_.push_back(std::move(event));
}

uint64_t Recorder::Finish() {
    // A second call writes nothing and returns the same hash, so the file gets a single closing
    // line.
    if (finished_) return lastHash_;
    // A run that ends before its first frame still gets a header, without which ParseRecording
    // would refuse the file.
    if (!headerWritten_ && out_) WriteHeader();
    finished_ = true;
    // Without a frame there is no hash from EndFrame, so the present state is hashed; Replay does
    // the same for a recording without frames.
    if (frames_ == 0) lastHash_ = lb::StateHash(engine_);
    out_ << Json{{"end", true}, {"frames", frames_}, {"hash", lb::HashText(lastHash_)}}.dump() << "\n";
    out_.flush();
    // A stream that has failed stays failed, so this one test also catches a write that went wrong
    // many frames ago.
    if (!out_) error_ = "could not finish writing \"" + file_ + "\"";
    return lastHash_;
}

// ------------------------------------------------------------------ reading

namespace {

// Why an input event cannot be replayed as written ("" when it can).
std::string CheckEvent(const Json& e) {
    if (!e.is_object() || e.size() == 0) return "an input event must be an object";
    if (e.contains("screen")) return IsPair(e["screen"]) ? "" : "\"screen\" must be [width, height]";
    if (e.contains("stick")) {
        if (!e["stick"].is_string() || !e.contains("at") || !IsPair(e["at"])) return "a \"stick\" event needs its path and \"at\": [x, y]";
        return "";
    }
    if (e.contains("pad")) {
        if (!e["pad"].is_string() || !e.contains("drag") || !IsPair(e["drag"])) return "a \"pad\" event needs its path and \"drag\": [x, y]";
        return "";
    }
    if (e.contains("slider")) {
        if (!e["slider"].is_string() || !e.contains("value") || !e["value"].is_number()) return "a \"slider\" event needs its path and \"value\"";
        return "";
    }
    // The presence of the key is the whole event; its value is not looked at.
    if (e.contains("closeBreak")) return "";
    if (e.contains("background")) return e["background"].is_boolean() ? "" : "\"background\" must be true or false";
    if (e.contains("ui")) {
        static const std::set<std::string> kinds{"down", "move", "up", "press", "release", "drag"};
        if (!e["ui"].is_string() || !kinds.count(e["ui"].get<std::string>()))
            return "\"ui\" must be one of down, move, up, press, release, drag";
        if (!e.contains("id") || !e["id"].is_number_integer()) return "a \"ui\" event needs its pointer \"id\"";
        const std::string kind = e["ui"].get<std::string>();
        if (kind == "down" || kind == "move" || kind == "up") return e.contains("at") && IsPair(e["at"]) ? "" : "a pointer event needs \"at\": [x, y]";
        if (!e.contains("object") || !e["object"].is_string()) return "a \"" + kind + "\" event needs its \"object\" path";
        if (kind == "drag" && !(e.contains("value") && e["value"].is_number())) return "a \"drag\" event needs its \"value\"";
        return "";
    }
    return "unknown input event " + e.dump();
}

// Tests everything before it writes to out, so a refused header leaves out untouched.
std::string CheckHeader(const Json& h, RecordingHeader& out) {
    if (!h.is_object() || !h.contains("lastballoon-recording")) return "this is not a recording (no \"lastballoon-recording\" header)";
    const Json& v = h["lastballoon-recording"];
    if (!v.is_number_integer()) return "\"lastballoon-recording\" must be the format's version number";
    // The version is tested before the other fields, so a file of another format gets that message
    // and not a complaint about some field.
    if (v.get<int64_t>() != kRecordingVersion)
        return "the recording is of format version " + v.dump() + "; this build reads version " + std::to_string(kRecordingVersion);
    if (!h.contains("seed") || !h["seed"].is_number_unsigned()) return "\"seed\" must be a whole number >= 0";
    if (!h.contains("scene") || !h["scene"].is_string() || h["scene"].get<std::string>().empty()) return "\"scene\" must name the start scene";
    if (!h.contains("source") || !h["source"].is_string() ||
        (h["source"] != "window" && h["source"] != "headless"))
        return "\"source\" must be \"window\" or \"headless\"";
    if (!h.contains("preferences") || !h["preferences"].is_object()) return "\"preferences\" must be an object";
    for (auto it = h["preferences"].begin(); it != h["preferences"].end(); ++it) {
        const Json& p = *it;
        // For a badly shaped entry the type stays empty, none of the three cases below matches,
        // and p[1] is not touched.
        const bool typed = p.is_array() && p.size() == 2 && p[0].is_string();
        const std::string type = typed ? p[0].get<std::string>() : "";
        const bool ok = (type == "int" && p[1].is_number_integer()) || (type == "float" && p[1].is_number()) ||
                        (type == "string" && p[1].is_string());
        if (!ok) return "the preference \"" + it.key() + "\" must be [\"int\"|\"float\"|\"string\", value]";
    }
    if (h.contains("difficulty") && !(h["difficulty"].is_number_integer() && h["difficulty"] >= 0 && h["difficulty"] <= 3))
        return "\"difficulty\" must be 0 to 3";
    if (h.contains("bot") && !h["bot"].is_string()) return "\"bot\" must be the bot's goal";
    // The enum's Unknown value serves as the upper limit and is itself accepted.
    const int languages = static_cast<int>(lb::SystemLanguage::Unknown);
    if (!h.contains("systemLanguage") || !h["systemLanguage"].is_number_integer() || h["systemLanguage"] < 0 ||
        h["systemLanguage"] > languages)
        return "\"systemLanguage\" must be 0 to " + std::to_string(languages);
    out.systemLanguage = h["systemLanguage"].get<int>();
    out.seed = h["seed"].get<uint64_t>();
    out.scene = h["scene"].get<std::string>();
    out.source = h["source"].get<std::string>();
    out.preferences = h["preferences"];
    out.difficulty = h.value("difficulty", -1);
    out.bot = h.value("bot", "");
    return "";
}

// expected is the number of frames read so far, so a missing, repeated or swapped line is caught
// at once. On an error out may be half filled, and the caller throws it away.
std::string CheckFrame(const Json& f, int64_t expected, RecordedFrame& out) {
    if (!f.is_object()) return "a frame line must be an object";
    if (!f.contains("frame") || !f["frame"].is_number_integer() || f["frame"].get<int64_t>() != expected)
        return "expected frame " + std::to_string(expected);
    // Written as a negated range, so that a value that compares false with everything is refused
    // as well.
    if (!f.contains("dt") || !f["dt"].is_number() || !(f["dt"].get<double>() >= 0 && f["dt"].get<double>() <= 10))
        return "\"dt\" must be the frame's seconds, 0 to 10";
    if (!f.contains("hash") || !IsHash(f["hash"])) return "\"hash\" must be 16 hex digits";
    out.dt = f["dt"].get<double>();
    out.hash = f["hash"].get<std::string>();
    if (f.contains("input")) {
        if (!f["input"].is_array()) return "\"input\" must be a list of events";
        for (const Json& e : f["input"])
            if (std::string why = CheckEvent(e); !why.empty()) return why;
        out.input = f["input"];
    }
    if (f.contains("objects")) {
        if (!f["objects"].is_object()) return "\"objects\" must map object paths to their signatures";
        for (const Json& s : f["objects"])
            if (!s.is_string() && !s.is_null()) return "an object's signature must be text or null";
        out.objects = f["objects"];
    }
    return "";
}

}  // namespace

// Reads a header, then frames, then an optional closing line. A recording without that last line
// is still returned, with closed left false, because a run that crashed leaves exactly that;
// Replay decides what it is worth.
std::optional<Recording> ParseRecording(const std::string& text, const std::string& file, std::string& error) {
    Recording rec;
    rec.file = file;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false;
    // Captures number by reference, so the message names the line being read when it is called, as
    // in "run.rec:7: ...".
    auto fail = [&](const std::string& why) {
        error = file + ":" + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++number;
        // Blank lines are counted before they are skipped, so the numbers in messages agree with a
        // text editor.
        if (line.empty()) continue;
        if (rec.closed) return fail("nothing may follow the closing line");
        std::string why;
        auto j = lb::ParseJsonText(line, why, kRecordingLineLimits);
        if (!j) return fail(why);
        if (!header) {
            if (std::string bad = CheckHeader(*j, rec.header); !bad.empty()) return fail(bad);
            header = true;
            continue;
        }
        if (j->is_object() && j->contains("end")) {
            const int64_t frames = static_cast<int64_t>(rec.frames.size());
            // The stated count must equal the frames actually read, which reveals lines lost from
            // the end of the list even though the numbering of the rest is whole.
            if (!(*j)["end"].is_boolean() || !j->contains("frames") || (*j)["frames"] != frames)
                return fail("the closing line must say {\"end\": true, \"frames\": " + std::to_string(frames) + ", \"hash\": ...}");
            if (!j->contains("hash") || !IsHash((*j)["hash"])) return fail("\"hash\" must be 16 hex digits");
            rec.closed = true;
            rec.finalHash = (*j)["hash"].get<std::string>();
            continue;
        }
        RecordedFrame f;
        // Kept so that Replay can point at the line of the file where the run went apart.
        f.line = number;
        if (std::string bad = CheckFrame(*j, static_cast<int64_t>(rec.frames.size()), f); !bad.empty())
            return fail("frame " + std::to_string(rec.frames.size()) + ": " + bad);
        rec.frames.push_back(std::move(f));
    }
    if (!header) {
        number = std::max(number, 1);
        return fail("the file is empty (no recording header)");
    }
    return rec;
}

// The size limit applies before any parsing, so an overlong file is refused without being taken
// apart line by line.
std::optional<Recording> ReadRecording(const std::string& file, std::string& error) {
    std::string text, why;
    if (!lb::ReadSmallFile(file, kRecordingMaxBytes, text, why)) {
        error = "\"" + file + "\" " + why;
        return std::nullopt;
    }
    return ParseRecording(text, file, error);
}

// ------------------------------------------------------------------ replay

namespace {

// The window's own per-frame work that changes the game's state: the canvases fitted to the
// window, the overlay (sponsored break, controls help), the packaged sounds' real lengths.
struct WindowParts {
    desktop::CanvasFit canvasFit;
    // Empty until Replay has loaded the start scene, and for headless recordings it stays empty;
    // ApplyEvent tests for that before it closes a break.
    std::unique_ptr<desktop::Overlay> overlay;
};

// Names what differs between the recording's signatures and the replay's state at one frame.
Json Differences(lb::Engine& engine, const std::unordered_map<std::string, std::string>& recorded, std::string& first) {
    lb::StateSnapshot now = lb::CaptureState(engine, true);
    Json out = Json::array();
    std::set<std::string> seen;
    for (const lb::ObjectSignature& s : now.objects) {
        seen.insert(s.key);
        auto it = recorded.find(s.key);
        if (it == recorded.end()) {
            out.push_back({{"object", s.key}, {"only", "in the replay"}});
            continue;
        }
        if (it->second == s.parts) continue;
        Json d = {{"object", s.key}};
        const lb::SceneObject* o = lb::FindBySignatureKey(engine, s.key);
        // Position i of a signature belongs to the name at position i, which makes sense just when
        // both signatures have the same length. With "abcd" recorded and "abxd" now, the name at
        // index 2 is reported. With different lengths the positions do not line up, so a general
        // remark is given.
        if (o && it->second.size() == s.parts.size()) {
            const std::vector<std::string> names = lb::SignatureParts(*o);
            Json fields = Json::array();
            for (size_t i = 0; i < s.parts.size() && i < names.size(); ++i)
                if (it->second[i] != s.parts[i]) fields.push_back(names[i]);
            d["fields"] = fields;
        } else {
            d["fields"] = "its components differ";
        }
        out.push_back(std::move(d));
    }
    // The loop above went over the replay's objects, so this one finds those that exist in the
    // recording alone.
    for (const auto& [key, parts] : recorded)
        if (!seen.count(key)) out.push_back({{"object", key}, {"only", "in the recording"}});
    // The short text for the message comes from the first entry. It stays empty when the
    // signatures all agree, and Replay words its message accordingly.
    if (!out.empty()) {
        const Json& d = out.front();
        first = "\"" + d["object"].get<std::string>() + "\"";
        if (d.contains("only")) first += " (only " + d["only"].get<std::string>() + ")";
        else if (d["fields"].is_array() && !d["fields"].empty()) {
            first += ", field";
            for (const Json& f : d["fields"]) first += " " + f.get<std::string>();
        } else if (d["fields"].is_string()) first += " (" + d["fields"].get<std::string>() + ")";
    }
    return out;
}

// Puts one recorded event in place; "" or why it cannot be.
std::string ApplyEvent(lb::Engine& engine, const Json& e, WindowParts* window) {
    if (e.contains("screen")) {
        // Sets the size directly, bypassing the queue; Replay sends these events ahead of the
        // others so that the canvases can be fitted to it.
        lb::UISystem::Of(engine).screenSize = ToVector(e["screen"]);
        return "";
    }
    if (e.contains("stick")) {
        auto* j = ComponentAt<lb::Joystick>(engine, e["stick"].get<std::string>());
        if (!j) return "no joystick at \"" + e["stick"].get<std::string>() + "\"";
        j->SetDirection(ToVector(e["at"]));
        return "";
    }
    if (e.contains("pad")) {
        auto* t = ComponentAt<lb::Touchpad>(engine, e["pad"].get<std::string>());
        if (!t) return "no touchpad at \"" + e["pad"].get<std::string>() + "\"";
        const lb::Vector2 d = ToVector(e["drag"]);
        t->SetDrag(d.x, d.y);
        return "";
    }
    if (e.contains("slider")) {
        auto* s = ComponentAt<lb::Slider>(engine, e["slider"].get<std::string>());
        if (!s) return "no slider at \"" + e["slider"].get<std::string>() + "\"";
        s->SetValue(e["value"].get<float>());
        return "";
    }
    if (e.contains("closeBreak")) {
        // Only a window recording has an overlay, so in a headless one this event is an error and
        // not silently passed over.
        if (!window || !window->overlay) return "a sponsored break closed outside a window recording";
        window->overlay->CloseBreak();
        return "";
    }
    if (e.contains("background")) {
        lb::PlatformServices::Of(engine).ApplicationPause(e["background"].get<bool>());
        return "";
    }
    // What is left is a "ui" event, as CheckEvent lets no other kind through. Which of point,
    // object and value are present depends on the kind, so the missing ones get neutral defaults.
    lb::UISystem::QueuedInput q;
    q.kind = e["ui"].get<std::string>();
    q.pointerId = e["id"].get<int>();
    if (e.contains("at")) q.point = ToVector(e["at"]);
    q.object = e.value("object", "");
    q.value = e.value("value", 0.0f);
    std::string why;
    // The queue can still refuse a well-formed event; Replay treats that as a run that has
    // drifted.
    if (!lb::UISystem::Of(engine).QueueRecorded(q, why)) return "the recorded " + q.kind + ": " + why;
    return "";
}

// Has to run before the start scene loads, so that the clips and the frame rate are in place when
// its code first runs.
void SetUpWindowParts(lb::Engine& engine, WindowParts& w) {
    // The window plays the packaged sounds: their lengths time the voice lines the game waits for.
    std::vector<std::string> folders;
#ifdef LB_SOUNDS_DIR
    folders.emplace_back(LB_SOUNDS_DIR);
#endif
    folders.push_back((engine.options().contentDir / "sounds").string());
    auto& audio = lb::AudioSystem::Of(engine);
    for (auto& [name, clip] : desktop::LoadSoundFolders(folders, engine.log())) audio.AddClip(clip);
    // Replaces a rate of exactly 30 and leaves any other value alone.
    if (engine.targetFrameRate == 30) engine.targetFrameRate = 60;
}

}  // namespace

// The hash found and the recorded one are both given, so a mismatch can be read from the report;
// recordedHash is missing when the recording was not closed.
Json ReplayOutcome::ToJson(const Recording& rec) const {
    Json j = {{"replay", rec.file},       {"frames", frames},   {"hash", lb::HashText(hash)},
              {"matches", matched},       {"scene", rec.header.scene}};
    if (rec.closed) j["recordedHash"] = rec.finalHash;
    if (!message.empty()) j["message"] = message;
    if (!difference.is_null()) j["difference"] = difference;
    return j;
}

// The header's seed is not applied here, so the engine must arrive already set up with it. An
// early return leaves matched as it was created, with the reason in message.
ReplayOutcome Replay(lb::Engine& engine, const Recording& rec) {
    ReplayOutcome r;
    // Preferences and language go in before the scene is loaded, because its own code may read
    // them; Recorder takes its copy at the matching moment.
    ApplyPreferences(engine, rec.header.preferences);
    lb::PlatformServices::Of(engine).platform().languageOverride = static_cast<lb::SystemLanguage>(rec.header.systemLanguage);
    const bool fromWindow = rec.header.source == "window";
    WindowParts window;
    if (fromWindow) SetUpWindowParts(engine, window);
    if (!engine.LoadSceneNow(rec.header.scene)) {
        r.message = rec.file + ": the start scene \"" + rec.header.scene + "\" cannot be loaded";
        return r;
    }
    if (fromWindow) {
        // Created after the start scene is loaded, and its canvases are passed to Leave before the
        // first Apply in the loop below.
        window.overlay = std::make_unique<desktop::Overlay>(engine);
        for (lb::Canvas* c : window.overlay->canvases()) window.canvasFit.Leave(c);
    }
    // The recording's full set of signatures, rebuilt from the changes in each frame line. Without
    // it, Differences would know nothing of objects that did not change in the failing frame.
    std::unordered_map<std::string, std::string> recorded;
    for (const RecordedFrame& f : rec.frames) {
        const std::string where = rec.file + ":" + std::to_string(f.line) + ": frame " + std::to_string(r.frames);
        // The window sizes its canvases before it hands the frame its input.
        for (const Json& e : f.input)
            if (e.contains("screen")) ApplyEvent(engine, e, nullptr);
        if (fromWindow) window.canvasFit.Apply(engine);
        // The remaining events are applied in file order, which is the order in which TakeInput
        // wrote them.
        for (const Json& e : f.input) {
            if (e.contains("screen")) continue;
            if (std::string why = ApplyEvent(engine, e, fromWindow ? &window : nullptr); !why.empty()) {
                r.message = where + ": the replay has drifted from the recording: " + why;
                r.difference = {{"frame", r.frames}, {"line", f.line}, {"input", e}};
                // The frame has not run at this point, so it is not counted in frames, whereas a
                // frame that ran and then differed is.
                r.hash = lb::StateHash(engine);
                return r;
            }
        }
        engine.Frame(f.dt);
        // Brought up to date before the hashes are compared, so that Differences sees the
        // recording as it was at the end of this same frame.
        for (auto it = f.objects.begin(); it != f.objects.end(); ++it) {
            if (it->is_null()) recorded.erase(it.key());
            else recorded[it.key()] = it->get<std::string>();
        }
        r.hash = lb::StateHash(engine);
        if (lb::HashText(r.hash) != f.hash) {
            std::string first;
            Json objects = Differences(engine, recorded, first);
            r.message = where + ": the state differs from the recording's" +
                        (first.empty() ? std::string(" (no object's signature shows it)") : "; first " + first);
            // The first few say where it starts; the rest usually follow from them.
            constexpr size_t kNamed = 20;
            // Counted before the list is cut: with 57 differing objects the report names 20 and
            // still says 57.
            const size_t differing = objects.size();
            if (differing > kNamed) objects.erase(objects.begin() + kNamed, objects.end());
            r.difference = {{"frame", r.frames}, {"line", f.line}, {"objects", objects}, {"objectsDiffering", differing}};
            ++r.frames;
            return r;
        }
        // Comes after the hash comparison, so a change the overlay makes here shows up in the next
        // frame's hash. Moving it up would change the state being compared.
        if (fromWindow) window.overlay->Update();
        ++r.frames;
    }
    if (!rec.closed) {
        r.message = rec.file + ": the recording has no closing line (the run did not finish); its " +
                    std::to_string(rec.frames.size()) + " frames replayed alike";
        // An unclosed recording counts as matched, since each frame it has was compared and
        // agreed; the message tells that there was no final hash to compare.
        r.matched = true;
        return r;
    }
    // With no frames the loop left no hash, so the state of the freshly loaded scene is used, in
    // line with Recorder::Finish.
    if (rec.frames.empty()) r.hash = lb::StateHash(engine);
    r.matched = lb::HashText(r.hash) == rec.finalHash;
    if (!r.matched) r.message = rec.file + ": the final hash differs from the recording's";
    return r;
}

}  // namespace app
