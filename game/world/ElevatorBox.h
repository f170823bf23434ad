#pragma once
// The elevator's fuse box: one fuse is in place from the start; with two more the elevator doors
// open and the elevator becomes a way out.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "game/framework/MissingFields.h"
#include "game/framework/MonoCache.h"
#include "game/world/Door.h"

namespace game {

class ElevatorBox;
class ElevatorExit;
class Inventor;
class PlayerInteract;

// Sets the box's private link to the elevator it opens (the prefabs and tests that build one).
struct ElevatorBoxWiring {
    static void Wire(ElevatorBox& box, ElevatorExit* exit);
};

class ElevatorBox : public MonoCache {
public:
    static constexpr float kButtonDistance = 5.0f;
    static constexpr const char* kFuse = "Fuse";

    Ref<PlayerInteract> playerInteract;
    Ref<SceneObject> buttonUI;  // carries FuseButton
    Ref<SceneObject> fuse1;
    Ref<SceneObject> fuse2;
    Ref<SceneObject> fuse3;
    int fuseInt = 0;  // fuses added by the player
    Ref<Inventor> inventor;
    Ref<Animator> animator;  // the elevator doors ("Open")
    std::shared_ptr<AudioClip> fuseSound;
    std::shared_ptr<AudioClip> elevatorSound;
    Ref<AudioSource> audioSource;
    Ref<SceneObject> lightElevator;
    int textNeed = 0;  // prompt while no fuse is held

    void ElevatorState();

protected:
    void Start() override;
    void Run() override;

private:
    friend struct ElevatorBoxWiring;
    Ref<ElevatorExit> elevatorExitScr;
    MissingFields missing_;

public:
    LB_COMPONENT(ElevatorBox, MonoCache,
                 (playerInteract, buttonUI, fuse1, fuse2, fuse3, fuseInt, inventor, animator, fuseSound, elevatorSound,
                  audioSource, lightElevator, textNeed, elevatorExitScr),
                 (ElevatorState))
};

}  // namespace game
