/*
 * Speaks the clown's lines and their subtitles through one audio source. Run measures the silence
 * since the last line and, when its conditions hold, has Choose draw a line and Say play it. The
 * event replies go through SayFixed, which stops the source before calling Say. The death reply
 * also schedules DestroyReplicy, which deactivates the object.
 */
#include "game/enemy/ReplicyClown.h"

#include <algorithm>

#include "game/enemy/Destability.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/FootstepsAI.h"
#include "game/ui/LanguageData.h"
#include "game/ui/SpokenLine.h"

namespace game {

LB_REGISTER(ReplicyClown)

void ReplicyClown::Start() {
    const std::string where = object().Path() + ": ReplicyClown.";
    if (text.size() < static_cast<size_t>(kLines))
        engine().log().Warning(where + "text has " + std::to_string(text.size()) + " ids; 11 are needed");
    if (talkSound.size() < static_cast<size_t>(kLines))
        engine().log().Warning(where + "talkSound has " + std::to_string(talkSound.size()) + " clips; 11 are needed");
}

void ReplicyClown::Run() {
    const float d = Vector3::Distance(transform().position(), playerPos->transform().position());
    AudioSource& voice = *audioSource;
    voice.volume = enemy->evilTrigger ? kChaseVolume : kPatrolVolume;

    if (!voice.isPlaying()) {
        // timer falls only while nothing plays, so it measures the gap after a clip rather than
        // the time since the clip began.
        timer = std::max(0.0f, timer - engine().deltaTime());
        uiText->text.clear();
    }
    if (Animator* mouth = mouthAnim.Get()) mouth->SetBool("Talk", voice.isPlaying());

    if (d <= kHearing && !footsteps->isPlayerSoFar && timer <= 0 && !destability->destab && !enemy->dontAttack &&
        !voice.isPlaying()) {
        const int heading = enemy->pointInt;
        const bool errand = heading == Enemy::kNoisePoint || heading == Enemy::kPowerBoxPoint || heading == Enemy::kGeneratorPoint;
        // On an errand the clown keeps quiet unless it is chasing; timer stays at zero, so a
        // patrol line can follow as soon as the errand ends.
        if (!enemy->evilTrigger && !errand) {
            Say(Choose(kPatrolFirst, kPatrolLast));
            timer = static_cast<float>(engine().random().Range(9, 14));
        } else if (enemy->evilTrigger) {
            Say(Choose(kChaseFirst, kChaseLast));
            timer = static_cast<float>(engine().random().Range(4, 7));
        }
    }

    // At 13 units a line can still start, but its subtitle is hidden.
    uiText->SetEnabled(d <= kSubtitleReach);
}

int ReplicyClown::Choose(int first, int last) {
    Random& random = engine().random();
    int line = random.Range(first, last + 1);
    // The second draw is kept even if it matches id, so repeats become rarer but stay possible.
    if (line == id) line = random.Range(first, last + 1);
    id = line;
    return line;
}

std::shared_ptr<AudioClip> ReplicyClown::Say(int line) {
    const size_t i = static_cast<size_t>(line);
    uiText->text = languageData->Text(text.at(i));
    std::shared_ptr<AudioClip> clip = talkSound.at(i);
    if (i < voiceLine.size() && !voiceLine[i].empty()) clip = SpokenLine(engine(), languageData->idLanguage, voiceLine[i], clip);
    audioSource->PlayOneShot(clip);
    return clip;
}

std::shared_ptr<AudioClip> ReplicyClown::SayFixed(int line) {
    audioSource->Stop();
    return Say(line);
}

void ReplicyClown::StartSprayReplicy() { SayFixed(kSprayLine); }
void ReplicyClown::StartShotReplicy() { SayFixed(kShotLine); }
void ReplicyClown::StartComputerReplicy() { SayFixed(kComputerLine); }

void ReplicyClown::StartDeadReplicy() {
    isClownDead = true;
    // Keeps Run from starting another line before DestroyReplicy; a 3 s clip puts that call 3.5 s
    // away.
    timer = 100;
    const auto clip = SayFixed(kDeadLine);
    Invoke("DestroyReplicy", (clip ? clip->length() : 0.0f) + 0.5f);
}

void ReplicyClown::DestroyReplicy() { object().SetActive(false); }

}  // namespace game
