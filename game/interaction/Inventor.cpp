/*
 * Holds two hand slots and the id of the active one, and derives the rest from them. ItemChecker
 * copies the active slot into tagItem and redraws the pictures; ItemActive then shows the matching
 * model, poses it and sets up the shoot controls. Code that changes a slot or the id must call the
 * two in that order afterwards, as RefreshHands does. Between such changes, fixed steps keep the
 * drop button in line with nearby walls and the glue controls in line with the ground below.
 */
#include "game/interaction/Inventor.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/NameObject.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/ui/HintPosition.h"
#include "game/weapons/ButtonShoot.h"
#include "game/weapons/Weapons.h"

namespace game {

LB_REGISTER(Inventor)
LB_REGISTER(ItemsImage)
LB_REGISTER(LinePosition)
LB_REGISTER(ButtonDrop)
LB_REGISTER(ButtonInventor)

namespace {

void Place(SceneObject& o, Vector3 position, Vector3 euler, Vector3 scale) {
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    o.transform().SetLocalScale(scale);
}

// Null when no shoot button is set or it has no ButtonShoot. FixedRun allows for that; the weapon
// branches of Weapon need it to be there.
ButtonShoot* ShootButtonOf(const Inventor& inv) {
    return inv.buttonShoot ? inv.buttonShoot->GetComponent<ButtonShoot>() : nullptr;
}

void Show(const Ref<SceneObject>& o, bool on) {
    if (SceneObject* p = o.Get()) p->SetActive(on);
}

}  // namespace

void RefreshHands(Inventor& inventor, HintPosition* hints) {
    inventor.ItemChecker();
    inventor.ItemActive();
    if (hints) hints->CheckHint();
}

// Must run while tagItem still names the item, because that name is the key of the hint being
// switched off.
void RetireHeldHint(Inventor& inventor, HintPosition& hints) {
    hints.isDisableHints[inventor.tagItem] = true;
    hints.CheckHint();
}

void ConsumeHeldItem(Inventor& inventor, HintPosition& hints) {
    RetireHeldHint(inventor, hints);
    inventor.tagItem.clear();
    // The slot has to be cleared as well as tagItem, or ItemChecker would copy the used item
    // straight back.
    inventor.ActiveSlot().clear();
    inventor.ItemChecker();
    inventor.ItemActive();
}

void Inventor::Start() {
    tagItem1.clear();
    tagItem2.clear();
    tagItem.clear();
}

// Id 0 selects tagItem1 and id 1 selects tagItem2; with any other id tagItem keeps its value.
void Inventor::ItemChecker() {
    if (id == 1) tagItem = tagItem2;
    else if (id == 0) tagItem = tagItem1;
    itemsImage->ImageChecker();
}

// Models are matched by their NameObject label, not by object name. An empty hand turns them all
// off, even a model whose label is empty.
void Inventor::ItemActive() {
    for (auto& model : items) {
        const NameObject* label = model->GetComponent<NameObject>();
        model->SetActive(!tagItem.empty() && label && label->tagName == tagItem);
    }
    RotateForHand();
    Weapon();
}

// The first hand reuses the second hand's models by mirroring their holder with an x scale of -1.
// Items that would look wrong mirrored get a pose for each hand. For a card text under that
// holder, -1 times -0.064 gives +0.064, so the writing is not reversed.
void Inventor::RotateForHand() {
    const bool second = id == 1;
    if (second) Place(*itemsT, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    else Place(*itemsT, {0.01f, 0, 0}, {0, 1, 0}, {-1, 1, 1});

    if (tagItem == Items::Glue) {
        glueLineT->transform().SetLocalEulerAngles(second ? Vector3{-16.827f, 2.668f, 0.241f} : Vector3{-16.827f, 10.468f, 0.241f});
    } else if (tagItem == Items::PartOfMask1) {
        if (second) Place(*partMask1T, {0.076f, 0.001f, 0}, {0, 0, -88.945f}, {13.12193f, 17.67646f, 16.99884f});
        else Place(*partMask1T, {-0.02f, -0.05f, 0}, {0, 3.8f, -38.64f}, {13.12193f, -17.67646f, 16.99884f});
    } else if (tagItem == Items::PartOfMask2) {
        if (second) Place(*partMask2T, {-0.062f, -0.0288f, 0.0034f}, {0, 0, -55.819f}, {11.67958f, 18.12901f, 17.15525f});
        else Place(*partMask2T, {0.09f, -0.05f, 0.0034f}, {0, 0, -67.4f}, {11.67958f, -18.12901f, 17.15525f});
    } else if (tagItem == Items::RedCard || tagItem == Items::GreenCard || tagItem == Items::YellowCard) {
        Ref<SceneObject>& text = tagItem == Items::RedCard ? redCardTextT : tagItem == Items::GreenCard ? greenCardTextT : yellowCardTextT;
        text->transform().SetLocalScale(second ? Vector3{0.064f, 0.099f, 2.406f} : Vector3{-0.064f, 0.099f, 2.406f});
    }
}

// Sets shootType for the held weapon and clears away the controls of the others. The neutralizer,
// shotgun and taser branches do not touch buttonShoot themselves but call the weapon's own
// checker. The glue branch leaves it to LinePosition, which it enables here.
void Inventor::Weapon() {
    ButtonShoot* shoot = ShootButtonOf(*this);
    auto line = [&](bool on) {
        if (LinePosition* lp = linePosition.Get()) lp->SetEnabled(on);
    };
    if (tagItem == Items::BugSpray) {
        shoot->shootType = 0;
        Show(buttonShoot, true);
        Show(buttonShootAds, false);
        Show(glueEffect, false);
        Show(shotgunMagazineUI, false);
        line(false);
    } else if (tagItem == Items::Neutralizer) {
        shoot->shootType = 1;
        shoot->neutralizer->ShootChecker();
        // typeGun tells the reload button which gun it serves: 0 for the neutralizer, 1 for the
        // shotgun.
        buttonShootAds->GetComponent<ButtonReloadAds>()->typeGun = 0;
        Show(glueEffect, false);
        Show(shotgunMagazineUI, false);
        line(false);
    } else if (tagItem == Items::Glue) {
        shoot->shootType = 2;
        line(true);
        Show(buttonShootAds, false);
        Show(shotgunMagazineUI, false);
    } else if (tagItem == Items::Shotgun) {
        shoot->shootType = 3;
        shoot->shotgun->BulletChecker();
        buttonShootAds->GetComponent<ButtonReloadAds>()->typeGun = 1;
        line(false);
        Show(glueEffect, false);
        Show(shotgunMagazineUI, true);
    } else if (tagItem == Items::Taser) {
        shoot->shootType = 4;
        shoot->taser->BulletChecker();
        line(false);
        Show(buttonShootAds, false);
        Show(glueEffect, false);
        Show(shotgunMagazineUI, false);
    } else {
        // Reached by an empty hand and by every item that is not a weapon.
        Show(buttonShoot, false);
        Show(buttonShootAds, false);
        Show(glueEffect, false);
        Show(shotgunMagazineUI, false);
        line(false);
    }
}

// Looks 1.4 units ahead, starting from the first child if there is one. A hit hides the drop
// button and flips the weapon; otherwise the flip is undone and DropChecker decides about the
// button.
void Inventor::FixedRun() {
    const auto& kids = transform().children();
    Vector3 origin = kids.empty() ? transform().position() : kids.front()->position();
    ButtonShoot* shoot = ShootButtonOf(*this);
    if (Physics::Raycast(origin, transform().forward(), 1.4f, triggerWall)) {
        Show(buttonDrop, false);
        if (shoot) shoot->isWeaponFlip = true;
    } else {
        if (shoot) shoot->isWeaponFlip = false;
        DropChecker();
    }
}

// The button ends up shown only if a model's object name equals tagItem. If the third model
// matches, the button is hidden twice, then shown, and the loop stops there. With no models its
// state is left alone.
void Inventor::DropChecker() {
    for (auto& model : items) {
        if (model->name == tagItem) {
            Show(buttonDrop, true);
            return;
        }
        Show(buttonDrop, false);
    }
}

void Inventor::StartDropEmptySpray() { Invoke("DropEmptySpray", 1.0f); }

void Inventor::DropEmptySpray() {
    if (ButtonDrop* drop = buttonDrop->GetComponent<ButtonDrop>()) drop->audioSource->PlayOneShot(drop->throwSound);
    // The can is a trigger for its first 0.3 seconds, so it does not bump into things at the point
    // where it appears. ColliderEmptySpray then makes it solid, 1.3 seconds after
    // StartDropEmptySpray.
    emptySprayObj->GetComponent<BoxCollider>()->isTrigger = true;
    SceneObject& point = *ShootButtonOf(*this)->pointsShoot.at(0);
    emptySprayObj->transform().SetPositionAndRotation(point.transform().position(), point.transform().rotation());
    // The can waits out of the house until the first spray is spent; a later one is thrown afresh.
    emptySprayObj->SetActive(true);
    // Drops the speed left over from an earlier throw of the same can.
    if (auto* body = emptySprayObj->GetComponent<Rigidbody>()) body->SetVelocity({});
    Invoke("ColliderEmptySpray", 0.3f);
}

void Inventor::ColliderEmptySpray() { emptySprayObj->GetComponent<BoxCollider>()->isTrigger = false; }

// ------------------------------------------------------------------ pictures

void ItemsImage::Start() { ImageChecker(); }

// Sprites are looked up by item name. An empty slot, or an item without a sprite, gets that hand's
// own empty picture. The active hand is drawn white and the other grey.
void ItemsImage::ImageChecker() {
    const Inventor& inv = *inventor;
    auto pictureOf = [&](const std::string& item, const std::string& empty) {
        for (const auto& s : sprites)
            if (!item.empty() && s == item) return s;
        return empty;
    };
    imageHand1->sprite = pictureOf(inv.tagItem1, spriteNull);
    imageHand2->sprite = pictureOf(inv.tagItem2, spriteNull2);
    const Color white{1, 1, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    if (inv.id == 1) {
        imageHand2->color = white;
        imageHand1->color = grey;
    } else if (inv.id == 0) {
        imageHand1->color = white;
        imageHand2->color = grey;
    }
}

// Changes only the pictures; the slots keep their items, and the next ImageChecker draws them
// again.
void ItemsImage::Clear() {
    imageHand1->sprite = spriteNull;
    imageHand2->sprite = spriteNull2;
}

// The counters are read on every run, so code that changes them need not tell this component.
void ItemsImage::Run() {
    picklockTextUI->text = std::to_string(inventor->picklockAmount);
    ticketTextUI->text = std::to_string(inventor->ticketAmount);
}

// ------------------------------------------------------------------ glue preview

void LinePosition::Run() { particleSys->transform().SetPosition(pointStart->transform().position()); }

// Glue can be used only with ground within 5 units below gluePoint; without it the button and the
// effect are both hidden.
void LinePosition::FixedRun() {
    Inventor& inv = *inventor;
    RaycastHit hit;
    if (!Physics::Raycast(gluePoint->transform().position(), Vector3::Down(), hit, 5.0f)) {
        Show(inv.buttonShoot, false);
        Show(inv.glueEffect, false);
        return;
    }
    Show(inv.buttonShoot, true);
    Show(inv.glueEffect, true);
    SceneObject* surface = hit.object();
    if (!surface) return;
    const std::string& tag = surface->tag();
    Transform& marker = glueSpawnRenderer->transform();
    // Only the height follows the ground: a hit at y 0.5 puts the marker at y 0.6, just above the
    // surface, with x and z unchanged. On other surfaces, including wood on layer 6, the marker
    // keeps its position.
    if (tag == "Concrete" || tag == "Metal" || tag == "Bed" || (tag == "Wood" && surface->layer() != 6)) {
        Vector3 p = marker.position();
        pos = {p.x, hit.point.y + 0.1f, p.z};
        marker.SetPosition(pos);
    }
    // On concrete the marker takes the surface's rotation; elsewhere it lies unrotated.
    marker.SetRotation(tag == "Concrete" ? surface->transform().rotation() : Quaternion::Identity());
}

// ------------------------------------------------------------------ buttons

void ButtonDrop::OnPointerDown(const PointerEventData&) {
    Inventor& inv = *inventor;
    audioSource->PlayOneShot(throwSound);
    // Emptying the slot does not change tagItem, so the loop below can still find the template by
    // name. RefreshHands then brings tagItem up to date.
    inv.ActiveSlot().clear();
    for (auto& tmpl : inv.dropItems) {
        if (tmpl->name != inv.tagItem) continue;
        engine().Instantiate(*tmpl, pointDrop->transform().position(), pointDrop->transform().rotation());
    }
    RefreshHands(inv, hintPosition.Get());
}

void ButtonInventor::OnPointerDown(const PointerEventData&) {
    Inventor& inv = *inventor;
    // Pressing the hand that is already active skips the animation and sound but still refreshes.
    if (idButton != inv.id) {
        animator->SetTrigger("PickUp");
        audioSource->PlayOneShot(sound);
    }
    // Must be set before RefreshHands, which picks the slot by it.
    inv.id = idButton;
    RefreshHands(inv, hintPosition.Get());
}

}  // namespace game
