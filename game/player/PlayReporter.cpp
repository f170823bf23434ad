#include "game/player/PlayReporter.h"

#include <cstdio>

#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/flow/DialogueStartSystem.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/ui/HintPosition.h"

namespace game {

LB_REGISTER(PlayReporter)

namespace {

class Narrator : public EngineSystem {
public:
    void SceneLoaded(Scene& scene) override {
        if (!scene.Find("Player")) return;
        scene.CreateObject("PlayReporter")->AddComponent<PlayReporter>();
    }
};

std::string Hand(const std::string& item) { return item.empty() ? "nothing" : "\"" + item + "\""; }

}  // namespace

void PlayReporter::NarrateEveryScene(Engine& engine) {
    if (!engine.GetSystem<Narrator>()) engine.AddSystem(std::make_unique<Narrator>());
}

void PlayReporter::Say(const std::string& what) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", engine().time());
    engine().log().Info(stamp + what);
}

std::string PlayReporter::FloorTag() const {
    SceneObject* player = engine().Find("Player");
    if (!player) return {};
    RaycastHit hit;
    if (!Physics::Raycast(player->transform().position(), Vector3{0, -1, 0}, hit, 2.0f, PlayerLayers::GroundMask)) return {};
    SceneObject* ground = hit.object();
    return ground ? ground->tag() : std::string();
}

void PlayReporter::Run() {
    auto* interact = engine().FindObjectOfType<PlayerInteract>();
    auto* inventor = engine().FindObjectOfType<Inventor>();
    auto* controller = engine().FindObjectOfType<MobileFirstPersonController>();

    if (auto* intro = engine().FindObjectOfType<DialogueStartSystem>(); intro && intro->textUI) {
        std::string line = intro->textUI->PlainText();
        if (line != subtitle_ && !line.empty()) Say("hears: \"" + line + "\"");
        subtitle_ = line;
    }
    if (controller) {
        bool on = controller->isActiveAndEnabled();
        if (on != controlsOn_) Say(on ? "can move" : "cannot move");
        controlsOn_ = on;
    }
    if (interact && interact->textAim) {
        std::string now = interact->textAim->PlainText();
        if (now != prompt_) {
            if (!now.empty()) Say("sees: " + now);
            prompt_ = now;
        }
    }
    if (inventor) {
        if (inventor->tagItem1 != hand1_ || inventor->tagItem2 != hand2_ || inventor->id != activeHand_) {
            Say("hands: left " + Hand(inventor->tagItem1) + ", right " + Hand(inventor->tagItem2) + "; using the " +
                (inventor->id == 0 ? "left" : "right"));
            hand1_ = inventor->tagItem1, hand2_ = inventor->tagItem2, activeHand_ = inventor->id;
        }
        if (inventor->picklockAmount != lockPicks_ || inventor->ticketAmount != tickets_) {
            Say("carries " + std::to_string(inventor->picklockAmount) + " lock pick(s) and " +
                std::to_string(inventor->ticketAmount) + " bonus ticket(s)");
            lockPicks_ = inventor->picklockAmount, tickets_ = inventor->ticketAmount;
        }
    }
    if (controller) {
        int crouch = controller->crouchId == 1 ? 1 : 0;
        if (crouch != crouch_) Say(crouch ? "crouches" : "stands up");
        crouch_ = crouch;
        if (controller->isRoof != underRoof_) Say(controller->isRoof ? "is under a low roof: no standing up here" : "has headroom again");
        underRoof_ = controller->isRoof;
    }
    std::string floor = FloorTag();
    if (!floor.empty() && floor != floor_ && engine().time() - floorSince_ >= minSecondsBetweenFloors) {
        Say("walks on " + floor);
        floor_ = floor;
        floorSince_ = engine().time();
    }
    if (auto* hints = engine().FindObjectOfType<HintPosition>()) {
        bool shown = hints->marker && hints->marker->activeInHierarchy();
        if (shown && !hintShown_) {
            std::string label = hints->markerText ? hints->markerText->text : std::string();
            Say("hint: a marker shows where " + Hand(inventor ? inventor->tagItem : std::string()) + " is used, " + label + " away");
        } else if (!shown && hintShown_) {
            Say("hint marker hidden");
        }
        hintShown_ = shown;
    }
    if (LocalAdMediation* ads = PlatformServices::Of(engine()).localAds()) {
        bool on = ads->overlayVisible();
        if (on && !videoOn_) Say("a rewarded video is showing");
        if (!on && videoOn_) Say("the rewarded video ended");
        videoOn_ = on;
    }
}

}  // namespace game
