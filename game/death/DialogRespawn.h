#pragma once
// The line the player says after a respawn: the first three respawns say lines 0, 1 and 2, every
// later one repeats line 2.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class LanguageData;

class DialogRespawn : public Component {
public:
    static constexpr float kLineDelay = 0.8f;

    std::vector<int> textDialog;  // text ids, one per line
    Ref<Text> uiText;
    int id = 0;  // the line to say next
    Ref<AudioSource> audioSource;
    std::vector<std::shared_ptr<AudioClip>> soundsDialog;  // one per line
    // The recording of each line by its text name, in the player's language; a line without one
    // plays its soundsDialog entry. The subtitle lasts as long as what is heard.
    std::vector<std::string> dialogVoice;
    float timer = 0;  // length of the current line
    Ref<LanguageData> languageData;

    void DialogueStart();
    // Reached as the timed calls "DialogActive" and "FalseDialog".
    void DialogActive();
    void FalseDialog();

    LB_COMPONENT(DialogRespawn, lb::Component, (textDialog, uiText, id, audioSource, soundsDialog, dialogVoice, timer, languageData),
                 (DialogueStart, DialogActive, FalseDialog))
};

}  // namespace game
