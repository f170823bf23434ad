/*
 * Keeps the gun's buttons and magazine picture in step with its shell count, and lets a shot draw
 * the clown. BulletChecker has to be called after bullet changes; ShootAnimation starts the
 * animation and redirects the clown, and BulletImpact creates the ejected shell. The scene
 * references these rely on come from Wire, and WireClown can set the clown separately.
 */
#include "game/weapons/Shotgun.h"

#include "game/enemy/Enemy.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/player/PosMarker.h"
#include "game/weapons/ButtonShoot.h"

namespace game {

LB_REGISTER(Shotgun)

bool WeaponFlip(const Ref<SceneObject>& shootButton) {
    // A missing button or ButtonShoot counts as not flipped.
    const ButtonShoot* b = shootButton ? shootButton->GetComponent<ButtonShoot>() : nullptr;
    return b && b->isWeaponFlip;
}

void Shotgun::Wire(Enemy* clown, MobileFirstPersonController* player, SceneObject* shell, SceneObject* ejectAt,
                   SceneObject* noisePos) {
    enemy = clown;
    playerScript = player;
    bulletEmpty = shell;
    impactPosition = ejectAt;
    playerPos = noisePos;
}

void Shotgun::WireClown(Enemy* clown) { enemy = clown; }

void Shotgun::BulletChecker() {
    if (bullet <= 0) {
        shootButton->SetActive(false);
        adsButton->SetActive(true);
        return;
    }
    adsButton->SetActive(false);
    shootButton->SetActive(true);
    // Picture 0 stands for one shell, so 3 shells pick index 2. With three pictures, 4 shells give
    // index 3, which keeps the old picture and logs a warning.
    const size_t picture = static_cast<size_t>(bullet - 1);
    if (picture < bulletsTypeUI.size()) bulletMagazineUI->sprite = bulletsTypeUI[picture];
    else
        engine().log().Warning(DebugName() + ": no magazine picture for " + std::to_string(bullet) + " shells");
}

void Shotgun::ShootAnimation() {
    if (Animator* a = animator.Get()) a->SetTrigger("Shoot");
    Enemy* clown = enemy.Get();
    if (!clown || !playerScript) return;
    const float away = (transform().position() - clown->transform().position()).Magnitude();
    if (away > kHeardWithin) return;
    PosMarker* marker = playerScript->GetComponent<PosMarker>();
    if (!marker) return;
    marker->CheckPose();
    // Without a pose, the position from Wire or from an earlier shot stays in use.
    if (marker->playerPose) playerPos = marker->playerPose;
    // Not a noise report: the patrol target is deliberately not saved here.
    clown->pointsWalk.at(13)->transform().SetPosition(playerPos->transform().position());
    // Point 13 has just been moved to the player, so selecting it sends the clown there; the point
    // is not moved back here.
    clown->pointInt = 13;
}

void Shotgun::BulletImpact() {
    SceneObject* shell =
        engine().Instantiate(*bulletEmpty, impactPosition->transform().position(), impactPosition->transform().rotation());
    shell->transform().SetParent(&transform());
}

void Shotgun::Run() {
    if (Animator* a = animator.Get()) a->SetBool("Flip", WeaponFlip(shootButton));
}

}  // namespace game
