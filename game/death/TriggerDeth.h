#pragma once
// A kill volume (a pit, deep water, the robot clown's reach). The player entering it dies there,
// and the carried items are dropped at the volume's own return point. An item that falls in
// comes back at that point, unless the volume belongs to the robot clown.
#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "game/framework/GameTypes.h"

namespace game {

class DethRespawn;
class HealthManager;
class Inventor;

class TriggerDeth : public Component {
public:
    Ref<DethRespawn> dethRespawn;
    Ref<SceneObject> dropItemPoint;
    std::shared_ptr<AudioClip> soundDeth;
    Ref<HealthManager> healthManager;
    Ref<Inventor> inventor;
    Ref<SceneObject> mainCanvas;
    bool isRobot = false;

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    void KillPlayer();
    void ReturnItem(SceneObject& item);

    std::string tagItemRespawn;  // the item being given back

public:
    LB_COMPONENT(TriggerDeth, lb::Component,
                 (dethRespawn, dropItemPoint, soundDeth, healthManager, inventor, mainCanvas, isRobot, tagItemRespawn), ())
};

}  // namespace game
