/*
 * Run compares what the scene shows now with the copy kept from its previous call, says a line
 * where the two differ in a way worth telling, and stores the new value. The starting values of
 * those copies therefore decide what is told on the first frame. Say stamps each line with the
 * engine's time, and IsNarration recognises that stamp when the log is read back. Narrator puts a
 * new reporter into a loaded scene, so the copies start afresh there.
 */
#include "game/player/PlayReporter.h"

#include <cstdio>

#include "engine/platform/Platform.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/enemy/Enemy.h"
#include "game/flow/DialogueStartSystem.h"
#include "game/flow/WinLevelSystem.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/ui/HintPosition.h"
#include "game/world/Door.h"
#include "game/framework/Layers.h"

namespace game {

namespace {
// Say writes this same text inside its own format string; the two must change together or
// IsNarration stops recognising the lines.
constexpr const char* kStampEnd = " s] ";
}  // namespace

bool PlayReporter::IsNarration(const std::string& line) {
    const size_t end = line.find(kStampEnd);
    // The number is padded to six characters, so the mark normally sits at index 7, as in "[  3.25
    // s] ". The limit of 12 leaves room for eleven characters of time and turns down lines that
    // hold the mark further in.
    return !line.empty() && line[0] == '[' && end != std::string::npos && end <= 12;
}

LB_REGISTER(PlayReporter)

namespace {

class Narrator : public EngineSystem {
public:
    void SceneLoaded(Scene& scene) override {
        // A scene without an object named Player gets no reporter.
        if (!scene.Find("Player")) return;
        scene.CreateObject("PlayReporter")->AddComponent<PlayReporter>();
    }
};

std::string Hand(const std::string& item) { return item.empty() ? "nothing" : "\"" + item + "\""; }

// A door is known by its prefab's root: the leaf hangs on a hinge below it.
std::string DoorName(const Door& door) {
    const SceneObject* o = &door.object();
    // Climbs two parents at most and stops early at a root, so a door placed without a hinge or a
    // parent still gets a name.
    for (int up = 0; up < 2 && o->parent(); ++up) o = o->parent();
    return "\"" + o->name + "\"";
}

const char* ExitName(int type) {
    switch (type) {
        case 0: return "the main door";
        case 1: return "the elevator";
        case 2: return "the mine ladder";
        case 3: return "the secret door";
        default: return "an unknown exit";
    }
}

}  // namespace

void PlayReporter::NarrateEveryScene(Engine& engine) {
    // The check makes repeated calls harmless: a second Narrator would add a second reporter to
    // the scene and every line would be told twice.
    if (!engine.GetSystem<Narrator>()) engine.AddSystem(std::make_unique<Narrator>());
}

void PlayReporter::Say(const std::string& what) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%6.2f s] ", engine().time());
    engine().log().Info(stamp + what);
}

// Empty means no player, no ground within 2 units on the PlayerGround layers, or a floor without a
// tag text; Run takes it as no news and keeps the last floor.
std::string PlayReporter::FloorTag() {
    SceneObject* player = player_.Get(engine());
    if (!player) return {};
    RaycastHit hit;
    if (!Physics::Raycast(player->transform().position(), Vector3{0, -1, 0}, hit, 2.0f, Layers::PlayerGround)) return {};
    SceneObject* ground = hit.object();
    return ground ? ground->tag() : std::string();
}

void PlayReporter::Run() {
    auto* interact = interacts_.First(engine());
    auto* inventor = inventors_.First(engine());
    if (!controller_) controller_ = controllers_.First(engine());
    MobileFirstPersonController* controller = controller_.Get();

    if (auto* intro = intros_.First(engine()); intro && intro->textUI) {
        std::string line = intro->textUI->PlainText();
        if (line != subtitle_ && !line.empty()) Say("hears: \"" + line + "\"");
        // A blank is stored too, so the same line shown again after a pause is told again.
        subtitle_ = line;
    }
    if (controller) {
        bool on = controller->isActiveAndEnabled();
        // controlsOn_ starts as true, so a scene that opens with the controls off says so at once,
        // while one that opens with them on says nothing.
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
        // activeHand_ starts at -1, which matches neither hand, so the opening state of both hands
        // is told on the first look.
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
    // A floor met too early is not stored, so it is only delayed. With Wood told at 10.0 s, Metal
    // reached at 10.2 s is told at 10.5 s if it is still underfoot, and not at all if the player
    // is back on Wood. floorSince_ starts at -1 so that the first floor need not wait at the
    // default of 0.5 s.
    if (!floor.empty() && floor != floor_ && engine().time() - floorSince_ >= minSecondsBetweenFloors) {
        Say("walks on " + floor);
        floor_ = floor;
        floorSince_ = engine().time();
    }
    if (auto* hints = hints_.First(engine())) {
        bool shown = hints->marker && hints->marker->activeInHierarchy();
        if (shown && !hintShown_) {
            // The distance is the marker's text at the moment it appears; later changes of it are
            // not told.
            std::string label = hints->markerText ? hints->markerText->text : std::string();
            Say("hint: a marker shows where " + Hand(inventor ? inventor->tagItem : std::string()) + " is used, " + label + " away");
        } else if (!shown && hintShown_) {
            Say("hint marker hidden");
        }
        hintShown_ = shown;
    }
    TellDoors();
    TellClownAndDeaths();
    if (controller) {
        if (controller->hidden != hidden_) Say(controller->hidden ? "hides" : "comes out of hiding");
        hidden_ = controller->hidden;
    }
    if (auto* win = wins_.First(engine())) {
        if (win->isWin && !escaped_) Say(std::string("escapes through ") + ExitName(win->typeWin));
        escaped_ = win->isWin;
    }
    if (LocalAdMediation* ads = PlatformServices::Of(engine()).localAds()) {
        bool on = ads->overlayVisible();
        if (on && !videoOn_) Say("a rewarded video is showing");
        if (!on && videoOn_) Say("the rewarded video ended");
        videoOn_ = on;
    }
}

void PlayReporter::TellDoors() {
    // The first look only learns how the doors stand.
    for (const Ref<Door>& ref : doorList_.Get(engine())) {
        Door* door = ref.Get();
        if (!door) continue;
        // try_emplace stores the current state only for a door not seen before. Skipping that door
        // this time keeps doors that already stand open at the start from being told as news.
        auto [it, fresh] = doors_.try_emplace(door, DoorSeen{door->isOpened, door->doorStay});
        DoorSeen& seen = it->second;
        if (fresh) continue;
        if (door->isOpened && !seen.opened) Say("unlocks the door " + DoorName(*door));
        if (door->doorStay != seen.stay) Say(std::string("the door ") + DoorName(*door) + (door->doorStay == 1 ? " swings open" : " shuts"));
        seen = {door->isOpened, door->doorStay};
    }
}

void PlayReporter::TellClownAndDeaths() {
    if (!clown_) clown_ = clowns_.First(engine());
    if (Enemy* clown = clown_.Get()) {
        if (clown->evilTrigger != chased_) Say(clown->evilTrigger ? "the clown gives chase" : "the clown stops chasing");
        chased_ = clown->evilTrigger;
    }
    auto* death = deaths_.First(engine());
    if (!death) return;
    const HealthManager* health = death->healthManager.Get();
    // -1 stands for no health manager, which keeps a missing count from being read as 0 balloons
    // and told as game over.
    const int balloons = health ? health->healthAmount : -1;
    // start is followed by its edges: turning true is a death, turning false a respawn. dying_ is
    // updated after both tests, since they need the previous value.
    if (death->start && !dying_) Say("dies; " + std::to_string(balloons) + " balloon(s) left");
    if (!death->start && dying_) Say("respawns at the start");
    dying_ = death->start;
    if (balloons == 0 && !gameOver_) Say("dies for good: game over");
    // Holds while the count stays at 0, so the end is told once; a count above 0 arms it again.
    gameOver_ = balloons == 0;
}

}  // namespace game
