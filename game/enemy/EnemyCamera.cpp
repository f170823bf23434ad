/*
 * Turns the player's entry into the view volume into an alarm and a noise call to the clown, and
 * leaves the switch-off to a timed call made on exit.
 */
#include "game/enemy/EnemyCamera.h"

#include "game/enemy/Enemy.h"
#include "game/player/PosMarker.h"

namespace game {

LB_REGISTER(EnemyCamera)

void EnemyCamera::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    posMarker->CheckPose();
    // Read only after CheckPose has run.
    playerPos = posMarker->playerPose;
    enemy->CallTo(playerPos->transform().position());
    soundEffect->SetEnabled(true);
    cameraLightAnim->SetBool("Warning", true);
}

void EnemyCamera::OnTriggerExit(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    Invoke("DisableCamera", kAlarmAfterLeaving);
}

void EnemyCamera::DisableCamera() {
    soundEffect->SetEnabled(false);
    cameraLightAnim->SetBool("Warning", false);
}

}  // namespace game
