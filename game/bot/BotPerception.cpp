#include "game/bot/BotPerception.h"

#include <cmath>

#include "engine/scenario/Scenario.h"
#include "game/death/HealthManager.h"
#include "game/enemy/Enemy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/MobileFirstPersonController.h"

namespace game::bot {

using namespace lb;

namespace {

// The clown is seen when nothing solid stands between the eye and its chest.
bool InSight(Engine& e, Vector3 eye, Vector3 clownChest, const SceneObject& clown) {
    Vector3 d = clownChest - eye;
    const float length = d.Magnitude();
    if (length < 0.01f) return true;
    RaycastHit hit;
    if (!Physics::Raycast(eye, d / length, hit, length, ~0u)) return true;
    for (const SceneObject* o = hit.object(); o; o = o->parent())
        if (o == &clown) return true;
    return false;
}

}  // namespace

BotView BotPerception::Read() const {
    BotView v;
    Engine& e = engine_;
    if (Scene* s = e.activeScene()) v.scene = s->name();
    auto* controller = e.FindObjectOfType<MobileFirstPersonController>();
    if (!controller) return v;
    // Hidden in a bed or locker the walking controls are off, but the player still plays.
    v.playing = controller->isActiveAndEnabled() || controller->hidden;
    const Transform& body = controller->transform();
    v.feet = body.position();
    v.yaw = body.eulerAngles().y;
    v.pitch = controller->xRotation;
    v.crouched = controller->crouchId == 1;
    v.underRoof = controller->isRoof;
    v.hidden = controller->hidden;
    v.eye = controller->mainCamera ? controller->mainCamera->transform().position() : v.feet + Vector3{0, 0.7f, 0};

    if (auto* inv = e.FindObjectOfType<Inventor>()) {
        v.hands[0] = inv->tagItem1;
        v.hands[1] = inv->tagItem2;
        v.activeHand = inv->id;
        v.tickets = inv->ticketAmount;
    }
    if (auto* health = e.FindObjectOfType<HealthManager>()) v.balloons = health->healthAmount;
    if (auto* aim = e.FindObjectOfType<PlayerInteract>()) {
        if (SceneObject* o = aim->hit.object()) {
            v.aimedPoint = aim->hit.point;
            for (SceneObject* p = o; p && v.aimedLabel.empty(); p = p->parent())
                if (auto* label = p->GetComponent<NameObject>()) v.aimedLabel = label->tagName;
        }
    }
    if (auto* clown = e.FindObjectOfType<Enemy>()) {
        SceneObject& c = clown->object();
        const Vector3 at = c.transform().position();
        const float distance = (at - v.feet).Magnitude();
        const bool sameStorey = std::fabs(at.y - v.feet.y) < 2.5f;
        v.chased = clown->evilTrigger;
        const bool heard = sameStorey && distance < kHearing;
        if (v.chased || heard || InSight(e, v.eye, at + Vector3{0, 1.2f, 0}, c)) {
            v.clownKnown = true;
            v.clown = at;
            v.clownDistance = distance;
        }
    }
    return v;
}

}  // namespace game::bot
