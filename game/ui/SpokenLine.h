#pragma once
// The recorded voice of a line in the player's language, read when the line is said, so a
// language picked in the menu is heard from the next line on.
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace game {

// "sounds/voices/<language>/<line>.ogg", named after the language's text file.
std::string VoiceFile(int languageId, const std::string& line);

// The line's recording in this language, else the English one, else `standIn` (the synthetic
// voice). A recording that is missing or unreadable is reported once, with what plays instead.
std::shared_ptr<lb::AudioClip> SpokenLine(lb::Engine& engine, int languageId, const std::string& line,
                                          std::shared_ptr<lb::AudioClip> standIn);

}  // namespace game
