/*
 * Shows the simulated ad break and the controls help lines over a running game. The constructor
 * builds the break's canvas once, hidden and kept across scene loads, then loads the word table.
 * Update is meant to run every frame: it settles the language first, copies the ad service's
 * visibility and countdown onto the canvas, gives key lines to a help layer that lacks them, and
 * opens the help once per stored preference. Widgets are held through Refs and tested before use,
 * since a scene change can destroy them.
 */
#include "app/desktop/Overlay.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "engine/core/JsonLimits.h"

namespace desktop {

namespace {

using lb::SceneObject;
using lb::Vector2;

// Equal anchors pin the element to one point of its parent with `size` as its size; anchors {0,0}
// to {1,1} with zero size, as the shade uses, cover the parent.
SceneObject* Element(lb::Engine& e, const std::string& name, SceneObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 pos, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    SceneObject* o = e.CreateObject(name, parent);
    auto* rt = o->AddComponent<lb::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    rt->pivot = pivot;
    return o;
}

lb::Text* Label(SceneObject* o, const std::string& text, int size, lb::Color color, lb::TextAnchor align) {
    auto* t = o->AddComponent<lb::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    // A label takes no presses itself, so a tap on a button's words reaches the button under them.
    t->raycastTarget = false;
    return t;
}

SceneObject* Canvas(lb::Engine& e, const std::string& name) {
    SceneObject* o = e.CreateObject(name);
    auto* c = o->AddComponent<lb::Canvas>();
    c->sortingOrder = kOverlaySortingOrder;
    c->overrideSorting = true;
    // fits by the smaller side, so the panels stay whole from wide screens to tall phones
    c->referenceResolution = {1080, 1080};
    c->matchWidthOrHeight = 0.5f;
    o->AddComponent<lb::RectTransform>()->Stretch();
    return o;
}

// Returns the label rather than the button, because the caller keeps it to swap the word when the
// language changes.
lb::Text* MenuButton(lb::Engine& e, SceneObject* parent, const std::string& name, const std::string& text, float y,
                     std::function<void()> onClick) {
    SceneObject* b = Element(e, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {460, 96});
    b->AddComponent<lb::Image>()->color = {0.22f, 0.22f, 0.26f, 0.95f};
    b->AddComponent<lb::Button>()->onClick.AddListener(std::move(onClick));
    SceneObject* label = Element(e, name + "Text", b, {0, 0}, {1, 1}, {}, {});
    return Label(label, text, 44, lb::Color::White(), lb::TextAnchor::MiddleCenter);
}

// The break goes before a line once something has been written, so {"a", "b"} gives "a\nb" with no
// newline at the end.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

constexpr int kLanguages = 13;
constexpr const char* kTextsFile = "desktop/overlay_texts.json";

}  // namespace

std::string Overlay::HelpText() {
    return "W A S D or arrows: walk (Shift: slowly)\n"
           "Mouse: look    E: interact    F: door\n"
           "C or Ctrl: crouch    G: drop\n"
           "Q or Tab: switch hand    Left click or X: shoot\n"
           "Esc or P: pause    F1: this help    F11: full screen\n"
           "Gamepad: sticks walk and look, A interact, B crouch,\n"
           "X drop, Y switch hand, right trigger shoot, LB door";
}

std::vector<OverlayTexts> LoadOverlayTexts(lb::Engine& e) {
    // A root that is already set is kept; the content folder is the fallback, and it must be in
    // place before the read.
    if (e.assets().root().empty()) e.assets().SetRoot(e.options().contentDir);
    auto text = e.assets().ReadText(kTextsFile);
    return ParseOverlayTexts(text ? &*text : nullptr, e.log());
}

// Every slot starts as a full English copy and is overwritten field by field, so whichever return
// is taken the table has kLanguages usable entries.
std::vector<OverlayTexts> ParseOverlayTexts(const std::string* text, lb::Log& log) {
    OverlayTexts english;
    // `at` may equal the size, so the last line is taken though no newline follows it. For "a\nb"
    // the pieces start at 0 and 2, then `at` becomes 4, past the size of 3, and the loop ends.
    for (size_t at = 0, next; at <= Overlay::HelpText().size(); at = next + 1) {
        next = Overlay::HelpText().find('\n', at);
        if (next == std::string::npos) next = Overlay::HelpText().size();
        english.help.push_back(Overlay::HelpText().substr(at, next - at));
    }
    std::vector<OverlayTexts> out(kLanguages, english);
    if (!text) {
        log.Warning(std::string("Overlay texts: \"") + kTextsFile + "\" is missing; the pause and help show in English");
        return out;
    }
    std::string why;
    // A parse failure becomes a JSON null, which the shape test below rejects, so bad syntax and a
    // wrong layout share one warning; `why` adds the parser's reason if there is one.
    nlohmann::json j = lb::ParseJsonText(*text, why).value_or(nullptr);
    if (!j.is_object() || !j.contains("languages") || !j["languages"].is_array()) {
        log.Warning(std::string("Overlay texts: \"") + kTextsFile + "\" is not an object with a \"languages\" list" +
                    (why.empty() ? "" : " (" + why + ")") + "; English stands in");
        return out;
    }
    const auto& list = j["languages"];
    for (int id = 0; id < kLanguages; ++id) {
        // A short list leaves the later ids in English; entries beyond kLanguages are not read.
        if (static_cast<size_t>(id) >= list.size()) {
            log.Warning(std::string("Overlay texts: \"") + kTextsFile + "\" has no entry for language " + std::to_string(id) + "; English stands in");
            continue;
        }
        const auto& l = list[static_cast<size_t>(id)];
        // Writes `into` when the entry holds a non-empty string under the key, and otherwise
        // leaves the English word there.
        auto word = [&](const char* key, std::string& into) {
            if (l.is_object() && l.contains(key) && l[key].is_string() && !l[key].get<std::string>().empty()) into = l[key].get<std::string>();
            else log.Warning(std::string("Overlay texts: \"") + kTextsFile + "\", language " + std::to_string(id) + ": \"" + key + "\" is missing or not a text; English stands in");
        };
        word("sponsored", out[id].sponsored);
        word("close", out[id].close);
        // The help list is taken whole or not at all: one item that is not a string, or an empty
        // list, keeps the English lines, so two languages never mix.
        if (l.is_object() && l.contains("help") && l["help"].is_array() && !l["help"].empty() &&
            std::all_of(l["help"].begin(), l["help"].end(), [](const nlohmann::json& v) { return v.is_string(); })) {
            out[id].help = l["help"].get<std::vector<std::string>>();
        } else {
            log.Warning(std::string("Overlay texts: \"") + kTextsFile + "\", language " + std::to_string(id) + ": \"help\" is not a list of texts; English stands in");
        }
    }
    return out;
}

// Press and release go to the same object in one call, which makes a full click. A false result
// means nothing was pressed, and Update relies on that to try again next frame.
bool TapNamed(lb::Engine& e, const std::string& name) {
    SceneObject* o = e.Find(name);
    if (!o || !o->activeInHierarchy()) return false;
    lb::UISystem& ui = lb::UISystem::Of(e);
    ui.Press(*o);
    ui.Release(*o);
    return true;
}

// The press counts as used up only if the close button was there to tap, not merely because the
// layer is up.
bool CloseHelpOnAnyPress(lb::Engine& e) {
    SceneObject* help = e.Find("HelpMenu");
    return help && help->activeInHierarchy() && TapNamed(e, kHelpCloseButton);
}

// language_ starts at -1, so the first call always fills the labels; later calls return early
// until the stored id changes. An id outside the table, such as 20, is read as 0.
void Overlay::Translate() {
    int id = engine_.prefs().GetInt("Language", 0);
    if (id < 0 || id >= static_cast<int>(texts_.size())) id = 0;
    if (id == language_) return;
    language_ = id;
    const OverlayTexts& t = texts_[static_cast<size_t>(id)];
    if (sponsored_) sponsored_->text = t.sponsored;
    if (close_) close_->text = t.close;
    for (const auto& lines : keyLines_)
        if (lb::Text* text = lines.Get()) text->text = Lines(t.help);
}

Overlay::Overlay(lb::Engine& e) : engine_(e) {
    // The whole screen while it lasts, over the game's own layers.
    SceneObject* shown = Canvas(e, "DesktopSponsoredBreak");
    SceneObject* shade = Element(e, "Shade", shown, {0, 0}, {1, 1}, {}, {});
    shade->AddComponent<lb::Image>()->color = {0.02f, 0.02f, 0.05f, 0.97f};
    SceneObject* title = Element(e, "SponsoredTitle", shown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {1000, 120});
    sponsored_ = lb::Ref<lb::Text>(Label(title, "Sponsored break", 80, {1.0f, 0.8f, 0.1f, 1}, lb::TextAnchor::MiddleCenter));
    SceneObject* count = Element(e, "Countdown", shown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {400, 200});
    countdown_ = lb::Ref<lb::Text>(Label(count, "5", 160, lb::Color::White(), lb::TextAnchor::MiddleCenter));
    // The listener holds `this`, so the Overlay must stay at its address for as long as the button
    // can be clicked.
    close_ = lb::Ref<lb::Text>(MenuButton(e, shown, "ButtonCloseBreak", "Close", -220, [this] { CloseBreak(); }));
    shown->SetActive(false);
    e.DontDestroyOnLoad(shown);
    break_ = lb::Ref<SceneObject>(shown);
    // The table must be filled before Translate, which indexes it even when the stored id is out
    // of range.
    texts_ = LoadOverlayTexts(e);
    Translate();
}

// Runs every frame, yet adds the lines once per layer, because the named child marks a layer as
// done. A layer created by a later scene has no such child and gets its own.
void Overlay::AddKeyLines() {
    for (const char* layer : kHelpLayers) {
        SceneObject* help = engine_.Find(layer);
        if (!help || help->FindChild(kKeyLinesName)) continue;
        // Top right, clear of the pages in the middle and of the close button below them.
        SceneObject* o = Element(engine_, kKeyLinesName, help, {1, 1}, {1, 1}, {-24, -24}, {760, 250}, {1, 1});
        const OverlayTexts& t = texts_[static_cast<size_t>(std::max(0, language_))];
        keyLines_.emplace_back(Label(o, Lines(t.help), 22, {0.85f, 0.85f, 0.85f, 1}, lb::TextAnchor::UpperLeft));
    }
    // Labels that died with their scene are dropped here, so the list does not grow with each
    // scene load.
    std::erase_if(keyLines_, [](const lb::Ref<lb::Text>& r) { return !r.IsLive(); });
}

void Overlay::Update() {
    Translate();  // the menu's language list may just have changed the stored language
    lb::LocalAdMediation* ads = lb::PlatformServices::Of(engine_).localAds();
    const bool breakOn = ads && ads->overlayVisible();
    if (SceneObject* b = break_.Get(); b && b->activeSelf() != breakOn) b->SetActive(breakOn);
    if (breakOn && countdown_) countdown_->text = std::to_string(ads->countdown());
    AddKeyLines();

    lb::Preferences& prefs = engine_.prefs();
    // The mark is set after the tap has worked. Until the help button is active the function
    // leaves here each frame and the preference stays unset.
    if (prefs.GetInt(kHelpSeenKey, 0) != 0) return;
    if (!TapNamed(engine_, kHelpButton)) return;  // the game interface is up once the run has started
    prefs.SetInt(kHelpSeenKey, 1);
    if (!prefs.Save()) engine_.log().Warning("Help: the preference store could not be written; the controls help opens again next start");
}

bool Overlay::breakShown() const {
    SceneObject* b = break_.Get();
    return b && b->activeSelf();
}

// Does not hide the canvas itself: it tells the service, and the next Update hides the break once
// the service stops reporting it visible.
void Overlay::CloseBreak() {
    if (lb::LocalAdMediation* ads = lb::PlatformServices::Of(engine_).localAds(); ads && ads->overlayVisible()) ads->CloseEarly();
}

// Gives one canvas or none, and includes it while it is hidden; callers check breakShown for that.
std::vector<lb::Canvas*> Overlay::canvases() const {
    std::vector<lb::Canvas*> out;
    if (SceneObject* o = break_.Get())
        if (auto* c = o->GetComponent<lb::Canvas>()) out.push_back(c);
    return out;
}

}  // namespace desktop
