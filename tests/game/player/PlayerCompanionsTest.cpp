/*
 * Checks the small components around the player: which of two points marks the current pose, how
 * the open and close buttons of a note swap the interfaces, and how the hands and a head turn
 * after a camera. The pose tests use the full test room, while the others build only the objects
 * they need. Both note buttons point at the same canvases, camera, pad and sound, so closing
 * starts from the state that opening left behind.
 */
#include "engine/render/Render.h"
#include "game/player/ButtonPanel.h"
#include "game/player/HandPhysics.h"
#include "game/player/HeadVisible.h"
#include "PlayerTestSupport.h"

using namespace game;
using lb::Quaternion;
using lb::Vector3;

namespace {

class PosMarkerTest : public lbtest::PlayerRoomTest {};

TEST_F(PosMarkerTest, PoseFollowsCrouchId) {
    auto* marker = player->GetComponent<PosMarker>();
    ASSERT_NE(marker, nullptr);
    // Every value other than 0 selects pos2, including 2, the request to stand up, and a negative
    // one.
    for (int crouch : {1, 0, 2, -1}) {
        SCOPED_TRACE(crouch);
        controller->crouchId = crouch;
        // Called by name here, so the name under which the operation is registered is tested too;
        // the later calls go to the method directly.
        ASSERT_TRUE(marker->CallOperation("CheckPose"));
        EXPECT_EQ(marker->playerPose.Get(), (crouch != 0 ? marker->pos2 : marker->pos1).Get());
    }
    // both points stay a little above the floor in their own pose
    controller->crouchId = 1;
    // Gives the capsule time to drop into the crouch, since the point's height is read from the
    // moved player.
    Seconds(0.3, kDt);
    marker->CheckPose();
    float crouchedY = marker->playerPose->transform().position().y;
    EXPECT_GT(crouchedY, 0.0f);
    EXPECT_LT(crouchedY, 0.3f);
}

TEST_F(PosMarkerTest, WithoutControllerThePoseIsKept) {
    auto* marker = player->GetComponent<PosMarker>();
    // A crouchId of 1 would select pos2 if it were still read. With the reference reset, the
    // marker has to stay on pos1.
    controller->crouchId = 1;
    marker->controller.Reset();
    marker->CheckPose();
    EXPECT_EQ(marker->playerPose.Get(), marker->pos1.Get());
}

// Two buttons share one set of objects, and only their parent and exit flag differ. The canvases'
// active flags, the item camera, the pad, the fade animator and the recorded page sound are the
// outputs the tests read.
class ButtonPanelTest : public lbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto fade = std::make_shared<lb::AnimatorController>();
        fade->name = "Fade";
        fade->parameters.push_back({"Perehod", lb::ParameterType::Trigger});
        fade->states = {{"Clear", nullptr, 1}, {"Fade", nullptr, 1}};
        lb::AnimatorTransition t;
        // The only transition leads from Clear to Fade and needs the trigger. Nothing leads back,
        // so the current state shows whether a button has ever fired the effect.
        t.from = "Clear";
        t.to = "Fade";
        t.conditions.push_back({"Perehod", lb::ConditionMode::If, 0});
        fade->transitions.push_back(t);
        fade->Prepare();
        effect = Make("Transition")->AddComponent<lb::Animator>();
        effect->controller = fade;

        mainCanvas = Make("MainCanvas");
        mainCanvas->AddComponent<lb::Canvas>();
        panelCanvas = Make("NotePanel");
        panelCanvas->AddComponent<lb::Canvas>();
        // The panel starts closed. CloseNote is its child and so becomes active in the hierarchy
        // only once OpenNote has shown the panel.
        panelCanvas->SetActive(false);
        itemCamera = Make("ItemCamera")->AddComponent<lb::Camera>();
        pad = Make("Pad")->AddComponent<lb::Touchpad>();
        source = Make("Pages")->AddComponent<lb::AudioSource>();
        source->playOnAwake = false;
        page = lb::AudioClip::Silence("PageTurn", 0.3f);

        open = AddButton("OpenNote", mainCanvas, false);
        close = AddButton("CloseNote", panelCanvas, true);
    }

    // With exit false the button opens the panel, with true it closes it.
    ButtonPanel* AddButton(const std::string& name, lb::SceneObject* parent, bool exit) {
        lb::SceneObject* o = Make(name, parent);
        auto* b = o->AddComponent<ButtonPanel>();
        b->exit = exit;
        b->mainCanvas = mainCanvas;
        b->panelCanvas = panelCanvas;
        b->playerItemCamera = itemCamera;
        b->audioSource = source;
        b->sound = page;
        b->perehodEffect = effect;
        b->touchpad = pad;
        return b;
    }

    void Press(const std::string& name) {
        // A failed ASSERT leaves only this helper, not the test that called it. The frame
        // afterwards lets the press and the animator's trigger take effect before anything is
        // checked.
        ASSERT_TRUE(lb::UISystem::Of(*engine).PressNamed(name));
        Frames(1);
    }
    // Counts from the start of the test, so an unchanged 1 after closing means that no second
    // sound was played.
    size_t Pages() { return lb::AudioSystem::Of(*engine).recording()->PlayCount("PageTurn"); }

    lb::Animator* effect = nullptr;
    lb::SceneObject* mainCanvas = nullptr;
    lb::SceneObject* panelCanvas = nullptr;
    lb::Camera* itemCamera = nullptr;
    lb::Touchpad* pad = nullptr;
    lb::AudioSource* source = nullptr;
    std::shared_ptr<lb::AudioClip> page;
    ButtonPanel* open = nullptr;
    ButtonPanel* close = nullptr;
};

TEST_F(ButtonPanelTest, OpeningAndClosingSwapTheInterfaces) {
    Press("OpenNote");
    EXPECT_EQ(effect->currentStateName(), "Fade");
    EXPECT_FALSE(mainCanvas->activeSelf());
    EXPECT_TRUE(panelCanvas->activeSelf());
    EXPECT_FALSE(itemCamera->enabled());
    EXPECT_EQ(Pages(), 1u);

    Press("CloseNote");
    EXPECT_TRUE(mainCanvas->activeSelf());
    EXPECT_FALSE(panelCanvas->activeSelf());
    EXPECT_TRUE(itemCamera->enabled());
    EXPECT_EQ(Pages(), 1u) << "closing turns no page";
}

TEST_F(ButtonPanelTest, BooksOpenSilentlyAndTheItemCameraMayBeAbsent) {
    open->isBook = true;
    open->playerItemCamera.Reset();
    close->playerItemCamera.Reset();
    Press("OpenNote");
    EXPECT_EQ(Pages(), 0u);
    EXPECT_TRUE(panelCanvas->activeSelf());
    // The camera still exists but neither button refers to it any more, so opening has to leave it
    // enabled.
    EXPECT_TRUE(itemCamera->enabled());
    Press("CloseNote");
    EXPECT_TRUE(mainCanvas->activeSelf());
    EXPECT_EQ(engine->failureCount(), 0u);
}

TEST_F(ButtonPanelTest, OpeningDropsTheLookInput) {
    pad->SetDrag(40, -25);
    // The handler is called directly with no frame in between, so the pad is read exactly as the
    // handler left it.
    open->OnPointerDown({});
    EXPECT_EQ(pad->Horizontal(), 0.0f);
    EXPECT_EQ(pad->Vertical(), 0.0f);
    pad->SetDrag(40, -25);
    close->OnPointerDown({});
    EXPECT_EQ(pad->Horizontal(), 40.0f) << "closing leaves the pad alone";
}

class FollowTest : public lbtest::GameTest {};

TEST_F(FollowTest, HandsLagBehindTheCameraAndCatchUp) {
    lb::SceneObject* cam = Make("Camera");
    auto* hands = Make("Hands")->AddComponent<HandPhysics>();
    hands->cameraPos = cam;
    cam->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1, 0.02);
    // The camera is 90 degrees away at first, so these bounds mean that one 0.02 s frame turns the
    // hands by between 5 and 40 degrees: some movement, but no snap.
    float angle = Quaternion::Angle(hands->transform().rotation(), cam->transform().rotation());
    EXPECT_GT(angle, 50.0f);
    EXPECT_LT(angle, 85.0f);
    Frames(60, 0.02);
    EXPECT_LT(Quaternion::Angle(hands->transform().rotation(), cam->transform().rotation()), 0.5f);
    // a long frame clamps the factor to 1: the hands snap to the camera
    cam->transform().SetRotation(Quaternion::Euler(30, -45, 0));
    Frames(1, 0.2);
    EXPECT_LT(Quaternion::Angle(hands->transform().rotation(), cam->transform().rotation()), 0.01f);
}

TEST_F(FollowTest, HeadTurnsTowardsTheCamera) {
    lb::SceneObject* cam = Make("Camera");
    cam->transform().SetPosition({5, 0, 0});
    lb::SceneObject* head = Make("Head");
    auto* h = head->AddComponent<HeadVisible>();
    h->posCamera = cam;
    h->speedRotate = 4;
    Frames(1, 0.02);
    // The head starts out facing +z with the camera on its +x side, so forward().x is the sine of
    // the angle turned so far. Staying below 0.5 means less than 30 degrees in the first frame,
    // and 1 means facing the camera.
    EXPECT_GT(head->transform().forward().x, 0.0f);
    EXPECT_LT(head->transform().forward().x, 0.5f) << "turns gradually";
    Frames(120, 0.02);
    EXPECT_NEAR(head->transform().forward().x, 1.0f, 1e-3);
}

}  // namespace
