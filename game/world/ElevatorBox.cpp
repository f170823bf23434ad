/*
 * Treats fuseInt as the state of the fuse box. Run shows the button while the player is near, aims
 * at the box's tag and holds a fuse. ElevatorState applies the current count to the fuses, sounds
 * and elevator but never changes it, so the count must be raised before the call.
 */
#include "game/world/ElevatorBox.h"

#include "engine/physics/Colliders.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/world/ElevatorExit.h"

namespace game {

LB_REGISTER(ElevatorBox)

void ElevatorBoxWiring::Wire(ElevatorBox& box, ElevatorExit* exit) { box.elevatorExitScr = exit; }

namespace {

void Show(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

// Brings the fuses in line with whatever count the scene starts with; at 0 this makes no sound.
void ElevatorBox::Start() { ElevatorState(); }

void ElevatorBox::Run() {
    if (!missing_.Check(*this, playerInteract.IsLive(), "playerInteract") ||
        !missing_.Check(*this, inventor.IsLive(), "inventor") || !missing_.Check(*this, buttonUI.IsLive(), "buttonUI"))
        return;
    const float d = Vector3::Distance(transform().position(), playerInteract->transform().position());
    Collider* aimed = playerInteract->hit.collider();
    // The aim is matched by tag, not by object, so another collider sharing the box's tag also
    // counts. A distance of exactly 5.0 is still near enough.
    buttonUI->SetActive(d <= kButtonDistance && aimed && aimed->object().tag() == object().tag() &&
                        inventor->tagItem == kFuse);
}

void ElevatorBox::ElevatorState() {
    auto play = [this](const std::shared_ptr<AudioClip>& clip) {
        if (missing_.Check(*this, audioSource.IsLive(), "audioSource")) audioSource->PlayOneShot(clip);
    };
    switch (fuseInt) {
        case 0:
            Show(fuse1, true);
            Show(fuse2, false);
            Show(fuse3, false);
            break;
        case 1:
            play(fuseSound);
            Show(fuse1, true);
            Show(fuse2, true);
            Show(fuse3, false);
            break;
        case 2:
            play(elevatorSound);
            Show(fuse1, true);
            Show(fuse2, true);
            Show(fuse3, true);
            if (buttonUI) engine().Destroy(buttonUI.Get());
            if (missing_.Check(*this, animator.IsLive(), "animator")) {
                animator->SetEnabled(true);
                animator->SetBool("Open", true);
            }
            Show(lightElevator, true);
            if (missing_.Check(*this, elevatorExitScr.IsLive(), "elevatorExitScr")) elevatorExitScr->isExit = true;
            // The box is finished once isExit is set, because the elevator holds that flag itself.
            engine().Destroy(&object());
            break;
        default:
            break;
    }
}

}  // namespace game
