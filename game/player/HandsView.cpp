/*
 * Copies the inventor's state onto both hands: the two slots decide which hand objects show, and
 * id decides which grip carries the active items and which the idle copy. The inventor is only
 * read, and SetActive is called just when a state changes.
 */
#include "game/player/HandsView.h"

#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"

namespace game {

LB_REGISTER(HandsView)

void HandsView::LateRun() {
    Inventor* inv = inventor.Get();
    SceneObject* left = leftGrip.Get();
    SceneObject* right = rightGrip.Get();
    if (!inv || !left || !right) return;
    // Any id other than 1 means the left hand, as in ActiveSlot.
    const bool rightActive = inv->id == 1;
    auto showHand = [](const Ref<SceneObject>& hand, bool holds) {
        if (SceneObject* h = hand.Get(); h && h->activeSelf() != holds) h->SetActive(holds);
    };
    showHand(leftHand, !inv->tagItem1.empty());
    showHand(rightHand, !inv->tagItem2.empty());
    SceneObject* activeGrip = rightActive ? right : left;
    SceneObject* idleGrip = rightActive ? left : right;
    if (SceneObject* a = activeItems.Get()) a->transform().SetLocalPosition(activeGrip->transform().localPosition());

    // The copy in the idle hand is mirrored for the left hand, as the inventor mirrors the active one.
    SceneObject* idle = idleItems.Get();
    if (!idle) return;
    idle->transform().SetLocalPosition(idleGrip->transform().localPosition());
    idle->transform().SetLocalEulerAngles(rightActive ? Vector3{0, 1, 0} : Vector3{});
    idle->transform().SetLocalScale(rightActive ? Vector3{-1, 1, 1} : Vector3{1, 1, 1});
    // The idle hand's slot is the other one: with id 1 that is tagItem1.
    const std::string& held = rightActive ? inv->tagItem1 : inv->tagItem2;
    for (auto& model : idleModels) {
        if (!model) continue;
        const NameObject* label = model->GetComponent<NameObject>();
        // The empty slot is ruled out first, since a model with an empty tagName would otherwise
        // match it.
        const bool show = !held.empty() && label && label->tagName == held;
        if (model->activeSelf() != show) model->SetActive(show);
    }
}

}  // namespace game
