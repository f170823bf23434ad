/*
 * Puts bullets, canisters and falling items into a small scene with the player and the clown, lets
 * the engine run, and checks what they hit. The outcome is read from the clown's stun, its patrol
 * target, the recorded sounds, or the dead camera that shows that the run has ended. The fixture's
 * helpers build the objects, and a test may still adjust them before the first step. The objects
 * act through the engine's steps, so results are read after Run or Step.
 */
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/flow/LoadDifficulty.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/player/PosMarker.h"
#include "game/weapons/BulletForce.h"
#include "game/weapons/ImpactEffect.h"
#include "game/weapons/ShootExplosion.h"
#include "game/weapons/TaserBullet.h"
#include "game/weapons/WeaponsFixture.h"

using namespace game;

namespace {

class ProjectilesTest : public lbtest::WeaponsTest {
protected:
    // A flying taser bullet at `from`, heading along +z.
    TaserBullet* Bullet(lb::Vector3 from, bool bad) {
        lb::SceneObject* o = Make("TaserBullet");
        o->transform().SetPosition(from);
        o->AddComponent<lb::SphereCollider>()->radius = 0.05f;
        lb::Rigidbody* body = o->AddComponent<lb::Rigidbody>();
        // Without gravity the bullet keeps its height, so a test can aim it by position alone.
        body->SetUseGravity(false);
        auto* b = o->AddComponent<TaserBullet>();
        // These fields are read once the engine runs, so a test can still change them after this
        // helper returns, as the thirty-second test does with force.
        b->force = 40;
        b->isBadBullet = bad;
        b->soundDeth = Clip("TaserDeath");
        b->soundClownDeth = Clip("TaserClown");
        return b;
    }
    ShootExplosion* Canister(lb::Vector3 at, float radius) {
        lb::SceneObject* o = Make("Canister");
        o->SetTag("Item Object");
        o->transform().SetPosition(at);
        o->AddComponent<lb::BoxCollider>()->size = {0.3f, 0.4f, 0.3f};
        o->AddComponent<NameObject>()->tagName = "Gasoline canister";
        auto* e = o->AddComponent<ShootExplosion>();
        blast = Make("Blast");
        // The template for the effect waits far below the scene, where it cannot be mistaken for a
        // blast at the canister.
        blast->transform().SetPosition({30, -50, 30});
        e->Wire(radius, Clip("BlastDeath"), Clip("BlastClown"), blast);
        return e;
    }
    // One balloon and no ticket leave nothing to carry on with, so the next deadly hit ends the
    // run and RunEnded can show it.
    void LastBalloon() {
        health->healthAmount = 1;
        player.inventor->ticketAmount = 0;
    }
    // The camera pointer is tested first, as it may be unset.
    bool RunEnded() { return deth->deadCamera && deth->deadCamera->activeSelf(); }
    lb::SceneObject* blast = nullptr;
};

}  // namespace

TEST_F(ProjectilesTest, TheTaserAddsItsShockToALightStunAndGivesWayToNoHeavyOne) {
    struct Case {
        bool hardBefore;
        float before, after;
    };
    // A light stun of 5 rises by the shock of 35 to 40, while a heavy one stays at 20. The
    // tolerance of 1.1 covers the second that the stun counts down during the run.
    for (const Case& c : {Case{false, 5, 40}, Case{true, 20, 20}}) {
        SCOPED_TRACE(c.hardBefore);
        stun->isHard = c.hardBefore;
        stun->distabilityTime = c.before;
        stun->destab = false;
        lb::Vector3 at = ClownAt();
        // The volume is built in the first case and found again in the second, so the clown does
        // not end up with two.
        if (!engine->Find("Clown/ClownVolume")) {
            lb::SceneObject* volume = Make("ClownVolume", clownHandles.clown);
            volume->SetTag("Clown");
            volume->transform().SetLocalPosition({0, 1, 0});
            auto* box = volume->AddComponent<lb::BoxCollider>();
            box->size = {1.2f, 2, 1.2f};
            box->isTrigger = true;
        }
        // The bullet starts two units short of the clown at the middle height of the volume. The
        // volume reaches 0.6 towards it, which leaves 1.4 to fly.
        TaserBullet* b = Bullet({at.x, 1, at.z - 2}, false);
        (void)b;
        Run(1.0);
        EXPECT_EQ(engine->Find("TaserBullet"), nullptr) << "the bullet goes in every case";
        EXPECT_NEAR(stun->distabilityTime, c.after, 1.1f);
        EXPECT_TRUE(stun->isHard);
    }
}

TEST_F(ProjectilesTest, AnUnhitTaserBulletDiesAfterThirtySeconds) {
    TaserBullet* b = Bullet({-10, 1, -19}, false);
    // With neither force nor gravity the bullet hangs still and hits nothing, so its age alone can
    // remove it. The checks at 29.5 and 30.1 seconds enclose the limit.
    b->force = 0;
    Run(29.5);
    EXPECT_NE(engine->Find("TaserBullet"), nullptr);
    Run(0.6);
    EXPECT_EQ(engine->Find("TaserBullet"), nullptr);
}

TEST_F(ProjectilesTest, TheBlastStunsTheClownThroughAWallAndKillsThePlayerOnTheLastBalloon) {
    LastBalloon();
    const lb::Vector3 p = player.player->transform().position();
    const lb::Vector3 c = ClownAt();
    ShootExplosion* can = Canister({p.x, 0.3f, p.z + 2}, 30);
    // The wall stands half way between the player and the clown, while the radius of 30 is wide
    // enough to take in both.
    Wall("Wall", {0, 1.5f, (p.z + c.z) / 2}, {10, 3, 0.3f});
    Step();
    can->Explosion();
    Step();
    EXPECT_EQ(engine->Find("Canister"), nullptr);
    EXPECT_TRUE(RunEnded());
    EXPECT_TRUE(stun->isHard);
    EXPECT_FALSE(stun->isGlue);
    EXPECT_NEAR(stun->distabilityTime, 150, 0.1f);
    size_t effects = 0;
    // Counts the effect's copies by the start of their name, since a copy gets a suffix. The
    // template itself has to be excluded, as it matches too.
    for (lb::SceneObject* o : engine->FindGameObjectsWithTag("Untagged")) effects += o != blast && o->name.rfind("Blast", 0) == 0;
    EXPECT_EQ(effects, 1u);
}

TEST_F(ProjectilesTest, TheShotgunSetsOffACanisterInItsAim) {
    health->healthAmount = 3;
    Canister({8, 1, 8}, 2);
    // The muzzle has the canister's x and height and stands five units before it along z, so the
    // shot goes straight into it.
    muzzle->transform().SetPosition({8, 1, 3});
    Hold(Items::Shotgun);
    Fire(ButtonShoot::ShotgunShot);
    Step();
    EXPECT_EQ(engine->Find("Canister"), nullptr);
    EXPECT_EQ(Plays("Hit1"), 1u);
    EXPECT_EQ(health->healthAmount, 3) << "the player stood out of reach";
}

TEST_F(ProjectilesTest, ALandingCallsTheClownToThePlayerUnlessOnABedAndSoundsAsHardAsItHits) {
    clown->SetEnabled(false);  // only the landings may call it
    Run(3.0);                  // the player's own arrival on the floor settles first
    auto* difficulty = Make("Difficulty")->AddComponent<LoadDifficulty>();
    // The item lands 6 from the clown, within the hearing distance of 12 in both cases, so the
    // floor's tag alone makes the difference.
    difficulty->objectNoiseDistance = 12;
    clown->loadDifficulty = difficulty;
    struct Case {
        const char* floorTag;
        float fromClown;
        bool heard, sounds;
    };
    const Case cases[] = {{"Bed", 6, false, false}, {"Concrete", 6, true, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.floorTag) + " " + std::to_string(c.fromClown));
        clown->pointInt = 3;
        clown->pointSaveInt = 0;
        const lb::Vector3 away{19, 0, 19};
        // Patrol point 13 is moved to a far corner first. Finding it at the player's pose
        // afterwards proves that the landing put it there.
        clown->pointsWalk[13]->transform().SetPosition(away);
        const lb::Vector3 at = ClownAt();
        const lb::Vector3 spot{at.x + c.fromClown, 0, at.z};
        Wall("Pad" + std::to_string(n), {spot.x, 0.05f, spot.z}, {1, 0.1f, 1}, c.floorTag);
        lb::SceneObject* item = Make("Can" + std::to_string(n));
        // The item's underside starts at 1.9 and the pad's top is at 0.1, a fall of 1.8. That
        // gives a speed of sqrt(2 * 9.81 * 1.8), about 5.9.
        item->transform().SetPosition({spot.x, 2.0f, spot.z});
        item->AddComponent<lb::BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        item->AddComponent<lb::Rigidbody>();
        item->AddComponent<lb::AudioSource>();
        auto* impact = item->AddComponent<ImpactEffect>();
        impact->isNoize = true;
        impact->impactAudioModifier = 2;
        // Each case has its own clip, so the recording can be searched without counting the sounds
        // of the case before. The counter goes up here, after the pad and the item have used it.
        const std::string clip = "Thud" + std::to_string(n++);
        impact->impactSounds = {Clip(clip)};
        Run(1.0);
        const bool called = clown->pointInt == 13;
        EXPECT_EQ(called, c.heard);
        if (c.heard) {
            EXPECT_EQ(clown->pointInt, 13);
            const lb::Vector3 pose = player.posMarker->playerPose->transform().position();
            EXPECT_LT((clown->pointsWalk[13]->transform().position() - pose).Magnitude(), 0.01f)
                << "the clown goes to the player, not to the item";
            // The target that the noise interrupted, 3, is saved so that the clown can go back to
            // it.
            EXPECT_EQ(clown->pointSaveInt, 3);
        }
        auto plays = lb::AudioSystem::Of(*engine).recording()->Played(clip);
        ASSERT_EQ(plays.size(), c.sounds ? 1u : 0u);
        // Fallen about 1.8: hits at some 6 per second, twice as loud as the plain 0.1 per unit.
        if (c.sounds) {
            EXPECT_NEAR(plays[0].volume, 6.0f * 0.1f * 2, 0.25f);
        }
        // The item is gone before the next case begins, so it cannot make a noise there.
        engine->Destroy(item);
        Step();
    }
}

TEST_F(ProjectilesTest, AProjectileFliesUntilItsFirstCollision) {
    lb::SceneObject* o = Make("Dart");
    o->transform().SetPosition({-10, 1, -5});
    o->AddComponent<lb::SphereCollider>()->radius = 0.05f;
    o->AddComponent<lb::Rigidbody>()->SetUseGravity(false);
    o->AddComponent<BulletForce>()->force = 20;
    Wall("Target", {-10, 1, 0}, {2, 2, 0.3f});
    // At this point the dart has left its start but is still in flight; the two seconds that
    // follow bring it to the wall.
    Run(0.3);
    ASSERT_NE(engine->Find("Dart"), nullptr);
    EXPECT_GT(o->transform().position().z, -5.0f + 0.1f) << "pushed forward";
    Run(2.0);
    EXPECT_EQ(engine->Find("Dart"), nullptr);
}

TEST_F(ProjectilesTest, AHostileTaserBulletKillsTheWalkingPlayerOnTheLastBalloon) {
    LastBalloon();
    Step();  // the one-time ticket help stops the clock; the player closes it
    engine->SetTimeScale(1);
    const lb::Vector3 p = player.player->transform().position();
    // The bullet starts four units behind the player on the z axis and flies along +z, straight at
    // them.
    Bullet({p.x, p.y + 0.3f, p.z - 4}, true);
    Run(1.0);
    EXPECT_EQ(engine->Find("TaserBullet"), nullptr);
    EXPECT_TRUE(RunEnded());
}
