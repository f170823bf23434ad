// The code door read from its note and typed on the keypad, and the wall clock set to the time of
// its note.
#include <set>

#include "game/world/ButtonPassword.h"
#include "game/world/ClockSystem.h"
#include "game/world/Door.h"
#include "game/world/PasswordPanel.h"
#include "game/world/RandomPassword.h"
#include "game/world/RandomTimeClock.h"
#include "game/world/LocksFixture.h"

using namespace game;

namespace {

// Builds one locked code door and its two notes, reads the drawn code back from the note text and
// enters it through the keypad's own key objects. The code depends on the seed, so tests take it
// from a note or from the panel and never spell it out.
class CodePanelTest : public lbtest::LocksTest {
protected:
    // Steps once before handing the door back, because callers read the password and the notes
    // straight away. The two null links mean that there is neither a clown nor a difficulty behind
    // this door.
    CodeDoorHandles CodeDoor() {
        DoorSetup setup;
        setup.name = "Study";
        setup.position = {0, 0, 3};
        setup.noisy = false;
        CodeDoorHandles h = BuildCodeDoor(*scene, panels, setup, {player.controller, nullptr, nullptr},
                                          {{{-3, 1.5f, 6}, 0}, {{3, 1.5f, 6}, 0}});
        Step();
        return h;
    }
    static std::string Written(const SceneObject* note) { return note->GetComponentInChildren<WorldText>()->text; }
    // Presses one key object per character, so "4#" presses Key4 and then KeyHash. A missing key
    // ends only this helper: the ASSERT returns from Type, and the calling test runs on with the
    // failure recorded.
    void Type(const std::string& keys) {
        for (char c : keys) {
            const std::string name = c == '#' ? "KeyHash" : c == '*' ? "KeyStar" : std::string("Key") + c;
            SceneObject* key = Named(name);
            ASSERT_NE(key, nullptr) << name;
            Press(key);
        }
    }
    // The code as it stands on whichever note carries it.
    std::string CodeOnTheNotes(const CodeDoorHandles& h) {
        // Stays empty if no note is written. If several were, the last would win, so this relies
        // on the rule tested below that just one note carries the code.
        std::string code;
        for (SceneObject* note : h.notes)
            if (!Written(note).empty()) code = Written(note);
        return code;
    }
};

TEST_F(CodePanelTest, TheCodeComesFromTheTableAndStandsOnOneOfTheTwoNotes) {
    std::set<std::string> codes;
    std::set<int> notes;
    // Every round sets the seed, restarts the engine and builds the room again before it makes the
    // door. Handles from an earlier round belong to the old engine and must not be carried over,
    // so only plain strings and indices are collected.
    for (uint64_t s = 1; s <= 40; ++s) {
        seed = s;
        RestartEngine();
        Build();
        CodeDoorHandles h = CodeDoor();
        const std::string code = h.passwordPanel->password;
        int written = 0;
        // Goes by index because the position of the written note is itself collected: over the
        // whole run both 0 and 1 have to turn up.
        for (size_t i = 0; i < h.notes.size(); ++i)
            if (Written(h.notes[i]) == code) {
                ++written;
                notes.insert(static_cast<int>(i));
            } else {
                EXPECT_EQ(Written(h.notes[i]), "");
            }
        EXPECT_EQ(written, 1) << "seed " << s;
        EXPECT_NE(std::find(RandomPassword::kCodes.begin(), RandomPassword::kCodes.end(), code), RandomPassword::kCodes.end());
        codes.insert(code);
        // Holds already after the single step inside CodeDoor, so the component has to draw, write
        // and go within that time.
        EXPECT_EQ(engine->FindObjectOfType<RandomPassword>(), nullptr) << "it removes itself";
    }
    // Forty rounds can show at most forty different codes. A table longer than that would need
    // more seeds here, and a changed draw may need more even for a shorter one.
    EXPECT_EQ(codes.size(), RandomPassword::kCodes.size()) << "every code of the table comes up";
    EXPECT_EQ(notes.size(), 2u);
    for (const char* code : RandomPassword::kCodes) {
        const std::string c = code;
        // Five characters is also what the keypad test counts on when it uses a sixth to overflow
        // the display. With one '#' or '*' in each code, Type's special key names are exercised
        // whatever the seed.
        EXPECT_EQ(c.size(), 5u);
        EXPECT_EQ(std::count_if(c.begin(), c.end(), [](char ch) { return ch == '#' || ch == '*'; }), 1) << c;
    }
}

TEST_F(CodePanelTest, TheCodeReadFromTheNoteOpensTheDoorAndMistakesDoNot) {
    CodeDoorHandles h = CodeDoor();
    const std::string code = CodeOnTheNotes(h);
    ASSERT_EQ(code.size(), 5u);
    // Goes the player's way: the aim has to rest on the panel before its button is offered, and
    // the button then brings up the keypad in place of the player's canvas.
    ASSERT_EQ(AimAt(h.panel->transform().position()), h.panel);
    ASSERT_TRUE(Shown(h.openButton));
    Press(h.openButton);
    ASSERT_TRUE(Shown(h.keypad));
    EXPECT_FALSE(Shown(player.canvas));

    SceneObject* confirm = Named("KeyConfirm");
    // An empty display is never the code.
    Press(confirm);
    EXPECT_EQ(h.display->text, "Error");
    EXPECT_EQ(Plays("KeypadError"), 1u);
    // After "Error" the first key only clears the display.
    Type(code.substr(0, 1));
    // The character typed was a real first character of the code, yet it is swallowed. The whole
    // code therefore has to be typed again from its start.
    EXPECT_EQ(h.display->text, "");
    // A sixth character clears the display, and the code confirmed after it fails.
    Type(code);
    // Five matching characters set this flag before confirm is pressed. The "0" that follows is
    // the sixth character and must take the flag back along with the display, or the next confirm
    // would unlock the door.
    EXPECT_TRUE(h.passwordPanel->open);
    Type("0");
    EXPECT_EQ(h.display->text, "");
    EXPECT_FALSE(h.passwordPanel->open);
    Press(confirm);
    EXPECT_EQ(h.display->text, "Error");
    EXPECT_FALSE(h.door.door->isOpened);
    // Exact match only.
    Press(Named("Key0"));
    // Key0 has just cleared "Error", so these five characters all reach the display. Only the last
    // differs from the code: a final '1' becomes '2' and anything else becomes '1', which
    // guarantees a mismatch whichever code was drawn.
    std::string near = code;
    near[4] = near[4] == '1' ? '2' : '1';
    Type(near);
    Press(confirm);
    EXPECT_EQ(h.display->text, "Error");
    // The three are the empty display, the confirm after the overflow and this near miss.
    EXPECT_EQ(Plays("KeypadError"), 3u);

    // Spends the key press that clears "Error". Without it the code's first character would be
    // lost and only four would be entered.
    Press(Named("Key0"));
    Type(code);
    Press(confirm);
    EXPECT_TRUE(h.door.door->isOpened);
    EXPECT_EQ(h.door.door->doorStay, 0) << "unlocked, not opened";
    EXPECT_EQ(Plays("CodeAccepted"), 1u);
    // Compared with what LampMaterial gives for the same two flags, so a change of lamp colours
    // needs no change here.
    EXPECT_EQ(h.door.lampGreen->material.color, LampMaterial(false, true).color);
    EXPECT_EQ(h.door.lampRed->material.color, LampMaterial(true, false).color);
    // The canvas was hidden when the keypad opened. Success has to give it and the item camera
    // back, or the player would be left without controls.
    EXPECT_TRUE(Shown(player.canvas));
    EXPECT_TRUE(panels.playerItemCamera->enabled());
    EXPECT_EQ(Named("CanvasPasswordStudy"), nullptr) << "the keypad is gone for good";
    EXPECT_EQ(Named("ButtonPasswordPanel"), nullptr);
    EXPECT_EQ(h.panel->GetComponent<PasswordPanel>(), nullptr);
}

TEST_F(CodePanelTest, AScenePlacingOneNoteStillWritesTheCodeOnItAndSaysSo) {
    DoorSetup setup;
    setup.name = "Study";
    setup.position = {0, 0, 3};
    // With one note a draw between two places could still hit the right one by luck on a single
    // seed, so several seeds are tried.
    for (uint64_t s = 1; s <= 6; ++s) {
        seed = s;
        RestartEngine();
        Build();
        // Built by hand because CodeDoor always places two notes.
        CodeDoorHandles h = BuildCodeDoor(*scene, panels, setup, {player.controller, nullptr, nullptr}, {{{-3, 1.5f, 6}, 0}});
        Step();
        EXPECT_EQ(Written(h.notes[0]), h.passwordPanel->password) << "seed " << s;
        // Keeps the comparison above from passing on two empty strings.
        EXPECT_FALSE(h.passwordPanel->password.empty());
    }
    EXPECT_TRUE(Logged("textMeshes has 1 of its 2 notes", lb::LogLevel::Warning));
}

// Builds a wall clock with three notes and works it through its sliders. SliderPoint supplies
// screen positions, so a test can hold a slider with a pointer and move it in stages, which a
// finished drag cannot show.
class WallClockTest : public lbtest::LocksTest {
protected:
    WallClockHandles Clock() {
        WallClockHandles h = BuildWallClock(*scene, panels, "WallClock", {0, 1.6f, 3}, 180,
                                            {{{-3, 1.5f, 6}, 0}, {{0, 1.5f, 6}, 0}, {{3, 1.5f, 6}, 0}});
        Step();
        return h;
    }
    // Where on the screen a slider's bar stands for `value`.
    Vector2 SliderPoint(Slider& s, float value) {
        // Turns the value into a fraction of the slider's range and then into a point on the bar
        // at half its height. On a range of 1 to 12, for example, 6 gives 5/11, about 0.45 of the
        // width. The range must not be empty, since its length is the divisor.
        const Rect r = s.GetComponent<RectTransform>()->ScreenRect();
        const float t = (value - s.minValue()) / (s.maxValue() - s.minValue());
        return UISystem::Of(*engine).CanvasToScreen(s.object(), {r.x + r.width * t, r.center().y});
    }
};

TEST_F(WallClockTest, TheTimeIsWrittenOnOneOfThreeNotesAsTheClockWantsIt) {
    struct Case {
        int hours, step;
        const char* text;
    };
    // The second number counts five-minute steps: 7 gives 35 and 11 gives 55. Step 12 would be 60
    // and is written "00" with the hour left as it is, so 12 and 12 read "12:00".
    for (const Case c : {Case{7, 7, "07:35"}, Case{1, 1, "01:05"}, Case{12, 12, "12:00"}, Case{10, 11, "10:55"}})
        EXPECT_EQ(RandomTimeClock::TimeText(c.hours, c.step), c.text);

    std::set<int> notes, hours, steps;
    for (uint64_t s = 1; s <= 120; ++s) {
        seed = s;
        RestartEngine();
        Build();
        WallClockHandles h = Clock();
        const ClockSystem& clock = *h.clockSystem;
        ASSERT_GE(clock.hours, 1);
        ASSERT_LE(clock.hours, 12);
        // Despite its name this holds the five-minute step, so its range is 1 to 12 and not 0 to
        // 59.
        ASSERT_GE(clock.minutes, 1);
        ASSERT_LE(clock.minutes, 12);
        hours.insert(clock.hours);
        steps.insert(clock.minutes);
        int written = 0;
        for (size_t i = 0; i < h.notes.size(); ++i) {
            const std::string text = h.notes[i]->GetComponentInChildren<WorldText>()->text;
            if (text.empty()) continue;
            ++written;
            notes.insert(static_cast<int>(i));
            EXPECT_EQ(text, RandomTimeClock::TimeText(clock.hours, clock.minutes));
        }
        EXPECT_EQ(written, 1);
    }
    EXPECT_EQ(notes.size(), 3u);
    EXPECT_TRUE(hours.count(12) && steps.count(12)) << "twelve is drawn like any other value";
    EXPECT_EQ(hours.size(), 12u);
    EXPECT_EQ(steps.size(), 12u);
}

TEST_F(WallClockTest, TheClockOpensTheMomentBothHandsMatchWhileStillDragging) {
    WallClockHandles h = Clock();
    ClockSystem& clock = *h.clockSystem;
    // Replaces the drawn time with a known one, 3 and step 9, so the slider targets below are
    // fixed whatever the seed.
    clock.hours = 3;
    clock.minutes = 9;
    ASSERT_EQ(AimAt(h.trigger->transform().position()), h.trigger);
    ASSERT_TRUE(Shown(panels.buttonClock));
    Press(panels.buttonClock);
    ASSERT_TRUE(Shown(h.clockPanel));
    EXPECT_FALSE(Shown(player.canvas));

    Slider& hour = *clock.sliderHour;
    Slider& minute = *clock.sliderMinute;
    UISystem::Of(*engine).DragSlider(hour, 3);
    Frames(2, kDt);  // input comes after the frame's per-frame pass; the hands follow in the next
    EXPECT_NEAR(h.hourArrow->transform().localEulerAngles().z, 0, 0.01f);
    EXPECT_NEAR(clock.hourArrowUI->transform().localEulerAngles().z, 360 - 87.5f, 0.01f) << "read back in [0, 360)";
    // The hour is right by now but the minute is not, and one matching hand must not open the
    // clock.
    EXPECT_FALSE(h.animator->GetBool("isOpened"));

    // The minute slider dragged through 6 to 9 without letting go.
    UISystem& ui = UISystem::Of(*engine);
    // Other pointers may be down already, so the later check compares with this count and not with
    // a bare 1.
    const size_t held = ui.activePointerCount();
    ui.PointerDown(7, SliderPoint(minute, 6));
    Frames(2, kDt);
    // Settles on a wrong step first: the hand must follow and the panel must stay up while the
    // pointer is still down.
    ASSERT_EQ(minute.value(), 6);
    EXPECT_NEAR(h.minuteArrow->transform().localEulerAngles().z, 143, 0.01f);
    EXPECT_TRUE(Shown(h.clockPanel));
    // Worked out once, before the move. The same point serves for the release, when the slider's
    // panel may already be gone.
    const Vector2 nine = SliderPoint(minute, 9);
    ui.PointerMove(7, nine);
    Frames(2, kDt);
    ASSERT_EQ(ui.activePointerCount(), held + 1) << "still held";
    EXPECT_TRUE(h.animator->GetBool("isOpened"));
    EXPECT_EQ(Plays("ClockOpen"), 1u);
    EXPECT_TRUE(Shown(player.canvas));
    EXPECT_TRUE(panels.playerItemCamera->enabled());
    // Lets go only after the clock has opened, so the UI has to cope with a pointer whose slider
    // has been taken away.
    ui.PointerUp(7, nine);
    Step();
    EXPECT_EQ(Named("CanvasClockWallClock"), nullptr);
    EXPECT_EQ(Named("WatchClock"), nullptr) << "the clock button is no longer offered";
    AimAt(h.root->transform().position());
    EXPECT_FALSE(Shown(panels.buttonClock));
}

}  // namespace
