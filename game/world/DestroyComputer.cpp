/*
 * Breaks a machine in one of three ways: Broken does the shared part, the calling method adds its
 * own changes, and the component then removes itself so the machine cannot be broken again. Scene
 * parts that are not set are skipped.
 */
#include "game/world/DestroyComputer.h"

#include "engine/animation/Animator.h"
#include "game/framework/NameObject.h"
#include "game/framework/ObjectTools.h"
#include "game/world/Book.h"

namespace game {

LB_REGISTER(DestroyComputer)

void DestroyComputer::SetParts(const Parts& p) {
    destroyMat = p.destroyMat;
    destroyEffect = p.destroyEffect;
    destroyObjects.assign(p.destroyObjects.begin(), p.destroyObjects.end());
    musicBufer = p.musicBufer;
    stunTrigger = p.stunTrigger;
}

void DestroyComputer::Broken() {
    // Code that recognises the machine by its former tag stops matching it from here on.
    object().SetTag("Untagged");
    SetShown(destroyEffect, true);
}

void DestroyComputer::DestroyComputerBilly() {
    if (auto* screen = GetComponent<MeshRenderer>()) screen->material = destroyMat;
    Broken();
    SetShown(stunTrigger, true);
    // Without its label and page the aim no longer offers it for reading.
    if (auto* label = GetComponent<NameObject>()) engine().Destroy(label);
    if (auto* book = GetComponent<Book>()) engine().Destroy(book);
    // Comes last because the steps above still use this component's fields and object.
    engine().Destroy(this);
}

void DestroyComputer::DestroyProjector() {
    Broken();
    if (auto* anim = GetComponent<Animator>()) engine().Destroy(anim);
    for (auto& o : destroyObjects) SetShown(o, false);
    engine().Destroy(this);
}

void DestroyComputer::DestroySubwoofer() {
    Broken();
    if (musicBufer) musicBufer->SetEnabled(false);
    engine().Destroy(this);
}

}  // namespace game
