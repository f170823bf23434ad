/*
 * A press rewrites the dialogue system's state directly: it stops the voice, moves dialogId to the
 * last line, sets timerStop and clears the subtitle.
 */
#include "game/flow/SkipStartButton.h"

#include "game/flow/DialogueStartSystem.h"

namespace game {

LB_REGISTER(SkipStartButton)

void SkipStartButton::OnPointerDown(const PointerEventData&) {
    DialogueStartSystem& dialogue = *dialogueSystem;
    if (AudioSource* source = dialogue.audioSource.Get()) source->Stop();
    dialogue.dialogId = kLastIntroLine;
    dialogue.timerStop = kWaitBeforeLastLine;
    if (Text* subtitle = dialogue.textUI.Get()) subtitle->text.clear();
    engine().Destroy(&object());
}

}  // namespace game
