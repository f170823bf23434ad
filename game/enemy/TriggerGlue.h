#pragma once
// The volume of a glue puddle: the clown stepping in is held 5 s longer in a light stun (or stuck
// for 5 s from nothing); a heavy stun is left alone. The puddle goes when that stun ends.
#include <memory>

#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

class LanguageData;

class TriggerGlue : public Component {
public:
    static constexpr float kGlueSeconds = 5.0f;
    static constexpr float kMessageSeconds = 4.0f;

private:
    Ref<SceneObject> destroyObj;  // the puddle
    Ref<AudioSource> audioSource;
    Ref<LanguageData> languageData;

public:
    std::shared_ptr<AudioClip> triggeredSound;
    int textDestability = 0;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;

public:
    LB_COMPONENT(TriggerGlue, lb::Component, (destroyObj, audioSource, languageData, triggeredSound, textDestability), ())
};

}  // namespace game
