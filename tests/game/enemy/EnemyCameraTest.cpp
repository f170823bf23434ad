// Security cameras: the alarm, the noise report and the delayed switch-off.
#include "game/enemy/ClownRoom.h"
#include "game/enemy/EnemyCamera.h"
#include "game/player/PosMarker.h"

using namespace game;

namespace {

// Checks a camera's trigger volume with the real player walking through it and the real clown
// answering. SetUp builds the volume and wires the camera to the clown, the player's position
// marker, an alarm sound and a warning light. Entering must switch on alarm and light and send the
// clown to the noise point; leaving starts a delayed switch-off. The tests then step to just
// before and just after that delay.
class EnemyCameraTest : public lbtest::ClownRoomTest {
protected:
    void SetUp() override {
        ClownRoomTest::SetUp();
        lb::SceneObject* volume = Wall("CameraView", {10, 1, -10}, {4, 2, 4}, "Untagged", 2);
        volume->GetComponent<lb::BoxCollider>()->isTrigger = true;
        camera = volume->AddComponent<EnemyCamera>();
        camera->enemy = clown;
        camera->posMarker = player.posMarker;
        alarm = volume->AddComponent<lb::AudioSource>();
        alarm->clip = lb::AudioClip::Tone("CameraAlarm", 1.0f, 880);
        alarm->loop = true;
        // Starts silent, so an enabled alarm later must be the camera's doing.
        alarm->SetEnabled(false);
        auto controller = std::make_shared<lb::AnimatorController>();
        controller->name = "CameraLight";
        // The light's state is read back through this parameter, so the controller has to declare
        // it. The one state needs no clip.
        lb::AnimatorParameter warning;
        warning.name = "Warning";
        warning.type = lb::ParameterType::Bool;
        controller->parameters.push_back(warning);
        controller->states.push_back({"Idle", nullptr, 1});
        controller->Prepare();
        light = volume->AddComponent<lb::Animator>();
        light->controller = controller;
        camera->cameraLightAnim = light;
        camera->soundEffect = alarm;
    }
    // Walks out of (or into) the volume: hiding the player inside it would give no exit.
    void Walk(float dx) { player.capsule->Move({dx, 0, 0}); }
    // On and Off are not opposites: an alarm without its light, or the reverse, fails both.
    bool On() { return alarm->enabled() && light->GetBool("Warning"); }
    bool Off() { return !alarm->enabled() && !light->GetBool("Warning"); }

    EnemyCamera* camera = nullptr;
    lb::AudioSource* alarm = nullptr;
    lb::Animator* light = nullptr;
};

TEST_F(EnemyCameraTest, ThePlayerSetsOffTheAlarmAndCallsTheClownToWhereTheyStand) {
    PlacePlayer({10, 0, -10});
    Run(0.1);
    EXPECT_TRUE(On());
    EXPECT_EQ(clown->pointInt, Enemy::kNoisePoint);
    // Waypoint 5 is the start point given to the clown, kept here so that the patrol can resume
    // from it.
    EXPECT_EQ(clown->pointSaveInt, 5);
    EXPECT_LT(lb::Vector3::Distance(clown->pointsWalk[Enemy::kNoisePoint]->transform().position(),
                                    player.posMarker->playerPose->transform().position()),
              0.1f);

    Run(2);
    EXPECT_TRUE(On()) << "standing inside keeps it on";
    // From x = 10 to x = 2, outside the volume's 8 to 12. The alarm is still on 0.8 s later and
    // off at 1.2 s, which puts the delay at about one second.
    Walk(-8);
    Run(0.8);
    EXPECT_TRUE(On());
    Run(0.4);
    EXPECT_TRUE(Off());
}

TEST_F(EnemyCameraTest, ComingBackWithinASecondStillEndsInTheEarlierSwitchOff) {
    PlacePlayer({10, 0, -10});
    Run(0.1);
    Walk(-8);
    // Counted from the exit, the player is back at 0.5 s, the alarm is on at 0.6 s and it goes off
    // by 1.1 s although they are inside.
    Run(0.5);
    Walk(8);
    Run(0.1);
    EXPECT_TRUE(On());
    Run(0.5);
    EXPECT_TRUE(Off()) << "the switch-off of the first visit is still due";
}

}  // namespace
