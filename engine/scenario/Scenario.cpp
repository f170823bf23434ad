/*
 * Turns the text of a JSON scenario into a checked list of steps, then plays that list against a
 * running engine and reports what held. ParseScenario checks the outline of the file and keeps
 * each step as raw JSON with its line number; the fields of a step are read only when its handler
 * runs. ScenarioRunner fills two tables of handlers by name, actions and expectations, and Run
 * loads the scene, then looks each step up and calls it. A handler answers with an empty string
 * for success or with the reason it failed, and throws ScenarioStepMalformed when the step itself
 * is badly written. A plain failure lets the run go on, while a malformed step ends it. Handlers
 * advance the engine frame by frame with the frame length that Run took from the scenario.
 */
#include "engine/scenario/Scenario.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/JsonLimits.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"

namespace lb {

// Gives the usual file:line: reason form, for example "intro.json:12: "steps" (a list of steps) is
// missing".
std::string ScenarioError::Describe(const std::string& file) const {
    return file + ":" + std::to_string(line) + ": " + reason;
}

namespace {

// Lines at which each element of the top-level "steps" array starts. A small scanner that tracks
// strings and nesting is enough: the text has already been parsed as JSON.
std::vector<int> StepLines(const std::string& text) {
    std::vector<int> lines;
    // stepsDepth is negative outside the array and 1 inside it, so the elements of the array sit
    // at depth 2, that is stepsDepth + 1. Deeper brackets belong to the contents of a step and are
    // passed over.
    int line = 1, depth = 0, stepsDepth = -1;
    // expectValue is true from the opening bracket or a comma until the next element begins, so
    // each element gives one line however many tokens it holds.
    bool inString = false, escape = false, expectValue = false;
    std::string lastKey, current;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (escape) escape = false;
            else if (c == '\\') escape = true;
            else if (c == '"') inString = false;
            else current += c;
            continue;
        }
        if (c == '"') {
            inString = true;
            current.clear();
            // A bare string can be an element too. It must be counted even though ParseScenario
            // rejects it later, or the lines of the elements after it would shift by one.
            if (stepsDepth >= 0 && depth == stepsDepth + 1 && expectValue) {
                lines.push_back(line);
                expectValue = false;
            }
            continue;
        }
        // Only a string followed by a colon at the top level becomes the key. In {"name": "steps",
        // "tags": []} the value "steps" is therefore not taken for the key, since the colon after
        // "tags" replaces it before the bracket is read.
        if (c == ':' && depth == 1) lastKey = current;
        if (std::isspace(static_cast<unsigned char>(c)) || c == ':') continue;
        // This test comes before the depth changes below, so an element that opens with a brace is
        // still seen at depth 2. The closing bracket is left out because an empty array has no
        // elements.
        if (stepsDepth >= 0 && depth == stepsDepth + 1 && expectValue && c != ']') {
            lines.push_back(line);
            expectValue = false;
        }
        if (c == '[' || c == '{') {
            ++depth;
            // The depth is already raised here, so 2 means an array directly inside the top-level
            // object. A "steps" array inside a step lies deeper and is ignored.
            if (c == '[' && depth == 2 && lastKey == "steps" && stepsDepth < 0) {
                stepsDepth = 1;
                expectValue = true;
            }
        } else if (c == ']' || c == '}') {
            if (stepsDepth >= 0 && depth == stepsDepth + 1 && c == ']') stepsDepth = -2;  // done
            --depth;
        } else if (c == ',' && stepsDepth >= 0 && depth == stepsDepth + 1) {
            expectValue = true;
        }
    }
    return lines;
}

// Lines count from 1: the result is one more than the number of line breaks before the offset. An
// offset past the end gives the last line.
int LineOfOffset(const std::string& text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
    return line;
}

}  // namespace

std::optional<Scenario> ParseScenario(const std::string& text, ScenarioError& error) {
    int deepLine = 1;
    // The limits are checked on the raw text before it is parsed, so a file beyond them never
    // reaches the parser.
    if (std::string why = JsonBeyondLimits(text, kContentJsonLimits, &deepLine); !why.empty()) {
        error = {deepLine, "the file is " + why};
        return std::nullopt;
    }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser counts bytes from 1 and LineOfOffset from 0, hence the minus one. A position
        // of 0 is kept at 0 so that the unsigned subtraction cannot wrap around.
        error = {LineOfOffset(text, e.byte > 0 ? e.byte - 1 : 0), std::string("not valid JSON: ") + e.what()};
        return std::nullopt;
    } catch (const Json::exception& e) {  // a number too large for a double, and the like
        error = {1, std::string("not valid JSON: ") + e.what()};
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = {1, "a scenario is a JSON object with \"scene\" and \"steps\""};
        return std::nullopt;
    }
    Scenario s;
    s.name = "unnamed scenario";
    if (doc.contains("name")) {
        if (!doc["name"].is_string()) {
            error = {1, "\"name\" must be a text"};
            return std::nullopt;
        }
        s.name = doc["name"].get<std::string>();
    }
    if (!doc.contains("scene") || !doc["scene"].is_string()) {
        error = {1, "\"scene\" (the name of the scene to load) is missing or not a text"};
        return std::nullopt;
    }
    s.scene = doc["scene"].get<std::string>();
    if (doc.contains("seed")) {
        // The parser stores a whole number without a minus sign as unsigned, so -1 and 1.0 are
        // both refused here and the full 64-bit range is accepted.
        if (!doc["seed"].is_number_unsigned()) {
            error = {1, "\"seed\" must be a whole number >= 0"};
            return std::nullopt;
        }
        s.seed = doc["seed"].get<uint64_t>();
    }
    if (doc.contains("language")) {
        if (!doc["language"].is_string() || doc["language"].get<std::string>().empty()) {
            error = {1, "\"language\" must be the name of a language (e.g. \"english\")"};
            return std::nullopt;
        }
        s.language = doc["language"].get<std::string>();
    }
    if (doc.contains("fps")) {
        // Above a thousand frames a second a step's frame count no longer fits the runner's counters.
        if (!doc["fps"].is_number() || !(doc["fps"].get<double>() > 0 && doc["fps"].get<double>() <= kMaxScenarioFps)) {
            error = {1, "\"fps\" must be a number > 0 and at most " + std::to_string(static_cast<int>(kMaxScenarioFps))};
            return std::nullopt;
        }
        // The runner works with the length of a frame, not the rate: 50 frames a second become
        // 0.02 seconds. Zero was refused above, so the division is sound. Without "fps" the
        // default of Scenario stays.
        s.frameSeconds = 1.0 / doc["fps"].get<double>();
    }
    if (!doc.contains("steps") || !doc["steps"].is_array()) {
        error = {1, "\"steps\" (a list of steps) is missing"};
        return std::nullopt;
    }
    std::vector<int> lines = StepLines(text);
    const Json& steps = doc["steps"];
    for (size_t i = 0; i < steps.size(); ++i) {
        int line = i < lines.size() ? lines[i] : 0;
        const Json& st = steps[i];
        // Both sides are equal when the step has both keys or neither, so this one comparison
        // refuses both cases. Run relies on it: a step without "do" must have "expect".
        if (!st.is_object() || (st.contains("do") == st.contains("expect"))) {
            error = {line, "step " + std::to_string(i + 1) + " must be an object with either \"do\" or \"expect\""};
            return std::nullopt;
        }
        const Json& kind = st.contains("do") ? st["do"] : st["expect"];
        if (!kind.is_string()) {
            error = {line, "step " + std::to_string(i + 1) + ": \"do\"/\"expect\" must name the step"};
            return std::nullopt;
        }
        // The whole step object is kept, because its other fields differ by kind and are checked
        // by the handler.
        s.steps.push_back({st, line});
    }
    return s;
}

Json ScenarioReport::ToJson() const {
    Json out = {{"scenario", name}, {"passed", passed}, {"steps", Json::array()}};
    for (const auto& s : steps)
        out["steps"].push_back({{"step", s.index}, {"line", s.line}, {"ok", s.ok}, {"detail", s.detail}});
    return out;
}

// Looks in three rounds: the engine's own search, then a path, then a plain name, with the active
// scene before the persistent one in the last two. The name round does not ask whether an object
// is shown, so a step can reach a hidden one. Returns null when nothing fits.
SceneObject* FindScenarioObject(Engine& engine, const std::string& nameOrPath) {
    // Scenes reuse names (a close button per panel): the shown one is what a player would touch.
    if (SceneObject* shown = engine.Find(nameOrPath)) return shown;
    // There may be no active scene, so each loop below skips a null entry.
    Scene* scenes[] = {engine.activeScene(), &engine.persistentScene()};
    for (Scene* s : scenes)
        if (s)
            if (SceneObject* o = s->FindByPath(nameOrPath)) return o;
    for (Scene* s : scenes) {
        if (!s) continue;
        // An object already marked for destruction is passed over in favour of another with the
        // same name.
        for (const auto& o : s->objects())
            if (o->name == nameOrPath && !o->destroyRequested()) return o.get();
    }
    return nullptr;
}

// Tells two kinds of trouble apart. Missing fields or an unknown class are mistakes in the
// scenario and throw, which ends the run. An object that is not there, or that lacks the
// component, is a finding about the game and gives null, which the callers turn into a failed
// step.
Component* FindScenarioComponent(Engine& engine, const Json& step) {
    if (!step.contains("object") || !step["object"].is_string()) throw ScenarioStepMalformed("\"object\" is missing");
    if (!step.contains("component") || !step["component"].is_string()) throw ScenarioStepMalformed("\"component\" is missing");
    std::string objName = step["object"].get<std::string>();
    std::string cls = step["component"].get<std::string>();
    const ClassInfo* info = ClassRegistry::Find(cls);
    if (!info) throw ScenarioStepMalformed("there is no component class \"" + cls + "\"");
    SceneObject* o = FindScenarioObject(engine, objName);
    if (!o) return nullptr;
    return o->GetComponent(*info);
}

// Returns an empty string when the value meets the step's condition, otherwise a sentence with the
// expected and the actual value. One condition counts per step: with several, the first in the
// order of the branches below decides.
std::string CompareValue(const Json& actual, const Json& step) {
    std::ostringstream why;
    if (step.contains("equals")) {
        const Json& want = step["equals"];
        bool same = actual == want;
        // A field held as a float seldom equals its decimal text exactly: 0.1 as a float reads
        // back as about 0.1000000015. The small tolerance lets it match 0.1. It applies to bare
        // numbers only, so lists must match exactly here and are better compared with "near".
        if (!same && actual.is_number() && want.is_number()) same = std::fabs(actual.get<double>() - want.get<double>()) < 1e-6;
        if (!same) why << "expected " << want.dump() << ", got " << actual.dump();
    } else if (step.contains("near")) {
        const Json& n = step["near"];
        // Accepts a number or a list with at least one element, all of them numbers. An empty list
        // is refused because it would match an empty value without comparing anything.
        auto numbers = [](const Json& v) {
            if (v.is_number()) return true;
            if (!v.is_array() || v.empty()) return false;
            for (const Json& x : v)
                if (!x.is_number()) return false;
            return true;
        };
        if (!n.is_array() || n.size() != 2 || !numbers(n[0]) || !n[1].is_number() || n[1].get<double>() < 0)
            throw ScenarioStepMalformed("\"near\" takes [value, tolerance]: numbers (or a list of numbers) and a tolerance >= 0");
        auto close = [&](const Json& a, const Json& b) { return a.is_number() && b.is_number() && std::fabs(a.get<double>() - b.get<double>()) <= n[1].get<double>(); };
        bool ok = false;
        // Each element is held to the tolerance by itself, not the distance as a whole. With
        // "near": [[1, 2, 3], 0.1] the value [1.05, 2.05, 3.05] holds, while [1.2, 2, 3] does not.
        if (actual.is_array() && n[0].is_array() && actual.size() == n[0].size()) {
            ok = true;
            for (size_t i = 0; i < actual.size(); ++i) ok = ok && close(actual[i], n[0][i]);
        } else {
            // Lists of different lengths, or a list against a number, also come here. They fail,
            // because close needs two numbers.
            ok = close(actual, n[0]);
        }
        if (!ok) why << "expected " << n[0].dump() << " within " << n[1].dump() << ", got " << actual.dump();
    } else if (step.contains("greater")) {
        // Called for its check alone: it throws if the limit is not a number, so the conversion in
        // the next line cannot fail. The comparison is strict, so a value equal to the limit does
        // not hold.
        StepNumber(step, "greater");
        if (!actual.is_number() || !(actual.get<double>() > step["greater"].get<double>()))
            why << "expected more than " << step["greater"].dump() << ", got " << actual.dump();
    } else if (step.contains("less")) {
        StepNumber(step, "less");
        if (!actual.is_number() || !(actual.get<double>() < step["less"].get<double>()))
            why << "expected less than " << step["less"].dump() << ", got " << actual.dump();
    } else if (step.contains("contains")) {
        StepText(step, "contains");
        // A value that is not a text is searched in its compact JSON form, so a list [1,2]
        // contains "1,2".
        std::string hay = actual.is_string() ? actual.get<std::string>() : actual.dump();
        if (hay.find(step["contains"].get<std::string>()) == std::string::npos)
            why << "expected to contain " << step["contains"].dump() << ", got " << actual.dump();
    } else {
        throw ScenarioStepMalformed("say what to expect: \"equals\", \"near\", \"greater\", \"less\" or \"contains\"");
    }
    return why.str();
}

// The fallback stands in for a missing key only. A key that is present with the wrong type throws
// even when there is a fallback, so a typing mistake is not hidden by the default.
double StepNumber(const Json& step, const char* key, std::optional<double> fallback) {
    if (!step.contains(key)) {
        if (fallback) return *fallback;
        throw ScenarioStepMalformed(std::string("\"") + key + "\" (a number) is missing");
    }
    if (!step[key].is_number()) throw ScenarioStepMalformed(std::string("\"") + key + "\" must be a number");
    return step[key].get<double>();
}

std::string StepText(const Json& step, const char* key) {
    if (!step.contains(key) || !step[key].is_string()) throw ScenarioStepMalformed(std::string("\"") + key + "\" (a text) is missing");
    return step[key].get<std::string>();
}


// Registers the built-in steps. Handlers that advance time capture this for RunFrame and RunSpan;
// the others need only the engine passed to them. FieldError is turned into ScenarioStepMalformed
// wherever fields are read or written, so that a wrong field name ends the run as a badly written
// step.
ScenarioRunner::ScenarioRunner(Engine& engine) : engine_(engine) {
    RegisterAction("wait", [this](Engine& e, const Json& st) {
        if (!st.contains("until")) {
            // The span is optional here. With neither key it is 0 seconds, which still runs one
            // frame, while "frames": 0 runs none.
            RunSpan(SpanOf(st, false));
            return std::string();
        }
        // Frames until the expectation holds, at most for the span: for moments whose exact time
        // is not the point (an introduction ending, a door finishing its swing).
        const Json& until = st["until"];
        if (!until.is_object() || !until.contains("expect") || !until["expect"].is_string())
            throw ScenarioStepMalformed("\"until\" must be an expectation step {\"expect\": ...}");
        auto it = expectations_.find(until["expect"].get<std::string>());
        if (it == expectations_.end()) throw ScenarioStepMalformed("unknown expectation \"" + until["expect"].get<std::string>() + "\"");
        ScenarioSpan span = SpanOf(st, true);
        // Checked once before any frame runs, so a condition that already holds costs no time.
        std::string why = it->second(e, until);
        const double start = e.unscaledTime();
        const double gameStart = e.time();
        for (int frames = 0; !why.empty(); ++frames) {
            // With "frames": 3 the condition is checked up to four times, once at the start and
            // once after each of three frames. A span in seconds follows game time, and real time
            // only while the time scale is 0, since game time would then never reach the end.
            bool over = span.frames >= 0 ? frames >= span.frames
                                         : (e.time() - gameStart >= span.seconds - 1e-9 ||
                                            (e.timeScale() == 0 && e.unscaledTime() - start >= span.seconds - 1e-9));
            if (over) return "still not so after the wait: " + why;
            RunFrame();
            why = it->second(e, until);
        }
        return std::string();
    });
    RegisterAction("load", [this](Engine& e, const Json& st) {
        std::string name = StepText(st, "scene");
        if (!e.HasScene(name)) return "there is no scene \"" + name + "\"";
        e.LoadScene(name);
        // One frame runs before the step ends, so the next step does not look at the engine
        // straight after the request.
        RunFrame();
        return std::string();
    });
    RegisterAction("set", [](Engine& e, const Json& st) {
        Component* c = FindScenarioComponent(e, st);
        if (!c) return "no " + st["component"].get<std::string>() + " on \"" + st["object"].get<std::string>() + "\"";
        if (!st.contains("value")) throw ScenarioStepMalformed("\"value\" is missing");
        try {
            WriteField(*c, StepText(st, "field"), st["value"], &c->object().scene());
        } catch (const FieldError& err) {
            throw ScenarioStepMalformed(err.what());
        }
        return std::string();
    });
    RegisterAction("show", [](Engine& e, const Json& st) {
        if (st.contains("active") && !st["active"].is_boolean()) throw ScenarioStepMalformed("\"active\" must be true or false");
        // Shares the lookup that also finds hidden objects, without which a hidden object could
        // not be switched on. "active" defaults to true, so the step shows the object unless told
        // otherwise.
        SceneObject* o = FindScenarioObject(e, StepText(st, "object"));
        if (!o) return "no object \"" + st["object"].get<std::string>() + "\"";
        o->SetActive(st.value("active", true));
        return std::string();
    });
    // Puts an object at a place (and a heading), as a respawn does: a shown object is hidden, moved
    // and shown again, so that bodies and the character capsule take the new pose.
    RegisterAction("place", [this](Engine& e, const Json& st) {
        SceneObject* o = FindScenarioObject(e, StepText(st, "object"));
        if (!o) return "no object \"" + st["object"].get<std::string>() + "\"";
        if (!st.contains("position") || !st["position"].is_array() || st["position"].size() != 3 ||
            !st["position"][0].is_number() || !st["position"][1].is_number() || !st["position"][2].is_number())
            throw ScenarioStepMalformed("\"position\" must be a list of three numbers");
        Vector3 at{st["position"][0].get<float>(), st["position"][1].get<float>(), st["position"][2].get<float>()};
        // An object that was hidden is moved but stays hidden. Only its own switch is read, so a
        // hidden parent does not matter here.
        bool shown = o->activeSelf();
        if (shown) o->SetActive(false);
        // Without "yaw" the object keeps its rotation. With it the whole rotation is replaced by a
        // turn about the vertical axis.
        if (st.contains("yaw"))
            o->transform().SetPositionAndRotation(at, Quaternion::Euler(0, static_cast<float>(StepNumber(st, "yaw")), 0));
        else
            o->transform().SetPosition(at);
        if (shown) o->SetActive(true);
        RunFrame();
        return std::string();
    });
    // The player's choice on the sponsored-break overlay of the local ad service.
    RegisterAction("ad", [this](Engine& e, const Json& st) {
        std::string choice = StepText(st, "choice");
        if (choice != "watch" && choice != "close") throw ScenarioStepMalformed("\"choice\" must be \"watch\" or \"close\"");
        LocalAdMediation* ads = PlatformServices::Of(e).localAds();
        // A missing ad service or overlay is a failed step and not a malformed one, because
        // whether a video is showing depends on the game.
        if (!ads || !ads->overlayVisible()) return std::string("no rewarded video is on the screen");
        if (choice == "watch") ads->WatchToEnd();
        else ads->CloseEarly();
        RunFrame();
        return std::string();
    });
    // Writes a stored preference, as an earlier session of the game would have left it. The type
    // follows the JSON value (a whole number is an int, any other number a float) unless "type"
    // says otherwise: "type": "float" stores a whole 2 as the float 2.0 that a slider leaves.
    RegisterAction("pref", [](Engine& e, const Json& st) {
        const std::string key = StepText(st, "key");
        if (key.empty()) throw ScenarioStepMalformed("\"key\" must not be empty");
        if (!st.contains("value")) throw ScenarioStepMalformed("\"value\" is missing");
        const Json& v = st["value"];
        std::string type;
        if (st.contains("type")) {
            type = StepText(st, "type");
            if (type != "int" && type != "float" && type != "string")
                throw ScenarioStepMalformed("\"type\" must be \"int\", \"float\" or \"string\"");
        } else if (v.is_number_integer()) {
            type = "int";
        } else if (v.is_number()) {
            type = "float";
        } else if (v.is_string()) {
            type = "string";
        } else {
            throw ScenarioStepMalformed("\"value\" must be a number or a text");
        }
        Preferences& prefs = e.prefs();
        if (type == "string") {
            if (!v.is_string()) throw ScenarioStepMalformed("\"value\" must be a text for \"type\": \"string\"");
            prefs.SetString(key, v.get<std::string>());
        } else {
            if (!v.is_number()) throw ScenarioStepMalformed("\"value\" must be a number for \"type\": \"" + type + "\"");
            const double d = v.get<double>();
            if (!std::isfinite(d)) throw ScenarioStepMalformed("\"value\" must be a finite number");
            if (type == "int") {
                // The range is checked before the cast, because converting a double that does not
                // fit an int is undefined. 2147483647 is accepted, 2147483648 and 2.5 are not. A
                // double holds every 32-bit int exactly, so nothing is lost on the way.
                if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
                    throw ScenarioStepMalformed("\"value\" must be a whole number in the range of an int for \"type\": \"int\"");
                prefs.SetInt(key, static_cast<int>(d));
            } else {
                if (std::fabs(d) > std::numeric_limits<float>::max())
                    throw ScenarioStepMalformed("\"value\" is out of the range of a float");
                prefs.SetFloat(key, static_cast<float>(d));
            }
        }
        // Saved at once, so the step fails here if the preference cannot be stored.
        if (!prefs.Save()) return "preference \"" + key + "\" could not be saved";
        return std::string();
    });
    RegisterAction("application", [](Engine& e, const Json& st) {
        if (!st.contains("paused") || !st["paused"].is_boolean()) throw ScenarioStepMalformed("\"paused\" must be true or false");
        PlatformServices::Of(e).ApplicationPause(st["paused"].get<bool>());
        return std::string();
    });
    RegisterAction("timescale", [](Engine& e, const Json& st) {
        // Without "value" the scale goes back to 1. The change lasts into the following steps, and
        // at 0 the waits in seconds switch to real time.
        e.SetTimeScale(static_cast<float>(StepNumber(st, "value", 1.0)));
        return std::string();
    });

    RegisterExpectation("field", [](Engine& e, const Json& st) {
        Component* c = FindScenarioComponent(e, st);
        if (!c) return "no " + st["component"].get<std::string>() + " on \"" + st["object"].get<std::string>() + "\"";
        Json value;
        const std::string field = StepText(st, "field");
        try {
            // Every component can be read as switched on or off, whatever fields it describes.
            value = field == "enabled" && !c->GetClass().FindField("enabled") ? Json(c->enabled()) : ReadField(*c, field);
        } catch (const FieldError& err) {
            throw ScenarioStepMalformed(err.what());
        }
        return CompareValue(value, st);
    });
    RegisterExpectation("active", [](Engine& e, const Json& st) {
        SceneObject* o = FindScenarioObject(e, StepText(st, "object"));
        // An object that does not exist counts as not active, so "equals": false holds for a
        // destroyed object as well as for a hidden one. Use "exists" to tell them apart.
        return CompareValue(o ? Json(o->activeInHierarchy()) : Json(false), st);
    });
    RegisterExpectation("exists", [](Engine& e, const Json& st) {
        SceneObject* o = FindScenarioObject(e, StepText(st, "object"));
        return CompareValue(Json(o != nullptr), st);
    });
    RegisterExpectation("position", [](Engine& e, const Json& st) {
        SceneObject* o = FindScenarioObject(e, StepText(st, "object"));
        if (!o) return "no object \"" + st["object"].get<std::string>() + "\"";
        Vector3 p = o->transform().position();
        // Given as a list of three numbers, which suits "near" with a list and one tolerance for
        // each axis.
        return CompareValue(Json::array({p.x, p.y, p.z}), st);
    });
    RegisterExpectation("scene", [](Engine& e, const Json& st) {
        return CompareValue(Json(e.activeScene() ? e.activeScene()->name() : ""), st);
    });
    RegisterExpectation("pref", [](Engine& e, const Json& st) {
        std::string key = StepText(st, "key");
        const auto& values = e.prefs().values();
        auto it = values.find(key);
        // With "absent" the step only asks whether the key is stored, and no value is compared.
        if (it == values.end()) return st.contains("absent") ? std::string() : "no stored \"" + key + "\"";
        if (st.contains("absent")) return "\"" + key + "\" is stored";
        Json v = std::visit([](const auto& x) { return Json(x); }, it->second);
        return CompareValue(v, st);
    });
    // An event reported to a service (analytics by default): one with that name whose parameters
    // include the given ones; with "count", exactly that many such events (0: never sent).
    RegisterExpectation("event", [](Engine& e, const Json& st) {
        const std::string name = StepText(st, "event");
        const std::string service = st.contains("service") ? StepText(st, "service") : std::string("analytics");
        Json wanted = Json::object();
        if (st.contains("parameters")) {
            if (!st["parameters"].is_object()) throw ScenarioStepMalformed("\"parameters\" must be an object of name: value");
            wanted = st["parameters"];
        }
        std::optional<int64_t> count;
        if (st.contains("count")) {
            const double c = StepNumber(st, "count");
            if (c < 0 || c != std::floor(c)) throw ScenarioStepMalformed("\"count\" must be a whole number >= 0");
            count = static_cast<int64_t>(c);
        }
        // Numbers get the same small tolerance as "equals" in CompareValue, so a parameter sent as
        // a float still matches its decimal text.
        auto same = [](const Json& a, const Json& b) {
            if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) < 1e-6;
            return a == b;
        };
        int64_t matching = 0;
        // Collects the parameters of every event with the right service and name, matching or not,
        // so that a failure can show what was sent instead.
        Json seen = Json::array();
        for (const ServiceRecord& r : PlatformServices::Of(e).serviceLog().records()) {
            if (r.service != service || r.event != name) continue;
            Json params = Json::object();
            // Held in a named variable because the loop below walks over a part of it; looping
            // over a part of a temporary would leave the loop with a destroyed object.
            const Json record = r.ToJson();
            // The record lists its parameters as name and value pairs. They are gathered into one
            // object so that the wanted ones can be looked up by name.
            for (const Json& p : record["params"]) params[p["name"].get<std::string>()] = p["value"];
            seen.push_back(params);
            bool all = true;
            // Extra parameters do not prevent a match. Wanting {"level": 3}, an event with
            // {"level": 3, "time": 10} counts and one with {"level": 4} does not. With nothing
            // wanted, every event of that name counts.
            for (const auto& [key, value] : wanted.items())
                all = all && params.contains(key) && same(params[key], value);
            matching += all;
        }
        const std::string what = service + " event \"" + name + "\"" + (wanted.empty() ? "" : " with " + wanted.dump());
        // Without "count" one match is enough. With it the number must be exact, so 1 fails when
        // the event was sent twice.
        if (count ? matching == *count : matching > 0) return std::string();
        std::string found = seen.empty() ? "none was sent" : "sent with " + seen.dump();
        if (count) return "expected " + std::to_string(*count) + " " + what + ", got " + std::to_string(matching) + "; " + found;
        return "no " + what + "; " + found;
    });
    RegisterExpectation("log", [](Engine& e, const Json& st) {
        std::string text = StepText(st, "contains");
        std::string level = st.value("level", std::string("info"));
        LogLevel l = level == "error" ? LogLevel::Error : level == "warning" ? LogLevel::Warning : LogLevel::Info;
        bool present = e.log().Contains(text, l);
        // "present": false turns the check round: the step then holds when the log has no such
        // line.
        bool wanted = st.value("present", true);
        if (present == wanted) return std::string();
        return std::string(wanted ? "the log has no " : "the log has ") + level + " line with \"" + text + "\"";
    });
    RegisterControlSteps(*this);
}

// Runs frames until game time has advanced by the span. The end is checked after the frame, so at
// least one frame runs even for 0 seconds. beforeFrame, if given, is called ahead of each frame.
void ScenarioRunner::RunSeconds(double seconds, const std::function<void()>& beforeFrame) {
    const double target = engine_.time() + seconds;
    const double realStart = engine_.unscaledTime();
    // Very slow (not frozen) time still ends: after a hundred times the span in real time.
    int64_t guard = static_cast<int64_t>(std::ceil(seconds / frameSeconds_)) * 100 + 4;
    auto done = [&] {
        // The small allowance covers rounding in summed frame times. Ten additions of 0.1 come out
        // just below 1, and without it such a sum would cost one frame more.
        if (engine_.time() + 1e-9 >= target) return true;
        double real = engine_.unscaledTime() - realStart;
        return (engine_.timeScale() == 0 && real + 1e-9 >= seconds) || --guard <= 0;
    };
    do {
        if (beforeFrame) beforeFrame();
        engine_.Frame(frameSeconds_);
    } while (!done());
}

// Reads the length of a step from "frames" or "seconds". A frames value of -1 in the result marks
// a span in seconds, and both RunSpan and the "wait" action test for it. Without either key the
// span is 0 seconds, or an error if required is set.
ScenarioSpan ScenarioRunner::SpanOf(const Json& st, bool required) {
    bool hasFrames = st.contains("frames"), hasSeconds = st.contains("seconds");
    if (hasFrames && hasSeconds) throw ScenarioStepMalformed("give \"frames\" or \"seconds\", not both");
    if (hasFrames) {
        double frames = StepNumber(st, "frames");
        // The upper limit is checked while the number is still a double, so the cast to int below
        // cannot overflow.
        if (frames < 0 || frames != std::floor(frames) || frames > kMaxScenarioFrames)
            throw ScenarioStepMalformed("\"frames\" must be a whole number from 0 to 10000000");
        return {static_cast<int>(frames), 0};
    }
    if (!hasSeconds && required) throw ScenarioStepMalformed("say how long: \"seconds\" or \"frames\"");
    double seconds = StepNumber(st, "seconds", 0.0);
    if (!(seconds >= 0 && seconds <= kMaxScenarioSeconds))
        throw ScenarioStepMalformed("\"seconds\" must be a number from 0 to 3600");
    return {-1, seconds};
}

void ScenarioRunner::RunSpan(const ScenarioSpan& span, const std::function<void()>& beforeFrame) {
    if (span.frames < 0) return RunSeconds(span.seconds, beforeFrame);
    for (int i = 0; i < span.frames; ++i) {
        if (beforeFrame) beforeFrame();
        RunFrame();
    }
}

// Plays the scenario from the start and returns one result for the scene load, with index 0, and
// one for each step reached, numbered from 1. Handlers that throw are caught here, so one failing
// step does not take the caller down.
ScenarioReport ScenarioRunner::Run(const Scenario& scenario) {
    ScenarioReport report;
    report.name = scenario.name;
    // Must be set before anything runs a frame, because every wait reads it.
    frameSeconds_ = scenario.frameSeconds;
    // Seeded before the scene loads, so random numbers drawn during loading repeat as well.
    // Without a seed the generator is left as it is.
    if (scenario.seed) engine_.random().Seed(*scenario.seed);
    soundsAtStart_ = soundsAtLastAction_ = RecordedSoundCount(engine_);
    {
        StepResult load{0, 0, true, "load scene \"" + scenario.scene + "\""};
        // A hook can refuse the run by returning a reason. The run then ends as malformed before
        // the scene is loaded, and the reason takes the place of the load detail.
        for (auto& hook : beforeLoad) {
            std::string wrong = hook(engine_, scenario);
            if (wrong.empty()) continue;
            load.ok = false;
            load.detail = wrong;
            report.malformed = true;
            report.passed = false;
            report.steps.push_back(load);
            return report;
        }
        if (!engine_.LoadSceneNow(scenario.scene)) {
            load.ok = false;
            load.detail = "there is no scene \"" + scenario.scene + "\"";
            report.malformed = true;
            report.passed = false;
            report.steps.push_back(load);
            return report;
        }
        // Gives the scene one frame before the first step looks at it.
        engine_.Frame(frameSeconds_);
        report.steps.push_back(load);
    }
    int index = 0;
    for (const auto& step : scenario.steps) {
        ++index;
        StepResult r{index, step.line, true, ""};
        // These hooks run before the sounds are counted, so a sound recorded during a hook does
        // not count as coming after the action.
        for (auto& hook : beforeEachStep) hook(engine_);
        bool isAction = step.fields.contains("do");
        // Expectations take no time, so "since the step" means since the latest action began.
        if (isAction) soundsAtLastAction_ = RecordedSoundCount(engine_);
        std::string kind = (isAction ? step.fields["do"] : step.fields["expect"]).get<std::string>();
        auto& table = isAction ? actions_ : expectations_;
        auto it = table.find(kind);
        try {
            // Thrown inside the try so that an unknown name is reported like any other malformed
            // step.
            if (it == table.end()) throw ScenarioStepMalformed(std::string("unknown ") + (isAction ? "action" : "expectation") + " \"" + kind + "\"");
            r.detail = it->second(engine_, step.fields);
            // An empty answer means success; the report then gets a short word in its place, so
            // that detail is never blank for a step that held.
            r.ok = r.detail.empty();
            if (r.ok) r.detail = isAction ? "done" : "holds";
        } catch (const ScenarioStepMalformed& e) {
            r.ok = false;
            r.detail = std::string("malformed step: ") + e.what();
            report.malformed = true;
        } catch (const std::exception& e) {
            r.ok = false;
            r.detail = std::string("failed: ") + e.what();
        }
        // Once false it stays false, so one failed step fails the whole run even if all later ones
        // hold.
        report.passed = report.passed && r.ok;
        report.steps.push_back(r);
        // The faulty step is already in the report, and the steps after it do not appear. After an
        // ordinary failure the loop goes on, so one run can show several failures.
        if (report.malformed) break;
    }
    return report;
}

}  // namespace lb
