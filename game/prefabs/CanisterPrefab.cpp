/*
 * Equips a canister with its explosion by building a hidden fireball of particles and sound, then
 * handing it to a ShootExplosion component with the blast radius and two more sounds.
 */
#include "game/prefabs/CanisterPrefab.h"

#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "game/framework/TimeDestroy.h"
#include "game/prefabs/PrefabParts.h"
#include "game/weapons/ShootExplosion.h"

namespace game {

void ArmCanister(Scene& s, SceneObject& canister) {
    // The fireball stays under a hidden holder: the copy made at the blast is shown and clears itself.
    SceneObject* holder = s.CreateObject("BlastTemplate", &canister);
    holder->SetActive(false);
    SceneObject* fire = s.CreateObject("CanisterBlast", holder);
    auto* p = fire->AddComponent<ParticleEffect>();
    p->loop = false;
    p->duration = 0.1f;
    // Dividing by the duration fixes the burst at about 60 particles: 600 a second for 0.1
    // seconds.
    p->emissionRate = 60 / p->duration;
    p->lifetime = 1.2f;
    p->color = {1, 0.55f, 0.1f, 1};
    auto* roar = fire->AddComponent<AudioSource>();
    roar->spatialBlend = 1;
    roar->playOnAwake = true;
    roar->clip = parts::NamedNoise(s, "CanisterBlast", 1.0f, 97);
    // Must outlast the particles, the last of which fade about 1.3 seconds after the start.
    fire->AddComponent<TimeDestroy>()->timer = 1.6f;

    AudioSystem& audio = AudioSystem::Of(s.engine());
    auto* blast = canister.AddComponent<ShootExplosion>();
    blast->Wire(kCanisterBlastRadius, parts::Named(audio, AudioClip::Noise("CanisterDeath", 0.8f, 101, 0.9f)),
                parts::Named(audio, AudioClip::Tone("CanisterClownStun", 0.7f, 140)), fire);
}

}  // namespace game
