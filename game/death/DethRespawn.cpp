#include "game/death/DethRespawn.h"

#include "game/death/DialogRespawn.h"
#include "game/death/HealthManager.h"
#include "game/enemy/ButtonTrap.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyCamera.h"
#include "game/enemy/Trap.h"
#include "game/flow/StartLevel.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/services/Ads.h"
#include "game/ui/HintPosition.h"
#include "game/ui/Map.h"
#include "game/weapons/ImpactEffect.h"
#include "game/world/ButtonReadText.h"
#include "game/world/ComputeGame.h"
#include "game/world/Door.h"
#include "game/world/FusePower.h"

namespace game {

LB_REGISTER(DethRespawn)

namespace {

// Level objects a level may not have (no trap, no computer, no map...) are skipped.
void Show(const Ref<SceneObject>& o, bool shown) {
    if (SceneObject* p = o.Get()) p->SetActive(shown);
}

}  // namespace

const std::string& TemplateItemName(const SceneObject& tmpl) {
    static const std::string none;
    const NameObject* label = tmpl.GetComponent<NameObject>();
    return label ? label->tagName : none;
}

SceneObject* SpawnQuietCopy(const SceneObject& tmpl, Vector3 position, Quaternion rotation) {
    SceneObject* copy = tmpl.engine().Instantiate(tmpl, position, rotation);
    if (auto* impact = copy->GetComponent<ImpactEffect>()) impact->isNoize = false;
    return copy;
}

bool DethRespawn::Survives(const HealthManager& health, const Inventor& inv) {
    return health.healthAmount > 1 || inv.ticketAmount != 0;
}

void DethRespawn::Kill(std::shared_ptr<AudioClip> deathSound, const HealthManager& health, const Inventor& inv) {
    sound = std::move(deathSound);
    if (Survives(health, inv)) Deth();
    else EndDeth();
}

void DethRespawn::Deth() {
    SilenceMusic();
    DropItems();
    EmptyHands();
    player->SetActive(false);
    // Once the clown is destroyed a death costs nothing, and there is no clown left to reset.
    if (!isEnemyDie) PayAndResetClown();
    PutPlayerBack();
    ResetLevel();
    ResetTrap();
    ResetScreens();

    Show(startCamera, true);
    if (audioSource && sound) audioSource->PlayOneShot(sound);
    timer = kRespawnSeconds;
    start = true;
    Show(sceneMusic, true);
}

void DethRespawn::SilenceMusic() {
    if (attackMusic) attackMusic->SetVolume(0);
    if (!robotSounds.empty() && robotSounds.front())
        for (auto& s : robotSounds)
            if (s) s->SetEnabled(false);
}

void DethRespawn::DropItems() {
    Inventor& inv = *inventor;
    const SceneObject& at = *pointDrop;
    const Vector3 position = at.transform().position();
    const Quaternion rotation = at.transform().rotation();
    // Each hand separately: a template matching both hands gives two copies.
    for (const std::string* slot : {&inv.tagItem1, &inv.tagItem2}) {
        if (slot->empty()) continue;
        for (auto& tmpl : inv.dropItems)
            if (tmpl && TemplateItemName(*tmpl) == *slot) SpawnQuietCopy(*tmpl, position, rotation);
    }
}

void DethRespawn::EmptyHands() {
    Inventor& inv = *inventor;
    inv.tagItem1.clear();
    inv.tagItem2.clear();
    inv.ItemChecker();
    inv.ItemActive();
    if (itemsImage) itemsImage->Clear();
    if (hintPosition) hintPosition->CheckHint();
}

void DethRespawn::PayAndResetClown() {
    HealthManager& health = *healthManager;
    if (health.healthAmount > 1) health.healthAmount -= 1;
    else if (inventor->ticketAmount >= 1) inventor->ticketAmount -= 1;
    else health.healthAmount -= 1;
    Ads::deathAmount += 1;

    Enemy& clown = *enemy;
    clown.object().SetActive(false);
    clown.transform().SetPosition(enemyRespawn->transform().position());
    if (head) head->transform().SetLocalRotation(Quaternion::Identity());
    clown.evilTrigger = false;
    clown.hackActive = false;
    clown.lostTrigger = false;
    clown.dontAttack = false;
    clown.timerDeth = 0.9f;
    clown.timerDropStay = 30;
    clown.idleTimer = 3;
    clown.pointInt = engine().random().Range(0, 5);

    health.HealthUI();
    if (dialogRespawn) dialogRespawn->DialogueStart();
}

void DethRespawn::PutPlayerBack() {
    SceneObject& p = *player;
    const Transform& to = playerRespawn->transform();
    p.transform().SetPosition(to.position());
    auto* controller = p.GetComponent<MobileFirstPersonController>();
    if (controller) controller->crouchId = 0;
    p.transform().SetRotation(to.rotation());
    if (touchpad) touchpad->Reset();
    if (controller) controller->xRotation = 0;
    if (mainCameraTransform) mainCameraTransform->transform().SetLocalRotation(Quaternion::Identity());
}

void DethRespawn::ResetLevel() {
    if (whiteDoor) {
        whiteDoor->doorStay = 0;
        whiteDoor->DoorStatus();
    }
    if (powerScr) {
        powerScr->power = 1;
        powerScr->PowerState();
    }
    for (auto& cam : enemyCameras) {
        if (!cam) continue;
        if (cam->soundEffect) cam->soundEffect->SetEnabled(false);
        if (cam->cameraLightAnim) cam->cameraLightAnim->SetBool("Warning", false);
        cam->SetEnabled(false);
    }
}

void DethRespawn::ResetTrap() {
    if (!buttonTrap) return;
    if (Trap* trap = buttonTrap->trapScr.Get()) {
        trap->isPassive = false;
        if (trap->animator) trap->animator->SetBool("TrapTrigger", false);
        buttonTrap->trapScr.Reset();
    }
}

void DethRespawn::ResetScreens() {
    if (map) {
        map->floor = -3;
        map->object().SetActive(false);
    }
    if (buttonTrap) buttonTrap->tapId = 5;
    Show(trapEffect, false);
    Show(dethCanvas, false);
    if (buttonTrap) buttonTrap->object().SetActive(false);
    if (computeGame) computeGame->ExitGame();
    Show(computeCanvasActive, true);
    Show(joystick, true);

    for (auto& reader : buttonsRead) {
        if (!reader) continue;
        Show(reader->buttonBack, true);
        Show(reader->buttonRead, true);
        if (reader->textPanel) reader->textPanel->text.clear();
        Show(reader->canvasText, false);
    }
    for (auto& t : textsReset)
        if (t) t->text.clear();
}

void DethRespawn::Run() {
    if (!start) return;
    timer -= engine().deltaTime();
    if (timer > 0) return;

    timer = 0;
    for (auto& cam : enemyCameras)
        if (cam) cam->SetEnabled(true);
    Show(startCamera, false);
    pointDrop = playerPointDrop;

    const bool introRunning = startLevel.IsLive();
    if (!introRunning && !isEnemyDie && enemy) enemy->object().SetActive(true);
    // While the introduction runs, its own hand-over shows the clown and the play interface.
    if (introRunning) startLevel->SetEnabled(true);
    else Show(mainCanvas, true);

    SceneObject& p = *player;
    if (auto* controller = p.GetComponent<MobileFirstPersonController>()) controller->SetEnabled(true);
    if (playerItemCamera) playerItemCamera->SetEnabled(true);
    p.SetActive(true);
    start = false;
}

void DethRespawn::EndDeth() {
    player->SetActive(false);
    if (enemy) enemy->object().SetActive(false);
    SceneObject& dead = *deadCamera;
    dead.SetActive(true);
    Ads::SendGameOverToAnalytics();
    if (auto* voice = dead.GetComponent<AudioSource>(); voice && sound) voice->PlayOneShot(sound);
    Invoke("LoadDethScene", kLoadDethSceneDelay);
}

void DethRespawn::LoadDethScene() {
    if (loadDethSceneName.empty()) {
        engine().log().Warning(DebugName() + ": loadDethSceneName is empty, no game-over scene to load");
        return;
    }
    engine().LoadScene(loadDethSceneName);
}

}  // namespace game
