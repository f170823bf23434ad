/*
 * Puts a security camera out in one pass and then removes this component, leaving the rest of the
 * body in the scene.
 */
#include "game/enemy/EvilCameraDestroy.h"

#include "engine/physics/Colliders.h"
#include "game/enemy/EnemyCamera.h"

namespace game {

LB_REGISTER(EvilCameraDestroy)

void EvilCameraDestroy::DestroyCamera() {
    Engine& e = engine();
    if (Light* l = lightCamera.Get()) e.Destroy(l);
    if (SceneObject* g = lightEffect.Get()) e.Destroy(g);
    EnemyCamera& camera = *enemyCamera;
    // The volume goes off before the alarm is silenced, so a new entry cannot start it again.
    if (auto* volume = camera.GetComponent<BoxCollider>()) volume->SetEnabled(false);
    camera.DisableCamera();
    if (SceneObject* fx = destroyEffect.Get()) fx->SetActive(true);
    if (auto* own = GetComponent<BoxCollider>()) e.Destroy(own);
    e.Destroy(this);
}

}  // namespace game
