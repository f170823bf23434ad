/*
 * Loads the closing scenes one after another and checks what they show. The final scenes take the
 * play time and the ending from the preferences, so these are written before each load; the
 * clown's script is then followed by waiting from one pose to the next. The game-over scene picks
 * one of several set pieces, so it is loaded repeatedly until each has been seen. All checks go
 * through object paths in the active scene, which makes those paths part of what is tested.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/ui/UI.h"
#include "game/Game.h"
#include "game/enemy/TheEndClownAnimator.h"
#include "game/flow/FlowScenes.h"
#include "game/framework/PrefKeys.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// SetUp registers the game so that its scenes can be loaded by name, and stores a play time of 2
// minutes and 7 seconds as strings. The final scenes pad both parts, giving \"02:07\".
class EndingScenesTest : public lbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        RegisterGame(*engine);
        SetPref(engine->prefs(), PrefKeys::Minutes, std::string("2"));
        SetPref(engine->prefs(), PrefKeys::Seconds, std::string("7"));
    }

    std::string TextOf(const char* path) {
        SceneObject* o = engine->activeScene()->FindByPath(path);
        // A missing object yields a text that names its path, so the comparison fails with a
        // readable message instead of on a null pointer.
        return o ? o->GetComponent<Text>()->text : "<no " + std::string(path) + ">";
    }
};

// Each final scene speaks its own closing lines, shows the stored ending, and its clown takes the
// poses of its script in turn; the elevator's clown pulls the lever.
TEST_F(EndingScenesTest, EachFinalSceneHasItsLinesAndItsClownsScript) {
    struct Case {
        const char* scene;
        int ending;
        const char* firstLine;
        std::vector<std::pair<double, int>> poses;  // seconds since the last check, "AnimationStay"
    };
    using S = TheEndClownAnimator::Stay;
    // The waits add up: the first row checks its poses at about 1.2, 3.2 and 7.8 s. A changed
    // script time therefore shifts every later check in its row. The good ending's clown idles
    // throughout, so its second check shows that no other pose has taken over by then.
    const Case cases[] = {
        {kBadFinalSceneName, 0, "Well, well... You found the way out.", {{1.2, S::WalkStay}, {2.0, S::IdleStay}, {4.6, S::AttackStay}}},
        {kGoodFinalSceneName, 1, "Ugh... you burned my whole show down.", {{1.2, S::IdleStay}, {3, S::IdleStay}}},
        {kElevatorBadFinalSceneName, 0, "Going up? Enjoy the ride while it lasts.", {{1.2, S::WalkStay}, {1.0, S::LeverStay}, {1.6, S::IdleStay}}},
        {kLadderGoodFinalSceneName, 1, "Out through the old mine? Clever little mouse.", {{1.2, S::WalkStay}, {1.0, S::AttackStay}, {1.1, S::IdleStay}}},
        {kSecretBadFinalSceneName, 0, "My own hand gave you the key? How rude.", {{1.2, S::WalkStay}, {1.5, S::AttackStay}, {1.1, S::IdleStay}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        SetPref(engine->prefs(), PrefKeys::Ending, c.ending);
        ASSERT_NE(engine->LoadSceneNow(c.scene), nullptr);
        Scene& s = *engine->activeScene();
        Frames(2);
        EXPECT_EQ(TextOf("WinInterface/Time"), "02:07");
        EXPECT_TRUE(s.FindByPath(c.ending ? "WinInterface/GoodEnding" : "WinInterface/BadEnding")->activeSelf());
        SceneObject* clown = s.FindByPath("Stage/EndingClown");
        ASSERT_NE(clown, nullptr);
        auto* animator = clown->GetComponent<Animator>();
        Animator* lever = clown->GetComponent<TheEndClownAnimator>()->lever.Get();
        // Only the elevator scene wires a lever; in the others the reference must stay empty.
        EXPECT_EQ(lever != nullptr, std::string(c.scene) == kElevatorBadFinalSceneName);
        // Taken before any of the waits, so that the whole walk counts in the distance check at
        // the end.
        const Vector3 start = clown->transform().position();
        // The pair is bound by reference, which the address comparison below relies on: it
        // recognises the first entry, so the subtitle is checked only once per scene. A copy would
        // have an address of its own and never match.
        for (const auto& [wait, pose] : c.poses) {
            Seconds(wait);
            EXPECT_EQ(animator->GetInteger("AnimationStay"), pose) << "after " << wait << " s more";
            if (lever) {
                // The lever's animator is off while the clown walks and stays on afterwards,
                // through the pull and the idle pose that follows.
                EXPECT_EQ(lever->enabled(), pose != S::WalkStay);
            }
            // The lines begin a second in.
            if (&pose == &c.poses.front().second) {
                // Each row's first wait is 1.2 s, just after the lines begin.
                EXPECT_EQ(TextOf("WinInterface/Subtitle"), c.firstLine);
            }
        }
        // The ones that walk come towards the camera.
        const bool walks = c.poses.front().second == S::WalkStay;
        // Coming closer means a smaller z. The comparison works both ways: a clown that starts out
        // walking must cover more than 0.5 units, and one that does not must not come that far.
        EXPECT_EQ(clown->transform().position().z < start.z - 0.5f, walks);
    }
}

// The game-over scene shows one of its three set pieces with its own fail-screen line; loaded again
// and again it comes to show each of them.
TEST_F(EndingScenesTest, GameOverShowsOneOfItsThreeDeathScenes) {
    const std::map<std::string, std::string> lines{
        {"BalloonTaken", "The clown tied your last balloon to his cart."},
        {"LightsOut", "The lights went out, and so did your last balloon."},
        {"Collection", "The house has added you to its collection of guests."}};
    std::set<std::string> seen;
    // Pieces may repeat, so there are far more loads than the three needed at the least; the set
    // keeps each name once.
    for (int run = 0; run < 12; ++run) {
        ASSERT_NE(engine->LoadSceneNow(kGameOverSceneName), nullptr);
        Frames(2);
        Scene& s = *engine->activeScene();
        std::vector<std::string> shown;
        for (const auto& [name, line] : lines) {
            SceneObject* piece = s.FindByPath("DeathScenes/" + name);
            ASSERT_NE(piece, nullptr) << name;
            // Hidden pieces are still found by path, so all three must exist on each load, but
            // only the caption of the visible one is compared.
            if (!piece->activeSelf()) continue;
            shown.push_back(name);
            EXPECT_EQ(piece->FindChild("Caption/Line")->GetComponent<Text>()->text, line);
        }
        // Exactly one piece may be visible. Stopping here on a failure also keeps shown[0] from
        // being read when nothing was shown.
        ASSERT_EQ(shown.size(), 1u);
        seen.insert(shown[0]);
    }
    EXPECT_EQ(seen.size(), 3u);
    ASSERT_TRUE(UISystem::Of(*engine).PressNamed("ButtonMainMenu"));
    Frames(2);
    // The button leads to the loading scene for the main menu rather than straight to the menu
    // itself.
    EXPECT_EQ(engine->activeScene()->name(), kLoadingMainMenuSceneName);
}

}  // namespace
