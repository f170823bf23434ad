#pragma once
// The first-person hands: a modelled hand on each side of the view, each showing the item it
// holds. The active hand's item is the inventor's own model (turned and armed by it); after every
// other update of the frame this moves the root of those models to the active hand's grip, and
// shows a plain copy of the other hand's item in the other grip. A hand that holds nothing is
// put away (its model hidden), so empty hands never cover the floor.
#include "game/framework/MonoCache.h"

namespace game {

class Inventor;

class HandsView : public MonoCache {
public:
    Ref<Inventor> inventor;
    Ref<SceneObject> leftGrip;   // hand 1 (the inventor's id 0)
    Ref<SceneObject> rightGrip;  // hand 2 (id 1)
    Ref<SceneObject> leftHand;   // the hands' models, under their grips
    Ref<SceneObject> rightHand;
    Ref<SceneObject> activeItems;  // the parent of the inventor's item models (its itemsT)
    Ref<SceneObject> idleItems;    // the parent of the copies below
    std::vector<Ref<SceneObject>> idleModels;  // one per holdable item, told apart by their NameObject

protected:
    void LateRun() override;

public:
    LB_COMPONENT(HandsView, MonoCache, (inventor, leftGrip, rightGrip, leftHand, rightHand, activeItems, idleItems, idleModels), ())
};

}  // namespace game
