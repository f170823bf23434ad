/*
 * Shows the picture at the stage given by partInt and reports it to the ritual when whole. Run
 * only decides whether the fitting button is visible; PictureState applies a new count, so it has
 * to be called after partInt changes. Stage three removes both the button and this component, so
 * no later stage can follow.
 */
#include "game/world/Picture.h"

#include "engine/physics/Colliders.h"
#include "game/framework/ObjectTools.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/world/ExitObryadChecker.h"

namespace game {

LB_REGISTER(Picture)

void Picture::Start() { PictureState(); }

void Picture::Run() {
    if (!missing_.Check(*this, buttonUI.IsLive(), "buttonUI") || !missing_.Check(*this, point.IsLive(), "point") ||
        !missing_.Check(*this, playerInteract.IsLive(), "playerInteract") ||
        !missing_.Check(*this, inventor.IsLive(), "inventor"))
        return;
    // A distance of exactly 10 still counts as near.
    const bool near = Vector3::Distance(transform().position(), point->transform().position()) <= kButtonDistance;
    Collider* aimed = playerInteract->hit.collider();
    // The aim is matched by tag, not by object, and all the conditions must hold in the same
    // frame.
    buttonUI->SetActive(near && aimed && aimed->object().tag() == object().tag() &&
                        inventor->tagItem == Items::PartOfThePicture);
}

void Picture::Play(const std::shared_ptr<AudioClip>& clip) {
    if (missing_.Check(*this, audioSource.IsLive(), "audioSource")) audioSource->PlayOneShot(clip);
}

// Each stage sets every image, so the result does not depend on the one before. Start calls this
// too, so a picture that begins with one or two parts plays its sound at once.
void Picture::PictureState() {
    switch (partInt) {
        case 0:
            SetShown(nullImage, true);
            SetShown(cartina1, false);
            SetShown(cartina2, false);
            SetShown(cartina3, false);
            break;
        case 1:
            Play(sound);
            SetShown(nullImage, true);
            SetShown(cartina1, true);
            SetShown(cartina2, false);
            SetShown(cartina3, false);
            break;
        case 2:
            Play(sound);
            SetShown(nullImage, true);
            SetShown(cartina1, true);
            SetShown(cartina2, true);
            SetShown(cartina3, false);
            break;
        case 3:
            Play(soundComplete);
            SetShown(nullImage, false);
            SetShown(cartina1, true);
            SetShown(cartina2, true);
            SetShown(cartina3, true);
            if (missing_.Check(*this, exitObryad.IsLive(), "exitObryad")) {
                // The flag is set before CheckObryad so that the check can count this offering.
                exitObryad->cartinaActive = true;
                exitObryad->CheckObryad();
            }
            if (SceneObject* button = buttonUI.Get()) engine().Destroy(button);
            engine().Destroy(this);
            break;
        default:
            break;
    }
}

}  // namespace game
