/*
 * Run steps through the lines whenever the audio source is silent: it counts timerStop down, then
 * StartLine plays the line at dialogId, sets the next wait and moves dialogId on. Once dialogId
 * passes the end of dialogAudio, the last wait runs out and Finish enables the level clock and
 * disables this component.
 */
#include "game/flow/DialogueStartSystem.h"

#include "game/flow/TimeLevelComplite.h"
#include "game/ui/LanguageData.h"
#include "game/ui/SpokenLine.h"

namespace game {

LB_REGISTER(DialogueStartSystem)

void DialogueStartSystem::Run() {
    AudioSource& source = *audioSource;
    if (!source.isPlaying()) {
        if (dialogId < static_cast<int>(dialogAudio.size())) {
            if (timerStop <= 0) {
                StartLine();
            } else {
                // Counted only in silence, so the wait begins when the clip ends, whatever its
                // length.
                timerStop -= engine().deltaTime();
                textUI->text.clear();
            }
        } else {
            textUI->text.clear();
            timerStop -= engine().deltaTime();
            if (timerStop <= 0) Finish();
        }
    }

    if (SceneObject* skip = buttonUI.Get()) {
        // dialogId is already one past the line that started. The equality is tested first because
        // 19 also satisfies the second condition.
        if (dialogId == kSkipHiddenAt) skip->SetActive(false);
        else if (dialogId >= kSkipShownFrom) skip->SetActive(true);
    }
    if (isMouth) {
        if (Animator* mouth = mouthAnim.Get()) mouth->SetBool("Talk", source.isPlaying());
    }
}

void DialogueStartSystem::StartLine() {
    const size_t line = static_cast<size_t>(dialogId);
    if (line < dialogText.size()) {
        textUI->text = languageData->Text(dialogText[line]);
    } else {
        engine().log().Warning("DialogueStartSystem on \"" + object().Path() + "\": line " + std::to_string(line) +
                               " has no subtitle (dialogText has " + std::to_string(dialogText.size()) +
                               " entries); it plays without one");
        textUI->text.clear();
    }
    std::shared_ptr<AudioClip> clip = dialogAudio[line];
    if (line < dialogVoice.size() && !dialogVoice[line].empty())
        clip = SpokenLine(engine(), languageData->idLanguage, dialogVoice[line], clip);
    // A line with no clip leaves the source silent, so the next Run clears its subtitle and only
    // the wait separates it from the next line.
    if (clip) audioSource->PlayOneShot(clip);
    timerStop = line == 0 ? (isEndScene ? kWaitAfterFirstEndLine : kWaitAfterFirstLine) : kWaitBetweenLines;
    dialogId += 1;
}

void DialogueStartSystem::Finish() {
    if (!isEndScene) {
        if (SceneObject* m = music.Get()) m->SetActive(true);
    }
    if (TimeLevelComplite* clock = timeLevelComplite.Get()) clock->SetEnabled(true);
    dialogFalse = true;
    // Stops Run, so Finish is not repeated every frame.
    SetEnabled(false);
}

}  // namespace game
