// The power box, the generator and the elevator's fuse box with the real player and clown: the
// buttons the aim offers, fitting items in either order, starting the generator, the fuses, and the
// clown's errands to the power box.
#include "support/AnimatorWith.h"
#include "game/world/MachinesFixture.h"
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Colliders.h"
#include "game/enemy/ClownRoom.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/ui/HintPosition.h"
#include "game/world/ButtonPowerBox.h"
#include "game/world/Door.h"
#include "game/world/ElevatorBox.h"
#include "game/world/ElevatorExit.h"
#include "game/world/FuseButton.h"
#include "game/world/FusePower.h"
#include "game/world/Generator.h"
#include "game/world/GeneratorButtons.h"
#include "game/world/LightController.h"

using namespace game;

namespace {

using lbtest::AnimatorWith;
using lbtest::PowerMachinesTest;

// Sets up a generator in the player's sight with two buttons: one fits the arm or the petrol, the
// other starts the engine. The generator chooses which to show from the aim, the held item and
// what has been fitted so far.
class GeneratorTest : public PowerMachinesTest {
protected:
    void SetUp() override {
        PowerMachinesTest::SetUp();
        machine = InSight("Generator", "Generator");
        gen = machine->AddComponent<Generator>();
        gen->playerInteract = aim;
        gen->inventor = inv;
        gen->lightController = lights;
        gen->enemy = clown;
        gen->handle = Make("Arm", machine);
        // The arm on the machine is hidden until the player fits one, so its visibility tells
        // whether that has happened.
        gen->handle->SetActive(false);
        gen->generatorEngine = Make("Engine");
        // Everything the starter is meant to switch on begins switched off: the engine object, its
        // animator, and the basement camera with its own animator.
        gen->generatorEngine->SetActive(false);
        gen->anim = machine->AddComponent<lb::Animator>();
        gen->anim->SetEnabled(false);
        lb::SceneObject* camera = Make("BasementCamera");
        camera->SetActive(false);
        gen->camerasEvilPodval = {camera};
        gen->animatorsEvilCam = {camera->AddComponent<lb::Animator>()};
        gen->animatorsEvilCam[0]->SetEnabled(false);
        // This is the material the red door's lamp receives when the generator starts.
        gen->indicatorCardDoor.mainTexture = "red on";
        redDoor = Make("RedCardDoor");
        // The door begins as if its reader had no power, with the powerless tag and a disabled
        // Door. Starting the generator has to undo both.
        redDoor->SetTag("CardDoorNoElectro");
        Door* d = redDoor->AddComponent<Door>();
        d->indicatorRendererRed = Make("RedLamp")->AddComponent<lb::MeshRenderer>();
        d->SetEnabled(false);
        gen->doorObj = redDoor;

        useObj = Button("ButtonGeneratorUse");
        startObj = Button("ButtonGeneratorStart");
        use = useObj->AddComponent<GeneratorButtons>();
        start = startObj->AddComponent<GeneratorButtons>();
        pour = Make("Pouring")->AddComponent<lb::Animation>();
        // An empty clip gives the pouring animation something to play without moving anything.
        pour->clip = std::make_shared<lb::AnimationClip>();
        // Both buttons are the same component with the same wiring; isFinalButton, set below, is
        // all that makes one of them the starter.
        for (GeneratorButtons* b : {use, start}) {
            b->inventor = inv;
            b->generator = gen;
            b->hintPosition = hints;
            b->audioSource = Make("GeneratorAudio")->AddComponent<lb::AudioSource>();
            b->anim = pour;
        }
        start->isFinalButton = true;
        gen->buttonActive = useObj;
        gen->buttonInteract = startObj;
        Run(0.1);
        // If the ray missed the machine, every test would fail for a misleading reason. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_EQ(aim->hit.object(), machine);
    }

    lb::SceneObject* machine = nullptr;
    Generator* gen = nullptr;
    lb::SceneObject* redDoor = nullptr;
    lb::SceneObject* useObj = nullptr;
    lb::SceneObject* startObj = nullptr;
    GeneratorButtons* use = nullptr;
    GeneratorButtons* start = nullptr;
    lb::Animation* pour = nullptr;
};

TEST_F(GeneratorTest, ArmAndPetrolGoInEitherOrderAndOnlyThenTheStarterIsOffered) {
    for (bool armFirst : {true, false}) {
        SCOPED_TRACE(armFirst ? "arm first" : "petrol first");
        // Both orders run in the same scene, so the progress flags and the visible arm are put
        // back before each round.
        gen->isHandle = gen->isCanister = gen->isOpen = false;
        gen->handle->SetActive(false);
        // Neither an empty hand nor an item meant for another machine may bring up a button.
        for (const char* wrong : {"", Items::Fuse}) {
            Hold(wrong);
            EXPECT_FALSE(useObj->activeSelf()) << "holding \"" << wrong << "\"";
            EXPECT_FALSE(startObj->activeSelf());
        }
        const char* first = armFirst ? Items::GeneratorArm : Items::GasolineCanister;
        const char* second = armFirst ? Items::GasolineCanister : Items::GeneratorArm;

        Hold(first);
        EXPECT_TRUE(useObj->activeSelf());
        Press(use);
        EXPECT_FALSE(useObj->activeSelf() && gen->isOpen);
        EXPECT_FALSE(gen->isOpen);
        EXPECT_FALSE(startObj->activeSelf()) << "one of the two is not enough";
        // The arm appears as soon as it is fitted. In the petrol-first round it must still be
        // hidden at this point.
        EXPECT_EQ(gen->handle->activeSelf(), armFirst);
        Hold(first);
        EXPECT_FALSE(useObj->activeSelf()) << "the same item again does nothing";

        Hold(second);
        EXPECT_TRUE(useObj->activeSelf());
        // Fitting the second item completes the pair, and isOpen becomes true only now that both
        // flags are set.
        Press(use);
        EXPECT_TRUE(gen->isHandle);
        EXPECT_TRUE(gen->isCanister);
        EXPECT_TRUE(gen->isOpen);
        EXPECT_TRUE(gen->handle->activeSelf());
        EXPECT_TRUE(hints->isDisableHints[Items::GeneratorArm]);
        EXPECT_TRUE(hints->isDisableHints[Items::GasolineCanister]);
        // The arm is used up, the canister stays in the hand.
        EXPECT_EQ(inv->tagItem, armFirst ? Items::GasolineCanister : "");
        // The buttons are chosen again as the game runs, so the swap from fitting to starting is
        // checked a moment after the press.
        Run(0.1);
        EXPECT_TRUE(startObj->activeSelf());
        EXPECT_FALSE(useObj->activeSelf());
    }
}

TEST_F(GeneratorTest, TheStarterRunsTheGeneratorOnceAndForAll) {
    Hold(Items::GeneratorArm);
    Press(use);
    Hold(Items::GasolineCanister);
    Press(use);
    Run(0.1);
    ASSERT_TRUE(startObj->activeSelf());

    // The generator component goes at the end of the frame of the press.
    Ref<lb::Animator> engineAnim = gen->anim;
    // All that the press switches is fetched through gen beforehand, because gen no longer points
    // to a live component once the generator has removed itself.
    Ref<lb::SceneObject> running = gen->generatorEngine, camera = gen->camerasEvilPodval[0];
    Ref<lb::Animator> cameraAnim = gen->animatorsEvilCam[0];
    // The handler is called directly and no frame runs before the checks below, so they see the
    // immediate effect of the press.
    start->OnPointerDown(lb::PointerEventData{});
    // Starting the generator also draws the clown, whose target becomes the generator's point.
    EXPECT_EQ(clown->pointInt, Enemy::kGeneratorPoint);
    EXPECT_TRUE(clown->generatorOn);
    EXPECT_TRUE(engineAnim->enabled());
    EXPECT_TRUE(running->activeSelf());
    EXPECT_TRUE(lights->generatorLightOn);
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_TRUE(cameraAnim->enabled());
    // The red door gets its proper tag back, its component is enabled and its lamp is lit, so the
    // generator alone is enough to power this reader.
    EXPECT_EQ(redDoor->tag(), "RedCard Door");
    Door* d = redDoor->GetComponent<Door>();
    EXPECT_TRUE(d->enabled());
    EXPECT_EQ(d->indicatorRendererRed->material.mainTexture, "red on");

    // The machine object remains in front of the player. Only its Generator component is gone, so
    // nothing is left to offer a button.
    Run(0.5);
    EXPECT_EQ(machine->GetComponent<Generator>(), nullptr) << "it runs only once";
    EXPECT_FALSE(startObj->activeSelf()) << "no more buttons while still in sight";
    EXPECT_FALSE(useObj->activeSelf());
}

// Sets up the elevator's fuse box in sight, with its button and a closed elevator. Each accepted
// press shows one more fuse and uses up the one in the hand; the last one opens the elevator and
// removes both the box and the button.
class FuseBoxTest : public PowerMachinesTest {
protected:
    void SetUp() override {
        PowerMachinesTest::SetUp();
        boxObj = InSight("ElevatorBox", "ElevatorBox");
        fuseBox = boxObj->AddComponent<ElevatorBox>();
        fuseBox->playerInteract = aim;
        fuseBox->inventor = inv;
        // All three fuses are created visible. The box itself hides the second and third when it
        // starts, which the test checks first.
        fuseBox->fuse1 = Make("Fuse1", boxObj);
        fuseBox->fuse2 = Make("Fuse2", boxObj);
        fuseBox->fuse3 = Make("Fuse3", boxObj);
        fuseBox->audioSource = Make("ElevatorAudio")->AddComponent<lb::AudioSource>();
        fuseBox->fuseSound = std::make_shared<lb::AudioClip>("FuseIn", 0.3f);
        fuseBox->elevatorSound = std::make_shared<lb::AudioClip>("ElevatorOpen", 0.3f);
        lb::SceneObject* elevator = Make("Elevator");
        fuseBox->animator = AnimatorWith(elevator, "Open");
        // The elevator's animator and light begin switched off, so that opening it changes both.
        fuseBox->animator->SetEnabled(false);
        fuseBox->lightElevator = Make("ElevatorLight", elevator);
        fuseBox->lightElevator->SetActive(false);
        exit = elevator->AddComponent<ElevatorExit>();
        ElevatorBoxWiring::Wire(*fuseBox, exit);
        buttonObj = Button("ButtonFuse");
        fuseButton = buttonObj->AddComponent<FuseButton>();
        fuseButton->elevatorScr = fuseBox;
        fuseButton->inventor = inv;
        fuseButton->hintPosition = hints;
        fuseBox->buttonUI = buttonObj;
        Run(0.1);
        ASSERT_EQ(aim->hit.object(), boxObj);
    }

    lb::SceneObject* boxObj = nullptr;
    ElevatorBox* fuseBox = nullptr;
    ElevatorExit* exit = nullptr;
    lb::SceneObject* buttonObj = nullptr;
    FuseButton* fuseButton = nullptr;
};

TEST_F(FuseBoxTest, TwoMoreFusesOpenTheElevatorAndTheBoxIsGone) {
    EXPECT_TRUE(fuseBox->fuse1->activeSelf()) << "one fuse is in place from the start";
    EXPECT_FALSE(fuseBox->fuse2->activeSelf());
    EXPECT_FALSE(fuseBox->fuse3->activeSelf());
    // As with the generator, an empty hand or a foreign item must not bring up the button.
    for (const char* wrong : {"", Items::GeneratorArm}) {
        Hold(wrong);
        EXPECT_FALSE(buttonObj->activeSelf()) << "holding \"" << wrong << "\"";
    }

    Hold(Items::Fuse);
    ASSERT_TRUE(buttonObj->activeSelf());
    Press(fuseButton);
    // fuseInt counts the fuses the player has added and leaves out the one already in place, so
    // the first press makes it 1 while two fuses are visible.
    EXPECT_EQ(fuseBox->fuseInt, 1);
    EXPECT_TRUE(fuseBox->fuse2->activeSelf());
    EXPECT_FALSE(fuseBox->fuse3->activeSelf());
    EXPECT_TRUE(inv->tagItem.empty()) << "the fuse is used up";
    EXPECT_TRUE(hints->isDisableHints[Items::Fuse]);
    EXPECT_FALSE(exit->isExit);

    // A press that arrives after the hand was emptied puts nothing in.
    Press(fuseButton);
    // The handler looks at the hand again and does not rely on the button having been hidden. If
    // this press counted, a single fuse would open the elevator.
    EXPECT_EQ(fuseBox->fuseInt, 1);

    Hold(Items::Fuse);
    ASSERT_TRUE(buttonObj->activeSelf());
    // The last fuse destroys the box and its button within the press's frame: read them through handles.
    Ref<lb::SceneObject> box = boxObj, button = buttonObj, light = fuseBox->lightElevator;
    Ref<lb::Animator> elevatorAnimator = fuseBox->animator;
    Press(fuseButton);
    EXPECT_TRUE(exit->isExit);
    // The animator and the light belong to the elevator and not to the box, so they must outlive
    // the box's removal.
    ASSERT_TRUE(elevatorAnimator.IsLive());
    EXPECT_TRUE(elevatorAnimator->enabled());
    EXPECT_TRUE(elevatorAnimator->GetBool("Open"));
    EXPECT_TRUE(light->activeSelf());
    Run(0.1);
    EXPECT_FALSE(box.IsLive());
    EXPECT_FALSE(button.IsLive());
    auto& rec = *lb::AudioSystem::Of(*engine).recording();
    // Two fuses went in but FuseIn played once, because the last fuse plays the elevator's sound
    // instead. The press with an empty hand was silent.
    EXPECT_EQ(rec.PlayCount("FuseIn"), 1u);
    EXPECT_EQ(rec.PlayCount("ElevatorOpen"), 1u);
}

// Links the power box with the real player and clown. Doors, cameras, computer, animator and
// sounds are left unset, so FusePower has to cope with their absence for these tests to run.
class MainsErrandTest : public PowerMachinesTest {
protected:
    void SetUp() override {
        PowerMachinesTest::SetUp();
        boxObj = InSight("PowerBox", "PowerBox");
        box = boxObj->AddComponent<FusePower>();
        // The distance is measured to the real player here, not to a marker object.
        box->point = player.player;
        box->playerInteract = aim;
        box->enemy = clown;
        box->lightController = lights;
        buttonObj = Button("ButtonPowerBox");
        buttonObj->AddComponent<ButtonPowerBox>()->fusePower = box;
        box->buttonUI = buttonObj;
        // The link is needed in both directions: the box sends the clown through enemy, and the
        // clown reaches the box through fusePower.
        clown->fusePower = box;
        Run(0.1);
    }

    lb::SceneObject* boxObj = nullptr;
    FusePower* box = nullptr;
    lb::SceneObject* buttonObj = nullptr;
};

TEST_F(MainsErrandTest, WithTheMainsOffTheClownGoesToSwitchThemBackOn) {
    EXPECT_TRUE(buttonObj->activeSelf()) << "the button shows while the box is in sight";
    Press(buttonObj->GetComponent<ButtonPowerBox>());
    ASSERT_EQ(box->power, 0);
    // Any target other than the repair point would do. It only has to differ, so that the change
    // made by the box is visible.
    clown->pointInt = 3;
    Step();
    EXPECT_EQ(clown->pointInt, FusePower::kRepairPoint) << "sent to the box every step";

    // The place is looked up by its scene name while the clown is sent by number, so the distance
    // check holds only as long as Waypoint14 and kRepairPoint mean the same spot.
    const lb::Vector3 repairPoint = scene->Find("Waypoint14")->transform().position();
    // The loop stops on the step in which the mains return, so the clown's position read
    // afterwards is where it switched them. The cap of 3000 steps turns a clown that never arrives
    // into a failed check instead of an endless run.
    for (int i = 0; i < 3000 && box->power != 1; ++i) Step();
    EXPECT_EQ(box->power, 1) << "the clown switched the mains back on";
    EXPECT_LT(Flat(ClownAt(), repairPoint), 2.0f) << "it did so at the box";
    EXPECT_TRUE(lights->mainLightOn);
}

TEST_F(MainsErrandTest, ADestroyedBoxNoLongerCallsTheClown) {
    box->DestroyPowerBox();
    clown->pointInt = 3;
    Run(0.5);
    // The clown may have moved on to another target during the half second, so the test only rules
    // out the repair point and does not expect the 3 to remain.
    EXPECT_EQ(clown->pointInt == FusePower::kRepairPoint, false);
    // The player has not moved or turned, so it is the destroyed box, not the aim, that keeps the
    // button away.
    EXPECT_FALSE(buttonObj->activeSelf()) << "the wreck is no power box any more";
    EXPECT_EQ(box->power, 0);
}

}  // namespace
