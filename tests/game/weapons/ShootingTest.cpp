/*
 * Fires the player's weapons and checks the clown's stun, the sounds, the ammunition and what is
 * left on the floor. The fixture supplies the steps: Hold puts an item in the hand, AimAtClown
 * sets the distance, and Fire presses the trigger for a weapon type. That type also picks the
 * shot's sound and the entries in the shoot component's lists. Sounds and puddles add up during a
 * test, so the checks compare with earlier counts or expect running totals.
 */
#include "game/interaction/Inventor.h"
#include "game/services/Ads.h"
#include "game/services/AdsInit.h"
#include "game/player/PosMarker.h"
#include "game/weapons/WeaponsFixture.h"

using namespace game;

namespace {

class ShootingTest : public lbtest::WeaponsTest {};

}  // namespace

TEST_F(ShootingTest, EachWeaponStunsTheClownForItsOwnTimeAndTheSprayReachesOnlyFive) {
    struct Case {
        const char* item;
        int type;
        float away;
        bool stunned;
        float seconds;
        bool hard, glue;
        const char* line;  // the voice line it provokes
    };
    // The spray's two rows lie on either side of its reach of five: 3.5 hits and 6 misses. The
    // other weapons are tried from 15, which both of them cover.
    const Case cases[] = {
        {Items::BugSpray, ButtonShoot::Spray, 3.5f, true, 9, false, false, "ClownLine7"},
        {Items::BugSpray, ButtonShoot::Spray, 6.0f, false, 0, false, false, "ClownLine7"},
        {Items::Neutralizer, ButtonShoot::NeutralizerShot, 15.0f, true, 150, true, false, "ClownLine9"},
        {Items::Shotgun, ButtonShoot::ShotgunShot, 15.0f, true, 64, true, true, "ClownLine9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " from " + std::to_string(c.away));
        // The stun is cleared by hand because a heavy one refuses the next. Without this the
        // neutralizer's 150 seconds would still hold when the shotgun's row begins.
        stun->isHard = false;
        stun->distabilityTime = 0;
        const size_t hits = Plays("Hit2"), lines = Plays(c.line);
        Hold(c.item);
        AimAtClown(c.away);
        Fire(c.type);
        // The shot sounds even on a miss. The spray's second row is the miss, so it expects two
        // plays in total where the other rows expect one.
        EXPECT_EQ(Plays("Shot" + std::to_string(c.type)), 1u + (c.type == ButtonShoot::Spray && !c.stunned ? 1u : 0u));
        if (!c.stunned) {
            EXPECT_EQ(Plays("Hit2"), hits);
            EXPECT_FLOAT_EQ(stun->distabilityTime, 0);
        } else {
            EXPECT_EQ(Plays("Hit2"), hits + 1);
            EXPECT_NEAR(stun->distabilityTime, c.seconds, 0.1f);
            EXPECT_EQ(stun->isHard, c.hard);
            EXPECT_EQ(stun->isGlue, c.glue);
            EXPECT_GT(stun->timeTextDestroy, 3.9f);
            EXPECT_EQ(Plays(c.line), lines + 1);
        }
        if (c.type == ButtonShoot::Spray) {
            EXPECT_EQ(player.inventor->tagItem1, "") << "the spray is used up, hit or miss";
            EXPECT_EQ(player.inventor->tagItem, "");
        }
    }
}

TEST_F(ShootingTest, AHeavyStunIsNotStunnedAgainButALightOneIsReplaced) {
    AimAtClown(3.5f);
    Hold(Items::BugSpray);
    Fire(ButtonShoot::Spray);
    ASSERT_FALSE(stun->isHard);
    ASSERT_NEAR(stun->distabilityTime, 9, 0.1f);

    Hold(Items::Shotgun);
    AimAtClown(10);
    // The shotgun replaces the 9 seconds with its own 64 instead of adding to them, which would
    // give 73.
    Fire(ButtonShoot::ShotgunShot);
    EXPECT_TRUE(stun->isHard) << "a light stun gives way to the shotgun's";
    EXPECT_NEAR(stun->distabilityTime, 64, 0.1f);

    Hold(Items::Neutralizer);
    const size_t shotLines = Plays("ClownLine9");
    // A second heavy stun would show as 150 seconds without glue, so the unchanged time and the
    // glue flag together prove that the shotgun's stun stayed.
    Fire(ButtonShoot::NeutralizerShot);
    EXPECT_EQ(Plays("Hit2"), 3u) << "the hit still sounds";
    EXPECT_NEAR(stun->distabilityTime, 64, 0.2f) << "no second heavy stun";
    EXPECT_TRUE(stun->isGlue);
    EXPECT_EQ(Plays("ClownLine9"), shotLines);
}

TEST_F(ShootingTest, TheShotgunCallsTheClownAndSavesThePatrolTargetOnlyWhenHeardFromAfar) {
    // Passing true includes inactive objects, so the gun is found even while it is not in the
    // hand.
    Shotgun& gun = *player.inventor->object().GetComponentInChildren<Shotgun>(true);
    gun.Wire(clown, player.controller, nullptr, nullptr, player.player);
    muzzle->transform().SetPosition({0, 1, -30});  // aimed at nothing
    // Half a turn makes the muzzle face along -z, away from the scene, so no hit on the clown can
    // blur the result.
    muzzle->transform().SetRotation(lb::Quaternion::Euler({0, 180, 0}));

    struct Case {
        float gunAway;
        int savedAfter;
    };
    // From 10 away the saved target stays 4. From 36 it becomes 5, the point the clown was walking
    // to when it heard the shot.
    for (const Case& c : {Case{10, 4}, Case{36, 5}}) {
        SCOPED_TRACE(c.gunAway);
        clown->pointInt = 5;
        clown->pointSaveInt = 4;
        Hold(Items::Shotgun);
        // The distance is measured from the gun and not from the muzzle, so the gun itself is
        // moved after Hold.
        gun.transform().SetPosition({ClownAt().x, 1, ClownAt().z - c.gunAway});
        Fire(ButtonShoot::ShotgunShot);
        EXPECT_EQ(clown->pointInt, 13);
        EXPECT_EQ(clown->pointSaveInt, c.savedAfter);
        const lb::Vector3 pose = player.posMarker->playerPose->transform().position();
        EXPECT_LT((clown->pointsWalk[13]->transform().position() - pose).Magnitude(), 0.01f) << "sent to the player, not the gun";
    }
}

TEST_F(ShootingTest, TheShotgunEmptiesAfterThreeShellsAndOnlyAWatchedVideoReloadsIt) {
    Shotgun& gun = *player.inventor->object().GetComponentInChildren<Shotgun>(true);
    ButtonReloadAds& reload = *gun.adsButton->GetComponent<ButtonReloadAds>();
    muzzle->transform().SetRotation(lb::Quaternion::Euler({0, 180, 0}));
    Hold(Items::Shotgun);
    EXPECT_EQ(reload.typeGun, 1);
    // The count goes 2, 1, 0, so the gun starts with three shells and each shot takes one.
    for (int shell = 2; shell >= 0; --shell) {
        Fire(ButtonShoot::ShotgunShot);
        EXPECT_EQ(gun.bullet, shell);
    }
    EXPECT_FALSE(gun.shootButton->activeSelf());
    EXPECT_TRUE(gun.adsButton->activeSelf());

    // The video service starts only now, which is why the first press on the reload button finds
    // nothing to play.
    Make("AdsInit")->AddComponent<AdsInit>();
    lb::UISystem::Of(*engine).Press(reload.object());
    Step();
    EXPECT_EQ(gun.bullet, 0) << "no video ready yet: the press does nothing";
    EXPECT_FALSE(Ads::_onRewardedVideoAdComplete);

    Seconds(1.2);
    lb::UISystem::Of(*engine).Press(reload.object());
    Step();
    // A registered callback shows that the press was accepted. The shells arrive when it is called
    // at the end of the video.
    ASSERT_TRUE(Ads::_onRewardedVideoAdComplete);
    EXPECT_EQ(gun.bullet, 0) << "nothing before the video is watched";
    lb::PlatformServices::Of(*engine).localAds()->WatchToEnd();
    Step();
    EXPECT_EQ(gun.bullet, 3);
    EXPECT_TRUE(gun.shootButton->activeSelf());
    EXPECT_FALSE(gun.adsButton->activeSelf());
}

TEST_F(ShootingTest, GlueLeavesAPuddleOnlyOnAFloorWithinTenAndIsUsedUpEitherWay) {
    lb::SceneObject* puddle = Make("Puddle");  // a template kept out of the way
    puddle->transform().SetPosition({30, -50, 30});
    lb::SceneObject* gluePoint = Make("GluePoint");
    shoot->pointsShoot[ButtonShoot::Glue] = gluePoint;
    // The list is made long enough for the glue's index before the template is stored there.
    shoot->bullet.resize(5);
    shoot->bullet[ButtonShoot::Glue] = puddle;
    size_t made = 0;
    // The floor is at y = 0, so these are the distances down to it: 3 is within the reach of ten
    // and 12 is beyond it.
    for (float height : {3.0f, 12.0f}) {
        SCOPED_TRACE(height);
        gluePoint->transform().SetPosition({5, height, 5});
        Hold(Items::Glue);
        Fire(ButtonShoot::Glue);
        size_t puddles = 0;
        for (lb::SceneObject* o : engine->FindGameObjectsWithTag("Untagged"))
            if (o != puddle && o->name.rfind("Puddle", 0) == 0 && o->activeSelf()) {
                ++puddles;
                EXPECT_NEAR(o->transform().position().y, 0, 0.01f) << "on the floor under the point";
            }
        // The first puddle stays on the floor, so the total expected is one after the low shot and
        // still one after the high shot.
        if (height < 10) ++made;
        EXPECT_EQ(puddles, made);
        EXPECT_EQ(player.inventor->tagItem1, "");
    }
}
