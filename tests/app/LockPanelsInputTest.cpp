// The lock panels driven as the desktop drives them: touches and mouse clicks land on what is
// drawn there, and the keys press the panels' buttons by name.
#include <memory>

#include "app/desktop/InputMapper.h"
#include "game/world/ClockSystem.h"
#include "game/world/Door.h"
#include "game/world/LockButton.h"
#include "game/world/PasswordPanel.h"
#include "game/world/Polka.h"
#include "game/world/Pudlock.h"
#include "game/world/PudlockSystem.h"
#include "game/world/LocksFixture.h"

using namespace game;

namespace {

// Works the padlock, keypad, clock and drawer through an InputMapper, the way fingers, mouse and
// keys would, and checks the state of the game afterwards. Each test builds its objects in the
// shared scene, steps once and aims the player before it sends input. Input calls alternate with
// Frame(), which lets the mapper apply what it holds and then steps the game. Screen points are
// worked out from the rectangles the controls occupy, so the tests follow a panel whose layout
// changes.
class LockPanelsInputTest : public lbtest::LocksTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the mapper is built on the engine that belongs
        // to it.
        LocksTest::SetUp();
        mapper = std::make_unique<desktop::InputMapper>(*engine);
    }
    // The screen point at the middle of what an object draws, or at a fraction of a slider's bar.
    lb::Vector2 On(const lb::SceneObject& o, float along = 0.5f) {
        const lb::Rect r = o.GetComponent<lb::RectTransform>()->ScreenRect();
        // The rectangle is in canvas units and has to be converted to screen points. A bar 400
        // wide starting at x 100 gives x 200 for a fraction of 0.25, at half its height.
        return lb::UISystem::Of(*engine).CanvasToScreen(o, {r.x + r.width * along, r.center().y});
    }
    // The inverse of a slider's scale: on a range of 0 to 24 the value 12 gives 0.5. Nothing is
    // clamped, and the range must not be empty.
    static float Along(const lb::Slider& s, float value) { return (value - s.minValue()) / (s.maxValue() - s.minValue()); }
    // Input goes in before the step, so an event sent just before this call is seen by the step it
    // belongs to.
    void Frame() {
        input().Apply(static_cast<float>(kDt));
        Step();
    }
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += kDt) Frame();
    }
    std::unique_ptr<desktop::InputMapper> mapper;
    desktop::InputMapper& input() { return *mapper; }
};

TEST_F(LockPanelsInputTest, APadlockIsPickedWithTouchesAlone) {
    DoorSetup setup;
    setup.name = "Door";
    setup.position = {0, 0, 3};
    DoorHandles door = BuildDoor(*scene, setup, {player.controller, nullptr, nullptr});
    Pudlock* lock = BuildPadlock(*scene, panels, door);
    player.inventor->picklockAmount = 2;
    Step();
    ASSERT_EQ(AimAt(lock->transform().position()), &lock->object());

    input().TouchDown(1, On(*panels.buttonPudlock));
    Frame();
    input().TouchUp(1, On(*panels.buttonPudlock));
    Frame();
    ASSERT_TRUE(Shown(panels.picklockCanvas));

    // One finger moves the pick along the slider, another holds the turn button.
    lb::Slider& slider = *panels.pickSlider;
    // The finger lands on 8 and then travels to the unlocking number, so the value has to follow
    // the movement and not just the first touch.
    input().TouchDown(2, On(slider.object(), Along(slider, 8)));
    Frame();
    input().TouchMove(2, On(slider.object(), Along(slider, static_cast<float>(lock->unlockNumber))));
    Frame();
    input().TouchUp(2, On(slider.object(), Along(slider, static_cast<float>(lock->unlockNumber))));
    Frame();
    ASSERT_EQ(slider.value(), lock->unlockNumber);
    // This touch stays down through the wait, since the lock turns while the button is held.
    input().TouchDown(3, On(panels.lockButton->object()));
    Wait(1.5);
    EXPECT_TRUE(door.door->isOpened);
    EXPECT_FALSE(Shown(panels.picklockCanvas));
    input().TouchUp(3, {});
    Frame();
}

TEST_F(LockPanelsInputTest, TheKeypadTakesClicksAndTypedKeysAndTheClockAMouseDrag) {
    DoorSetup setup;
    setup.name = "Study";
    setup.position = {0, 0, 3};
    CodeDoorHandles code = BuildCodeDoor(*scene, panels, setup, {player.controller, nullptr, nullptr},
                                          {{{-3, 1.5f, 6}, 0}, {{-4, 1.5f, 6}, 0}});
    WallClockHandles clock = BuildWallClock(*scene, panels, "WallClock", {5, 1.6f, 3}, 180,
                                            {{{6, 1.5f, 6}, 0}, {{7, 1.5f, 6}, 0}, {{8, 1.5f, 6}, 0}});
    Step();

    // The keyboard opens the keypad; the first character is clicked, the rest typed.
    ASSERT_EQ(AimAt(code.panel->transform().position()), code.panel);
    input().ActionDown(desktop::Action::Interact);
    Frame();
    input().ActionUp(desktop::Action::Interact);
    Frame();
    ASSERT_TRUE(Shown(code.keypad));
    const std::string password = code.passwordPanel->password;
    ASSERT_EQ(password.size(), 5u);
    // '7' becomes Key7, while # and * have names spelt out. The std::string around "Key" makes +
    // append the character rather than move a pointer.
    const std::string first = password[0] == '#' ? "KeyHash" : password[0] == '*' ? "KeyStar" : std::string("Key") + password[0];
    ASSERT_TRUE(input().PointerDown(On(*Named(first))));
    input().PointerUp(On(*Named(first)));
    Frame();
    // A password of 4#071 leaves #, 0, 7, 1 and a closing newline to type, and each must be taken
    // as a key.
    for (char c : password.substr(1) + "\n") {
        EXPECT_TRUE(input().TypeKey(c)) << c;
        Frame();
    }
    EXPECT_TRUE(code.door.door->isOpened);
    EXPECT_FALSE(input().TypeKey('1')) << "no keypad is left to type on";

    // The clock: its button by mouse, then both sliders dragged to the time.
    ClockSystem& system = *clock.clockSystem;
    ASSERT_EQ(AimAt(clock.trigger->transform().position()), clock.trigger);
    ASSERT_TRUE(input().PointerDown(On(*panels.buttonClock)));
    input().PointerUp(On(*panels.buttonClock));
    Frame();
    ASSERT_TRUE(Shown(clock.clockPanel));
    for (auto [slider, value] : {std::pair{system.sliderHour.Get(), system.hours}, std::pair{system.sliderMinute.Get(), system.minutes}}) {
        const lb::Vector2 to = On(slider->object(), Along(*slider, static_cast<float>(value)));
        // Both drags begin at 12, a value both sliders must contain, so the target is reached by
        // moving.
        ASSERT_TRUE(input().PointerDown(On(slider->object(), Along(*slider, 12))));
        input().PointerMove(to);
        Frame();
        input().PointerUp(to);
        Frame();
    }
    Frame();
    EXPECT_TRUE(clock.animator->GetBool("isOpened"));
    EXPECT_TRUE(Shown(player.canvas));
}

TEST_F(LockPanelsInputTest, TheDoorKeyOpensADrawerAndBackLeavesThePickingPanel) {
    PolkaSetup setup;
    setup.name = "Chest";
    setup.position = {0, 0, 3};
    PolkaHandles drawer = BuildPolka(*scene, panels, setup);
    Step();
    AimAt(scene->FindByPath("Chest/Drawer/Front")->transform().position(), 1.2f);
    input().ActionDown(desktop::Action::Door);
    Frame();
    input().ActionUp(desktop::Action::Door);
    Frame();
    EXPECT_EQ(drawer.polka->state, 1);

    DoorSetup d;
    d.name = "Door";
    d.position = {4, 0, 3};
    DoorHandles door = BuildDoor(*scene, d, {player.controller, nullptr, nullptr});
    Pudlock* lock = BuildPadlock(*scene, panels, door);
    player.inventor->picklockAmount = 2;
    Step();
    AimAt(lock->transform().position());
    input().ActionDown(desktop::Action::Interact);
    Frame();
    // Released before the next press, so that the hold further down counts as a press of its own.
    input().ActionUp(desktop::Action::Interact);
    Frame();
    ASSERT_TRUE(Shown(panels.picklockCanvas));
    // Holding the same key turns the pick.
    input().ActionDown(desktop::Action::Interact);
    Frame();
    EXPECT_TRUE(panels.lockButton->unlockProcess);
    input().ActionUp(desktop::Action::Interact);
    Frame();
    EXPECT_FALSE(panels.lockButton->unlockProcess);
    input().ActionDown(desktop::Action::Back);
    Frame();
    input().ActionUp(desktop::Action::Back);
    Frame();
    EXPECT_FALSE(Shown(panels.picklockCanvas));
    EXPECT_TRUE(Shown(player.canvas));
}

}  // namespace
