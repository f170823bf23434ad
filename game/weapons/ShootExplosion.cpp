/*
 * Applies one blast to the objects within a radius and then destroys the canister. Explosion
 * gathers the objects, Harm picks an effect for each by its tag, and StunClown writes the stun
 * into the clown's Destability. The player's death and the stun text depend on the level
 * components that Start looks up. KillPlayer and PlayerAudio take the engine as a parameter
 * instead of using a component's state, so the taser's bullet shares them.
 */
#include "game/weapons/ShootExplosion.h"

#include <set>

#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/enemy/ClownRobot.h"
#include "game/enemy/Destability.h"
#include "game/enemy/ReplicyClown.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/ui/LanguageData.h"
#include "game/weapons/ButtonShoot.h"
#include "game/world/DestroyComputer.h"
#include "game/world/FusePower.h"
#include "game/world/PickaxeButton.h"
#include "game/world/WoodBlock.h"

namespace game {

LB_REGISTER(ShootExplosion)

bool KillPlayer(Engine& engine, SceneObject* levelManager, const std::shared_ptr<AudioClip>& sound, const std::string& who) {
    // Each lookup tolerates a missing predecessor, so a null levelManager ends in the warning
    // below, which names the first link that is absent.
    DethRespawn* death = levelManager ? levelManager->GetComponent<DethRespawn>() : nullptr;
    HealthManager* health = levelManager ? levelManager->GetComponent<HealthManager>() : nullptr;
    Inventor* inv = death ? death->inventor.Get() : nullptr;
    if (!death || !health || !inv) {
        engine.log().Warning(who + ": the player was hit but \"LevelManager\" lacks " +
                             (!death ? "DethRespawn" : !health ? "HealthManager" : "DethRespawn.inventor") +
                             "; the player lives");
        return false;
    }
    // Set before Kill runs, so that whatever reads the drop point during the death finds the
    // player's own.
    death->pointDrop = death->playerPointDrop;
    death->Kill(sound, *health, *inv);
    return true;
}

AudioSource* PlayerAudio(Engine& engine) {
    SceneObject* player = engine.FindWithTag("Player");
    // Null when no object is tagged as the player or it carries no source, so callers test the
    // result before playing.
    return player ? player->GetComponentInChildren<AudioSource>() : nullptr;
}

void ShootExplosion::Start() {
    if (SceneObject* level = engine().Find("LevelManager")) {
        dethRespawn = level->GetComponent<DethRespawn>();
        languageData = level->GetComponent<LanguageData>();
    } else {
        engine().log().Warning(DebugName() + ": no \"LevelManager\" in the scene; the blast will not harm the player");
    }
}

void ShootExplosion::Explosion() {
    const Vector3 centre = transform().position();
    // One object can bring several colliders; each is harmed once per blast.
    std::set<SceneObject*> done;
    for (Collider* c : Physics::OverlapSphere(centre, radius)) {
        SceneObject& o = c->object();
        // The second part of insert's result is false for an object already in the set, which
        // skips its further colliders. The canister's own collider can lie in the sphere too and
        // is passed over.
        if (&o == &object() || !done.insert(&o).second) continue;
        Harm(o);
    }
    if (expInstance) engine().Instantiate(*expInstance, centre, expInstance->transform().rotation());
    engine().Destroy(&object());
}

// The tags are tested as one chain, so an object takes at most one branch, and one with none of
// these tags is left alone.
void ShootExplosion::Harm(SceneObject& o) {
    if (o.CompareTag("ClownRobot")) {
        if (auto* robot = o.GetComponent<ClownRobot>()) robot->Destroy();
    } else if (o.CompareTag("Player")) {
        DethRespawn* death = dethRespawn.Get();
        // The level object is reached through the stored component; if that is gone, null is
        // passed on and KillPlayer logs it without killing.
        KillPlayer(engine(), death ? &death->object() : nullptr, soundDeth, DebugName());
    } else if (o.CompareTag("PowerBox")) {
        if (auto* box = o.GetComponent<FusePower>()) ButtonShoot::DestroyPowerBox(*box);
    } else if (o.CompareTag("Projector")) {
        if (auto* machine = o.GetComponent<DestroyComputer>()) machine->DestroyProjector();
    } else if (o.CompareTag("Blockage")) {
        WoodBlock* block = o.GetComponent<WoodBlock>();
        PickaxeButton* button = block && block->buttonUI ? block->buttonUI->GetComponent<PickaxeButton>() : nullptr;
        if (button) button->ActivateEvent();
        else engine().log().Warning(DebugName() + ": the blockage " + o.Path() + " has no tool button to clear it");
    } else if (o.CompareTag("Clown")) {
        StunClown(o);
    } else if (o.CompareTag("Spider")) {
        engine().Destroy(&o);
    } else if (o.CompareTag("Paper")) {
        // Readable pages share this tag, so the label decides: only a page whose tagName is
        // "Computer" is wrecked.
        const NameObject* label = o.GetComponent<NameObject>();
        if (label && label->tagName == "Computer")
            if (auto* computer = o.GetComponent<DestroyComputer>()) computer->DestroyComputerBilly();
    }
}

void ShootExplosion::StunClown(SceneObject& clownObj) {
    // The collider hit may belong to a part of the clown, so the stun is searched for upwards, and
    // the voice then downwards from the object that holds the stun.
    Destability* stun = clownObj.GetComponentInParent<Destability>(true);
    if (!stun) return;
    ReplicyClown* voice = stun->object().GetComponentInChildren<ReplicyClown>(true);
    // A clown already in a hard stun, or dead, is left as it is: a second blast neither restarts
    // the timer nor repeats the sound.
    if (stun->isHard || (voice && voice->isClownDead)) return;
    if (AudioSource* player = PlayerAudio(engine()); player && soundClownDeth) player->PlayOneShot(soundClownDeth);
    if (Text* t = stun->textTimer.Get()) t->text = languageData ? languageData->Text(kStunText) : std::string();
    // Assigned, not added: 20 seconds left of a lighter stun become 150, not 170.
    stun->distabilityTime = kStunSeconds;
    stun->timeTextDestroy = ButtonShoot::kTextSeconds;
    stun->isHard = true;
    stun->isGlue = false;
    stun->destab = true;
    if (voice) voice->StartShotReplicy();
}

}  // namespace game
