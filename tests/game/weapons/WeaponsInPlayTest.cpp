// The weapons as the test room builds them, with no wiring of the test's own: the spray the player
// holds stuns the clown through its Destability with the spray's message and line, and the spent
// can falls to the floor; the glue shows its shoot button and landing marker over a floor.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/enemy/Destability.h"
#include "game/enemy/Enemy.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/scenes/TestRoom.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/player/PlayerTestSupport.h"

namespace {

class WeaponsInPlayTest : public lbtest::PlayerRoomTest {
protected:
    void SetUp() override {
        PlayerRoomTest::SetUp();
        inv = player->GetComponent<game::Inventor>();
        ASSERT_NE(inv, nullptr);
        shootButton = scene->FindByPath("GameInterface/ButtonShoot");
        ASSERT_NE(shootButton, nullptr);
    }
    void Hold(const std::string& item) {
        inv->id = 0;
        inv->tagItem1 = item;
        game::RefreshHands(*inv, nullptr);
        Run(0.1);
    }
    game::Inventor* inv = nullptr;
    lb::SceneObject* shootButton = nullptr;
};

TEST_F(WeaponsInPlayTest, TheHeldSprayStunsTheClownAndItsCanFallsToTheFloor) {
    // The clown wakes in its corner; the player stands 3 in front of it, facing it.
    game::Enemy* enemy = nullptr;
    for (lb::SceneObject* o : scene->Roots())
        if (!enemy) enemy = o->GetComponentInChildren<game::Enemy>(true);
    ASSERT_NE(enemy, nullptr);
    lb::Vector3 home = enemy->transform().position();
    Place({home.x, 0, home.z - 3}, 0);
    enemy->object().SetActive(true);
    Hold(game::Items::BugSpray);
    ASSERT_TRUE(shootButton->activeInHierarchy());

    lb::UISystem::Of(*engine).Press(*shootButton);
    Run(0.04);
    auto* stun = enemy->object().GetComponentInChildren<game::Destability>(true);
    ASSERT_NE(stun, nullptr);
    EXPECT_TRUE(stun->destab);
    EXPECT_NEAR(stun->distabilityTime, 9, 0.2f);
    EXPECT_FALSE(stun->isHard);
    ASSERT_TRUE(stun->textTimer.IsLive());
    lb::SceneObject* manager = scene->Find("LevelManager");
    ASSERT_NE(manager, nullptr);
    auto* texts = manager->GetComponent<game::LanguageData>();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(stun->textTimer->text, texts->Text(game::TextIds::Gameplay::StunSpray));
    EXPECT_FALSE(stun->textTimer->text.empty());
    EXPECT_GE(audio().PlayCount("ShotSpray"), 1u);
    EXPECT_GE(audio().PlayCount("HitClown"), 1u);
    EXPECT_EQ(audio().PlayCount("sounds/voices/english/ClownSprayed.ogg"), 1u) << "the clown says its recorded line for the spray";
    lb::SceneObject* said = scene->FindByPath("GameInterface/ClownSubtitle");
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(said->GetComponent<lb::Text>()->text, texts->Text(game::TextIds::Gameplay::ClownSprayed));
    EXPECT_TRUE(inv->tagItem.empty()) << "the spray is used up";

    // A second later the empty can is thrown from the muzzle and lands on the floor.
    lb::SceneObject* can = inv->emptySprayObj.Get();
    ASSERT_NE(can, nullptr);
    Run(1.1);
    ASSERT_TRUE(can->activeInHierarchy());
    const float thrownAt = can->transform().position().y;
    EXPECT_GT(thrownAt, 1.0f);
    Run(2);
    EXPECT_LT(can->transform().position().y, 0.3f);
    EXPECT_GT(can->transform().position().y, -0.05f) << "it rests on the floor";
}

TEST_F(WeaponsInPlayTest, TheGlueOffersItsShotAndMarksWhereItLands) {
    Hold(game::Items::Glue);
    ASSERT_TRUE(inv->linePosition.IsLive());
    EXPECT_TRUE(shootButton->activeInHierarchy());
    ASSERT_TRUE(inv->glueEffect.IsLive());
    EXPECT_TRUE(inv->glueEffect->activeInHierarchy());
    EXPECT_NEAR(inv->glueEffect->transform().position().y, 0.1f, 0.05f) << "on the floor below the muzzle";
    Hold("");
    EXPECT_FALSE(shootButton->activeInHierarchy());
    EXPECT_FALSE(inv->glueEffect->activeInHierarchy());
}

}  // namespace
