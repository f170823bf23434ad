/*
 * Speaks and subtitles one respawn line through a chain of timed calls: a short delay, then the
 * line, then clearing the text after the clip's length. Only that last step advances id, up to 2.
 */
#include "game/death/DialogRespawn.h"

#include "game/ui/LanguageData.h"
#include "game/ui/SpokenLine.h"

namespace game {

LB_REGISTER(DialogRespawn)

void DialogRespawn::DialogueStart() { Invoke("DialogActive", kLineDelay); }

void DialogRespawn::DialogActive() {
    const size_t line = static_cast<size_t>(id);
    // A bad id returns before the closing call is scheduled, so id stays put and the next respawn
    // warns again.
    if (id < 0 || line >= soundsDialog.size() || line >= textDialog.size()) {
        engine().log().Warning(DebugName() + ": no respawn line " + std::to_string(id) + " (soundsDialog has " +
                               std::to_string(soundsDialog.size()) + ", textDialog " + std::to_string(textDialog.size()) +
                               ")");
        return;
    }
    std::shared_ptr<AudioClip> clip = soundsDialog[line];
    if (line < dialogVoice.size() && !dialogVoice[line].empty())
        clip = SpokenLine(engine(), languageData->idLanguage, dialogVoice[line], clip);
    timer = clip ? clip->length() : 0.0f;
    uiText->text = languageData->Text(textDialog[line]);
    if (clip) audioSource->PlayOneShot(clip);
    Invoke("FalseDialog", timer);
}

void DialogRespawn::FalseDialog() {
    uiText->text.clear();
    if (id <= 1) id += 1;
}

}  // namespace game
