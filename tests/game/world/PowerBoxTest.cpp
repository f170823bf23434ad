// The mains power box on a small scene: what switching the mains drives (card doors and their
// lamps, cameras, water, the computer, the lights), the toggle through the button, the
// destruction, and the four lighting set-ups.
#include "support/AnimatorWith.h"
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "game/framework/NameObject.h"
#include "game/world/Book.h"
#include "game/world/ButtonPowerBox.h"
#include "game/world/DestroyComputer.h"
#include "game/world/Door.h"
#include "game/world/FusePower.h"
#include "game/world/LightController.h"
#include "support/GameFixture.h"

namespace game {
// Hands LightController the three references it switches between. It stands in namespace game and
// not in the unnamed one, so it is the same type that any declaration in the game's headers would
// refer to.
struct LightControllerWiring {
    static void Wire(LightController& c, SceneObject* main, SceneObject* generator, LightingConfigurations* blender) {
        c.mainLights = main;
        c.generatorLights = generator;
        c.lightmapBlender = blender;
    }
};
}  // namespace game

using namespace game;

namespace {

using lbtest::AnimatorWith;

// The tests tell materials apart by texture name alone, so a plain string is enough and no image
// is needed.
Material Named(const std::string& texture) {
    Material m;
    m.mainTexture = texture;
    return m;
}

// Builds a box with two or three of everything it drives and starts with the mains on. Tests
// change the mains through the button, through DestroyPowerBox, or by setting power and calling
// PowerState, then read the effect on the doors, lights, computer and sounds. The lighting test
// works on the LightController alone.
class PowerBoxTest : public lbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The lighting kit with the four set-ups, each with one marker object of its own.
        lb::SceneObject* kit = Make("Lighting");
        blender = kit->AddComponent<lb::LightingConfigurations>();
        // These names must match the ones LightController selects, because the tests compare them
        // with blender->current.
        for (const char* name : {"AllLight", "OneLight", "TwoLight", "NoLight"}) {
            lb::LightingConfiguration c;
            c.name = name;
            blender->configurations.push_back(c);
        }
        mainLights = Make("MainLights");
        generatorLights = Make("GeneratorLights");
        lights = Make("LightController")->AddComponent<LightController>();
        // The wiring has to be in place before the first frame, when the controller applies its
        // starting state.
        LightControllerWiring::Wire(*lights, mainLights, generatorLights, blender);

        boxObject = Make("PowerBox");
        boxObject->SetTag("PowerBox");
        box = boxObject->AddComponent<FusePower>();
        box->point = Make("FarPlayer");
        // At 100 units the box counts as far from the player, so its animator is asleep unless a
        // test moves this point closer.
        box->point->transform().SetPosition({100, 0, 0});
        box->lightController = lights;
        // The order is part of the contract: 0 green off, 1 red off, 2 green on, 3 red on. With
        // power, a locked door shows materials 0 and 3 and an unlocked one 2 and 1; without power
        // every door shows 0 and 1.
        box->indicatorDoorMat = {Named("green off"), Named("red off"), Named("green on"), Named("red on")};
        box->animator = AnimatorWith(boxObject, "PowerState");
        box->source = boxObject->AddComponent<lb::AudioSource>();
        box->SoundOn = std::make_shared<lb::AudioClip>("PowerOn", 0.5f);
        box->SoundOff = std::make_shared<lb::AudioClip>("PowerOff", 0.5f);
        box->electricWater = Make("ElectricWater");
        box->destroyEffect = Make("Sparks");
        // The sparks start hidden and the lid starts visible, so the destruction shows as a swap
        // of the two.
        box->destroyEffect->SetActive(false);
        box->destroyObj = Make("BoxLid");
        box->textureCompActive = "screen on";
        box->textureCompDeactive = "screen off";
        // Two of each, so that handling only the first element of a list would be noticed.
        for (int i = 0; i < 2; ++i) {
            box->cameraTrigger.push_back(Make("CameraTrigger" + std::to_string(i)));
            box->cameraLight.push_back(Make("CameraLight" + std::to_string(i)));
            lb::SceneObject* warn = Make("Warning" + std::to_string(i));
            box->triggersAnim.push_back(AnimatorWith(warn, "Warning"));
            box->warningSounds.push_back(warn->AddComponent<lb::AudioSource>());
            box->musicsBox.push_back(Make("MusicBox" + std::to_string(i))->AddComponent<lb::AudioSource>());
        }
        // Element 0 the green card door, 1 another card door, 2 the yellow card door.
        for (const char* tag : {"GreenCard Door", "RedCard Door", "YellowCard Door"}) {
            lb::SceneObject* o = Make(tag);
            o->SetTag(tag);
            Door* d = o->AddComponent<Door>();
            // Each door gets its own green and red lamp, so the two can be read independently.
            d->isIndicator = true;
            d->indicatorRendererGreen = Make(std::string(tag) + " green")->AddComponent<lb::MeshRenderer>();
            d->indicatorRendererRed = Make(std::string(tag) + " red")->AddComponent<lb::MeshRenderer>();
            box->cardDoors.push_back(o);
            doors.push_back(d);
        }
        computer = Make("Computer");
        computer->SetTag("Paper");
        // The computer begins in its powered state, with the lit screen, the readable tag and an
        // enabled Book, so that losing power changes all three.
        computer->AddComponent<lb::MeshRenderer>()->material.mainTexture = "screen on";
        computer->AddComponent<NameObject>()->tagName = "Computer";
        computer->AddComponent<Book>();
        computer->AddComponent<DestroyComputer>();
        box->computer = computer;

        button = Make("ButtonPowerBox")->AddComponent<ButtonPowerBox>();
        button->fusePower = box;
        // One frame lets the components start before a test touches them. Afterwards power is 1
        // and the OneLight set-up is in force.
        Frames(1);
    }

    // Calls the handler directly, with no aim and no check that the button is visible. That lets a
    // test send a press to a box that has already been destroyed.
    void Press() { button->OnPointerDown(lb::PointerEventData{}); }
    std::string Green(int i) const { return doors[static_cast<size_t>(i)]->indicatorRendererGreen->material.mainTexture; }
    std::string Red(int i) const { return doors[static_cast<size_t>(i)]->indicatorRendererRed->material.mainTexture; }
    const std::string& Tag(int i) const { return doors[static_cast<size_t>(i)]->object().tag(); }

    lb::LightingConfigurations* blender = nullptr;
    lb::SceneObject* mainLights = nullptr;
    lb::SceneObject* generatorLights = nullptr;
    LightController* lights = nullptr;
    lb::SceneObject* boxObject = nullptr;
    FusePower* box = nullptr;
    std::vector<Door*> doors;
    lb::SceneObject* computer = nullptr;
    ButtonPowerBox* button = nullptr;
};

TEST_F(PowerBoxTest, TheButtonTogglesTheMainsAndEverythingFollows) {
    EXPECT_EQ(blender->current, "OneLight") << "the controller applies its state once when first active";
    // One unlocked door beside two locked ones shows that a power cut treats them differently.
    doors[2]->isOpened = true;  // the yellow door was already unlocked
    // The warning is set going first, so that its reset by the power cut can be seen.
    box->triggersAnim[0]->SetBool("Warning", true);

    Press();
    EXPECT_EQ(box->power, 0) << "1 + 1 is applied as off";
    EXPECT_FALSE(lights->mainLightOn);
    EXPECT_EQ(blender->current, "NoLight");
    EXPECT_FALSE(mainLights->activeSelf());
    EXPECT_FALSE(box->electricWater->activeSelf());
    EXPECT_FALSE(box->animator->GetBool("PowerState"));
    // Two ways of switching off are in use: the camera triggers and lights are deactivated as
    // whole objects, while the warnings and the music only have their components disabled.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(box->cameraTrigger[i]->activeSelf());
        EXPECT_FALSE(box->cameraLight[i]->activeSelf());
        EXPECT_FALSE(box->triggersAnim[i]->enabled());
        EXPECT_FALSE(box->warningSounds[i]->enabled());
        EXPECT_FALSE(box->musicsBox[i]->enabled());
    }
    // The parameter is cleared as well as the animator stopped; otherwise the old warning would
    // resume once the animator is enabled again.
    EXPECT_FALSE(box->triggersAnim[0]->GetBool("Warning"));
    // Locked doors lose their readers; the unlocked one keeps its tag and keeps working.
    EXPECT_EQ(Tag(0), "CardDoorNoElectro");
    EXPECT_EQ(Tag(1), "CardDoorNoElectro");
    EXPECT_FALSE(doors[0]->enabled());
    EXPECT_FALSE(doors[1]->enabled());
    EXPECT_EQ(Tag(2), "YellowCard Door");
    EXPECT_TRUE(doors[2]->enabled());
    // Without mains both lamps are dark on every door, even the unlocked one that still works.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Green(i), "green off") << "door " << i;
        EXPECT_EQ(Red(i), "red off") << "door " << i;
    }
    EXPECT_EQ(computer->tag(), "Untagged");
    EXPECT_EQ(computer->GetComponent<lb::MeshRenderer>()->material.mainTexture, "screen off");
    EXPECT_FALSE(computer->GetComponent<Book>()->enabled());

    // The second press takes power from 0 to 1, and the checks go through the same objects in the
    // opposite direction.
    Press();
    EXPECT_EQ(box->power, 1);
    EXPECT_TRUE(lights->mainLightOn);
    EXPECT_EQ(blender->current, "OneLight");
    EXPECT_TRUE(mainLights->activeSelf());
    EXPECT_TRUE(box->electricWater->activeSelf());
    EXPECT_TRUE(box->animator->GetBool("PowerState"));
    EXPECT_TRUE(box->cameraTrigger[1]->activeSelf());
    EXPECT_TRUE(box->cameraLight[1]->activeSelf());
    EXPECT_TRUE(box->musicsBox[1]->enabled());
    // Every locked door gets its reader back; only elements 0 and 2 are retagged.
    EXPECT_EQ(Tag(0), "GreenCard Door");
    EXPECT_EQ(Tag(1), "CardDoorNoElectro");
    EXPECT_EQ(Tag(2), "YellowCard Door");
    EXPECT_TRUE(doors[0]->enabled());
    EXPECT_TRUE(doors[1]->enabled());
    // Door 0 is locked, so red is lit and green is dark. Door 2 was unlocked before the cut and
    // comes back the other way round.
    EXPECT_EQ(Green(0), "green off");
    EXPECT_EQ(Red(0), "red on");
    EXPECT_EQ(Green(2), "green on") << "an unlocked door shows green";
    EXPECT_EQ(Red(2), "red off");
    EXPECT_EQ(computer->tag(), "Paper");
    EXPECT_EQ(computer->GetComponent<lb::MeshRenderer>()->material.mainTexture, "screen on");
    EXPECT_TRUE(computer->GetComponent<Book>()->enabled());

    Frames(1);
    auto& rec = *lb::AudioSystem::Of(*engine).recording();
    // One press each way gives one sound each way. A count of 1 for PowerOn also shows that
    // applying the starting state was silent.
    EXPECT_EQ(rec.PlayCount("PowerOff"), 1u);
    EXPECT_EQ(rec.PlayCount("PowerOn"), 1u);
}

// Destruction goes further than switching off: the box loses its tag and the computer its
// components, and a later press has no effect. Only setting the power and calling PowerState, as a
// respawn does, restores the mains.
TEST_F(PowerBoxTest, DestroyingTheBoxCutsTheMainsUntilARespawn) {
    doors[2]->isOpened = true;
    box->DestroyPowerBox();
    EXPECT_TRUE(box->onDestroyPower);
    EXPECT_EQ(box->power, 0);
    EXPECT_FALSE(box->animator->enabled());
    EXPECT_TRUE(box->destroyEffect->activeSelf());
    EXPECT_FALSE(box->destroyObj->activeSelf());
    EXPECT_EQ(boxObject->tag(), "Untagged") << "a destroyed box offers nothing";
    EXPECT_EQ(blender->current, "NoLight");
    // Even the unlocked door loses its tag, though it keeps working.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Tag(i), "CardDoorNoElectro") << "door " << i;
    // Tag and component are separate. The unlocked door lost its tag this time, unlike in an
    // ordinary power cut, yet its Door component stays enabled.
    EXPECT_TRUE(doors[2]->enabled());
    EXPECT_FALSE(doors[0]->enabled());
    // Component removal is completed by the end of a frame, so the computer is examined only after
    // one has run.
    Frames(1);
    EXPECT_EQ(computer->GetComponent<NameObject>(), nullptr);
    EXPECT_EQ(computer->GetComponent<Book>(), nullptr);
    EXPECT_EQ(computer->GetComponent<DestroyComputer>(), nullptr);
    // The renderer must survive, since it still has to show the dark screen.
    EXPECT_NE(computer->GetComponent<lb::MeshRenderer>(), nullptr);
    EXPECT_EQ(computer->tag(), "Untagged");

    Press();
    EXPECT_EQ(box->power, 0) << "a button press left over from before the blast switches nothing";
    EXPECT_EQ(blender->current, "NoLight");

    // Close by, the wreck's animator stays stopped.
    box->point->transform().SetPosition({1, 0, 0});
    // One unit is well inside the range that wakes an intact box, so only the destroyed state can
    // be keeping this animator off.
    Frames(2);
    EXPECT_FALSE(box->animator->enabled());

    // A respawn brings the mains back; the computer, now without its label, is left alone.
    box->power = 1;
    // PowerState applies whatever power holds. The button can't be used here, as a press on the
    // wreck was just shown to change nothing.
    box->PowerState();
    EXPECT_TRUE(lights->mainLightOn);
    EXPECT_EQ(blender->current, "OneLight");
    EXPECT_EQ(Tag(0), "GreenCard Door");
    EXPECT_TRUE(doors[0]->enabled());
    EXPECT_EQ(computer->tag(), "Untagged");
    EXPECT_EQ(computer->GetComponent<lb::MeshRenderer>()->material.mainTexture, "screen off");
}

TEST_F(PowerBoxTest, TheBoxAnimatorSleepsFarFromThePlayer) {
    struct Case {
        float distance;
        bool awake;
    };
    // The limit lies at 15 units, and the cases sit just either side of it: 14.9 is awake and 15.1
    // is asleep. The last case, at 3, proves that a sleeping animator wakes again.
    for (Case c : {Case{14.9f, true}, Case{15.1f, false}, Case{3, true}}) {
        box->point->transform().SetPosition({c.distance, 0, 0});
        Frames(2);
        EXPECT_EQ(box->animator->enabled(), c.awake) << "at " << c.distance;
    }
}

TEST_F(PowerBoxTest, EachPairOfLightStatesHasItsOwnSetUp) {
    struct Case {
        bool main, generator;
        const char* configuration;
    };
    // The flags are set by hand and SwitchLight then applies them. The configuration depends on
    // the pair, for example generator alone gives TwoLight, while each group of lights follows
    // only its own flag.
    for (Case c : {Case{true, true, "AllLight"}, Case{true, false, "OneLight"}, Case{false, true, "TwoLight"},
                   Case{false, false, "NoLight"}}) {
        lights->mainLightOn = c.main;
        lights->generatorLightOn = c.generator;
        lights->SwitchLight();
        EXPECT_EQ(blender->current, c.configuration);
        EXPECT_EQ(mainLights->activeSelf(), c.main) << c.configuration;
        EXPECT_EQ(generatorLights->activeSelf(), c.generator) << c.configuration;
    }
}

}  // namespace
