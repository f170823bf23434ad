// Spiders, the rat, bear traps, the glue puddle and the scares, built by their prefabs into the
// clown room with the real player, clown and death sequence.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Colliders.h"
#include "game/enemy/ButtonTrap.h"
#include "game/enemy/GhostScreamer.h"
#include "game/enemy/Rat.h"
#include "game/enemy/ScreamerHeadRotate.h"
#include "game/enemy/Spider.h"
#include "game/enemy/Trap.h"
#include "game/enemy/TriggerGlue.h"
#include "game/prefabs/CreaturePrefabs.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/weapons/WeaponsFixture.h"
#include "game/world/Door.h"

using namespace game;
namespace T = game::TextIds::Gameplay;

namespace {

// Runs creatures, traps and scares as their prefabs build them, with the player, stun and death
// sequence supplied by the base fixture. A test places a prefab, brings the player, an item or a
// shot to it, steps the engine and reads the script's fields, the scene objects and the recorded
// sounds. Many of these objects destroy themselves or are destroyed when used, so tests hold an
// lb::Ref to them and ask IsLive instead of touching a raw pointer. TrapTest adds the trap and its
// button interface on top of the same setup.
class CreaturesTest : public lbtest::WeaponsTest {
protected:
    bool Shown(const lb::SceneObject* o) const { return o && o->activeInHierarchy(); }
    lb::RecordingAudioBackend& audio() { return *lb::AudioSystem::Of(*engine).recording(); }
};

// ------------------------------------------------------------------ spiders

TEST_F(CreaturesTest, SpiderWalksItsLoopOnTheWallFacingEachPoint) {
    // A loop on a wall whose normal is -x: the spider's up stays that normal.
    SpiderHandles s = BuildSpider(*scene, {{8, 1, 0}, {8, 2, 0}, {8, 2, 1}}, {-1, 0, 0}, 2.0f);
    Step();
    std::vector<int> visited;
    for (int i = 0; i < 200; ++i) {
        Step();
        // Adds a point when the target changes, not once a step: 1, 1, 2, 2, 0 is stored as 1, 2,
        // 0. The order can then be compared without knowing how many steps a leg takes.
        if (visited.empty() || visited.back() != s.walk->pointId) visited.push_back(s.walk->pointId);
        const lb::Vector3 p = s.spider->transform().position();
        EXPECT_NEAR(p.x, 8, 1e-4f) << "it never leaves the wall";
    }
    ASSERT_GE(visited.size(), 4u);
    EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 4), (std::vector<int>{1, 2, 0, 1})) << "after the last, the first";
    EXPECT_NEAR(lb::Vector3::Dot(s.spider->transform().up(), {-1, 0, 0}), 1.0f, 1e-3f);
}

TEST_F(CreaturesTest, SprayedSpiderStaysWhereItDiedAndAShotgunBlowsItAway) {
    struct Case {
        int weapon;
        const char* item;
        bool bodyStays;
    };
    for (const Case& c : {Case{ButtonShoot::Spray, Items::BugSpray, true}, Case{ButtonShoot::ShotgunShot, Items::Shotgun, false}}) {
        SCOPED_TRACE(c.item);
        SpiderHandles s = BuildSpider(*scene, {{4, 1, 4}, {4, 1, 6}}, {0, 1, 0}, 1.0f);
        Run(0.5);
        // The spider has been walking for half a second, so the muzzle is placed from its present
        // position: 2 units back along z, then turned to face it.
        muzzle->transform().SetPosition(s.spider->transform().position() + lb::Vector3{0, 0, -2});
        muzzle->transform().SetRotation(lb::Quaternion::LookRotation(s.spider->transform().position() - muzzle->transform().position()));
        // The shotgun case destroys the spider, so s.spider may be used after the shot only once
        // this ref is known to be live.
        lb::Ref<lb::SceneObject> body = s.spider;
        Hold(c.item);
        Fire(c.weapon);
        Step();
        ASSERT_EQ(body.IsLive(), c.bodyStays);
        if (!c.bodyStays) continue;
        EXPECT_EQ(s.spider->GetComponent<Spider>(), nullptr);
        EXPECT_FALSE(s.spider->GetComponent<lb::BoxCollider>()->enabled());
        EXPECT_FALSE(s.spider->GetComponent<lb::AudioSource>()->enabled());
        EXPECT_FALSE(s.spider->GetComponent<lb::Animation>()->enabled());
        // The spider was on its way between two points when hit, so an unchanged position two
        // seconds later shows that the walking has really stopped.
        const lb::Vector3 died = s.spider->transform().position();
        Run(2);
        EXPECT_EQ(s.spider->transform().position(), died);
    }
}

// ------------------------------------------------------------------ the rat

TEST_F(CreaturesTest, RatGoesForDroppedCheeseEatsItAfterASecondAndGrows) {
    RatHandles r = BuildRat(*scene, {{10, 0, 10}, {14, 0, 10}}, 2.0f, 3.0f);
    BuildPickup(*scene, Items::Hammer, {11, 0, 11});  // not cheese: ignored
    Run(1);
    EXPECT_FALSE(r.run->isCheese);
    // Placed from where the rat is now, since it has walked for a second: 1.5 along x and 1.5 off
    // its line z = 10, about 2.1 units away.
    lb::SceneObject* cheese = BuildPickup(*scene, Items::Cheese, {r.rat->transform().position().x + 1.5f, 0, 11.5f});
    lb::Ref<lb::SceneObject> cheeseRef = cheese;
    Run(0.2);
    ASSERT_TRUE(r.run->isCheese);
    EXPECT_EQ(r.run->cheeseObj.Get(), cheese);

    // Run until it stands at the cheese, then 1.1 s of eating.
    double reached = -1;
    // Waits for the event instead of a fixed time, with a limit of 5 simulated seconds. A rat that
    // is there on the first step gives 0, so -1 is what marks a failure to arrive.
    for (double t = 0; t < 5 && reached < 0; t += kDt) {
        Step();
        if (r.run->distancePoint <= Rat::kReached) reached = t;
    }
    ASSERT_GE(reached, 0) << "it got to the cheese";
    EXPECT_TRUE(r.run->anim->GetBool("Flip"));
    EXPECT_TRUE(r.squeak->activeSelf());
    // The two checks bracket the meal: the cheese is still there 1.0 s after arrival and gone by
    // 1.2 s.
    Run(1.0);
    EXPECT_TRUE(cheeseRef.IsLive()) << "still eating";
    Run(0.2);
    EXPECT_FALSE(cheeseRef.IsLive());
    EXPECT_FALSE(r.run->isCheese);
    EXPECT_FALSE(r.squeak->activeSelf());
    EXPECT_EQ(r.rat->transform().localScale(), (lb::Vector3{1.5f, 1.5f, 1.5f}));
}

// ------------------------------------------------------------------ traps

class TrapTest : public CreaturesTest {
protected:
    // The base setup must come first, because the interface is built from its player and death
    // sequence. The step lets the new objects run once before a test uses them.
    void SetUp() override {
        CreaturesTest::SetUp();
        ui = BuildTrapInterface(*scene, player, *deth);
        trap = BuildTrap(*scene, {0, 0, -10});
        Step();
    }
    // Presses the button through the UI system, as a touch would, and steps once so that the
    // result can be read straight away.
    void Tap() {
        lb::UISystem::Of(*engine).Press(*ui.button);
        Step();
    }
    // Needs both sides to agree. A trap sprung by a thrown item also has isPassive set, but then
    // the button holds no trap and nobody is caught.
    bool Caught() const { return trap.jaws->isPassive && ui.buttonTrap->trapScr == trap.jaws; }
    lb::Image& Picture() { return *ui.button->GetComponent<lb::Image>(); }

    TrapInterfaceHandles ui;
    TrapHandles trap;
};

TEST_F(TrapTest, CaughtPlayerTapsFiveTimesToGetFreeAndTheTrapIsArmedAgain) {
    lb::SceneObject* joystick = &player.joystick->object();
    // The second round shows that escaping leaves the trap able to catch again and that the tap
    // count starts afresh.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PlacePlayer({0, 0, -10});
        Run(0.1);
        ASSERT_TRUE(Caught());
        EXPECT_TRUE(trap.trap->GetComponent<lb::Animator>()->GetBool("TrapTrigger"));
        EXPECT_FALSE(joystick->activeSelf()) << "the player cannot walk";
        EXPECT_TRUE(Shown(ui.effect));
        EXPECT_TRUE(Shown(ui.button));
        // Tap n shows picture n for 1 to 4. The fifth tap frees the player and goes back to
        // picture 0, so it is checked apart from the loop.
        for (int tap = 1; tap <= 4; ++tap) {
            Tap();
            EXPECT_EQ(Picture().sprite, kTrapSprites[tap]);
            EXPECT_FALSE(joystick->activeSelf()) << "still caught after tap " << tap;
        }
        Tap();
        EXPECT_EQ(Picture().sprite, kTrapSprites[0]);
        EXPECT_EQ(ui.buttonTrap->tapId, ButtonTrap::kArmed);
        EXPECT_FALSE(trap.jaws->isPassive);
        EXPECT_FALSE(trap.trap->GetComponent<lb::Animator>()->GetBool("TrapTrigger"));
        EXPECT_TRUE(joystick->activeSelf());
        EXPECT_FALSE(Shown(ui.effect));
        EXPECT_FALSE(Shown(ui.button));
        PlacePlayer({0, 0, -15});  // step off, to walk in again
        Run(0.1);
    }
}

TEST_F(TrapTest, DeathInATrapGivesTheControlsBackAndArmsIt) {
    PlacePlayer({0, 0, -10});
    Run(0.1);
    ASSERT_TRUE(Caught());
    // Two of the five taps are already spent when the player dies, so the check on kArmed below
    // proves that a half-finished escape is thrown away.
    Tap();
    Tap();
    deth->Deth();
    Step();
    EXPECT_TRUE(player.joystick->object().activeSelf());
    EXPECT_FALSE(Shown(ui.button));
    EXPECT_FALSE(Shown(ui.effect));
    EXPECT_EQ(ui.buttonTrap->tapId, ButtonTrap::kArmed);
    EXPECT_FALSE(trap.jaws->isPassive);
    EXPECT_EQ(ui.buttonTrap->trapScr, nullptr);
}

TEST_F(TrapTest, ThrownItemSpringsATrapForGoodUnlessItLiesOnAnIgnoredLayer) {
    struct Case {
        int layer;
        bool springs;
    };
    // The order matters: a thrown item springs the trap for good, so the two ignored layers have
    // to be tried while it is still armed. With layer 0 first, isPassive would already be true for
    // the others.
    for (const Case& c : {Case{14, false}, Case{17, false}, Case{0, true}}) {
        SCOPED_TRACE(c.layer);
        lb::SceneObject* thrown = BuildPickup(*scene, Items::Hammer, {0, 0.8f, -10});
        thrown->SetLayer(c.layer);
        Run(1);
        EXPECT_EQ(trap.jaws->isPassive, c.springs);
        // Takes the hammer away so that the next case tests its own item alone.
        engine->Destroy(thrown);
        Step();
    }
    // Sprung, it is harmless: the player walks over it.
    PlacePlayer({0, 0, -10});
    Run(0.3);
    EXPECT_FALSE(Shown(ui.button));
    EXPECT_TRUE(player.joystick->object().activeSelf());
    EXPECT_EQ(ui.buttonTrap->trapScr, nullptr);
}

// ------------------------------------------------------------------ glue

TEST_F(CreaturesTest, GlueAddsFiveSecondsToALightStunAndLeavesAHeavyOneAlone) {
    SceneObject* puddle = BuildGluePuddle(*scene, player);
    stun->textTimer = Make("StunMessage")->AddComponent<lb::Text>();
    struct Case {
        const char* name;
        float time;
        bool hard, destab;
        float expect;
        bool used;
    };
    // The light stun goes from 3 to 3 + 5 = 8 seconds. The heavy one keeps its 20 and does not use
    // up the glue volume.
    const Case cases[] = {
        {"no stun", 0, false, false, 5, true},
        {"light stun", 3, false, true, 8, true},
        {"heavy stun", 20, true, true, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stun's state is written by hand before the glue lands, because the case before has
        // left its own time, flags and message behind.
        stun->distabilityTime = c.time;
        stun->isHard = c.hard;
        stun->destab = c.destab;
        stun->isGlue = false;
        stun->textTimer->text.clear();
        // The glue lands where the clown stands.
        lb::Vector3 at = ClownAt();
        // The built puddle serves as a template. Each case gets its own copy, since a copy that
        // works loses its volume.
        lb::SceneObject* copy = engine->Instantiate(*puddle, {at.x, 0, at.z}, lb::Quaternion::Identity());
        lb::Ref<lb::SceneObject> volume = copy->FindChild("GlueVolume");
        Frames(2, kDt);
        // The stun time may already be running down during the two frames, so the result is
        // allowed to differ by three steps.
        EXPECT_NEAR(stun->distabilityTime, c.expect, 3 * kDt);
        EXPECT_EQ(stun->isHard, c.hard);
        EXPECT_EQ(volume.IsLive(), !c.used) << "the volume works once";
        if (c.used) {
            EXPECT_TRUE(stun->isGlue);
            EXPECT_TRUE(stun->destab);
            EXPECT_EQ(stun->glueTexture.Get(), copy) << "the stun's end takes the puddle away";
            EXPECT_EQ(stun->textTimer->text, player.languageData->Text(T::StunGlue));
        }
        engine->Destroy(copy);
        stun->destab = false;
        stun->distabilityTime = 0;
        Run(8);
    }
}

// ------------------------------------------------------------------ scares

TEST_F(CreaturesTest, ScreamAndWolfEyesFireOnceWhenThePlayerWalksIn) {
    lb::Ref<lb::SceneObject> scream = BuildScreamTrigger(*scene, {6, 1, -15}, {2, 2, 2});
    lb::Ref<lb::SceneObject> wolf = BuildWolfTrigger(*scene, {-6, 1, -15}, {2, 2, 2}, {-6, 1.5f, -12});
    // The builder returns the trigger, so the eyes are looked up by name. They are a separate
    // object that must outlive the trigger.
    lb::SceneObject* eyes = scene->FindByPath("WolfEyes");
    Run(0.2);
    EXPECT_EQ(audio().PlayCount("Scream"), 0u);
    EXPECT_FALSE(eyes->activeSelf());
    // Both triggers are visited twice, with a stop outside them at the end of each round, so one
    // recorded scream means the second entry did nothing.
    for (int visit = 0; visit < 2; ++visit) {
        PlacePlayer({6, 0, -15});
        Run(0.2);
        PlacePlayer({-6, 0, -15});
        Run(0.2);
        PlacePlayer({0, 0, -15});
        Run(0.2);
    }
    EXPECT_EQ(audio().PlayCount("Scream"), 1u);
    EXPECT_TRUE(eyes->activeSelf());
    EXPECT_FALSE(scream.IsLive());
    EXPECT_FALSE(wolf.IsLive());
}

TEST_F(CreaturesTest, GhostComesOutWhenItsDoorStandsOpen) {
    lb::SceneObject* doorObj = Make("NurseryDoor");
    Door* door = doorObj->AddComponent<Door>();
    // With the door script disabled its own update cannot change doorStay, so the ghost reacts to
    // the value the test writes.
    door->SetEnabled(false);
    GhostScreamer* ghost = BuildGhostScreamer(*scene, *door, {0, 0, 5});
    lb::Ref<lb::SceneObject> ghostObj = &ghost->object();
    lb::Animation* anim = ghostObj->GetComponent<lb::Animation>();
    Run(1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(audio().PlayCount("GhostScream"), 0u);
    door->doorStay = 1;
    Run(0.1);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(audio().PlayCount("GhostScream"), 1u);
    Run(1);
    // After this second the ghost may be gone and anim with it, so the check goes through the ref.
    EXPECT_FALSE(ghostObj.IsLive()) << "its animation ends it";
}

TEST_F(CreaturesTest, WatchingHeadTurnsOnlyItsHeadingTowardsANearPlayer) {
    ScreamerHeadRotate* head = BuildWatchingHead(*scene, {0, 2.5f, -10}, 50);
    const lb::Quaternion start = head->transform().rotation();
    // The player stands 9 across and 20 along z from the head, about 21.9 units in all. The
    // comparison is exact, so even a slight turn would fail.
    PlacePlayer({9, 0, -30});  // 20 away: it does not look
    Run(0.5);
    EXPECT_EQ(head->transform().rotation(), start);
    PlacePlayer({5, 0, -10});
    Run(0.5);
    // The head is 2.5 up and the player stands on the floor, so aiming straight at them would give
    // a negative y. The player is due +x of it, and an x above 0.99 means within about 8 degrees
    // of that heading.
    const lb::Vector3 f = head->transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-4f) << "never tilts";
    EXPECT_GT(f.x, 0.99f) << "faces the player";
}

}  // namespace
