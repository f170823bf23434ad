// What the clown sees and what it does about it: the front fan, the rays behind, the chase and its
// reach, ghost mode, noises during a chase and the kill.
#include <cmath>
#include <random>

#include "game/enemy/ClownRoom.h"
#include "game/framework/Layers.h"

using namespace game;

namespace {

class EnemySensesTest : public lbtest::ClownRoomTest {
protected:
    // A small ball tagged "Player" at the eye's height, `degrees` off straight ahead, 6 units away.
    lb::SceneObject* Mark(float degrees) {
        const float a = degrees * static_cast<float>(M_PI) / 180.0f;
        lb::SceneObject* o = Make("Mark");
        o->SetTag("Player");
        const float eye = clownHandles.eyeUp->transform().position().y;
        // Sine goes to x and cosine to z, so 0 degrees is straight along +z and 90 gives x = 6, z
        // = 0. The place is counted from the world origin, not from the clown.
        o->transform().SetPosition(lb::Vector3{6 * std::sin(a), eye, 6 * std::cos(a)});
        // Seen from 6 units, a radius of 0.05 covers only about 0.5 degrees to each side, so a
        // mark halfway between rays 6 degrees apart is missed.
        o->AddComponent<lb::SphereCollider>()->radius = 0.05f;
        return o;
    }
};

// Each side has its rays at i * angle / rays for i below rays. 15 rays over 90 degrees stand 6
// apart and end at 14 * 6 = 84, so marks at 87 and 90 go unseen; 5 rays over 60 end at 4 * 12 =
// 48. One ray looks straight ahead only and zero rays see nothing.
TEST_F(EnemySensesTest, FrontFanSeesOnlyAlongItsRaysOnBothSides) {
    clown->SetEnabled(false);
    struct Case {
        int rays;
        float angle;
        float at;
        bool seen;
    } cases[] = {
        {15, 90, 0, true},   {15, 90, 6, true},   {15, 90, -6, true},  {15, 90, 42, true}, {15, 90, -42, true},
        {15, 90, 84, true},  {15, 90, -84, true}, {15, 90, 3, false},  {15, 90, -87, false}, {15, 90, 90, false},
        {1, 90, 0, true},    {1, 90, 6, false},   {1, 90, -6, false},  {0, 90, 0, false},   {5, 60, -48, true},
        {5, 60, 60, false},
    };
    for (const Case& c : cases) {
        lb::SceneObject* m = Mark(c.at);
        clown->rays = c.rays;
        clown->angle = c.angle;
        EXPECT_EQ(clown->RayToScan(), c.seen) << c.rays << " rays over " << c.angle << ", mark at " << c.at;
        // Marks are switched off, not destroyed, so a mark left from an earlier case can't be hit
        // by the rays of a later one.
        m->SetActive(false);
    }
}

// The fan skips its rays when none could reach the player; what it sees must be exactly what
// casting every ray sees, wherever the player stands and however the clown is turned.
TEST_F(EnemySensesTest, FrontFanSeesWhatEveryRayCastOneByOneSees) {
    clown->SetEnabled(false);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(0, 1);
    lb::SceneObject* m = Mark(0);
    // The reference answer casts each ray without any shortcut: |= calls GetRaycast even when seen
    // is already true, which || would not do.
    auto everyRay = [&] {
        const lb::Transform& t = clown->transform();
        const float step = clown->angle * static_cast<float>(M_PI) / 180.0f / static_cast<float>(clown->rays);
        bool seen = false;
        for (int i = 0; i < clown->rays; ++i) {
            const float s = std::sin(step * static_cast<float>(i)), c = std::cos(step * static_cast<float>(i));
            seen |= clown->GetRaycast(t.TransformDirection({s, 0, c}));
            if (s != 0.0f) seen |= clown->GetRaycast(t.TransformDirection({-s, 0, c}));
        }
        return seen;
    };
    int seenCount = 0;
    const lb::Vector3 eye = clownHandles.eyeUp->transform().position();
    for (int i = 0; i < 400; ++i) {
        clown->transform().SetRotation(lb::Quaternion::Euler(0, 360 * unit(rng), 0));
        const float a = 2 * static_cast<float>(M_PI) * unit(rng), d = 22 * unit(rng);
        const lb::Vector3 at = clownHandles.eyeUp->transform().position();
        m->transform().SetPosition({at.x + d * std::sin(a), eye.y + 0.2f * (unit(rng) - 0.5f), at.z + d * std::cos(a)});
        m->transform().SetLocalScale(lb::Vector3::One() * (1 + 20 * unit(rng)));
        const bool scan = clown->RayToScan();
        EXPECT_EQ(scan, everyRay()) << "mark " << d << " away at " << a << " rad, try " << i;
        seenCount += scan;
    }
    EXPECT_GT(seenCount, 40) << "the marks should often be seen, or the comparison proves little";
}

TEST_F(EnemySensesTest, BackRaysSeeAStandingPlayerOnlyAndKeepTheirVerdictWhileCrouched) {
    player.controller->SetEnabled(false);  // the capsule keeps its height whatever crouchId says
    clown->speedLow = clown->speedEvil = 0;  // it stays where it is
    PlacePlayer({0, 0, -4});

    // The crouched step has to come first: a standing step would set visibleBack, and crouching
    // keeps whatever verdict is there, so the false expected here would be lost.
    player.controller->crouchId = 1;
    Step();
    EXPECT_FALSE(clown->visibleBack) << "crouching behind the clown is not looked for";
    EXPECT_FALSE(clown->evilTrigger);

    player.controller->crouchId = 0;
    Step();
    EXPECT_TRUE(clown->visibleBack);
    EXPECT_TRUE(clown->evilTrigger);

    // Crouched, the back verdict stands even once nothing is behind any more.
    player.controller->crouchId = 1;
    // About 17 units off and no longer straight behind, so visibleBack can only be left over from
    // the standing step.
    PlacePlayer({12, 0, -12});
    Step();
    EXPECT_TRUE(clown->visibleBack);
    EXPECT_EQ(clown->distancePlayer, Enemy::kCrouchPresence);

    // Standing again, a back ray that meets a wall during the chase clears it.
    Wall("WallBehind", {0, 1, -2}, {6, 2, 0.2f});
    player.controller->crouchId = 0;
    Step();
    EXPECT_FALSE(clown->visibleBack);
    EXPECT_EQ(clown->distancePlayer, Enemy::kStandPresence);
}

// Reach and speed are chosen apart: a crouching player shortens the reach from 2.3 to 1.9 but
// leaves the speed at 5, while a low passage gives 1.6, the crouch speed and the crouching walk
// although the player in that case stands.
TEST_F(EnemySensesTest, ChaseReachAndSpeedFollowThePlayerPoseAndTheLowPassage) {
    clown->speedEvil = 5;
    clown->speedCrouch = 1.25f;
    struct Case {
        int crouchId;
        bool passage;
        float reach;
        float speed;
        int anim;
    } cases[] = {
        {0, false, 2.3f, 5, Enemy::RunFast},
        {1, false, 1.9f, 5, Enemy::RunFast},
        {0, true, 1.6f, 1.25f, Enemy::CrouchWalk},
    };
    player.controller->SetEnabled(false);
    // At 9 units the player is outside the longest reach of 2.3, so a step chases without starting
    // a kill.
    PlacePlayer({0, 0, 9});
    for (const Case& c : cases) {
        lb::SceneObject* passage = nullptr;
        if (c.passage) {
            passage = Wall("LowPassage", ClownAt(), {3, 3, 3}, "Untagged", Layers::LowPassage);
            passage->GetComponent<lb::BoxCollider>()->isTrigger = true;
        }
        player.controller->crouchId = c.crouchId;
        // Set by hand in each case, so the test doesn't hang on the fan finding the player first.
        clown->evilTrigger = true;
        Step();
        EXPECT_TRUE(clown->evilTrigger);
        EXPECT_FLOAT_EQ(clown->distanceAttack, c.reach) << "crouchId " << c.crouchId << ", passage " << c.passage;
        EXPECT_FLOAT_EQ(clownHandles.agent->speed, c.speed);
        EXPECT_EQ(Anim(), c.anim);
        EXPECT_LT(Flat(clownHandles.agent->destination(), target->transform().position()), 0.1f);
        if (passage) engine->Destroy(passage);
    }
}

TEST_F(EnemySensesTest, GhostClownPatrolsAndFollowsNoisesButNeverChases) {
    clown->ghostMode = true;
    PlacePlayer({0, 0, 5});  // right in front of it
    clown->CallTo({6, 0.1f, 3});
    Run(3);
    EXPECT_FALSE(clown->evilTrigger);
    EXPECT_FALSE(clown->isAttack);
    EXPECT_EQ(clown->pointInt, Enemy::kNoisePoint);
    EXPECT_LT(Flat(ClownAt(), {6, 0, 3}), 1.0f) << "it went to the noise";
    EXPECT_TRUE(player.controller->enabled()) << "never attacked";
}

TEST_F(EnemySensesTest, ANoiseDuringAChaseWaitsUntilTheChaseEnds) {
    PlacePlayer({0, 0, 8});
    Step();
    ASSERT_TRUE(clown->evilTrigger);
    clown->CallTo({-10, 0.1f, -5});
    clown->CallTo({-10, 0.1f, -5});  // a second report keeps the first saved target
    EXPECT_EQ(clown->pointSaveInt, 5);
    Run(0.2);
    EXPECT_LT(Flat(clownHandles.agent->destination(), target->transform().position()), 0.5f) << "still chasing";

    player.player->SetActive(false);  // hidden: the chase is called off and nothing is in sight
    // Clearing the flag by hand skips the grace time; the player object has to be inactive first,
    // or the next step could see it and start the chase again.
    clown->evilTrigger = false;
    Run(0.2);
    EXPECT_FALSE(clown->evilTrigger);
    EXPECT_LT(Flat(clownHandles.agent->destination(), {-10, 0, -5}), 0.1f);
    EXPECT_FLOAT_EQ(clown->chaseGraceLeft(), Enemy::kChaseGrace);
}

TEST_F(EnemySensesTest, ChaseEndsOnlyAfterTheGraceTimeOutsideThePresenceRadius) {
    player.controller->SetEnabled(false);
    clown->speedEvil = 0;  // it stays where it is
    PlacePlayer({0, 0, 10});
    Step();
    ASSERT_TRUE(clown->evilTrigger);

    // Out of sight behind a wall but within 14: the chase goes on however long it takes.
    Wall("Screen", {0, 1, 3}, {8, 3, 0.2f});
    // One wall in front and one behind, so neither the fan nor the back rays can renew the sight
    // of the player.
    Wall("ScreenBack", {0, 1, -3}, {8, 3, 0.2f});
    Run(3);
    EXPECT_TRUE(clown->evilTrigger);
    EXPECT_FLOAT_EQ(clown->chaseGraceLeft(), Enemy::kChaseGrace);

    // Farther away, 1.5 s of grace and then it gives up.
    PlacePlayer({0, 0, 17});
    // 1.3 s is short of 1.5 and 1.3 + 0.4 = 1.7 is past it, so the two checks bracket the moment
    // it gives up.
    Run(1.3);
    EXPECT_TRUE(clown->evilTrigger);
    Run(0.4);
    EXPECT_FALSE(clown->evilTrigger);
}

TEST_F(EnemySensesTest, KillWindUpThenTheDeathSequenceWithThePunchSound) {
    player.inventor->tagItem1 = player.inventor->tagItem = "Hammer";
    PlacePlayer({0, 0, 1.8f});
    Step();
    ASSERT_TRUE(clown->evilTrigger);
    EXPECT_TRUE(clown->isAttack);
    EXPECT_EQ(Anim(), Enemy::AttackStand);
    EXPECT_TRUE(player.inventor->tagItem.empty()) << "the held item leaves the hand";
    EXPECT_FALSE(player.controller->enabled());
    EXPECT_FALSE(player.canvas->activeSelf());
    EXPECT_TRUE(dethCanvas->activeSelf());
    EXPECT_FALSE(player.camera->GetComponent<lb::Camera>()->enabled());
    EXPECT_FALSE(sceneMusic->activeSelf());
    EXPECT_TRUE(clownHandles.screamerSound->activeSelf());
    EXPECT_TRUE(clownHandles.agent->isStopped());
    EXPECT_NE(deth->sound, clown->punchSound) << "not handed over yet";

    // Once it has begun, the wind-up goes on within reach even without sight.
    clown->rays = 0;
    Run(0.7);
    EXPECT_TRUE(clown->isAttack);
    EXPECT_NE(deth->sound, clown->punchSound) << "not handed over yet";
    // The wind-up ends somewhere between 0.7 s and 1 s after the first step; only then does the
    // death sequence get the punch sound.
    Run(0.3);
    EXPECT_FALSE(clown->isAttack);
    EXPECT_FALSE(clownHandles.screamerSound->activeSelf());
    EXPECT_EQ(deth->sound, clown->punchSound);
}

TEST_F(EnemySensesTest, NoAttackWhileTheNoAttackFlagIsSet) {
    clown->dontAttack = true;
    PlacePlayer({0, 0, 1.8f});
    // Longer than the wind-up, which is over within about 1 s, so an attack begun in spite of the
    // flag would have handed its sound over by now.
    Run(1.5);
    EXPECT_TRUE(clown->evilTrigger);
    EXPECT_FALSE(clown->isAttack);
    EXPECT_TRUE(player.controller->enabled());
    EXPECT_NE(deth->sound, clown->punchSound) << "not handed over yet";
}

TEST_F(EnemySensesTest, ChaseMusicFadesInAndAfterALongChaseTheLostSoundPlaysOnce) {
    auto& audio = *lb::AudioSystem::Of(*engine).recording();
    player.controller->SetEnabled(false);
    clown->speedEvil = 0;
    PlacePlayer({0, 0, 10});
    Run(1);
    ASSERT_TRUE(clown->evilTrigger);
    // The volume climbs by 0.5 a second: about 0.5 here and 1 after 2 s. At 2.1 s an unbounded
    // climb would read 1.05, so the exact 1 below also shows the limit.
    EXPECT_NEAR(clownHandles.attackMusic->volume, 0.5f, 0.03f);
    EXPECT_FALSE(clown->lostTrigger);
    Run(1.1);
    EXPECT_FLOAT_EQ(clownHandles.attackMusic->volume, 1);
    EXPECT_TRUE(clown->lostTrigger);

    player.player->SetActive(false);
    clown->evilTrigger = false;
    // The fade out takes the same 2 s, so the music is still faintly there at 1.9 s and gone at
    // 2.2 s; the lost sound waits for that silence.
    Run(1.9);
    EXPECT_GT(clownHandles.attackMusic->volume, 0);
    EXPECT_EQ(audio.PlayCount("ClownLost"), 0u);
    Run(0.3);
    EXPECT_FLOAT_EQ(clownHandles.attackMusic->volume, 0);
    EXPECT_EQ(audio.PlayCount("ClownLost"), 1u);
    EXPECT_FALSE(clown->lostTrigger);
    Run(1);
    EXPECT_EQ(audio.PlayCount("ClownLost"), 1u);
}

TEST_F(EnemySensesTest, AShortChaseEndsWithoutTheLostSound) {
    auto& audio = *lb::AudioSystem::Of(*engine).recording();
    player.controller->SetEnabled(false);
    clown->speedEvil = 0;
    PlacePlayer({0, 0, 10});
    // Half a second brings the volume only to about 0.25 and leaves lostTrigger unset, so the fade
    // to silence has no lost sound to play.
    Run(0.5);
    ASSERT_TRUE(clown->evilTrigger);
    player.player->SetActive(false);
    clown->evilTrigger = false;
    Run(2);
    EXPECT_FLOAT_EQ(clownHandles.attackMusic->volume, 0);
    EXPECT_EQ(audio.PlayCount("ClownLost"), 0u);
}

// Two or three balloons are enough alone, while a single balloon needs at least one ticket: 1 and
// 1 respawns, 1 and 0 is game over. Survives is static and takes plain numbers, so no room is
// built.
TEST(EnemyKillDecision, RespawnWithBalloonsLeftOrATicketOtherwiseGameOver) {
    struct Case {
        int balloons, tickets;
        bool respawn;
    } cases[] = {{3, 0, true}, {2, 0, true}, {1, 1, true}, {1, 3, true}, {1, 0, false}, {2, 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(Enemy::Survives(c.balloons, c.tickets), c.respawn) << c.balloons << " balloons, " << c.tickets << " tickets";
}

}  // namespace
