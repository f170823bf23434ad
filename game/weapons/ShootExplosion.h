#pragma once
// A gasoline canister that the shotgun sets off: the blast reaches through walls and harms
// everything within its radius, the player included.
#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

class DethRespawn;
class LanguageData;

class ShootExplosion : public Component {
public:
    static constexpr int kStunText = 140;  // the blast's stun message
    static constexpr float kStunSeconds = 150.0f;

    void Explosion();

    void Wire(float reach, std::shared_ptr<AudioClip> playerDeath, std::shared_ptr<AudioClip> clownStun, SceneObject* effect) {
        radius = reach;
        soundDeth = std::move(playerDeath);
        soundClownDeth = std::move(clownStun);
        expInstance = effect;
    }

protected:
    void Start() override;

private:
    float radius = 0;
    Ref<DethRespawn> dethRespawn;
    Ref<LanguageData> languageData;
    std::shared_ptr<AudioClip> soundDeth;
    std::shared_ptr<AudioClip> soundClownDeth;
    Ref<SceneObject> expInstance;

    void Harm(SceneObject& o);
    void StunClown(SceneObject& clownObj);

public:
    LB_COMPONENT(ShootExplosion, lb::Component, (radius, dethRespawn, languageData, soundDeth, soundClownDeth, expInstance),
                 (Explosion))
};

// The kill decision of the level's death sequence, for killers created at run time that know the
// level only by its "LevelManager" object. False (and logged) when that object is incomplete.
bool KillPlayer(Engine& engine, SceneObject* levelManager, const std::shared_ptr<AudioClip>& sound, const std::string& who);

// The player's own audio source, for the sounds a stun plays to the player.
AudioSource* PlayerAudio(Engine& engine);

}  // namespace game
