#pragma once
// A one-time stun volume that the broken computer switches on: the clown walking in is stunned
// lightly for 6 s and says its line.
#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

class LanguageData;
class ReplicyClown;

class StunComputerTrigger : public Component {
public:
    static constexpr float kStunTime = 6.0f;
    static constexpr float kMessageTime = 4.0f;

    // Scene-set parts that stay private to the volume.
    void SetParts(AudioSource* source, LanguageData* language, std::shared_ptr<AudioClip> sound, int textId, ReplicyClown* voice);

private:
    Ref<AudioSource> audioSource;
    Ref<LanguageData> languageData;
    std::shared_ptr<AudioClip> triggeredSound;
    int textDestability = 0;
    Ref<ReplicyClown> replicyClown;

protected:
    void OnTriggerEnter(Collider& other) override;

public:
    LB_COMPONENT(StunComputerTrigger, lb::Component, (audioSource, languageData, triggeredSound, textDestability, replicyClown), ())
};

}  // namespace game
