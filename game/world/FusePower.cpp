/*
 * Applies the mains state to what it drives and watches the box around the player. PowerState
 * reads power and goes to ApplyOn or ApplyOff; both handle sounds, cameras and card doors
 * themselves, then finish in Tail, which sets the water, lights, box animator and computer.
 * DestroyPowerBox takes the same off path before retiring the box. FixedRun reads power and
 * onDestroyPower to decide whether the enemy is sent here.
 */
#include "game/world/FusePower.h"

#include "engine/physics/Colliders.h"
#include "game/enemy/Enemy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/PlayerInteract.h"
#include "game/world/Book.h"
#include "game/world/DestroyComputer.h"
#include "game/world/LightController.h"

namespace game {

LB_REGISTER(FusePower)

namespace {

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool on) {
    for (const auto& o : objects)
        if (o) o->SetActive(on);
}

void EnableAll(const std::vector<Ref<AudioSource>>& sources, bool on) {
    for (const auto& s : sources)
        if (s) s->SetEnabled(on);
}

}  // namespace

void FusePower::FixedRun() {
    if (missing_.Check(*this, point.IsLive(), "point")) {
        const float d = Vector3::Distance(transform().position(), point->transform().position());
        // A destroyed box keeps its animator stopped where the blast left it.
        if (animator && !onDestroyPower) animator->SetEnabled(d <= kAnimatorDistance);
        // The button follows the aim only within 10 units; at 12 the animator still runs but the
        // button is left as it was.
        if (d <= kButtonDistance && missing_.Check(*this, buttonUI.IsLive(), "buttonUI") &&
            missing_.Check(*this, playerInteract.IsLive(), "playerInteract")) {
            Collider* aimed = playerInteract->hit.collider();
            buttonUI->SetActive(aimed && aimed->object().tag() == "PowerBox");
        }
    }
    // Outside the point check, so the player's distance does not matter. The waypoint is written
    // again on every step, replacing whatever pointInt held, until power is 1 or the box is
    // destroyed.
    if (power != 1 && !onDestroyPower && missing_.Check(*this, enemy.IsLive(), "enemy")) enemy->pointInt = kRepairPoint;
}

void FusePower::PowerState() {
    if (power == 1) {
        ApplyOn();
    } else if (power == 0) {
        ApplyOff(true);
    } else {
        // Pressed while on: off, but a card door already unlocked keeps its tag and stays usable.
        power = 0;
        ApplyOff(false);
    }
}

void FusePower::SetLamps(Door& door, int green, int red) {
    if (!missing_.Check(*this, indicatorDoorMat.size() >= 4, "indicatorDoorMat (four materials)")) return;
    if (door.indicatorRendererGreen) door.indicatorRendererGreen->material = indicatorDoorMat[static_cast<size_t>(green)];
    if (door.indicatorRendererRed) door.indicatorRendererRed->material = indicatorDoorMat[static_cast<size_t>(red)];
}

void FusePower::ApplyOn() {
    if (source) source->PlayOneShot(SoundOn);
    ShowAll(cameraTrigger, true);
    ShowAll(cameraLight, true);
    EnableAll(musicsBox, true);
    for (const auto& o : cardDoors) {
        Door* door = o ? o->GetComponent<Door>() : nullptr;
        if (!door) continue;
        // An unlocked door only gets its lamps back; a locked one also needs its Door enabled,
        // because ApplyOff disabled it.
        if (door->isOpened) {
            SetLamps(*door, GreenOn, RedOff);
        } else {
            door->SetEnabled(true);
            SetLamps(*door, GreenOff, RedOn);
        }
    }
    // Replaces the CardDoorNoElectro tag by list position, so the order of cardDoors matters;
    // entries other than 0 and 2 keep the tag they have.
    if (cardDoors.size() > 0 && cardDoors[0]) cardDoors[0]->SetTag("GreenCard Door");
    if (cardDoors.size() > 2 && cardDoors[2]) cardDoors[2]->SetTag("YellowCard Door");
    Tail(true, "Paper", textureCompActive);
}

void FusePower::ApplyOff(bool retagUnlocked) {
    if (source) source->PlayOneShot(SoundOff);
    for (const auto& a : triggersAnim) {
        if (!a) continue;
        a->SetBool("Warning", false);
        a->SetEnabled(false);
    }
    EnableAll(warningSounds, false);
    ShowAll(cameraTrigger, false);
    ShowAll(cameraLight, false);
    EnableAll(musicsBox, false);
    for (const auto& o : cardDoors) {
        if (!o) continue;
        Door* door = o->GetComponent<Door>();
        const bool locked = door && !door->isOpened;
        // With retagUnlocked false, only a door whose isOpened is false is retagged. An object
        // without a Door does not count as locked, so it is retagged only when the flag is true.
        if (retagUnlocked || locked) o->SetTag("CardDoorNoElectro");
        if (!door) continue;
        SetLamps(*door, GreenOff, RedOff);
        if (locked) door->SetEnabled(false);
    }
    Tail(false, "Untagged", textureCompDeactive);
}

void FusePower::Tail(bool on, const char* computerTag, const std::string& texture) {
    const bool lights = missing_.Check(*this, lightController.IsLive(), "lightController");
    // Set before the SwitchLight call at the end, which reads mainLightOn to pick the baked
    // set-up.
    if (lights) lightController->mainLightOn = on;
    if (electricWater) electricWater->SetActive(on);
    if (animator) animator->SetBool("PowerState", on);
    // A broken computer has lost its label and stays as it is.
    if (computer && computer->GetComponent<NameObject>()) {
        computer->SetTag(computerTag);
        if (auto* screen = computer->GetComponent<MeshRenderer>()) screen->material.mainTexture = texture;
        if (auto* book = computer->GetComponent<Book>()) book->SetEnabled(on);
    }
    if (lights) lightController->SwitchLight();
}

void FusePower::DestroyPowerBox() {
    onDestroyPower = true;
    // Disabling the animator stops its playback where it is.
    if (animator) animator->SetEnabled(false);
    // Exactly 0, so PowerState takes the branch that retags unlocked doors as well. It has to run
    // while the computer still has its NameObject, because Tail skips a computer without one.
    power = 0;
    PowerState();
    if (destroyEffect) destroyEffect->SetActive(true);
    if (destroyObj) destroyObj->SetActive(false);
    if (computer && computer->GetComponent<NameObject>()) {
        if (auto* c = computer->GetComponent<DestroyComputer>()) engine().Destroy(c);
        engine().Destroy(computer->GetComponent<NameObject>());
        if (auto* c = computer->GetComponent<Book>()) engine().Destroy(c);
    }
    object().SetTag("Untagged");
}

}  // namespace game
