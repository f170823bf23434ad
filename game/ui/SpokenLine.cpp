#include "game/ui/SpokenLine.h"

#include <string_view>

#include "game/ui/LanguageData.h"

namespace game {

std::string VoiceFile(int languageId, const std::string& line) {
    const bool known = languageId >= 0 && languageId < Languages::kCount;
    std::string_view file = known ? Languages::kFiles[static_cast<size_t>(languageId)] : Languages::kFallbackFile;
    // Cuts the five characters of the extension without looking at them, so each name in the
    // language table has to end in ".json".
    file.remove_suffix(std::string_view(".json").size());
    return "sounds/voices/" + std::string(file) + "/" + line + ".ogg";
}

std::shared_ptr<lb::AudioClip> SpokenLine(lb::Engine& engine, int languageId, const std::string& line,
                                          std::shared_ptr<lb::AudioClip> standIn) {
    lb::AudioSystem& audio = lb::AudioSystem::Of(engine);
    // Runs only after the English attempt, because the warning also names what plays instead.
    auto report = [&](const std::string& path, const std::string& why, bool englishPlays) {
        if (why.empty()) return;  // said already
        engine.log().Warning("Voice \"" + line + "\": " + path + " is " + (why == "missing" ? why : "unreadable: " + why) +
                             (englishPlays ? "; the English recording plays" : "; the synthetic voice plays"));
    };
    const std::string own = VoiceFile(languageId, line);
    std::string ownWhy;
    if (auto clip = audio.LoadFile(own, &ownWhy)) return clip;
    const std::string english = VoiceFile(0, line);
    std::string englishWhy;
    // When the chosen path is already the English one it is not tried twice; englishWhy then stays
    // empty and the second report is silent.
    auto clip = own == english ? nullptr : audio.LoadFile(english, &englishWhy);
    report(own, ownWhy, clip != nullptr);
    report(english, englishWhy, false);
    return clip ? clip : standIn;
}

}  // namespace game
