/*
 * Turns one press into a shot of the held weapon. OnPointerDown plays the sound and branches on
 * shootType; a branch creates the projectile, takes ammunition or the held item, and may call
 * ShootRay. ShootRay reads the shootDistance and shootType left in the fields and picks the
 * outcome by the tag of the first object hit. Clown hits end in StunClown, which writes the stun
 * into the clown's Destability.
 */
#include "game/weapons/ButtonShoot.h"

#include "engine/physics/Colliders.h"
#include "game/enemy/ClownRobot.h"
#include "game/enemy/Destability.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EvilCameraDestroy.h"
#include "game/enemy/ReplicyClown.h"
#include "game/enemy/Spider.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/player/PosMarker.h"
#include "game/ui/LanguageData.h"
#include "game/weapons/Neutralizer.h"
#include "game/weapons/ShootExplosion.h"
#include "game/weapons/Shotgun.h"
#include "game/weapons/Taser.h"
#include "game/world/DestroyComputer.h"
#include "game/world/FusePower.h"
#include "game/world/Pudlock.h"

namespace game {

LB_REGISTER(ButtonShoot)

void ButtonShoot::OnPointerDown(const PointerEventData&) {
    if (shootType >= 0 && static_cast<size_t>(shootType) < sounds.size() && sounds[static_cast<size_t>(shootType)])
        audioSource->PlayOneShot(sounds[static_cast<size_t>(shootType)]);

    switch (shootType) {
        case Spray:
            // ShootRay takes its reach from this field, so it has to be set before the ray is
            // cast.
            shootDistance = kSprayDistance;
            CreateAt(Spray);
            ShootRay();
            inventor->StartDropEmptySpray();
            UseUpHeldItem();
            break;
        case NeutralizerShot:
            shootDistance = kGunDistance;
            CreateAt(NeutralizerShot);
            // The count drops before ShootChecker runs, the same order a reload uses.
            neutralizer->shoot -= 1;
            neutralizer->ShootChecker();
            neutralizer->ShootAnimation();
            ShootRay();
            break;
        case Glue: {
            const Transform& from = pointsShoot.at(Glue)->transform();
            RaycastHit hit;
            // Glue is cast straight down, not along the aim. On "Concrete" it takes the floor's
            // rotation, elsewhere the shoot point's. With no floor within 10 units nothing is
            // placed, yet the item is still used up.
            if (Physics::Raycast(from.position(), Vector3::Down(), hit, kGlueRay)) {
                SceneObject* floor = hit.object();
                const Quaternion rotation = floor->CompareTag("Concrete") ? floor->transform().rotation() : from.rotation();
                engine().Instantiate(*bullet.at(Glue), hit.point, rotation);
            }
            UseUpHeldItem();
            break;
        }
        case ShotgunShot: {
            shootDistance = kGunDistance;
            CreateAt(ShotgunShot);
            shotgun->bullet -= 1;
            shotgun->BulletChecker();
            shotgun->ShootAnimation();
            ShootRay();
            ReplicyClown* voice = replicyClown.Get();
            Enemy* clown = voice ? voice->enemy.Get() : nullptr;
            // The shotgun's noise calls the clown whether or not the ray hit anything. CheckPose
            // comes first because the position is read from the marker's playerPose right after
            // it.
            if (clown && voice->object().activeInHierarchy() && inventor->object().activeInHierarchy()) {
                PosMarker* marker = inventor->GetComponent<PosMarker>();
                if (marker) {
                    marker->CheckPose();
                    clown->CallTo(marker->playerPose->transform().position());
                }
            }
            break;
        }
        case TaserShot:
            // The taser casts no ray here; its effect is just created at its shoot point.
            CreateAt(TaserShot);
            taser->bullet -= 1;
            taser->BulletChecker();
            break;
        default:
            engine().log().Warning(DebugName() + ": no weapon of shoot type " + std::to_string(shootType));
            break;
    }
}

void ButtonShoot::CreateAt(int type) {
    const size_t k = static_cast<size_t>(type);
    SceneObject* tmpl = k < bullet.size() ? bullet[k].Get() : nullptr;
    SceneObject* at = k < pointsShoot.size() ? pointsShoot[k].Get() : nullptr;
    if (!tmpl || !at) {
        engine().log().Warning(DebugName() + ": shoot type " + std::to_string(type) + " has no " +
                               (tmpl ? "shoot point" : "projectile template") + "; the shot goes on without it");
        // Leaves only this method: the caller still takes the ammunition and casts its ray.
        return;
    }
    engine().Instantiate(*tmpl, at->transform().position(), at->transform().rotation());
}

void ButtonShoot::UseUpHeldItem() {
    Inventor& inv = *inventor;
    // Both the held tag and the active slot are emptied before the inventory refreshes, so that it
    // works from an empty hand.
    inv.tagItem.clear();
    inv.ActiveSlot().clear();
    inv.ItemChecker();
    inv.ItemActive();
}

void ButtonShoot::HitSound(int index) {
    const size_t k = static_cast<size_t>(index);
    if (k < impact.size() && impact[k]) audioSource->PlayOneShot(impact[k]);
}

void ButtonShoot::DestroyPowerBox(FusePower& box) { box.DestroyPowerBox(); }

void ButtonShoot::ShootRay() {
    const Transform& from = point->transform();
    RaycastHit hit;
    if (!Physics::Raycast(from.position(), from.forward(), hit, shootDistance, layerMask)) return;
    SceneObject& o = *hit.object();
    // The effect takes the rotation of the object hit, not the direction of the surface at the hit
    // point.
    if (shootType != Spray && impactEffect) engine().Instantiate(*impactEffect, hit.point, o.transform().rotation());

    const bool gun = shootType == ShotgunShot;
    const bool spray = shootType == Spray;
    const int defaultSound = gun ? 1 : 0;
    // The answer for targets this weapon does not affect: impact sound 1 for the shotgun, 0 for
    // the neutralizer, silence for the spray.
    auto otherwise = [&] {
        if (!spray) HitSound(defaultSound);
    };

    if (o.CompareTag("Clown")) {
        HitSound(2);
        // The shotgun stuns for 64 seconds, the spray for 9 and the neutralizer for 150. The fifth
        // argument indexes the stun messages and differs from the shoot type: the shotgun is type
        // 3 but message 2.
        if (gun) StunClown(o, 64, true, true, 2, false);
        else if (spray) StunClown(o, 9, false, false, 0, true);
        else StunClown(o, 150, true, false, 1, false);
    } else if (o.CompareTag("ClownRobot")) {
        if (!gun) return otherwise();
        HitSound(2);
        if (auto* robot = o.GetComponent<ClownRobot>()) robot->Destroy();
    } else if (o.CompareTag("Subwoofer") || o.CompareTag("Projector")) {
        if (!gun) return otherwise();
        HitSound(1);
        if (auto* machine = o.GetComponent<DestroyComputer>()) {
            if (o.CompareTag("Subwoofer")) machine->DestroySubwoofer();
            else machine->DestroyProjector();
        }
    } else if (o.CompareTag("Paper")) {
        if (!gun) return otherwise();
        HitSound(1);
        HitPaper(o);
    } else if (o.CompareTag("Pudlock")) {
        if (!gun) return otherwise();
        HitSound(1);
        if (auto* lock = o.GetComponent<Pudlock>()) lock->PudlockDestroy();
    } else if (o.CompareTag("PowerBox")) {
        if (!gun) return otherwise();
        if (auto* box = o.GetComponent<FusePower>()) DestroyPowerBox(*box);
    } else if (o.CompareTag("EvilCamera")) {
        // Shotgun and neutralizer both destroy the camera, unlike the targets above that need the
        // shotgun.
        if (spray) return;
        if (auto* cam = o.GetComponent<EvilCameraDestroy>()) cam->DestroyCamera();
    } else if (o.CompareTag("Item Object")) {
        if (!gun) return otherwise();
        HitSound(1);
        const NameObject* label = o.GetComponent<NameObject>();
        // Other items hit by the shotgun only give the impact sound.
        if (label && label->tagName == "Gasoline canister")
            if (auto* canister = o.GetComponent<ShootExplosion>()) canister->Explosion();
    } else if (o.CompareTag("Spider")) {
        // The shotgun removes the spider at once, while the spray goes through its Die method.
        if (gun) {
            HitSound(1);
            engine().Destroy(&o);
        } else if (spray) {
            if (auto* spider = o.GetComponent<Spider>()) spider->Die();
        }
    } else {
        otherwise();
    }
}

void ButtonShoot::HitPaper(SceneObject& o) {
    const NameObject* label = o.GetComponent<NameObject>();
    // The "Paper" tag alone is not enough; the object's label must also read "Computer".
    if (!label || label->tagName != "Computer") return;
    if (auto* computer = o.GetComponent<DestroyComputer>()) computer->DestroyComputerBilly();
}

void ButtonShoot::StunClown(SceneObject& clownObj, float seconds, bool hard, bool glue, int textIndex, bool spray) {
    ReplicyClown* voice = replicyClown.Get();
    // The collider hit may be a child of the clown, so the search goes up through its parents
    // before falling back to the Destability known to the voice.
    Destability* stun = clownObj.GetComponentInParent<Destability>(true);
    if (!stun && voice) stun = voice->destability.Get();
    if (!stun) {
        engine().log().Warning(DebugName() + ": the clown hit at " + clownObj.Path() + " has no Destability");
        return;
    }
    // A hard stun is neither restarted nor replaced while isHard holds. A spray stun is soft, so a
    // neutralizer hit during its 9 seconds overwrites it with 150.
    if (stun->isHard || (voice && voice->isClownDead)) return;
    const size_t k = static_cast<size_t>(textIndex);
    if (Text* t = stun->textTimer.Get()) {
        // A missing message index becomes text id -1, and without LanguageData the message is
        // blanked.
        const int id = k < timeDestabiltyTexts.size() ? timeDestabiltyTexts[k] : -1;
        t->text = languageData ? languageData->Text(id) : std::string();
    }
    stun->distabilityTime = seconds;
    stun->timeTextDestroy = kTextSeconds;
    stun->isHard = hard;
    stun->isGlue = glue;
    stun->destab = true;
    if (voice) {
        if (spray) voice->StartSprayReplicy();
        else voice->StartShotReplicy();
    }
}

}  // namespace game
