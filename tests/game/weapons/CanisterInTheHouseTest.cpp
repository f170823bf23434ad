// A canister the player puts down is copied from the hands' templates, not from the one placed in
// the level: the copy must blow up as well, or a canister carried to the rubble could not be shot.
#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/enemy/Destability.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/scenes/House.h"
#include "game/weapons/ShootExplosion.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

class CanisterInTheHouseTest : public lbtest::GameTest {};

TEST_F(CanisterInTheHouseTest, ACanisterPutDownFromTheHandsBlowsUpAndStunsTheClownBesideIt) {
    RegisterGame(*engine);
    ASSERT_NE(engine->LoadSceneNow(kHouseSceneName), nullptr);
    lb::SceneObject* clown = engine->activeScene()->FindByPath("Clown");
    ASSERT_NE(clown, nullptr);
    clown->SetActive(true);
    auto* inv = engine->Find("Player")->GetComponent<Inventor>();
    lb::SceneObject* tmpl = nullptr;
    for (auto& t : inv->dropItems)
        if (t && t->name == Items::GasolineCanister) tmpl = t.Get();
    ASSERT_NE(tmpl, nullptr);
    const lb::Vector3 at = clown->transform().position() + lb::Vector3{1.5f, 0.3f, 0};
    lb::SceneObject* copy = engine->Instantiate(*tmpl, at, tmpl->transform().rotation());
    Frames(2);
    auto* blast = copy->GetComponent<ShootExplosion>();
    ASSERT_NE(blast, nullptr);
    lb::Ref<lb::SceneObject> canister = copy;  // the blast frees it
    blast->Explosion();
    Frames(1);
    EXPECT_FALSE(canister.IsLive());
    EXPECT_NE(engine->Find("CanisterBlast(Clone)"), nullptr);
    auto* stun = clown->GetComponent<Destability>();
    EXPECT_TRUE(stun->isHard);
    EXPECT_NEAR(stun->distabilityTime, ShootExplosion::kStunSeconds, 1);
}

}  // namespace
