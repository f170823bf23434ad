#pragma once
// Plays a sequence of voiced lines with subtitles: the introduction of a level, or the closing
// lines of a final scene. A line starts only once the previous clip has finished and a short wait
// has passed; the subtitle shows only while its clip plays.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class LanguageData;
class TimeLevelComplite;

class DialogueStartSystem : public MonoCache {
public:
    // Waits before the next line, in seconds of game time.
    static constexpr float kWaitBetweenLines = 0.8f;
    static constexpr float kWaitAfterFirstLine = 6.5f;
    static constexpr float kWaitAfterFirstEndLine = 1.5f;
    // The skip button shows from the second line on and goes when the last introduction line starts.
    static constexpr int kSkipShownFrom = 2;
    static constexpr int kSkipHiddenAt = 19;

    std::vector<std::shared_ptr<AudioClip>> dialogAudio;  // one per line; an entry may be empty
    std::vector<int> dialogText;                          // subtitle text id of each line
    // The recording of each line by its text name, in the player's language; a line without one
    // (or past the list's end) plays its dialogAudio entry.
    std::vector<std::string> dialogVoice;
    int dialogId = 0;                                     // the next line to start
    Ref<AudioSource> audioSource;
    float timerStop = 0;  // its scene value is the wait before the first line
    Ref<Text> textUI;
    bool dialogFalse = false;  // the sequence has ended
    Ref<SceneObject> buttonUI;  // the skip button, may be empty
    Ref<SceneObject> music;
    bool isEndScene = false;
    Ref<TimeLevelComplite> timeLevelComplite;  // may be empty
    Ref<LanguageData> languageData;
    Ref<Animator> mouthAnim;
    bool isMouth = false;

protected:
    void Run() override;

private:
    void StartLine();
    void Finish();

public:
    LB_COMPONENT(DialogueStartSystem, MonoCache,
                 (dialogAudio, dialogText, dialogVoice, dialogId, audioSource, timerStop, textUI, dialogFalse, buttonUI, music,
                  isEndScene, timeLevelComplite, languageData, mouthAnim, isMouth),
                 ())
};

}  // namespace game
