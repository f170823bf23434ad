/*
 * Decides the bot's next task from the state of the doors, planks and hands at the moment of
 * asking. Next first deals with a door that BotPlayer reported as blocked, then takes the first
 * unfinished step of the main exit. A step whose tool is not in hand turns into a Fetch for that
 * tool. Between calls it remembers only what the world does not show: places searched, items seen
 * lying about, notes read, the code, the blocked door and the failure count.
 */
#include "game/bot/BotPlanner.h"

#include <cmath>
#include <limits>

#include "engine/scenario/Scenario.h"
#include "game/world/Door.h"
#include "game/world/PasswordPanel.h"

namespace game::bot {

using namespace lb;

namespace {

template <class T>
T* Find(Engine& e, const char* path) {
    SceneObject* o = FindScenarioObject(e, path);
    return o ? o->GetComponent<T>() : nullptr;
}

// A missing object counts as not shown, so planks that no longer exist are a finished step.
bool Shown(Engine& e, const char* path) {
    SceneObject* o = FindScenarioObject(e, path);
    return o && o->activeInHierarchy();
}

}  // namespace

// The note is marked even when it gave no code, so the next unread one is tried; an empty result
// does not wipe a code already known.
void BotPlanner::ReadNote(size_t note, const std::string& code) {
    notesRead_.insert(note);
    if (!code.empty()) code_ = code;
}

Door* BotPlanner::CodeDoor() const {
    // Its keypad is hidden until used, so the door is known by its place: the study's doorway.
    return Find<Door>(engine_, "Locks/Study/StudyDoor/Hinge/Leaf");
}

BotSpot BotPlanner::CodePanel() const {
    BotSpot s;
    auto panels = engine_.FindObjectsOfType<PasswordPanel>();
    if (panels.empty()) return s;
    s.aim = panels.front()->transform().position();
    // The keypad hangs beside the study's doorway on the stair hall's side (east of x = -15).
    s.stand = {s.aim.x + 1.1f, 0, s.aim.z};
    return s;
}

// The order matters: an open door passes whatever its lock, a keyed door depends on the key alone,
// and only then does the code door ask for its code.
bool BotPlanner::CanPass(const Door& door, const BotView& view) const {
    if (door.isOpened) return true;
    if (!door.tagKey.empty()) return view.Holds(door.tagKey);
    return &door != CodeDoor() || !code_.empty();
}

BotTask BotPlanner::Fetch(const BotView& view, const std::string& item) {
    BotTask t;
    t.kind = BotTask::Kind::Fetch;
    t.item = item;
    t.what = "looks for the " + item;
    std::vector<Vector3> places;
    if (auto d = dropped_.find(item); d != dropped_.end()) places.push_back(d->second);
    for (const Vector3& p : BotHouse::PlacesOf(item)) places.push_back(p);
    auto& seen = searched_[item];
    float best = std::numeric_limits<float>::max();
    for (const Vector3& p : places) {
        // Key rounds x and z to tenths, so a spot marked by Searched is recognised again despite
        // tiny differences; SeenAt removes the mark through the same key.
        if (seen.count(Key(p))) continue;
        const float d = Vector3::Distance(p, view.feet);
        // The nearest place wins, wherever it came from; on a tie the remembered drop wins, as it
        // is first in the list.
        if (d < best) best = d, t.spot = {p, p + Vector3{0, 0.05f, 0}};
    }
    if (best == std::numeric_limits<float>::max()) {
        // Looked everywhere: things move (a death drops them, the clown kicks them); look again.
        seen.clear();
        dropped_.erase(item);
        ++failures_;
        t.kind = BotTask::Kind::Wait;
        t.what = "found no " + item + " where it should be";
    }
    return t;
}

BotTask BotPlanner::FetchOrUse(const BotView& view, const std::string& item, const BotSpot& spot,
                               const std::string& button, const std::string& what) {
    // Once the item is in hand, the same call gives the UseAt task instead; an empty item means
    // the step needs nothing held.
    if (!item.empty() && !view.Holds(item)) return Fetch(view, item);
    BotTask t;
    t.kind = BotTask::Kind::UseAt;
    t.item = item;
    t.spot = spot;
    t.button = button;
    t.what = what;
    return t;
}

BotTask BotPlanner::ThroughBlockedDoor(const BotView& view, bool& handled) {
    handled = false;
    Door* door = blocked_.Get();
    if (!door) return {};
    // isOpened means unlocked and doorStay 1 means swung open, as the grate's two steps in
    // MainExit show; only both together end the block.
    if (door->isOpened && door->doorStay == 1) {
        blocked_ = nullptr;
        return {};
    }
    // From here the door takes precedence over the goal's chain, unless a branch below sets
    // handled back to false.
    handled = true;
    if (!door->tagKey.empty() && !door->isOpened) {
        if (view.Holds(door->tagKey)) {
            blocked_ = nullptr;
            handled = false;
            return {};
        }
        return Fetch(view, door->tagKey);
    }
    if (door == CodeDoor() && !door->isOpened) {
        if (code_.empty()) {
            const auto& notes = BotHouse::CodeNotes();
            for (size_t i = 0; i < notes.size(); ++i) {
                if (notesRead_.count(i)) continue;
                BotTask t;
                t.kind = BotTask::Kind::ReadNote;
                t.spot = notes[i];
                // The item carries the note's index, which BotPlayer turns back into a number when
                // it has read the wall.
                t.item = std::to_string(i);
                t.what = "reads the note on the wall for the study's code";
                return t;
            }
            // Every note was read without yielding a code: forget them and begin again with the
            // first on the next call. The door stays blocked, so handled remains true and the
            // empty task is a Wait.
            notesRead_.clear();
            ++failures_;
            return {};
        }
        BotTask t;
        t.kind = BotTask::Kind::EnterCode;
        t.spot = CodePanel();
        t.button = "ButtonPasswordPanel";
        t.what = "types the code " + code_ + " on the study's keypad";
        return t;
    }
    // Unlocked but shut and it would not swing: try the way again.
    blocked_ = nullptr;
    handled = false;
    return {};
}

// The steps run from the outside obstacle inwards and each is checked in the world, so one already
// done is skipped: a grate that is unlocked but not swung open goes straight to the second step.
BotTask BotPlanner::MainExit(const BotView& view) {
    Engine& e = engine_;
    Door* grate = Find<Door>(e, "House/Exits/MainExitGrate/Hinge/Leaf");
    if (grate && !grate->isOpened) return FetchOrUse(view, "Hacksaw", BotHouse::MainGrate(), "ButtonKey", "saws through the grate");
    if (grate && grate->doorStay != 1) return FetchOrUse(view, "", BotHouse::MainGrate(), "ButtonDoor", "swings the grate open");
    if (Shown(e, "House/Exits/MainExitPlanks"))
        return FetchOrUse(view, "Crowbar", BotHouse::MainPlanks(), "ButtonWoodBlock", "pries the planks off");
    if (!Shown(e, "House/Exits/MainExit/Open"))
        return FetchOrUse(view, "Exit key", BotHouse::MainDoor(), "ButtonExitKey", "unlocks the exit door");
    BotTask t;
    t.kind = BotTask::Kind::Escape;
    t.spot = BotHouse::MainDoor();
    t.button = "EscapeButton";
    t.what = "escapes through the main door";
    return t;
}

// Has to name the same goals as the switch in Next; other goals only get a Wait task there.
bool BotPlanner::HasPlan() const { return goal_ == BotGoal::Main || goal_ == BotGoal::Any; }

BotTask BotPlanner::Next(const BotView& view) {
    bool handled = false;
    BotTask t = ThroughBlockedDoor(view, handled);
    if (handled) return t;
    switch (goal_) {
        case BotGoal::Main:
        case BotGoal::Any:
            return MainExit(view);
        default:
            break;
    }
    BotTask none;
    none.what = "has no plan for this way out";
    return none;
}

}  // namespace game::bot
