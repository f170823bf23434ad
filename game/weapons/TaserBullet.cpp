/*
 * Flies a dart forward and spends it on the first contact that counts. FixedRun pushes it and runs
 * down its lifetime, while solid contacts and trigger volumes arrive in separate handlers that
 * both pass the clown to StunClown. That method writes the stun into the clown's Destability. The
 * stun text and the killing of the player both need the level object that Start looks up.
 */
#include "game/weapons/TaserBullet.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/Destability.h"
#include "game/enemy/ReplicyClown.h"
#include "game/ui/LanguageData.h"
#include "game/weapons/ButtonShoot.h"
#include "game/weapons/ShootExplosion.h"

namespace game {

LB_REGISTER(TaserBullet)

void TaserBullet::Start() {
    levelManager = engine().Find("LevelManager");
    if (!levelManager) engine().log().Warning(DebugName() + ": no \"LevelManager\" in the scene");
}

void TaserBullet::FixedRun() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->AddForce(transform().forward() * force);
    timerDestroy -= engine().deltaTime();
    if (timerDestroy <= 0) engine().Destroy(&object());
}

void TaserBullet::OnCollisionEnter(const Collision& collision) {
    // A destroyed dart can still receive contacts until it is removed; without this test one dart
    // could stun or leave its impact effect twice.
    if (destroyRequested() || object().destroyRequested()) return;
    SceneObject& o = *collision.object;
    const int layer = o.layer();
    // Contacts on these layers return before anything is destroyed, so the dart is not spent on
    // them.
    for (const char* ignored : {"ColliderDontRay", "AIChecker", "RobotChecker"})
        if (layer == engine().NameToLayer(ignored)) return;

    // A dart without isBadBullet that touches the player matches none of the branches here and
    // stays in flight.
    if (isBadBullet && o.CompareTag("Player")) {
        KillPlayer(engine(), levelManager.Get(), soundDeth, DebugName());
        engine().Destroy(&object());
        return;
    }
    // The clown's own body is solid, not a trigger: a dart striking it shocks it as entering its volume would.
    if (o.CompareTag("Clown")) {
        StunClown(o);
        engine().Destroy(&object());
        return;
    }
    if (!o.CompareTag("Player")) {
        engine().Destroy(&object());
        if (impactEffect) engine().Instantiate(*impactEffect, transform().position(), impactEffect->transform().rotation());
    }
}

void TaserBullet::OnTriggerEnter(Collider& other) {
    if (object().destroyRequested()) return;
    SceneObject& o = other.object();
    // Other volumes do not spend the dart.
    if (!o.CompareTag("Clown")) return;
    StunClown(o);
    engine().Destroy(&object());
}

void TaserBullet::StunClown(SceneObject& clownObj) {
    // The volume may be a part of the clown; the clown itself is the object with the stun.
    Destability* stun = clownObj.GetComponentInParent<Destability>(true);
    // Without a stun component the struck object itself is searched for the voice, so soundDeth
    // can play even though no stun follows.
    SceneObject& body = stun ? stun->object() : clownObj;
    if (AudioSource* voice = body.GetComponentInChildren<AudioSource>(); voice && soundDeth) voice->PlayOneShot(soundDeth);
    ReplicyClown* replicy = body.GetComponentInChildren<ReplicyClown>(true);
    // This also limits the lengthening below to one dart per hard stun: 10 seconds of light stun
    // become 45, and a second dart adds nothing while isHard is set.
    if (!stun || stun->isHard || (replicy && replicy->isClownDead)) return;
    if (AudioSource* player = PlayerAudio(engine()); player && soundClownDeth) player->PlayOneShot(soundClownDeth);
    // Added, not set: a light stun still running is lengthened by the shock.
    stun->distabilityTime += kStunAdded;
    stun->timeTextDestroy = ButtonShoot::kTextSeconds;
    stun->isHard = true;
    // The canister's blast clears this flag; the dart sets it.
    stun->isGlue = true;
    stun->destab = true;
    if (Text* t = stun->textTimer.Get()) {
        LanguageData* language = levelManager ? levelManager->GetComponent<LanguageData>() : nullptr;
        t->text = language ? language->Text(textDestability) : std::string();
    }
    if (replicy) replicy->StartShotReplicy();
}

}  // namespace game
