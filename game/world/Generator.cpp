/*
 * Offers the generator's buttons and carries out its start. Run picks a button from the aimed tag,
 * the held item and the fitted parts. GeneratorEngine turns isHandle and isCanister into isOpen,
 * so both flags must be up to date before it is called. StartGenerator then wakes the basement and
 * removes the component.
 */
#include "game/world/Generator.h"

#include "engine/physics/Colliders.h"
#include "game/enemy/Enemy.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/world/LightController.h"

namespace game {

LB_REGISTER(Generator)

namespace {

void Show(const Ref<SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void Generator::Run() {
    if (!missing_.Check(*this, playerInteract.IsLive(), "playerInteract") ||
        !missing_.Check(*this, inventor.IsLive(), "inventor"))
        return;
    Collider* aimed = playerInteract->hit.collider();
    if (!aimed || aimed->object().tag() != object().tag()) {
        Show(buttonActive, false);
        Show(buttonInteract, false);
        return;
    }
    const std::string& held = inventor->tagItem;
    // A part already fitted no longer matches, so holding the canister after pouring does not
    // bring the use-item button back; once isOpen is set neither item fits and the starter branch
    // is reached.
    const bool armFits = held == tagKey && !isHandle && !isOpen;
    const bool petrolFits = held == tagKey2 && !isCanister && !isOpen;
    if (armFits || petrolFits) {
        Show(buttonActive, true);
    } else if (isOpen) {
        Show(buttonInteract, true);
    } else {
        Show(buttonActive, false);
        Show(buttonInteract, false);
    }
}

void Generator::GeneratorEngine() {
    if (isHandle) Show(handle, true);
    if (isCanister && isHandle) isOpen = true;
}

void Generator::StartGenerator() {
    if (missing_.Check(*this, enemy.IsLive(), "enemy")) {
        enemy->pointInt = Enemy::kGeneratorPoint;
        enemy->generatorOn = true;  // its patrol takes in the basement
    }
    if (anim) anim->SetEnabled(true);
    Show(generatorEngine, true);
    if (missing_.Check(*this, lightController.IsLive(), "lightController")) {
        // Set before SwitchLight, which reads it: with the mains on the set-up becomes AllLight,
        // with them off TwoLight.
        lightController->generatorLightOn = true;
        lightController->SwitchLight();
    }
    for (const auto& a : animatorsEvilCam)
        if (a) a->SetEnabled(true);
    for (const auto& c : camerasEvilPodval) Show(c, true);
    if (missing_.Check(*this, doorObj.IsLive(), "doorObj")) {
        doorObj->SetTag("RedCard Door");
        if (Door* door = doorObj->GetComponent<Door>()) {
            door->SetEnabled(true);
            if (door->indicatorRendererRed) door->indicatorRendererRed->material = indicatorCardDoor;
        }
    }
    // It runs only once: without this component the generator offers no more buttons.
    engine().Destroy(this);
}

}  // namespace game
