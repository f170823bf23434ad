/*
 * Handles what falls into the volume, by tag. A player goes to KillPlayer, which hands the death
 * to DethRespawn with this volume's own drop point. An item goes to ReturnItem, which replaces it
 * with a fresh copy of its template at that same point.
 */
#include "game/death/TriggerDeth.h"

#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"

namespace game {

LB_REGISTER(TriggerDeth)

void TriggerDeth::OnTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (o.CompareTag("Player")) KillPlayer();
    else if (o.CompareTag("Item Object") && !isRobot) ReturnItem(o);
}

void TriggerDeth::KillPlayer() {
    DethRespawn& death = *dethRespawn;
    // Set before Kill, so that this death drops the carried items here and not at a point left by
    // an earlier one.
    death.pointDrop = dropItemPoint;
    if (SceneObject* canvas = mainCanvas.Get()) canvas->SetActive(false);
    death.Kill(soundDeth, *healthManager, *inventor);
}

void TriggerDeth::ReturnItem(SceneObject& item) {
    const NameObject* label = item.GetComponent<NameObject>();
    tagItemRespawn = label ? label->tagName : std::string();
    // The template is searched for by name before anything is destroyed; the first match in
    // dropItems wins.
    const SceneObject* tmpl = nullptr;
    for (auto& t : inventor->dropItems)
        if (t && TemplateItemName(*t) == tagItemRespawn) {
            tmpl = t.Get();
            break;
        }
    const Vector3 back = dropItemPoint->transform().position();
    if (!tmpl) {
        // Without a template to copy, destroying the item would lose it for good: put it back as it is.
        engine().log().Warning(DebugName() + ": no drop template for the item '" + tagItemRespawn + "' (" + item.Path() +
                               "); it is moved back instead of copied");
        item.transform().SetPosition(back);
        return;
    }
    engine().Destroy(&item);
    // The copy takes the template's rotation, so the item comes back upright as authored, however
    // it tumbled in.
    SpawnQuietCopy(*tmpl, back, tmpl->transform().rotation());
}

}  // namespace game
