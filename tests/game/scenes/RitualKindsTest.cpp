// The ritual kinds of a layout: the ritual, its fire and the defeat volume in it, the paper mask,
// the secret hand and burnable objects stand where their entries say in the parent's space and
// wire themselves to the clown, the death sequence, the ending and each other; entries that
// cannot be built are refused by name.
#include <gtest/gtest.h>

#include <cmath>

#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/death/TriggerDeadClown.h"
#include "game/death/WoodenMask.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/ReplicyClown.h"
#include "game/enemy/SecretClownHand.h"
#include "game/flow/WinLevelSystem.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/ui/TextIds.h"
#include "game/world/Candle.h"
#include "game/world/ExitObryadChecker.h"
#include "support/GameFixture.h"
#include "support/LevelChecks.h"

using namespace game;

namespace {

class RitualKindsTest : public lbtest::GameTest {
protected:
    std::string BuildError(const std::string& objects) { return lbtest::BuildErrorOf(*scene, kLevel + objects); }
    template <class T>
    T* Get(const std::string& path) {
        SceneObject* o = scene->FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<T>() : nullptr;
    }
    static void ExpectNear(lb::Vector3 a, lb::Vector3 b) { EXPECT_LT((a - b).Magnitude(), 0.01f) << a.x << " " << a.y << " " << a.z; }

    const std::string kLevel = R"(
 {"prefab": "Floor", "name": "Ground", "parameters": {"size": [40, 40]}},
 {"prefab": "RespawnPoint", "name": "Start"}, {"prefab": "RespawnPoint", "name": "Lair", "position": [10, 0, 10]},
 {"prefab": "LevelManager", "name": "LevelManager", "parameters": {"playerRespawn": "Start", "enemyRespawn": "Lair"}},
 {"prefab": "Player", "name": "Player"},
 {"prefab": "Group", "name": "Room", "position": [10, 0, 0], "rotation": [0, 90, 0]},)";
    const std::string kClownAndStart = R"(
 {"prefab": "Clown", "name": "Clown", "position": [10, 0, 10]},
 {"prefab": "LevelStart", "name": "LevelStart", "parameters": {"clownAppears": false}},)";
    const std::string kRitual = R"(
 {"prefab": "Ritual", "name": "Rite", "parent": "Room", "position": [0, 0, 4], "parameters": {"fire": [-3, 0, 0], "fireYaw": 90}},
 {"prefab": "SecretHand", "name": "Hand", "parent": "Room", "position": [2, 0, 0]})";
};

TEST_F(RitualKindsTest, TheRitualItsFireTheMaskAndTheHandWireThemselvesInTheParentsSpace) {
    ASSERT_EQ(BuildError(kClownAndStart + kRitual + R"(,
 {"prefab": "DefeatVolume", "name": "Defeat", "parent": "Room/Rite/HellEffect", "parameters": {"hand": "Room/Hand"}},
 {"prefab": "PaperMask", "name": "Mask", "parent": "Room", "position": [0, 1.5, -2], "rotation": [0, 180, 0], "parameters": {"ritual": "Room/Rite"}},
 {"prefab": "Burnable", "name": "Crate", "parent": "Room", "position": [3, 0, 3], "parameters": {"size": [1, 0.8, 1]}})"),
              "");
    Frames(2);
    SceneObject* room = scene->FindByPath("Room");
    const auto world = [&](lb::Vector3 local) { return room->transform().TransformPoint(local); };
    const float roomYaw = room->transform().eulerAngles().y;

    // The ritual stands on its spot and its fire in the doorway, turned by the room; the defeat
    // volume lies in the fire, hidden with it until the ritual is done.
    ExpectNear(lbtest::PositionAt(*scene, "Room/Rite"), world({0, 0, 4}));
    SceneObject* fire = scene->FindByPath("Room/Rite/HellEffect");
    ASSERT_NE(fire, nullptr);
    ExpectNear(fire->transform().position(), world({-3, 0, 4}));
    EXPECT_NEAR(std::remainder(fire->transform().eulerAngles().y - roomYaw - 90, 360.0f), 0, 0.1f);
    EXPECT_FALSE(fire->activeInHierarchy());
    EXPECT_EQ(Get<ExitObryadChecker>("Room/Rite")->hellEffect.Get(), fire);

    // The volume kills the level's clown, ends on the good side and brings the entry's hand.
    auto* defeat = fire->GetComponentInChildren<TriggerDeadClown>(true);
    ASSERT_NE(defeat, nullptr);
    EXPECT_EQ(defeat->object().parent()->name, "Defeat");
    EXPECT_EQ(defeat->enemy.Get(), Get<Enemy>("Clown"));
    EXPECT_NE(defeat->agent.Get(), nullptr);
    EXPECT_NE(defeat->replicyClown.Get(), nullptr);
    auto* manager = scene->FindByPath(kLevelManagerName);
    EXPECT_EQ(defeat->dethRespawn.Get(), manager->GetComponent<DethRespawn>());
    EXPECT_EQ(defeat->healthManager.Get(), manager->GetComponentInChildren<HealthManager>(true));
    EXPECT_NE(defeat->winLevel.Get(), nullptr);
    EXPECT_EQ(defeat->secretHand.Get(), Get<SecretClownHand>("Room/Hand"));
    EXPECT_FALSE(defeat->weapons.empty()) << "the player's weapons go at the defeat";
    ExpectNear(lbtest::PositionAt(*scene, "Room/Hand"), world({2, 0, 0}));

    // The clown's dying line is the one its defeat says.
    auto* voice = scene->FindByPath("Clown")->GetComponentInChildren<ReplicyClown>(true);
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->text.at(ReplicyClown::kDeadLine), TextIds::Gameplay::ClownDeadLine);

    // The finished mask reveals the ritual's own order numbers, and reads the clown's death from
    // the level's death sequence.
    auto* mask = Get<WoodenMask>("Room/Mask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->dethRespawn.Get(), manager->GetComponent<DethRespawn>());
    ExpectNear(lbtest::PositionAt(*scene, "Room/Mask"), world({0, 1.5f, -2}));
    SceneObject* number = scene->FindByPath("Room/Rite/Own/Sigil1/Number");
    ASSERT_NE(number, nullptr);
    EXPECT_FALSE(number->activeSelf());
    mask->EnableMask();
    EXPECT_TRUE(number->activeSelf());
    // Each number is read from the middle of the ring, where the player touches the sigils: at its
    // own size whatever the sigil's, facing inwards (a text is read looking along its +z).
    const lb::Vector3 middle = lbtest::PositionAt(*scene, "Room/Rite");
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const lb::Transform& label = scene->FindByPath("Room/Rite/Own/Sigil" + std::to_string(i) + "/Number")->transform();
        ExpectNear(label.lossyScale(), {1, 1, 1});
        lb::Vector3 outwards = label.position() - middle;
        outwards.y = 0;
        EXPECT_GT(lb::Vector3::Dot(label.rotation() * lb::Vector3{0, 0, 1}, outwards.Normalized()), 0.99f);
    }

    // A burnable box stands on its spot, to be burnt, not counted as a ritual candle.
    auto* crate = Get<Candle>("Room/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(crate->isCandle);
    EXPECT_EQ(crate->object().tag(), "Candle");
    ExpectNear(crate->object().transform().position(), world({3, 0.4f, 3}));
}

TEST_F(RitualKindsTest, EntriesThatCannotBeBuiltAreRefusedByName) {
    const struct {
        const char* what;
        std::string objects;
        std::string error;
    } cases[] = {
        {"a ritual without its fire", R"({"prefab": "Ritual", "name": "Rite", "parent": "Room"})",
         R"(object "Room/Rite" (Ritual), parameter "fire": missing)"},
        {"a defeat volume without a hand", kRitual + R"(, {"prefab": "DefeatVolume", "name": "Defeat", "parent": "Room/Rite/HellEffect"})",
         R"(object "Room/Rite/HellEffect/Defeat" (DefeatVolume), parameter "hand": missing)"},
        {"a hand that is not a secret hand", kRitual + R"(, {"prefab": "DefeatVolume", "name": "Defeat", "parent": "Room/Rite/HellEffect", "parameters": {"hand": "Room"}})",
         R"(parameter "hand": "Room" is not a SecretHand entry)"},
        {"a mask naming no ritual", R"({"prefab": "PaperMask", "name": "Mask", "parent": "Room", "parameters": {"ritual": "Room/Nothing"}})",
         R"(object "Room/Mask" (PaperMask), parameter "ritual": no object "Room/Nothing" in the scene)"},
        {"a defeat in a scene without the clown", kRitual + R"(, {"prefab": "DefeatVolume", "name": "Defeat", "parent": "Room/Rite/HellEffect", "parameters": {"hand": "Room/Hand"}})",
         R"(object "Room/Rite/HellEffect/Defeat" (DefeatVolume): the scene has no "Clown", "LevelManager" or "LevelStart" entry)"},
        {"a burnable without a size", R"({"prefab": "Burnable", "name": "Crate", "parent": "Room"})",
         R"(object "Room/Crate" (Burnable), parameter "size": missing)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scene = &engine->CreateScene(c.what);
        const std::string error = BuildError(c.objects);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
