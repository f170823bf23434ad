#include "app/desktop/Overlay.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace desktop {

namespace {

using lb::SceneObject;
using lb::Vector2;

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

lb::Text* MenuButton(lb::Engine& e, SceneObject* parent, const std::string& name, const std::string& text, float y,
                     std::function<void()> onClick) {
    SceneObject* b = Element(e, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {460, 96});
    b->AddComponent<lb::Image>()->color = {0.22f, 0.22f, 0.26f, 0.95f};
    b->AddComponent<lb::Button>()->onClick.AddListener(std::move(onClick));
    SceneObject* label = Element(e, name + "Text", b, {0, 0}, {1, 1}, {}, {});
    return Label(label, text, 44, lb::Color::White(), lb::TextAnchor::MiddleCenter);
}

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
    if (e.assets().root().empty()) e.assets().SetRoot(e.options().contentDir);
    auto text = e.assets().ReadText(kTextsFile);
    return ParseOverlayTexts(text ? &*text : nullptr, e.log());
}

std::vector<OverlayTexts> ParseOverlayTexts(const std::string* text, lb::Log& log) {
    OverlayTexts english;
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
    nlohmann::json j = lb::ParseJsonText(*text, why).value_or(nullptr);
    if (!j.is_object() || !j.contains("languages") || !j["languages"].is_array()) {
        log.Warning(std::string("Overlay texts: \"") + kTextsFile + "\" is not an object with a \"languages\" list" +
                    (why.empty() ? "" : " (" + why + ")") + "; English stands in");
        return out;
    }
    const auto& list = j["languages"];
    for (int id = 0; id < kLanguages; ++id) {
        if (static_cast<size_t>(id) >= list.size()) {
            log.Warning(std::string("Overlay texts: \"") + kTextsFile + "\" has no entry for language " + std::to_string(id) + "; English stands in");
            continue;
        }
        const auto& l = list[static_cast<size_t>(id)];
        auto word = [&](const char* key, std::string& into) {
            if (l.is_object() && l.contains(key) && l[key].is_string() && !l[key].get<std::string>().empty()) into = l[key].get<std::string>();
            else log.Warning(std::string("Overlay texts: \"") + kTextsFile + "\", language " + std::to_string(id) + ": \"" + key + "\" is missing or not a text; English stands in");
        };
        word("title", out[id].title);
        word("paused", out[id].paused);
        word("resume", out[id].resume);
        word("menu", out[id].menu);
        if (l.is_object() && l.contains("help") && l["help"].is_array() && !l["help"].empty() &&
            std::all_of(l["help"].begin(), l["help"].end(), [](const nlohmann::json& v) { return v.is_string(); })) {
            out[id].help = l["help"].get<std::vector<std::string>>();
        } else {
            log.Warning(std::string("Overlay texts: \"") + kTextsFile + "\", language " + std::to_string(id) + ": \"help\" is not a list of texts; English stands in");
        }
    }
    return out;
}

void Overlay::Translate() {
    int id = engine_.prefs().GetInt("Language", 0);
    if (id < 0 || id >= static_cast<int>(texts_.size())) id = 0;
    if (id == language_) return;
    language_ = id;
    const OverlayTexts& t = texts_[static_cast<size_t>(id)];
    if (title_) title_->text = t.title;
    if (helpLines_) helpLines_->text = Lines(t.help);
    if (paused_) paused_->text = t.paused;
    if (resume_) resume_->text = t.resume;
    if (menu_) menu_->text = t.menu;
}

Overlay::Overlay(lb::Engine& e, std::function<void()> onResume, std::function<void()> onMenu) : engine_(e) {
    SceneObject* pause = Canvas(e, "DesktopPause");
    SceneObject* shade = Element(e, "Shade", pause, {0, 0}, {1, 1}, {}, {});
    shade->AddComponent<lb::Image>()->color = {0, 0, 0, 0.65f};
    SceneObject* title = Element(e, "PausedTitle", pause, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 190}, {700, 120});
    paused_ = lb::Ref<lb::Text>(Label(title, "Paused", 84, lb::Color::White(), lb::TextAnchor::MiddleCenter));
    resume_ = lb::Ref<lb::Text>(MenuButton(e, pause, "ButtonResume", "Resume", 20, std::move(onResume)));
    menu_ = lb::Ref<lb::Text>(MenuButton(e, pause, "ButtonMainMenu", "Main menu", -110, std::move(onMenu)));
    pause->SetActive(false);
    e.DontDestroyOnLoad(pause);
    pause_ = lb::Ref<SceneObject>(pause);

    SceneObject* help = Canvas(e, "DesktopHelp");
    // below the top row of the game's own interface (balloons, counters), which stays readable
    SceneObject* panel = Element(e, "HelpPanel", help, {0, 1}, {0, 1}, {24, -110}, {760, 330}, {0, 1});
    auto* bg = panel->AddComponent<lb::Image>();
    bg->color = {0.05f, 0.05f, 0.07f, 0.85f};
    bg->raycastTarget = false;
    SceneObject* head = Element(e, "HelpTitle", panel, {0, 1}, {1, 1}, {20, -12}, {-40, 50}, {0, 1});
    title_ = lb::Ref<lb::Text>(Label(head, kHelpTitle, 38, kHelpTitleColor, lb::TextAnchor::UpperLeft));
    SceneObject* body = Element(e, "HelpLines", panel, {0, 0}, {1, 1}, {20, -70}, {-40, -80}, {0, 1});
    helpLines_ = lb::Ref<lb::Text>(Label(body, HelpText(), 26, {0.92f, 0.92f, 0.92f, 1}, lb::TextAnchor::UpperLeft));
    help->SetActive(false);
    e.DontDestroyOnLoad(help);
    help_ = lb::Ref<SceneObject>(help);
    texts_ = LoadOverlayTexts(e);
    Translate();
}

void Overlay::Update(double unscaledTime) {
    Translate();  // the menu's language list may just have changed the stored language
    if (autoShownAt_ >= 0 && helpShown() && unscaledTime - autoShownAt_ >= kHelpAutoSeconds) {
        ShowHelp(false);
        autoShownAt_ = -1;
    }
    lb::Preferences& prefs = engine_.prefs();
    if (prefs.GetInt(kHelpSeenKey, 0) != 0) return;
    if (!engine_.FindWithTag("Player")) return;
    prefs.SetInt(kHelpSeenKey, 1);
    if (!prefs.Save()) engine_.log().Warning("Help: the preference store could not be written; the controls help opens again next start");
    if (!helpShown()) {
        ShowHelp(true);
        autoShownAt_ = unscaledTime;
    }
}

std::vector<lb::Canvas*> Overlay::canvases() const {
    std::vector<lb::Canvas*> out;
    for (const auto& root : {pause_, help_})
        if (SceneObject* o = root.Get())
            if (auto* c = o->GetComponent<lb::Canvas>()) out.push_back(c);
    return out;
}

void Overlay::ShowPause(bool shown) {
    if (SceneObject* p = pause_.Get()) p->SetActive(shown);
}
bool Overlay::pauseShown() const {
    SceneObject* p = pause_.Get();
    return p && p->activeSelf();
}
void Overlay::ShowHelp(bool shown) {
    if (SceneObject* h = help_.Get()) h->SetActive(shown);
}
void Overlay::ToggleHelp() {
    autoShownAt_ = -1;  // asked for: it stays until asked away
    ShowHelp(!helpShown());
}
bool Overlay::helpShown() const {
    SceneObject* h = help_.Get();
    return h && h->activeSelf();
}

}  // namespace desktop
