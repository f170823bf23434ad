// Padlocks on doors with the lock-picking panel: when the panel is offered, closeness and the pick's
// angle, opening at the secret, wear and breaking at a wrong position, the worn pick carried to
// the next padlock, and the one-time help that stops game time.
#include "game/flow/ConfigTimeGame.h"
#include "game/framework/PrefKeys.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/weapons/ButtonShoot.h"
#include "game/world/ButtonPudlockExit.h"
#include "game/world/Door.h"
#include "game/world/LockButton.h"
#include "game/world/LockPicksHelp.h"
#include "game/world/Pudlock.h"
#include "game/world/PudlockRay.h"
#include "game/world/PudlockSystem.h"
#include "game/world/LocksFixture.h"

using namespace game;

namespace {

// Fixture for the padlock tests. The scene, player and panels come from LocksTest, and the helpers
// here add a padlocked door and drive its panel as a player would: aim, press the start button,
// move the slider. Tests set picklockAmount and healthPicklock directly, so those must be set
// before the step that depends on them.
class PudlockTest : public lbtest::LocksTest {
protected:
    // A door together with the padlock built on it. An opened padlock is only deactivated, so a
    // test may go on reading lock afterwards.
    struct Padlocked {
        DoorHandles door;
        Pudlock* lock = nullptr;
    };
    // The door comes first because the padlock is built onto its handles. The closing step gives
    // both a frame before a test looks at them.
    Padlocked PadlockedDoor(const std::string& name, Vector3 at) {
        DoorSetup setup;
        setup.name = name;
        setup.position = at;
        setup.noisy = false;
        Padlocked p;
        p.door = BuildDoor(*scene, setup, {player.controller, nullptr, nullptr});
        p.lock = BuildPadlock(*scene, panels, p.door);
        Step();
        return p;
    }
    // Aims at the padlock and enters its panel.
    void StartPicking(const Padlocked& p) {
        // The player needs at least two picks by now, or the start button stays hidden. A failed
        // ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_EQ(AimAt(p.lock->transform().position()), &p.lock->object());
        ASSERT_TRUE(Shown(panels.buttonPudlock));
        Press(panels.buttonPudlock);
        ASSERT_TRUE(Shown(panels.picklockCanvas));
    }
    // Goes through the slider rather than the lock system, then runs one frame so that closeness,
    // pick angle and lamps are up to date when the caller reads them.
    void MovePick(float position) {
        panels.pickSlider->SetValue(position);
        Step();
    }
    // The component and its object are two views of the same button: turn() is for reading or
    // setting wear and closeness, turnButton() for pressing and releasing.
    LockButton& turn() { return *panels.lockButton; }
    SceneObject* turnButton() { return &panels.lockButton->object(); }
};

TEST_F(PudlockTest, TheStartButtonNeedsTwoPicksAndTheSecretIsEachPadlocksOwn) {
    Padlocked a = PadlockedDoor("DoorA", {0, 0, 3});
    Padlocked b = PadlockedDoor("DoorB", {5, 0, 3});
    // Only the range is checked. Two padlocks may draw the same number, so nothing here claims
    // that they differ.
    for (const Padlocked* p : {&a, &b}) {
        EXPECT_GE(p->lock->unlockNumber, 0);
        EXPECT_LT(p->lock->unlockNumber, Pudlock::kPositions);
    }
    // The locked state has two signs, the flag on the door and the leaf's tag. Opening the padlock
    // has to change both.
    EXPECT_FALSE(a.door.door->isOpened);
    EXPECT_EQ(a.door.leaf->tag(), "Untagged");

    struct Case {
        int picks;
        bool offered;
    };
    // One and two picks sit on either side of the limit; none and five show that nothing changes
    // further out.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{5, true}}) {
        player.inventor->picklockAmount = c.picks;
        for (const Padlocked* p : {&a, &b}) {
            SCOPED_TRACE(std::to_string(c.picks) + " picks at " + p->door.root->name);
            ASSERT_EQ(AimAt(p->lock->transform().position()), &p->lock->object());
            EXPECT_EQ(Shown(panels.buttonPudlock), c.offered);
            // Checked for every pick count, so the secret is handed on even while the button is
            // withheld. Going from one padlock to the other also shows that the link follows the
            // aim.
            EXPECT_EQ(panels.pudlockSystem->unlockInt, p->lock->unlockNumber) << "the aimed padlock's secret is handed on";
            EXPECT_EQ(panels.pudlockRay->pudlockScr.Get(), p->lock);
        }
    }
    LookAway();
    EXPECT_FALSE(Shown(panels.buttonPudlock));
}

TEST_F(PudlockTest, ClosenessAndThePickAngleFollowTheSlider) {
    Padlocked p = PadlockedDoor("Door", {0, 0, 3});
    player.inventor->picklockAmount = 2;
    StartPicking(p);
    // The slider is reset on entering, so the table below starts from a known position.
    EXPECT_EQ(panels.pickSlider->value(), PudlockSystem::kStartPosition);
    EXPECT_FALSE(Shown(player.canvas));
    EXPECT_FALSE(panels.playerItemCamera->enabled());

    struct Case {
        int secret;
        int position;
        int closeness;
        float angle;
    };
    // Closeness is 4 minus the distance to the secret, and never below 0: secret 8 with the pick
    // at 5 gives 4 - 3 = 1, and at 12 gives 0. The angle depends on the position alone, 90 at
    // position 16 for both secrets. It mirrors around 180 at position 8: 5 gives 213 and 11 gives
    // 147. The steps are uneven, 12 degrees at first and then 11, so an even 11.25 per position
    // would fail.
    const Case cases[] = {{0, 0, 4, 270},  {0, 1, 3, 258},  {0, 2, 2, 246},  {0, 3, 1, 235},
                          {0, 4, 0, 224},  {0, 16, 0, 90},  {15, 16, 3, 90}, {15, 11, 0, 147},
                          {8, 8, 4, 180},  {8, 5, 1, 213},  {8, 12, 0, 136}, {8, 10, 2, 158}};
    for (const Case& c : cases) {
        SCOPED_TRACE("secret " + std::to_string(c.secret) + ", pick at " + std::to_string(c.position));
        p.lock->unlockNumber = c.secret;  // handed on each frame while the padlock is in sight
        MovePick(static_cast<float>(c.position));
        EXPECT_EQ(turn().lockerState, c.closeness);
        EXPECT_NEAR(panels.pick->transform().localEulerAngles().z, c.angle, 0.01f);
        // The raised lamp marks the pick's position.
        for (int i = 0; i <= PudlockSystem::kLastPosition; ++i) {
            // Compared exactly, since a lamp has to be at one height or the other within a single
            // step. Lamps other than the pick's must be back down, including the one raised by the
            // previous row.
            const float y = panels.pudlockSystem->lockIndicators[static_cast<size_t>(i)]->GetComponent<RectTransform>()->anchoredPosition.y;
            EXPECT_EQ(y, i == c.position ? PudlockSystem::kRaisedY : PudlockSystem::kLoweredY) << "lamp " << i;
        }
    }
}

TEST_F(PudlockTest, HoldingAtTheSecretOpensThePadlockAndUnlocksItsDoorWithoutWear) {
    Padlocked p = PadlockedDoor("Door", {0, 0, 3});
    player.inventor->picklockAmount = 2;
    // Neither whole nor broken, so both a reset to 100 and any wear would show up at the end.
    turn().healthPicklock = 60;
    StartPicking(p);
    MovePick(static_cast<float>(p.lock->unlockNumber));

    Press(turnButton());  // held from here on
    EXPECT_TRUE(turn().unlockProcess);
    EXPECT_EQ(Plays("PickTurnStart"), 1u);
    Run(0.3);
    EXPECT_TRUE(panels.lockButton->soundLoop->enabled()) << "the turning sound runs while held";
    EXPECT_EQ(panels.pudlockSystem->lockIndicators[static_cast<size_t>(p.lock->unlockNumber)]->color, Color(0, 1, 0, 1))
        << "the lamp shows green once the cylinder has turned a little";
    // The button is never released in this test. The opening itself has to end the turning, which
    // is why unlockProcess is expected to be false below.
    Run(3.0);

    EXPECT_TRUE(p.door.door->isOpened);
    EXPECT_EQ(p.door.leaf->tag(), "Door");
    EXPECT_FALSE(p.lock->object().activeSelf());
    EXPECT_EQ(Plays("PadlockOpen"), 1u);
    EXPECT_FALSE(Shown(panels.picklockCanvas));
    EXPECT_TRUE(Shown(player.canvas));
    EXPECT_TRUE(panels.playerItemCamera->enabled());
    EXPECT_EQ(player.inventor->picklockAmount, 2) << "no pick is used up";
    EXPECT_FLOAT_EQ(turn().healthPicklock, 60) << "at the right position the pick never wears, and a worn pick carries over";
    EXPECT_FALSE(turn().unlockProcess);
    // The panel is left ready for the next padlock: slider at its start and cylinder unturned.
    EXPECT_EQ(panels.pickSlider->value(), PudlockSystem::kStartPosition);
    EXPECT_EQ(panels.cylinder->transform().localRotation(), Quaternion::Identity());
}

TEST_F(PudlockTest, HoldingAtAWrongPositionWearsThePickUntilItBreaks) {
    Padlocked p = PadlockedDoor("Door", {0, 0, 3});
    player.inventor->picklockAmount = 3;
    turn().healthPicklock = 100;
    StartPicking(p);
    const int secret = p.lock->unlockNumber;
    // Five positions off is beyond the reach of closeness, which ends at four. The side is chosen
    // to stay on the slider: secret 8 gives 3, secret 7 gives 12.
    MovePick(static_cast<float>(secret >= 8 ? secret - 5 : secret + 5));
    ASSERT_EQ(turn().lockerState, 0);

    // Released early, the cylinder springs back and the pick keeps what is left of it.
    Press(turnButton());
    Run(0.5);
    Release(turnButton());
    const float left = turn().healthPicklock;
    // 47.2 is the wear per second. The half second plus a little for the press makes 47.2 * 0.52 =
    // 24.5, so about 75.5 is left; the tolerance of 1.5 allows some 0.03 s of difference in steps.
    EXPECT_NEAR(left, 100 - 47.2f * 0.52f, 1.5f) << "it wears from the first step, at the limit too";
    Run(1.0);
    EXPECT_FLOAT_EQ(turn().healthPicklock, left);
    // w is the cosine of half the angle, so this allows a remaining turn of about 1.6 degrees.
    EXPECT_GT(panels.cylinder->transform().localRotation().w, 0.9999f) << "sprung back";
    EXPECT_FALSE(panels.lockButton->soundLoop->enabled());

    // Held on, it breaks about 2.12 s of holding after it was whole.
    Press(turnButton());
    // Stops 0.1 s short of the break and then runs 0.1 s past it. With 75.5 left, the break is due
    // after 1.6 s, so the checks fall at about 1.5 and 1.7 s.
    Run(left / 47.2f - 0.1);
    EXPECT_EQ(player.inventor->picklockAmount, 3);
    Run(0.2);
    EXPECT_EQ(player.inventor->picklockAmount, 2);
    EXPECT_EQ(Plays("PickBreak"), 1u);
    EXPECT_FLOAT_EQ(turn().healthPicklock, 100) << "the next pick is whole";
    // The panel closes on a break even though two picks remain, enough to start again.
    EXPECT_FALSE(Shown(panels.picklockCanvas));
    EXPECT_TRUE(Shown(player.canvas));
    EXPECT_TRUE(p.lock->object().activeSelf()) << "the padlock stays";
    EXPECT_FALSE(p.door.door->isOpened);
    EXPECT_EQ(p.lock->unlockNumber, secret) << "and keeps its secret";
    // The press above is still held although the panel has closed, so it is let go before aiming
    // again.
    Release(turnButton());

    // Down to one pick, the padlock is no longer offered.
    player.inventor->picklockAmount = 1;
    AimAt(p.lock->transform().position());
    EXPECT_FALSE(Shown(panels.buttonPudlock));
}

TEST_F(PudlockTest, EnteringFlashesTheScreenAndTheLeaveButtonReturnsToTheGame) {
    Padlocked p = PadlockedDoor("Door", {0, 0, 3});
    player.inventor->picklockAmount = 2;
    // The full-screen image whose alpha makes the flash; it has to be clear before entering for
    // the later checks to mean anything.
    const Image* cover = Named("PerehodEffect")->GetComponent<Image>();
    EXPECT_EQ(cover->color.a, 0.0f);
    StartPicking(p);
    Run(0.1);
    EXPECT_GT(cover->color.a, 0.5f) << "the screen goes dark as the panel opens";
    Run(0.7);
    EXPECT_EQ(cover->color.a, 0.0f) << "and clears again";
    // Moves the slider off its start, so that finding it there on the second entry proves a reset.
    MovePick(3);
    Press(&panels.leave->object());
    EXPECT_FALSE(Shown(panels.picklockCanvas));
    EXPECT_TRUE(Shown(player.canvas));
    EXPECT_TRUE(panels.playerItemCamera->enabled());
    // Entering again starts from the middle with white lamps.
    AimAt(p.lock->transform().position());
    Press(panels.buttonPudlock);
    EXPECT_EQ(panels.pickSlider->value(), PudlockSystem::kStartPosition);
    for (const Ref<Image>& lamp : panels.pudlockSystem->lockIndicators) EXPECT_EQ(lamp->color, Color::White());
}

TEST_F(PudlockTest, AShotgunShotTakesThePadlockOffAndUnlocksItsDoor) {
    Padlocked p = PadlockedDoor("Door", {0, 0, 3});
    // Needed for the last part of the test, which opens the door through its ordinary button.
    BuildDoorButtons(*scene, player);
    ButtonShoot& shoot = *player.buttonShoot;
    SceneObject* muzzle = Make("Muzzle");
    const Vector3 at = p.lock->transform().position();
    // The muzzle stands 1.5 units in front of the padlock on its -z side, level with it, and is
    // not turned.
    muzzle->transform().SetPosition({at.x, at.y, at.z - 1.5f});
    shoot.point = muzzle;
    shoot.layerMask = Physics::DefaultRaycastLayers;
    for (int i = 0; i < 3; ++i) shoot.impact.push_back(std::make_shared<AudioClip>("Hit" + std::to_string(i), 0.3f));
    for (int i = 0; i < 5; ++i) shoot.sounds.push_back(std::make_shared<AudioClip>("Shot" + std::to_string(i), 0.3f));
    Inventor& inv = *player.inventor;
    inv.id = 0;
    inv.tagItem1 = Items::Shotgun;
    inv.ItemChecker();
    inv.ItemActive();
    shoot.shootType = ButtonShoot::ShotgunShot;
    shoot.object().SetActive(true);
    Press(&shoot.object());

    // The results match those of picking, but the panel is never entered and no picks are handed
    // out.
    EXPECT_TRUE(p.door.door->isOpened);
    EXPECT_EQ(p.door.leaf->tag(), "Door");
    EXPECT_FALSE(p.lock->object().activeSelf());
    EXPECT_EQ(Plays("PadlockOpen"), 1u);
    EXPECT_FALSE(Shown(panels.picklockCanvas));
    // From now on it is a closed door like any other.
    inv.tagItem1 = inv.tagItem = "";
    AimAt(p.door.leaf->transform().position() + Vector3{-0.3f, 0.5f, 0});
    SceneObject* doorButton = scene->FindByPath("GameInterface/ButtonDoor");
    ASSERT_NE(doorButton, nullptr);
    EXPECT_TRUE(Shown(doorButton));
    Press(doorButton);
    // isOpened was already true after the shot and means only that the door is unlocked; doorStay
    // is what changes when the door is really opened.
    EXPECT_EQ(p.door.door->doorStay, 1);
}

TEST_F(PudlockTest, TheHelpShowsOnceAfterTwoPicksFreezingTimeUntilClosed) {
    ASSERT_NE(panels.lockPicksHelp, nullptr);
    // Never having held two picks, the player never sees it.
    player.inventor->picklockAmount = 1;
    Run(1.0);
    EXPECT_FALSE(Shown(panels.helpPanel));
    EXPECT_FALSE(engine->prefs().HasKey(PrefKeys::LockPicksHelp.name));

    player.inventor->picklockAmount = 2;
    // Two picks are held for just this one frame. That is enough to start the delay, and dropping
    // back to one does not cancel it: nothing after 0.4 s, shown after 0.6 s.
    Step();
    player.inventor->picklockAmount = 1;
    Run(0.4);
    EXPECT_FALSE(Shown(panels.helpPanel)) << "half a second later";
    Run(0.2);
    EXPECT_TRUE(Shown(panels.helpPanel));
    EXPECT_FALSE(Shown(player.canvas));
    EXPECT_EQ(engine->timeScale(), 0.0f);
    // Stored as soon as the help appears, before it is closed, so quitting with the panel open
    // would still count as having seen it.
    EXPECT_EQ(engine->prefs().GetInt(PrefKeys::LockPicksHelp.name), 1);

    // The close button has to work while the time scale is 0, or the game would stay frozen.
    Click(panels.helpClose);
    EXPECT_EQ(engine->timeScale(), 1.0f);
    EXPECT_FALSE(Shown(panels.helpPanel));
    EXPECT_TRUE(Shown(player.canvas));

    // Stored: a new run on this device builds no help at all.
    RestartEngine();
    // The panels are built anew here, so pointers taken before the restart must not be used. The
    // stored preference is what survives.
    Build();
    EXPECT_EQ(panels.lockPicksHelp, nullptr);
    EXPECT_EQ(engine->FindObjectOfType<LockPicksHelp>(), nullptr);
}

}  // namespace
