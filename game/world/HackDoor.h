#pragma once
// The metal door the clown breaks after bashing it long enough: it swings open for good, its two
// faces show as broken, and no Door is left to shut it.
#include "game/world/CheckerMetalDoor.h"

namespace game {

class HackDoor : public Component {
public:
    Ref<Door> door;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundHack;
    Ref<SceneObject> backSide;
    Ref<SceneObject> frontSide;
    Ref<CheckerMetalDoor> checkerMetalDoor;
    Ref<SceneObject> aiCheckerObj;  // removed when the door breaks

    void Hack();

private:
    MissingFields missing_;

public:
    LB_COMPONENT(HackDoor, lb::Component,
                 (door, audioSource, soundHack, backSide, frontSide, checkerMetalDoor, aiCheckerObj), (Hack))
};

}  // namespace game
