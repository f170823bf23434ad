#pragma once
// The clown's voice: now and then a calm line on the patrol and a threatening one, more often,
// in a chase, while the player is near and on the same storey; a fixed line at once when it is
// stunned or dies, cutting off whatever it was saying. Subtitles show only when the player is
// close. It sits on an object inside the clown.
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class Enemy;
class Destability;
class LanguageData;
class FootstepsAI;

class ReplicyClown : public MonoCache {
public:
    // Lines (indices into text and talkSound).
    static constexpr int kPatrolFirst = 0, kPatrolLast = 2;
    static constexpr int kChaseFirst = 3, kChaseLast = 6;
    static constexpr int kSprayLine = 7, kDeadLine = 8, kShotLine = 9, kComputerLine = 10;
    static constexpr int kLines = 11;
    static constexpr float kHearing = 15.0f;
    static constexpr float kSubtitleReach = 11.0f;
    static constexpr float kChaseVolume = 0.7f, kPatrolVolume = 0.5f;

    std::vector<int> text;  // subtitle text ids
    std::vector<std::shared_ptr<AudioClip>> talkSound;  // the synthetic voice
    // The recording of each line by its text name, in the player's language, played instead.
    std::vector<std::string> voiceLine;
    Ref<AudioSource> audioSource;
    int id = 0;  // the line said last
    Ref<Text> uiText;
    float timer = 0;  // seconds until the next patrol or chase line may start
    Ref<SceneObject> playerPos;
    Ref<Enemy> enemy;
    Ref<Destability> destability;
    Ref<LanguageData> languageData;
    Ref<Animator> mouthAnim;  // bool "Talk"
    Ref<FootstepsAI> footsteps;
    bool isClownDead = false;  // stuns are refused once it is dead

    void StartSprayReplicy();
    void StartShotReplicy();
    void StartComputerReplicy();
    void StartDeadReplicy();
    // Silences the clown for good; reached as the timed call "DestroyReplicy".
    void DestroyReplicy();

protected:
    void Start() override;
    void Run() override;

private:
    // Returns what it plays: the recording, or the synthetic voice when there is none.
    std::shared_ptr<AudioClip> Say(int line);
    std::shared_ptr<AudioClip> SayFixed(int line);
    // A line of [first, last], drawn again once if it repeats the last one.
    int Choose(int first, int last);

public:
    LB_COMPONENT(ReplicyClown, MonoCache,
                 (text, talkSound, voiceLine, audioSource, id, uiText, timer, playerPos, enemy, destability, languageData, mouthAnim,
                  footsteps, isClownDead),
                 (StartSprayReplicy, StartShotReplicy, StartComputerReplicy, StartDeadReplicy, DestroyReplicy))
};

}  // namespace game
