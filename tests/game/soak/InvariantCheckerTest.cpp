// The soak's rules on the house: a quiet stretch of play breaks none; each change below breaks the
// one rule it should (or none, where the game's own rules allow it), in the frame it happens.
#include <gtest/gtest.h>

#include "engine/ui/UI.h"
#include "game/Game.h"
#include "game/death/HealthManager.h"
#include "game/enemy/Enemy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/scenes/House.h"
#include "game/services/Ads.h"
#include "game/soak/InvariantChecker.h"
#include "support/EngineFixture.h"

namespace {

// Runs on the plain engine fixture because the test plays the game's real house scene, not a small
// scene built by hand.
class InvariantCheckerTest : public lbtest::EngineTest {
protected:
    // Registers the game with the engine; the house can be loaded by name only after this.
    void ConfigureEngine(lb::Engine& e) override { game::RegisterGame(e); }
};

// Puts one found rule on each line. No findings give an empty string, so a comparison with ""
// proves silence and prints whatever was found when it fails.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// First the untouched game must pass in every frame, then a list of changes is made by hand to the
// running scene and each is checked straight away.
TEST_F(InvariantCheckerTest, EachBrokenRuleIsNamedInItsFrameAndTheGamesOwnChangesPass) {
    ASSERT_TRUE(engine->LoadSceneNow(game::kHouseSceneName));
    // The test program's own probe classes leave lines at start-up that the game never has.
    log().Clear();
    // One checker serves the whole test: rules such as a ticket gone without a death compare the
    // present state with what an earlier check saw.
    game::InvariantChecker checker;
    // Through the introduction (skipped once it can be) until the clown walks.
    bool skipped = false;
    // Ends as soon as an Enemy can be found. The limit of 3600 frames keeps a clown that never
    // appears from hanging the test; the assertion on the pointers below then fails.
    for (int i = 0; i < 3600 && !engine->FindObjectOfType<game::Enemy>(); ++i) {
        // PressNamed reports whether the press took effect, so the button is tried again in later
        // frames until it does, and then left alone.
        if (!skipped && engine->Find("SkipButton")) skipped = lb::UISystem::Of(*engine).PressNamed("SkipButton");
        Frames(1);
        ASSERT_EQ(Joined(checker.Check(*engine)), "") << "frame " << i;
    }
    auto* health = engine->FindObjectOfType<game::HealthManager>();
    auto* inventor = engine->FindObjectOfType<game::Inventor>();
    auto* clown = engine->FindObjectOfType<game::Enemy>();
    lb::SceneObject* player = engine->FindWithTag("Player");
    ASSERT_TRUE(health && inventor && clown && player);
    // Kept so that a later case can bring the player back from under the house.
    const lb::Vector3 start = player->transform().position();
    // The name of the first item lying in the house. Putting it into a hand while its object stays
    // in the scene makes the duplicate that one case needs.
    std::string lyingItem;
    for (const auto& o : engine->activeScene()->objects())
        if (auto* n = o->GetComponent<game::NameObject>(); n && o->tag() == "Item Object" && lyingItem.empty()) lyingItem = n->tagName;
    ASSERT_FALSE(lyingItem.empty());

    // The cases build on each other and their order matters. Waypoint 16 is put back to 3 by the
    // next case, the player returns to start, and the item put into the hand is the one that the
    // following death takes away.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expected;  // "" when no rule is broken
    } cases[] = {
        {"a ticket picked up", [&] { inventor->ticketAmount += 1; }, ""},
        {"a ticket gone without a death", [&] { inventor->ticketAmount -= 1; }, "a ticket went without a death"},
        {"a balloon gone without a death", [&] { health->healthAmount -= 1; }, "balloons changed without a death"},
        {"a death paid with a balloon", [&] { game::Ads::deathAmount += 1, health->healthAmount -= 1; }, ""},
        {"a death paid with nothing", [&] { game::Ads::deathAmount += 1; }, "a death did not cost one balloon"},
        {"a waypoint beyond 15", [&] { clown->pointInt = 16; }, "heads for waypoint 16"},
        {"back on the patrol", [&] { clown->pointInt = 3; }, ""},
        {"the player under the house", [&] { player->transform().SetPosition({0, -40, 0}); }, "the player is outside the house"},
        {"the player back at the start", [&] { player->transform().SetPosition(start); }, ""},
        {"an item in a hand that stays in the house", [&] { inventor->tagItem1 = lyingItem; }, "came into a hand and stayed in the house too"},
        {"a death that takes the held item with it",
         [&] { game::Ads::deathAmount += 1, health->healthAmount -= 1, inventor->tagItem1.clear(); },
         "was carried into a death and not dropped"},
        {"an error line", [&] { engine->log().Error("something failed"); }, "an error line: something failed"},
        {"a reference not set", [&] { engine->log().Warning("Door on \"X\": clown is not set"); }, "a \"not set\" warning"},
        {"an ordinary warning", [&] { engine->log().Warning("a door is stuck"); }, ""},
    };
    // No frame runs between a change and its check, so the game cannot react in between. A change
    // already reported must not be reported again: the balloon taken without a death stays gone,
    // yet the next case, 1 death for 1 balloon, expects no finding.
    for (const Case& c : cases) {
        c.change();
        const std::string found = Joined(checker.Check(*engine));
        // An empty expectation demands complete silence; otherwise the named rule must be among
        // the findings, and others may stand beside it.
        if (*c.expected == '\0') EXPECT_EQ(found, "") << c.what;
        else EXPECT_NE(found.find(c.expected), std::string::npos) << c.what << ": " << found;
    }
}

}  // namespace
