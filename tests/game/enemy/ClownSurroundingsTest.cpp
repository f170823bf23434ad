// Small objects around the clown: the no-attack volume, its footsteps by floor and by the
// player's storey, and a security camera shot out.
#include "game/enemy/ClownNotAttack.h"
#include "game/enemy/ClownRoom.h"
#include "game/enemy/EnemyCamera.h"
#include "game/enemy/EvilCameraDestroy.h"
#include "game/enemy/FootstepsAI.h"
#include "game/player/PosMarker.h"

using namespace game;

namespace {

// Checks small scripts that work next to the clown by running them inside the built room. A test
// adds a trigger volume, a floor patch or a camera, points it at the clown or player made by
// SetUp, then steps the engine or calls the script directly. Results are read from the clown's
// fields, the recorded sound plays and whether destroyed parts are still live.
class ClownSurroundingsTest : public lbtest::ClownRoomTest {
protected:
    lb::RecordingAudioBackend& audio() { return *lb::AudioSystem::Of(*engine).recording(); }
    size_t StepsOf(const std::string& kind) {
        size_t n = 0;
        // Matching at position 0 makes this a starts-with test, so ClownStepWood1 and
        // ClownStepWood2 would both count as Wood.
        for (const auto& p : audio().plays())
            if (p.clipName.rfind("ClownStep" + kind, 0) == 0) ++n;
        return n;
    }
};

TEST_F(ClownSurroundingsTest, TheNoAttackVolumeHoldsOnlyWhileTheClownIsInside) {
    lb::SceneObject* volume = Wall("NoAttack", {0, 1, 0}, {3, 2, 3}, "Untagged", 2);
    volume->GetComponent<lb::BoxCollider>()->isTrigger = true;
    volume->AddComponent<ClownNotAttack>()->enemy = clown;
    // Keeps the clown at the origin, so that the exit further down comes from moving the volume
    // and not from its patrol.
    clown->speedLow = 0;
    Run(0.1);
    EXPECT_TRUE(clown->dontAttack);
    // The volume is 3 deep, so around z = 12 it spans 10.5 to 13.5, clear of the clown.
    volume->transform().SetPosition({0, 1, 12});
    Run(0.1);
    EXPECT_FALSE(clown->dontAttack);
}

TEST_F(ClownSurroundingsTest, FootstepsFollowTheFloorAndFallSilentForAnotherStorey) {
    FootstepsAI& steps = *clownHandles.footsteps;
    Wall("WoodPatch", {0, -0.45f, 0}, {4, 1, 4}, "Wood");  // its top just above the concrete
    Run(0.1);
    steps.AudioPlay();
    EXPECT_EQ(StepsOf("Wood"), 1u);
    EXPECT_FALSE(steps.isPlayerSoFar);

    struct Case {
        float playerHeight;
        bool heard;
    } cases[] = {{3.3f, true}, {3.5f, false}, {-3.5f, false}, {-3.3f, true}};
    // The limit lies between 3.3 and 3.5 units above or below the clown. The recorder keeps
    // earlier plays, so each case compares with a count taken just before it, and no frame runs in
    // between that could add a step.
    for (const Case& c : cases) {
        const size_t before = StepsOf("Wood");
        target->transform().SetPosition({0, clown->transform().position().y + c.playerHeight, -15});
        steps.AudioPlay();
        EXPECT_EQ(StepsOf("Wood") - before, c.heard ? 1u : 0u) << c.playerHeight;
        EXPECT_EQ(steps.isPlayerSoFar, !c.heard);
    }
}

TEST_F(ClownSurroundingsTest, WalkingPosesStepOnConcrete) {
    target->transform().SetPosition({0, 0, -15});
    Run(2);
    EXPECT_GE(StepsOf("Concrete"), 2u) << "the walk's events call AudioPlay";
    EXPECT_FALSE(Logged("AudioPlay", lb::LogLevel::Error));
}

TEST_F(ClownSurroundingsTest, AShotCameraIsOutForGood) {
    lb::SceneObject* view = Wall("CameraView", {10, 1, -10}, {4, 2, 4}, "Untagged", 2);
    view->GetComponent<lb::BoxCollider>()->isTrigger = true;
    auto* camera = view->AddComponent<EnemyCamera>();
    camera->enemy = clown;
    camera->posMarker = player.posMarker;
    auto* alarm = view->AddComponent<lb::AudioSource>();
    camera->soundEffect = alarm;
    camera->cameraLightAnim = view->AddComponent<lb::Animator>();
    lb::SceneObject* bodyObj = Wall("CameraBody", {10, 2.5f, -10}, {0.3f, 0.3f, 0.3f}, "EvilCamera");
    auto* light = bodyObj->AddComponent<lb::Light>();
    lb::SceneObject* glow = Make("Glow", bodyObj);
    lb::SceneObject* sparks = Make("Sparks");
    sparks->SetActive(false);
    auto* shot = bodyObj->AddComponent<EvilCameraDestroy>();
    shot->enemyCamera = camera;
    shot->SetParts(light, glow, sparks);
    // The shot destroys these parts, so their state is read through refs and no longer through the
    // raw pointers.
    lb::Ref<lb::Light> lightRef = light;
    lb::Ref<lb::SceneObject> glowRef = glow;
    lb::Ref<EvilCameraDestroy> shotRef = shot;

    shot->DestroyCamera();
    Step();
    EXPECT_FALSE(lightRef.IsLive());
    EXPECT_FALSE(glowRef.IsLive());
    EXPECT_FALSE(shotRef.IsLive());
    EXPECT_EQ(bodyObj->GetComponent<lb::BoxCollider>(), nullptr);
    EXPECT_TRUE(sparks->activeSelf());
    EXPECT_FALSE(alarm->enabled());

    // The centre of the view volume, where a working camera would send the clown to the noise
    // point.
    PlacePlayer({10, 0, -10});
    Run(0.2);
    EXPECT_NE(clown->pointInt, Enemy::kNoisePoint) << "its view no longer fires";
}

}  // namespace
