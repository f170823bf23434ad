#pragma once
// The clown's kill seen up close: while the death overlay is up, a camera of its own cuts to the
// clown's face, which lunges at the player with the view shaking, under a pulsing red flash. It
// only shows what happens; the clown's wind-up and the death sequence keep their own timing.
// The face is found by name ("Head") under the clown, so any clown model with a head of that
// name is framed.
#include <string>

#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class KillCloseUp : public Component {
public:
    Ref<SceneObject> clown;
    std::string headName = "Head";
    Ref<Camera> closeUpCamera;  // hidden until the kill
    Ref<Image> flash;           // the overlay's own picture
    float lungeSeconds = 0.9f;  // the clown's wind-up
    float startDistance = 0.95f;
    float endDistance = 0.38f;  // the face fills the view
    float shake = 0.03f;        // metres at the end of the lunge
    Color flashColor{0.75f, 0, 0, 0.5f};
    float time = 0;

    // The clown's head object, or none.
    SceneObject* Head() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Frame(SceneObject& head, float t);
    Vector3 facing_{};

public:
    LB_COMPONENT(KillCloseUp, lb::Component,
                 (clown, headName, closeUpCamera, flash, lungeSeconds, startDistance, endDistance, shake, flashColor, time),
                 ())
};

}  // namespace game
