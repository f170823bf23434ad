/*
 * Turns one ray per fixed step into what the player sees at the crosshair. FixedRun casts the ray
 * and stores the hit, AimAt uses the target's tag to choose a crosshair and prompt, and Apply
 * writes both to the screen. The held item, the inventory counters and the target's scripts are
 * only read here, to decide whether something is still needed. Besides the UI, a step updates hit,
 * itemObject and the tagName of buttonInteract.
 */
#include "game/interaction/PlayerInteract.h"

#include <functional>
#include <unordered_map>

#include "engine/core/Reflection.h"
#include "game/enemy/Enemy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/BadButton.h"
#include "game/interaction/BadHide.h"
#include "game/interaction/ButtonInteract.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/ui/LanguageData.h"
#include "game/world/Candle.h"
#include "game/world/Door.h"
#include "game/world/ElevatorBox.h"
#include "game/world/ExitDoor.h"
#include "game/world/Generator.h"
#include "game/world/MaskChecker.h"
#include "game/world/MineExitDoor.h"
#include "game/world/MiniGame.h"
#include "game/world/PasswordPanel.h"
#include "game/world/Picture.h"
#include "game/world/WoodBlock.h"

namespace game {

LB_REGISTER(PlayerInteract)

namespace {

// LargePassive in Apply pairs the active size with the passive sprite.
constexpr Vector2 kPassiveSize{6, 6};
constexpr Vector2 kActiveSize{13, 13};

// The script of the aimed object that a prompt reads; the object must carry it.
template <class T>
T& ScriptOf(SceneObject& o) {
    // A tagged object without the expected script ends the step with an exception naming its path.
    // Apply is then not reached, so crosshair and prompt keep their former state. Cases that
    // tolerate a missing script call GetComponent directly instead.
    T* c = o.GetComponent<T>();
    if (!c) throw MissingReferenceError("\"" + o.Path() + "\" has no " + T::StaticClass().name);
    return *c;
}

}  // namespace

std::string PlayerInteract::TextOf(int id) const { return languageData->Text(id); }

void PlayerInteract::FixedRun() {
    Transform& ray = pointRay->transform();
    hit = RaycastHit{};
    if (!Physics::Raycast(ray.position(), ray.forward(), hit, kRayLength, ignoreMask) || !hit.object()) {
        // The cast can succeed without yielding an object, so hit is cleared again and its readers
        // see a plain miss.
        hit = RaycastHit{};
        buttonUI->SetActive(false);
        // The empty string wipes the last prompt; std::nullopt would leave it on screen.
        Apply({Crosshair::Passive, std::string()});
        return;
    }
    SceneObject& target = *hit.object();
    // A miss clears hit but not itemObject, which goes on naming the last target.
    itemObject = &target;
    // Shown for loose items alone. The matching item name reaches buttonInteract in case 1 of
    // AimAt, within the same step.
    buttonUI->SetActive(target.tag() == tagItem1);
    Apply(AimAt(target));
}

void PlayerInteract::Apply(const Aim& a) {
    // An aim object without a RectTransform still gets its sprite; only the resize is skipped.
    RectTransform* rect = aim->object().GetComponent<RectTransform>();
    switch (a.crosshair) {
        case Crosshair::Passive:
            if (rect) rect->sizeDelta = kPassiveSize;
            aim->sprite = aimKnob;
            break;
        case Crosshair::Active:
            if (rect) rect->sizeDelta = kActiveSize;
            aim->sprite = aimActive;
            break;
        case Crosshair::LargePassive:
            if (rect) rect->sizeDelta = kActiveSize;
            aim->sprite = aimKnob;
            break;
    }
    // Without a prompt the earlier text stays: looking straight from a locked red door to a
    // PowerBox keeps the door's prompt, while a miss in between clears it.
    if (a.prompt) textAim->text = *a.prompt;
}

// The tag is turned into a number and the number selects the case. A new kind of target therefore
// needs a tag constant, a row in kNumber and a case in the switch.
PlayerInteract::Aim PlayerInteract::AimAt(SceneObject& target) {
    const std::string& tag = target.tag();
    const std::string& held = inventor->tagItem;
    // Both show the active crosshair; none blanks the prompt, unchanged leaves the last one
    // standing.
    const Aim none{Crosshair::Active, std::string()};
    const Aim unchanged{Crosshair::Active, std::nullopt};
    auto active = [](std::string prompt) { return Aim{Crosshair::Active, std::move(prompt)}; };
    // A locked door: nothing to say when its key is in hand or it is already unlocked.
    auto door = [&](const char* key) {
        // Fetched before the test, so the target must carry a Door even when the right key is
        // held.
        Door& d = ScriptOf<Door>(target);
        return (held == key || d.isOpened) ? none : active(TextOf(d.textNeed));
    };
    // Unlike door, this looks up the script only when the tool is missing, so a target without a
    // WoodBlock throws only then.
    auto woodBlockNeeds = [&](bool toolHeld) {
        return toolHeld ? none : active(TextOf(ScriptOf<WoodBlock>(target).textNeed));
    };

        // Tag -> its number in the table (the N of tagItemN).
    static const std::unordered_map<std::string, int> kNumber = {
        {tagItem1, 1},   {tagItem2, 2},   {tagItem3, 3},   {tagItem4, 4},   {tagItem5, 5},   {tagItem7, 7},
        {tagItem8, 8},   {tagItem9, 9},   {tagItem10, 10}, {tagItem11, 11}, {tagItem12, 12}, {tagItem14, 14},
        {tagItem15, 15}, {tagItem16, 16}, {tagItem17, 17}, {tagItem18, 18}, {tagItem19, 19}, {tagItem20, 20},
        {tagItem21, 21}, {tagItem22, 22}, {tagItem23, 23}, {tagItem24, 24}, {tagItem25, 25}, {tagItem26, 26},
        {tagItem27, 27}, {tagItem28, 28}, {tagItem29, 29}, {tagItem30, 30}, {tagItem31, 31}, {tagItem32, 32},
        {tagItem33, 33}, {tagItem34, 34}, {tagItem35, 35}, {tagItem36, 36}, {tagItem37, 37}, {tagItem38, 38},
        {tagItem39, 39}, {tagItem40, 40}, {tagItem41, 41}};
    auto it = kNumber.find(tag);
    if (it == kNumber.end()) return {Crosshair::Passive, std::string()};

    switch (it->second) {
        case 1: {  // Item Object
            NameObject& label = ScriptOf<NameObject>(target);
            // tagName identifies the item to the code, while name is the id of its displayed text.
            buttonInteract->tagName = label.tagName;
            return active(TextOf(label.name));
        }
        // With "Red key" in hand at an unopened White Door, held differs from the key and textNeed
        // shows; with "White key" the prompt is blank.
        case 2: return door(Items::WhiteKey);
        case 3: return door(Items::RedKey);
        case 4: return door(Items::YellowKey);
        case 5: return door(Items::GreenKey);
        case 7: return door(Items::RedCard);
        case 8: return door(Items::GreenCard);
        case 9: return door(Items::YellowCard);
        case 10: {  // ExitDoor
            ExitDoor& d = ScriptOf<ExitDoor>(target);
            // Same rule as door, with isExit in the place of isOpened.
            return (held == Items::ExitKey || d.isExit) ? none : active(TextOf(d.textNeed));
        }
        case 11: {  // WoodBlock: a board without its script says nothing
            WoodBlock* w = target.GetComponent<WoodBlock>();
            return (held == Items::Crowbar || !w) ? none : active(TextOf(w->textNeed));
        }
        case 12: return door(Items::Hacksaw);  // Reshetka
        case 14: return AimAtGenerator(target, held);
        case 15: {  // PasswordPanel
            PasswordPanel* p = target.GetComponent<PasswordPanel>();
            // Only a panel that is still closed counts as usable; an open one, or a target without
            // the script, gets the passive crosshair.
            if (p && !p->open) return unchanged;
            return {Crosshair::Passive, std::string()};
        }
        case 16:  // Door
        case 17:  // Polka
            return none;
        case 18: return active(TextOf(ScriptOf<NameObject>(target).name));  // Paper
        case 19: return woodBlockNeeds(held == Items::Pickaxe);                   // Blockage
        case 20: return door(Items::OldKey);                                     // OldReshetka
        case 21: return unchanged;                                           // PowerBox
        case 22: return woodBlockNeeds(held == Items::Screwdriver);               // ReshetkaPodval
        case 23: {  // Picture
            Picture* p = target.GetComponent<Picture>();
            if (!p) return {Crosshair::Passive, std::string()};
            if (held == Items::PartOfThePicture) return none;
            // A picture with partInt 0 shows textNeedAll, any other value textNeedSome.
            return active(TextOf(p->partInt != 0 ? p->textNeedSome : p->textNeedAll));
        }
        case 24: {  // Candle: once lit, nothing more to do
            Candle& c = ScriptOf<Candle>(target);
            if (c.firework) return {Crosshair::Passive, std::string()};
            return held == Items::Lighter ? none : active(TextOf(c.textNeed));
        }
        case 25: {  // ElevatorBox
            ElevatorBox& b = ScriptOf<ElevatorBox>(target);
            return held == Items::Fuse ? none : active(TextOf(b.textNeed));
        }
        case 26:  // Pudlock
            // Lock picks are a counter and never enter a hand, so held is not consulted. With 1
            // pick the text shows, with 2 it goes.
            return inventor->picklockAmount < 2 ? active(TextOf(textPudlock)) : none;
        case 27: {  // Own
            // The state is read from the label's tagName, so this exact string is what turns the
            // crosshair passive. The prompt is left alone either way.
            bool lit = ScriptOf<NameObject>(target).tagName == "OwnActive";
            return {lit ? Crosshair::Passive : Crosshair::Active, std::nullopt};
        }
        case 28: return active(TextOf(textWatchClock));  // WatchClock
        // Names the target while keeping the passive sprite, at the larger size.
        case 29: return {Crosshair::LargePassive, TextOf(ScriptOf<NameObject>(target).name)};  // Emptybox
        case 30: return woodBlockNeeds(held == Items::Hammer || held == Items::Pickaxe);                   // WallBrick
        case 31: return unchanged;                                                               // Elevator
        case 32: {  // Ladder
            MineExitDoor& m = ScriptOf<MineExitDoor>(target);
            return (held == Items::PartOfTheLadder || m.isExit) ? none : active(TextOf(m.textNeed));
        }
        case 33: {  // PasswordDoor
            Door& d = ScriptOf<Door>(target);
            // No held item matters here: textNeed shows until isOpened is set.
            return d.isOpened ? none : active(TextOf(d.textNeed));
        }
        case 34: {  // MiniGame
            MiniGame& g = ScriptOf<MiniGame>(target);
            // Either puzzle part in hand blanks the prompt, and so does activeGame 2 with any item
            // or none.
            bool done = held == Items::PartOfThePuzzle1 || held == Items::PartOfThePuzzle2 || g.activeGame == 2;
            return done ? none : active(TextOf(g.textNeed));
        }
        case 35: return active(TextOf(textBrokenDoor));                            // CrackDoor
        case 36: return active(TextOf(ScriptOf<Door>(target).textNeedPower));     // CardDoorNoElectro
        case 37: {  // PaperMask
            if (held == Items::PartOfMask1 || held == Items::PartOfMask2) return none;
            MaskChecker& m = ScriptOf<MaskChecker>(target);
            // Counts 0 and 1 have their own texts; any other count leaves the earlier prompt.
            if (m.maskPartCount == 0) return active(TextOf(m.textNeed));
            if (m.maskPartCount == 1) return active(TextOf(m.textNeed2));
            return unchanged;
        }
        case 38: return none;  // Projector
        // A Bed must also carry BadHide to count as a hiding place, a Locker need not. Each passes
        // its own button, whose enemy is the one measured.
        case 39: return AimAtHidingPlace(target, badButton, true);     // Bed
        case 40: return AimAtHidingPlace(target, lockerButton, false);  // Locker
        case 41: return AimAtSecretDoor(target, held);
    }
    // Reached only by a number that has a row in kNumber but no case above.
    return {Crosshair::Passive, std::string()};
}

PlayerInteract::Aim PlayerInteract::AimAtGenerator(SceneObject& target, const std::string& held) {
    Generator* g = target.GetComponent<Generator>();
    if (!g) return {Crosshair::Passive, std::string()};
    auto needs = [&](bool enough, int text) { return Aim{Crosshair::Active, enough ? std::string() : TextOf(text)}; };
    const bool gas = held == Items::GasolineCanister, arm = held == Items::GeneratorArm;
    // The two flags pick what is asked for. isHandle alone asks for the canister, isCanister alone
    // for the arm. With neither set, holding either item blanks textNeedFull; with both set,
    // nothing is asked.
    if (g->isHandle && !g->isCanister) return needs(gas, g->textNeedGas);
    if (!g->isHandle && g->isCanister) return needs(arm, g->textNeedArm);
    if (!g->isHandle && !g->isCanister) return needs(gas || arm, g->textNeedFull);
    return {Crosshair::Active, std::string()};
}

PlayerInteract::Aim PlayerInteract::AimAtSecretDoor(SceneObject& target, const std::string& held) {
    ExitDoor& d = ScriptOf<ExitDoor>(target);
    // Until isExit is set, anything but the secret key gives textNeed. Afterwards the key no
    // longer matters and both slots are checked, not just held, because held covers the active
    // hand only: an item in the idle hand still brings up textNeed2.
    if (held != Items::SecretKey && !d.isExit) return {Crosshair::Active, TextOf(d.textNeed)};
    // Going through the secret door takes empty hands.
    if (d.isExit && (!inventor->tagItem1.empty() || !inventor->tagItem2.empty())) return {Crosshair::Active, TextOf(d.textNeed2)};
    return {Crosshair::Active, std::string()};
}

PlayerInteract::Aim PlayerInteract::AimAtHidingPlace(SceneObject& target, const Ref<BadButton>& button, bool needsBadHide) {
    if (needsBadHide && !target.GetComponent<BadHide>()) return {Crosshair::Passive, std::string()};
    Enemy& clown = *button->enemy;
    float d = Vector3::Distance(clown.transform().position(), transform().position());
    // Both conditions are required and the limit is inclusive: with evilTrigger set, a distance of
    // 7.0 refuses and 7.1 does not. Without evilTrigger even a clown at arm's length leaves the
    // prompt blank.
    bool refused = clown.evilTrigger && d <= kHideRefusedDistance;
    return {Crosshair::Active, refused ? TextOf(textBedHide) : std::string()};
}

}  // namespace game
