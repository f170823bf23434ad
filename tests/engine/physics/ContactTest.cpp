/*
 * Checks how touching colliders turn into callbacks on both objects, and how rigid bodies move
 * under the fixed step. One fixture moves a kinematic body in and out of a trigger volume by
 * setting its transform; the other builds balls that fall or are shot. Recorders keep the
 * callbacks as text events and collision records. These arrive while the world advances, so a test
 * changes the scene, runs steps, frames or seconds, and only then reads the logs.
 */
#include "engine/physics/PhysicsTestSupport.h"

using namespace lb;
using lbtest::ContactRecorder;
using lbtest::PhysicsTest;

LB_REGISTER(lbtest::ContactRecorder)

namespace {

class ContactTest : public PhysicsTest {
protected:
    // A trigger volume at the origin and a kinematic mover parked well outside it.
    void SetUp() override {
        PhysicsTest::SetUp();
        zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, 0, true);
        zoneLog = zone->AddComponent<ContactRecorder>();
        mover = Box("Mover", {10, 0, 0}, {0.5f, 0.5f, 0.5f});
        // The rigid body is what makes the mover count for the volume: a plain collider inside it
        // reports nothing, as the scenery test shows. Kinematic keeps it where the test puts it.
        mover->AddComponent<Rigidbody>()->isKinematic = true;
        moverLog = mover->AddComponent<ContactRecorder>();
        // This step runs with the two far apart, so both logs are still empty when a test begins.
        Steps(1);
    }
    SceneObject* zone = nullptr;
    SceneObject* mover = nullptr;
    ContactRecorder* zoneLog = nullptr;
    ContactRecorder* moverLog = nullptr;
};

TEST_F(ContactTest, BodyInVolumeGetsEnterThenStayEveryStepThenExit) {
    mover->transform().SetPosition({0, 0, 0});
    Steps(3);
    // The first step inside gives only the enter; stays begin with the second, so three steps make
    // one enter and two stays.
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Mover", "stay:Mover", "stay:Mover"}));
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter:Zone", "stay:Zone", "stay:Zone"}));
    // several steps in one frame: one stay per step
    zoneLog->events.clear();
    // A frame of 0.1 s holds five fixed steps of 0.02 s.
    Frames(1, 0.1);
    EXPECT_EQ(zoneLog->Count("stay:Mover"), 5);
    zoneLog->events.clear();
    mover->transform().SetPosition({10, 0, 0});
    // The second step shows that the exit comes once and that no stay follows it.
    Steps(2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"exit:Mover"}));
    EXPECT_EQ(moverLog->Count("exit:Zone"), 1);
}

TEST_F(ContactTest, StaticColliderInVolumeReportsNothing) {
    Box("Scenery", {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f})->AddComponent<ContactRecorder>();
    Steps(3);
    EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(ContactTest, DisabledComponentsStillHearContacts) {
    // Switching off the listening component does not silence its contact callbacks; switching off
    // the collider, as in the next test, does.
    zoneLog->SetEnabled(false);
    mover->transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Mover"}));
}

TEST_F(ContactTest, DisabledColliderStopsContacts) {
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    mover->transform().SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(ContactTest, HidingOrDestroyingInsideGivesNoExitAndShowingAgainEntersAgain) {
    mover->transform().SetPosition({0, 0, 0});
    Steps(1);
    mover->SetActive(false);
    // Two steps, so that an exit sent late would also be caught.
    Steps(2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Mover"}));
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter:Zone"}));  // nothing while hidden
    mover->SetActive(true);
    Steps(1);
    // Hiding drops the pair without a word, so being shown inside the volume counts as a new entry
    // and not as a stay.
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Mover", "enter:Mover"}));
    // Losing the collider ends the contact as quietly as hiding does, even though the object
    // itself lives on.
    engine->Destroy(mover->GetComponent<BoxCollider>());
    Steps(3);
    EXPECT_EQ(zoneLog->Count("exit:Mover"), 0);
}

TEST_F(ContactTest, VolumeHiddenWithBodyInsideSendsNothingToEither) {
    mover->transform().SetPosition({0, 0, 0});
    Steps(1);
    // The same rule seen from the other side: the body still inside gets no exit when the volume
    // goes.
    zone->SetActive(false);
    Steps(2);
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter:Zone"}));
}

TEST_F(ContactTest, CharacterCapsuleCountsAsABody) {
    SceneObject* player = Make("Player");
    player->transform().SetPosition({0, 5, 0});
    player->AddComponent<CharacterController>();
    Steps(1);
    EXPECT_TRUE(zoneLog->events.empty());
    player->GetComponent<CharacterController>()->Move({0, -5, 0});  // passes into the volume
    // The volume does not stop the capsule, and the transform is already up to date before any
    // step; only the event has to wait for the next one.
    EXPECT_NEAR(player->transform().position().y, 0, 1e-4f);
    Steps(1);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Player"}));
}

TEST_F(ContactTest, ContactCallbacksSeeTheFixedStepAsFrameTime) {
    struct Clock : ContactRecorder {
        // Starts at a value no frame time can have, so a callback that never came fails the check.
        float seen = -1;
        void OnTriggerEnter(Collider&) override { seen = engine().deltaTime(); }
    };
    auto* clock = zone->AddComponent<Clock>();
    mover->transform().SetPosition({0, 0, 0});
    // The frame is longer than a fixed step on purpose: with 0.05 against 0.02, a callback that
    // saw the frame's own time would fail.
    Frames(1, 0.05);
    EXPECT_FLOAT_EQ(clock->seen, Engine::kFixedStep);
}

TEST_F(ContactTest, FailingCallbackIsLoggedAndOthersStillRun) {
    struct Thrower : Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom in volume"); }
    };
    zone->AddComponent<Thrower>();
    // Added after the throwing component, so its event shows that delivery goes on past the
    // exception.
    auto* late = zone->AddComponent<ContactRecorder>();
    mover->transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_TRUE(Logged("boom in volume", LogLevel::Error));
    EXPECT_EQ(late->Count("enter:Mover"), 1);
}

// Pushes its body every fixed step, as bullets do.
class Pusher : public Component {
public:
    // Must be set before the next fixed step, which uses it without a check; the test assigns it
    // as soon as the component is added.
    Ref<Rigidbody> rb;

protected:
    // No mode is given, so this is a continuous force: each step adds force / mass * step to the
    // velocity, and it has to be applied again in every step.
    void FixedUpdate() override { rb->AddForce({10, 0, 0}); }

public:
    LB_COMPONENT(Pusher, Component, (), ())
};
LB_REGISTER(Pusher)

class BodyTest : public PhysicsTest {
protected:
    // The body starts dynamic and under gravity, so tests that want straight flight switch gravity
    // off before the first step.
    SceneObject* Ball(const std::string& name, Vector3 pos, float radius = 0.5f) {
        SceneObject* o = Make(name);
        o->transform().SetPosition(pos);
        o->AddComponent<SphereCollider>()->radius = radius;
        o->AddComponent<Rigidbody>();
        return o;
    }
};

TEST_F(BodyTest, FallsRestsOnTheFloorAndReportsImpactSpeed) {
    SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorLog = floor->AddComponent<ContactRecorder>();
    SceneObject* ball = Ball("Ball", {0, 5.5f, 0});
    auto* log = ball->AddComponent<ContactRecorder>();
    // Falling 5 units takes about 1 s, which leaves about 2 s for the ball to come to rest.
    Seconds(3);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().Magnitude(), 0.1f);
    // Lying on the floor is not reported again: the whole fall and rest make one collision record.
    ASSERT_EQ(log->collisions.size(), 1u);
    EXPECT_EQ(log->collisions[0].object, floor);
    // free fall over 5 units: about sqrt(2 g h) = 9.9
    EXPECT_NEAR(log->collisions[0].relativeVelocity.Magnitude(), 9.9f, 0.4f);
    // Each side gets its own velocity as seen from the other, measured at impact and not after it:
    // the ball reads about -9.9 in y, the floor about +9.9.
    EXPECT_LT(log->collisions[0].relativeVelocity.y, 0);
    ASSERT_EQ(floorLog->collisions.size(), 1u);
    EXPECT_EQ(floorLog->collisions[0].object, ball);
    EXPECT_NEAR(floorLog->collisions[0].relativeVelocity.y, -log->collisions[0].relativeVelocity.y, 1e-4f);
}

TEST_F(BodyTest, ContinuousForceAddsForceOverMassEachStep) {
    SceneObject* ball = Ball("Bullet", {0, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = 2;
    ball->AddComponent<Pusher>()->rb = rb;
    Steps(10);
    // 10 steps of 10 / 2 * 0.02
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-5f);
    // An impulse is divided by the mass but not scaled by the step: 4 / 2 gives 2 at once.
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-3f);
}

TEST_F(BodyTest, GravitySwitchedOnWakesASleepingBody) {
    SceneObject* plank = Ball("Plank", {0, 3, 0});
    auto* rb = plank->GetComponent<Rigidbody>();
    rb->useGravity = false;
    Steps(2);
    // Without gravity nothing disturbs the body, so it stays asleep until the switch below. That
    // change must wake it by itself, because a sleeping body is not simulated and would hang at y
    // = 3.
    rb->Sleep();
    Steps(2);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(plank->transform().position().y, 3, 1e-4f);
    rb->useGravity = true;
    Seconds(0.5);
    // Half a second of free fall covers about 1.2 units, which brings it to roughly 1.8.
    EXPECT_LT(plank->transform().position().y, 2.0f);
}

TEST_F(BodyTest, KinematicBodyIgnoresGravityAndGetsNoCollisionWithScenery) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    // A radius of 0.5 at this height sinks the ball 0.1 into the floor. A dynamic ball would be
    // pushed out and report a collision; this one must do neither.
    SceneObject* k = Ball("Lift", {0, 0.4f, 0});
    k->GetComponent<Rigidbody>()->isKinematic = true;
    auto* log = k->AddComponent<ContactRecorder>();
    Seconds(0.5);
    EXPECT_NEAR(k->transform().position().y, 0.4f, 1e-5f);
    EXPECT_TRUE(log->collisions.empty());
    // switching kinematic off starts the simulation
    k->transform().SetPosition({0, 3, 0});
    k->GetComponent<Rigidbody>()->isKinematic = false;
    Seconds(1.5);
    EXPECT_NEAR(k->transform().position().y, 0.5f, 0.05f);
    // The single record is the landing; the earlier overlap as a kinematic body left none.
    EXPECT_EQ(log->collisions.size(), 1u);
}

TEST_F(BodyTest, DynamicBodyHittingTheCapsuleTellsTheBody) {
    SceneObject* player = Make("Player");
    player->AddComponent<CharacterController>();
    SceneObject* shot = Ball("Shot", {0, 0, -3}, 0.1f);
    auto* rb = shot->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({0, 0, 20});
    auto* log = shot->AddComponent<ContactRecorder>();
    // The shot has 2.4 units to fly before the surfaces meet, 0.12 s at this speed, so the hit
    // falls well inside the time.
    Seconds(0.3);
    ASSERT_EQ(log->collisions.size(), 1u);
    EXPECT_EQ(log->collisions[0].object, player);
    EXPECT_NEAR(log->collisions[0].relativeVelocity.z, 20, 0.5f);
}

// The player's controller moves the capsule every frame and pushes it out of what flew into it,
// between the world's steps: the contact must still reach both sides, for a bullet as for a volume.
TEST_F(BodyTest, WhatTouchesACapsuleThatKeepsMovingIsReported) {
    // The top is at y = -1, so a capsule centred on the origin stands on it from the first move.
    Box("Ground", {0, -1.5f, 0}, {20, 1, 20});
    SceneObject* player = Make("Player");
    auto* capsule = player->AddComponent<CharacterController>();
    auto* playerLog = player->AddComponent<ContactRecorder>();
    SceneObject* shot = Ball("Shot", {0, 0, -3}, 0.05f);
    auto* rb = shot->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({0, 0, 20});
    auto* shotLog = shot->AddComponent<ContactRecorder>();
    SceneObject* sweep = Box("Sweep", {0, 0, 4}, {1, 1, 1}, 0, true);
    sweep->AddComponent<Rigidbody>()->isKinematic = true;
    for (int i = 0; i < 40; ++i) {
        // The order matters: the capsule moves first and may already have pushed itself clear of
        // the shot when the step comes to report contacts.
        capsule->Move({0, -0.05f, 0});  // held on the ground as the controller's gravity does
        // The volume creeps in by 0.1 a step and meets the capsule when its centre nears z = 1,
        // after some 30 steps. It then overlaps for the rest of the loop, which must still give a
        // single enter.
        sweep->transform().SetPosition({0, 0, 4 - 0.1f * static_cast<float>(i)});
        Steps(1);
    }
    ASSERT_EQ(shotLog->collisions.size(), 1u);
    EXPECT_EQ(shotLog->collisions[0].object, player);
    EXPECT_EQ(playerLog->Count("collision:Shot"), 1);
    EXPECT_EQ(playerLog->Count("enter:Sweep"), 1);
}

TEST_F(BodyTest, RemovingTheBodyLeavesStaticScenery) {
    SceneObject* ball = Ball("Plank", {0, 5, 0});
    Steps(5);
    float y = ball->transform().position().y;
    EXPECT_LT(y, 5);
    engine->Destroy(ball->GetComponent<Rigidbody>());
    Seconds(0.5);
    EXPECT_NEAR(ball->transform().position().y, y, 0.02f);  // at most the step before removal
    // The collider outlives its body: it no longer refers to one, yet the ray below still finds it
    // where the fall ended.
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.object(), ball);
}

TEST_F(BodyTest, HiddenBodyStopsAndComesBackWhereItWasPut) {
    SceneObject* ball = Ball("Item", {0, 5, 0});
    Steps(3);
    ball->SetActive(false);
    ball->transform().SetPosition({7, 1, 0});
    Steps(3);
    // An exact comparison: while hidden, the body neither falls nor writes its old simulated
    // position over the one set here.
    EXPECT_EQ(ball->transform().position(), Vector3(7, 1, 0));
    EXPECT_FALSE(Physics::CheckSphere({7, 1, 0}, 0.1f));
    ball->SetActive(true);
    // No step lies between showing the object and this query, so the body has to be back in the
    // world at once.
    EXPECT_TRUE(Physics::CheckSphere({7, 1, 0}, 0.1f));
}

}  // namespace

// An item dropped onto another falls asleep there; when the one below is taken away (destroyed or
// hidden) the one on top falls to the floor instead of staying in the air.
TEST_F(BodyTest, ABodyAsleepOnAnotherFallsWhenThatOneLeaves) {
    // Destroying and hiding are both ways for the support to vanish, so each round builds, checks
    // and clears its own scene.
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "destroyed" : "hidden");
        SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        // Items are 0.2 high, so the lower one rests with its centre at 0.1 and the upper one at
        // 0.3.
        auto item = [&](float y) {
            SceneObject* o = Box("Item", {0, y, 0}, {0.3f, 0.2f, 0.7f});
            o->AddComponent<Rigidbody>();
            return o;
        };
        SceneObject* below = item(0.2f);
        // The lower item has to lie still before the second one drops onto it.
        Seconds(3);
        SceneObject* above = item(0.8f);
        Seconds(4);
        auto* body = above->GetComponent<Rigidbody>();
        // Guards the point of the test: an item still awake would fall anyway and prove nothing
        // about waking.
        ASSERT_TRUE(body->IsSleeping());
        ASSERT_NEAR(above->transform().position().y, 0.3f, 0.03f) << "resting on the one below";
        if (destroy) engine->Destroy(below);
        else below->SetActive(false);
        // Nothing touches the sleeping item directly; the loss of its support has to wake it.
        Seconds(1);
        EXPECT_NEAR(above->transform().position().y, 0.1f, 0.03f) << "on the floor";
        engine->Destroy(floor);
        engine->Destroy(above);
        // A hidden item still exists, so that round has to destroy it here; in the other round it
        // is already gone.
        if (!destroy) engine->Destroy(below);
        // Lets the removals take effect before the next round builds at the same places.
        Steps(1);
    }
}
