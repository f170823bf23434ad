/*
 * Each frame moves the rat towards one goal, either the cheese or the current point of its loop.
 * OnTriggerEnter switches it to the cheese, Run starts the timed meal on arrival, and CheeseFalse
 * ends it and hands control back to the loop.
 */
#include "game/enemy/Rat.h"

#include "engine/physics/Colliders.h"
#include "game/framework/NameObject.h"
#include "game/framework/ObjectTools.h"
#include "game/interaction/ItemCatalogue.h"

namespace game {

LB_REGISTER(Rat)

void Rat::Run() {
    const SceneObject* goal = nullptr;
    if (isCheese) {
        goal = cheesePoint.Get();
    } else if (!points.empty()) {
        // An index outside the list restarts the loop at its first point.
        if (pointId < 0 || static_cast<size_t>(pointId) >= points.size()) pointId = 0;
        goal = points[static_cast<size_t>(pointId)].Get();
    }
    if (!goal) return;
    const Vector3 at = transform().position();
    const Vector3 to = goal->transform().position();
    distancePoint = Vector3::Distance(at, to);
    // At zero distance there is no direction to face.
    if (distancePoint > 0) transform().SetRotation(Quaternion::LookRotation(to - at));
    transform().SetPosition(Vector3::MoveTowards(at, to, speed * engine().deltaTime()));
    // The distance was taken before the move, so arrival is noticed a frame after the step that
    // achieves it.
    if (distancePoint > kReached) return;
    if (isCheese) {
        if (anim) anim->SetBool("Flip", true);
        SetShown(wiehSound, true);
        // One meal at a time: a second pending call would end the next meal early.
        if (!IsInvoking("CheeseFalse")) Invoke("CheeseFalse", kEatSeconds);
    } else {
        // With four points, 3 wraps to 0.
        pointId = (pointId + 1) % static_cast<int>(points.size());
    }
}

void Rat::CheeseFalse() {
    isCheese = false;
    if (anim) anim->SetBool("Flip", false);
    SetShown(wiehSound, false);
    if (SceneObject* cheese = cheeseObj.Get()) engine().Destroy(cheese);
    // The scale is set, not multiplied, so further meals add no growth.
    transform().SetLocalScale({kFedScale, kFedScale, kFedScale});
}

void Rat::OnTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (isCheese || !o.CompareTag("Item Object")) return;
    const NameObject* label = o.GetComponent<NameObject>();
    if (!label || label->tagName != Items::Cheese) return;
    cheesePoint = &o;
    cheeseObj = &o;
    isCheese = true;
}

}  // namespace game
