#pragma once
// The death sequence. Declared here with what the clown uses: the sound of the coming death and
// the two ways a death goes. Still lacking: the respawn (balloon or ticket, drops, resets of the
// clown, the player and the level, the cut-scene) and the game over (dead camera, analytics,
// "LoadDethScene").
#include "engine/audio/Audio.h"
#include "game/framework/MonoCache.h"

namespace game {

class DethRespawn : public MonoCache {
public:
    std::shared_ptr<AudioClip> sound;  // every killer sets it before calling

    // A survived death: respawn.
    void Deth();
    // The death that ends the run.
    void EndDeth();

    LB_COMPONENT(DethRespawn, MonoCache, (sound), (Deth, EndDeth))
};

}  // namespace game
