#pragma once
// Holds the player at the television while the introduction plays: the camera narrows and turns
// between fixed viewpoints, the game interface is hidden and the controls are off. When the lines
// end, the camera widens again and the clown, the interface and the controls come on; then the
// introduction's components remove themselves.
#include "engine/render/Render.h"
#include "game/framework/MonoCache.h"

namespace game {

class MobileFirstPersonController;
class DialogueStartSystem;

class StartLevel : public MonoCache {
public:
    static constexpr float kNarrowFieldOfView = 30;
    static constexpr float kPlayFieldOfView = 60;
    static constexpr float kZoomSpeed = 16;  // degrees per second
    static constexpr float kTurnSpeed = 2;   // interpolation factor per second
    // While this line plays the camera looks at point3.
    static constexpr int kPoint3Line = 12;

    Ref<Camera> cameraMain;
    Ref<MobileFirstPersonController> controller;
    Ref<SceneObject> mainCanvas;
    Ref<DialogueStartSystem> dialogueStartSystem;
    Ref<SceneObject> point, point2, point3;
    Ref<SceneObject> tvOn, tvOff;
    Ref<SceneObject> enemy;  // the clown's object; may be empty where no clown is to appear

protected:
    void Run() override;

private:
    void TurnTowards(const Ref<SceneObject>& target);

public:
    LB_COMPONENT(StartLevel, MonoCache,
                 (cameraMain, controller, mainCanvas, dialogueStartSystem, point, point2, point3, tvOn, tvOff, enemy), ())
};

}  // namespace game
