/*
 * Turns a physics contact into up to three effects: riding along with furniture, alerting the
 * clown, and a sound scaled by impact speed. The contact handler runs them in that order, and its
 * early returns decide which of them still happen. A bed contact ends the call before any noise,
 * while an item without clips can still alert the clown.
 */
#include "game/weapons/ImpactEffect.h"

#include "engine/physics/Colliders.h"
#include "game/enemy/Enemy.h"
#include "game/flow/LoadDifficulty.h"
#include "game/player/PosMarker.h"

namespace game {

LB_REGISTER(ImpactEffect)

void ImpactEffect::OnCollisionEnter(const Collision& collision) {
    SceneObject* other = collision.object;
    if (!other) return;
    // On a drawer or shelf the item rides along with it.
    if (other->CompareTag("Polka") && other->transform().parent()) transform().SetParent(other->transform().parent());
    if (other->CompareTag("Bed") || other->CompareTag("NotBed")) return;
    if (isNoize && !other->CompareTag("Item Object")) CallClown();

    if (impactSounds.empty()) return;
    const auto& clip = impactSounds[static_cast<size_t>(engine().random().Range(0, static_cast<int>(impactSounds.size())))];
    AudioSource* source = GetComponent<AudioSource>();
    // A relative speed of 5 with a modifier of 1 plays at 5 * 0.1 * 1 = 0.5.
    if (source && clip)
        source->PlayOneShot(clip, collision.relativeVelocity.Magnitude() * kVolumePerSpeed * impactAudioModifier);
}

void ImpactEffect::CallClown() {
    SceneObject* clownObj = engine().FindWithTag("Clown");
    SceneObject* playerObj = engine().FindWithTag("Player");
    Enemy* clown = clownObj ? clownObj->GetComponent<Enemy>() : nullptr;
    PosMarker* marker = playerObj ? playerObj->GetComponent<PosMarker>() : nullptr;
    if (!clown || !marker) return;
    // The pose is read only after CheckPose; if there is still none, playerPos keeps its earlier
    // value and the clown is not called.
    marker->CheckPose();
    if (!marker->playerPose) return;
    playerPos = marker->playerPose;
    LoadDifficulty* difficulty = clown->loadDifficulty.Get();
    if (!difficulty) {
        engine().log().Warning(DebugName() + ": the clown has no LoadDifficulty; the landing is not heard");
        return;
    }
    // Measured from the item, not from the player; a distance exactly equal to objectNoiseDistance
    // still counts as heard.
    const float away = (transform().position() - clownObj->transform().position()).Magnitude();
    if (away <= difficulty->objectNoiseDistance) clown->CallTo(playerPos->transform().position());
}

}  // namespace game
