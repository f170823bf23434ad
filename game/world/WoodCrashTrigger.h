#pragma once
// Loose planks over a passage: they hang without gravity until the player walks under them, then
// crash down. The same component on each plank stops it where it lands.
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/GameTypes.h"

namespace game {

class WoodCrashTrigger : public Component {
public:
    static constexpr const char* kLandingTag = "DestroyWoodConcrete";

    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundCrash;
    std::vector<Ref<Rigidbody>> woodPhysics;  // the loose planks

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& hit) override;

public:
    LB_COMPONENT(WoodCrashTrigger, lb::Component, (audioSource, soundCrash, woodPhysics), ())
};

}  // namespace game
