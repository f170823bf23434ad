/*
 * Accepts the first labelled pizza to enter the trigger, records it with the ritual and then
 * removes the trigger's own object, so it works once.
 */
#include "game/world/PizzaChecker.h"

#include "engine/physics/Colliders.h"
#include "game/framework/NameObject.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/world/ExitObryadChecker.h"

namespace game {

LB_REGISTER(PizzaChecker)

void PizzaChecker::OnTriggerEnter(Collider& other) {
    SceneObject& pizza = other.object();
    NameObject* label = pizza.GetComponent<NameObject>();
    if (!label || label->tagName != Items::Pizza) return;
    // This comes before any change, so without the ritual object the pizza stays as it was.
    if (!missing_.Check(*this, exitObryad.IsLive(), "exitObryad")) return;

    exitObryad->pizzaActive = true;
    // The offering stays where it fell: no longer an item to pick up.
    engine().Destroy(label);
    pizza.SetTag("Untagged");
    // Both the flag and the object are in place before CheckObryad runs.
    exitObryad->pizzaObj = &pizza;
    exitObryad->CheckObryad();
    const auto children = pizza.children();
    if (children.size() > 1) engine().Destroy(children[1]);
    engine().Destroy(&object());
}

}  // namespace game
