#include "fuzz/FuzzTargets.h"

#include <string_view>

#include "engine/core/Preferences.h"
#include "engine/scenario/Scenario.h"
#include "game/scenes/LevelLayout.h"
#include "game/ui/LanguageFile.h"

namespace lbfuzz {

namespace {
std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
}  // namespace

void LanguageFile(const uint8_t* data, size_t size) {
    std::string error;
    std::vector<std::string> bad;
    auto file = game::LanguageFile::Parse(Text(data, size), &error, &bad);
    if (!file) return;
    // Every table the game may select must be readable whatever the file held.
    for (int t = -1; t <= game::LanguageFile::kTableCount; ++t)
        if (auto* table = file->Table(t))
            for (const std::string& s : *table) (void)s.size();
}

void PreferencesFile(const uint8_t* data, size_t size) {
    std::map<std::string, lb::Preferences::Value> values;
    std::string why;
    lb::Preferences::ParseText(Text(data, size), values, why);
}

void ScenarioFile(const uint8_t* data, size_t size) {
    lb::ScenarioError error;
    auto scenario = lb::ParseScenario(Text(data, size), error);
    if (!scenario) (void)error.Describe("fuzz.json");
}

// A broken layout or scene list is refused with a LayoutError; anything else escaping is a fault.
void LayoutFile(const uint8_t* data, size_t size) {
    try {
        game::LevelLayout layout = game::LevelLayout::Parse(Text(data, size));
        (void)layout.ToJson().dump();
    } catch (const game::LayoutError&) {
    }
}

void SceneListFile(const uint8_t* data, size_t size) {
    try {
        (void)game::ParseSceneList(Text(data, size), "levels/house/scene.json");
    } catch (const game::LayoutError&) {
    }
}

const std::vector<NamedTarget>& Targets() {
    static const std::vector<NamedTarget> targets = {
        {"language", &LanguageFile, {"english.json", "hindi.json"}},
        {"preferences", &PreferencesFile, {}},
        {"scenario", &ScenarioFile, {"demo/tour.json", "scenarios/player_picks_up_swaps_and_drops.json"}},
        {"layout", &LayoutFile, {"levels/house/core.json", "levels/test_room/gallery.json"}},
        {"scene-list", &SceneListFile, {"levels/house/scene.json"}},
    };
    return targets;
}

}  // namespace lbfuzz
