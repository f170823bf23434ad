/*
 * Drives one bot run from the main menu to an outcome and fills in the result. The runner first
 * works the menu and the intro through the hands until perception reports that play has begun. It
 * then loops: look at the active scene, check the limits, read the view, count losses, let the
 * player object act, run a frame. Frames go through one method, which also notices a closed
 * window. Each way out passes through the same closing step, which sets the outcome and lets go of
 * the controls.
 */
#include "game/bot/BotRun.h"

#include <chrono>

#include "engine/scenario/Scenario.h"
#include "engine/ui/UI.h"
#include "game/bot/BotHands.h"
#include "game/bot/BotPerception.h"
#include "game/bot/BotPlayer.h"
#include "game/flow/FlowScenes.h"

namespace game::bot {

using namespace lb;

nlohmann::json BotResult::ToJson() const {
    auto place = [](const lb::Vector3& p) { return nlohmann::json::array({p.x, p.y, p.z}); };
    // Starts as an array, so a run without deaths gives [] rather than null; each death adds one
    // [x, y, z] triple.
    nlohmann::json places = nlohmann::json::array();
    for (const lb::Vector3& p : deathPlaces) places.push_back(place(p));
    return {{"goal", goal},         {"escaped", escaped},       {"exit_type", exitType},
            {"ending", ending},     {"outcome", outcome},       {"deaths", deaths},
            {"death_places", places}, {"stuck", stuckAt ? place(*stuckAt) : nlohmann::json()},
            {"tickets_used", ticketsUsed}, {"simulated_seconds", simSeconds}, {"wall_seconds", wallSeconds},
            {"seed", seed}};
}

namespace {

// The exit type and ending a final scene stands for.
bool ReadFinal(const std::string& scene, int& exitType, bool& good) {
    // The index itself is the exit type: a bad scene matched at i = 2 gives exit 2 and good =
    // false. Without a match both outputs keep the caller's values.
    for (size_t i = 0; i < kGoodFinalScenes.size(); ++i) {
        // A scene two exits share (the main door's) belongs to the first of them.
        if (scene == kBadFinalScenes[i]) return exitType = static_cast<int>(i), good = false, true;
        if (scene == kGoodFinalScenes[i]) return exitType = static_cast<int>(i), good = true, true;
    }
    return false;
}

class BotRunner {
public:
    BotRunner(Engine& e, const BotOptions& o) : e_(e), o_(o), hands_(e) {}

    void Frame() {
        hands_.BeforeFrame();
        // A caller's own frame replaces the engine's, and its false sets closed_, which is not
        // reset afterwards; the hands and afterFrame still get their turn in that last frame.
        if (!o_.frame) e_.Frame(static_cast<float>(o_.frameSeconds));
        else if (!o_.frame(e_, o_.frameSeconds)) closed_ = true;
        hands_.AfterFrame();
        if (o_.afterFrame) o_.afterFrame(e_);
    }
    std::string Scene() const { return e_.activeScene() ? e_.activeScene()->name() : std::string(); }
    // Runs frames until `done` holds, at most `seconds` of game time.
    bool Until(const std::function<bool()>& done, double seconds) {
        const double end = e_.unscaledTime() + seconds;
        // The condition is tested before the time limit, so one that already holds costs no frame
        // and one that comes true on the last frame still counts.
        while (!done()) {
            if (closed_ || e_.unscaledTime() > end) return false;
            Frame();
        }
        return true;
    }
    bool PressWhenShown(const std::string& button, double seconds) {
        if (!Until([&] { return hands_.CanPress(button); }, seconds)) return false;
        hands_.Press(button);
        Frame();
        return true;
    }

    // From the menu's play view to the controls of the house.
    bool Start() {
        if (!e_.LoadSceneNow(kMainMenuSceneName)) return false;
        if (!PressWhenShown("ButtonPlay", 10)) return false;
        if (!Until([&] { return hands_.CanPress("ButtonStart"); }, 10)) return false;
        if (o_.difficulty >= 0) {
            if (auto* o = FindScenarioObject(e_, "DifficultySlider"))
                if (auto* s = o->GetComponent<Slider>()) UISystem::Of(e_).DragSlider(*s, static_cast<float>(o_.difficulty));
            Frame();
        }
        // Read back from the slider even when no difficulty was asked for, so the threat settings
        // follow what the menu holds; without a slider it stays -1, which selects neither the
        // ghost nor the hard setting.
        if (auto* o = FindScenarioObject(e_, "DifficultySlider"))
            if (auto* s = o->GetComponent<Slider>()) difficulty_ = static_cast<int>(s->value());
        if (!PressWhenShown("ButtonStart", 5)) return false;
        if (!Until([&] { return Scene() == kLevelSceneName || Scene() == kIntroSceneName; }, 120)) return false;
        // The intro, and the house's own opening lines, go by or are skipped as a player chooses.
        BotPerception eyes(e_);
        // The skip presses sit inside the condition, so they are repeated before each frame until
        // the level is active and play has begun.
        return Until(
            [&] {
                if (!o_.watchIntro) {
                    hands_.Press("ButtonSkipIntro");
                    hands_.Press("SkipButton");
                }
                return Scene() == kLevelSceneName && eyes.Read().playing;
            },
            600);
    }

    BotResult Play() {
        BotResult r;
        r.goal = BotGoalName(o_.goal);
        r.seed = e_.random().seed();
        const auto wallStart = std::chrono::steady_clock::now();
        auto finish = [&](const char* outcome) {
            r.outcome = outcome;
            r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            hands_.LetGo();
            return r;
        };
        if (!Start()) return finish("no start");
        const double start = e_.time();
        BotPerception eyes(e_);
        BotPlayer player(e_, hands_, o_.goal);
        player.tell = o_.tell;
        player.SetDifficulty(difficulty_);
        Vector3 feet = eyes.Read().feet;
        // Reads feet by reference at the moment of the call, so it records the last place noted
        // during play, not the current view's.
        auto died = [&] { ++r.deaths, r.deathPlaces.push_back(feet); };
        if (!player.hasPlan()) {
            if (o_.tell) o_.tell("knows no way to that exit yet");
            r.stuckAt = feet;
            return finish("stuck");
        }
        int balloons = -1, tickets = -1;
        while (true) {
            if (closed_) return finish("window closed");
            const std::string scene = Scene();
            int exitType = -1;
            bool good = false;
            if (ReadFinal(scene, exitType, good)) {
                r.exitType = exitType;
                r.ending = good ? "good" : "bad";
                r.escaped = GoalReached(o_.goal, exitType, good);
                return finish(r.escaped ? "escaped" : "other exit");
            }
            if (scene == kGameOverSceneName) {
                died();
                return finish("caught");
            }
            r.simSeconds = e_.time() - start;
            if (r.simSeconds > o_.maxSimSeconds) return finish("out of time");
            if (player.sinceProgress() > o_.stuckSeconds) {
                r.stuckAt = feet;
                return finish("stuck");
            }
            const BotView view = eyes.Read();
            if (scene == kLevelSceneName) {
                // Compares with the previous pass, so it must come before the two values are
                // stored; -1 means nothing stored yet. Balloons 3 to 2 is one death. Balloons 1 to
                // 1 with tickets 2 to 1 is one death and one ticket; the balloon test there keeps
                // one pass from counting two deaths.
                if (balloons >= 0 && view.balloons < balloons) died();
                if (tickets >= 0 && view.tickets < tickets && view.balloons >= balloons) died(), ++r.ticketsUsed;
                balloons = view.balloons;
                tickets = view.tickets;
                // Where it stood while still playing: the death sequence moves the player on.
                if (view.playing) feet = view.feet;
                player.Act(view, static_cast<float>(o_.frameSeconds));
            }
            Frame();
        }
    }

private:
    Engine& e_;
    const BotOptions& o_;
    BotHands hands_;
    int difficulty_ = -1;  // as the menu's slider showed it when the run started
    bool closed_ = false;  // the window the run is shown in was closed
};

}  // namespace

BotResult RunBot(Engine& engine, const BotOptions& options) {
    BotRunner runner(engine, options);
    return runner.Play();
}

}  // namespace game::bot
