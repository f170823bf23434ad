#pragma once
// A machine that a shotgun shot or a blast breaks for good: the readable computer (its smashed
// screen can no longer be read, and it switches on the clown-stunning volume), the projector and
// the subwoofer.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "game/framework/GameTypes.h"

namespace game {

class DestroyComputer : public Component {
public:
    struct Parts {
        Material destroyMat;
        SceneObject* destroyEffect = nullptr;
        std::vector<SceneObject*> destroyObjects;
        AudioSource* musicBufer = nullptr;
        SceneObject* stunTrigger = nullptr;
    };
    void SetParts(const Parts& p);

    void DestroySubwoofer();
    void DestroyProjector();
    void DestroyComputerBilly();

private:
    void Broken();

    Material destroyMat;  // the smashed screen
    Ref<SceneObject> destroyEffect;
    std::vector<Ref<SceneObject>> destroyObjects;  // hidden when the projector breaks
    Ref<AudioSource> musicBufer;  // the subwoofer's music
    Ref<SceneObject> stunTrigger;  // shown when the computer breaks

public:
    LB_COMPONENT(DestroyComputer, lb::Component, (destroyMat, destroyEffect, destroyObjects, musicBufer, stunTrigger),
                 (DestroySubwoofer, DestroyProjector, DestroyComputerBilly))
};

}  // namespace game
