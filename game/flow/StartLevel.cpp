/*
 * Drives the introduction's camera each frame in two phases chosen by dialogue.dialogFalse. While
 * it is false the view narrows and turns to a viewpoint; once it is true the view widens, and on
 * reaching the play angle the component hands control to the player and destroys the dialogue
 * system and itself.
 */
#include "game/flow/StartLevel.h"

#include "game/flow/DialogueStartSystem.h"
#include "game/player/MobileFirstPersonController.h"

namespace game {

LB_REGISTER(StartLevel)

namespace {
void Show(const Ref<SceneObject>& o, bool shown) {
    if (SceneObject* obj = o.Get()) obj->SetActive(shown);
}
}  // namespace

void StartLevel::Run() {
    Camera& camera = *cameraMain;
    DialogueStartSystem& dialogue = *dialogueStartSystem;
    const float dt = engine().deltaTime();
    if (!dialogue.dialogFalse) {
        // From 60 to 30 degrees at 16 per second takes about 1.9 seconds; only then does the
        // television switch on.
        if (camera.fieldOfView > kNarrowFieldOfView) {
            camera.fieldOfView -= kZoomSpeed * dt;
        } else {
            Show(tvOff, false);
            Show(tvOn, true);
        }
        Show(mainCanvas, false);
        controller->SetEnabled(false);
        TurnTowards(dialogue.dialogId == kPoint3Line ? point3 : point);
        return;
    }

    Show(tvOn, false);
    Show(tvOff, true);
    if (camera.fieldOfView >= kPlayFieldOfView) {
        Show(enemy, true);
        Show(mainCanvas, true);
        controller->SetEnabled(true);
        engine().Destroy(&dialogue);
        engine().Destroy(this);
    } else {
        camera.fieldOfView += kZoomSpeed * dt;
        TurnTowards(point2);
    }
}

void StartLevel::TurnTowards(const Ref<SceneObject>& target) {
    Transform& t = cameraMain->transform();
    const Quaternion goal = target->transform().rotation();
    // The factor follows the frame time: a frame of 0.02 seconds gives 0.04, so about 4 percent of
    // the remaining turn is closed and the motion slows near the goal.
    t.SetLocalRotation(Quaternion::Lerp(t.rotation(), goal, kTurnSpeed * engine().deltaTime()));
}

}  // namespace game
