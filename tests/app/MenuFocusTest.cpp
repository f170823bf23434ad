// Menus without a pointer: the keys and the gamepad move a focus over the controls a tap could
// reach, and press the focused one.
#include <gtest/gtest.h>

#include "app/desktop/InputMapper.h"
#include "support/EngineFixture.h"

namespace {

using lb::SceneObject;

// Moves the focus of an InputMapper over a few controls placed at known canvas points and checks
// which one it lands on and what pressing it does. The fixture supplies a full-screen canvas with
// helpers that place boxes and buttons on it, and a small component counts the pointer presses
// that reach a control. A frame runs after the controls are made and before the mapper is asked to
// move.
class Presses : public lb::Component, public lb::IPointerDownHandler {
public:
    int count = 0;
    void OnPointerDown(const lb::PointerEventData&) override { ++count; }
};

class MenuFocusTest : public lbtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        lb::UISystem::Of(*engine).screenSize = {1920, 1080};
        canvas = Make("Canvas");
        canvas->AddComponent<lb::Canvas>();
        canvas->AddComponent<lb::RectTransform>()->Stretch();
    }
    SceneObject* Box(const std::string& name, SceneObject* parent, lb::Vector2 centre, lb::Vector2 size) {
        SceneObject* o = Make(name, parent);
        auto* r = o->AddComponent<lb::RectTransform>();
        // With both anchors in the lower left corner, the anchored position is a plain canvas
        // coordinate, and a larger y is higher up.
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = centre;
        r->sizeDelta = size;
        o->AddComponent<lb::Image>();
        return o;
    }
    SceneObject* Button(const std::string& name, lb::Vector2 centre) {
        SceneObject* o = Box(name, canvas, centre, {300, 100});
        o->AddComponent<lb::Button>();
        return o;
    }
    SceneObject* canvas = nullptr;
};

TEST_F(MenuFocusTest, MovesToTheNearestReachableControlAndPressesIt) {
    SceneObject* play = Button("Play", {400, 800});
    SceneObject* settings = Button("Settings", {400, 600});
    Button("Quit", {400, 400});
    SceneObject* links = Button("Links", {1500, 600});
    auto* pressed = settings->AddComponent<Presses>();
    // A panel over the quit button: not reachable, so not focusable.
    SceneObject* over = Make("Over");
    over->AddComponent<lb::Canvas>()->sortingOrder = 5;
    over->AddComponent<lb::RectTransform>()->Stretch();
    // The shade spans 200 to 600 across and 320 to 480 up, which covers the whole quit button at
    // 250 to 550 and 350 to 450.
    Box("Shade", over, {400, 400}, {400, 160});
    Frames(1);

    desktop::InputMapper input(*engine);
    input.MoveFocus({0, -1});
    EXPECT_EQ(input.focused(), play) << "the first move shows the first control";
    input.MoveFocus({0, -1});
    EXPECT_EQ(input.focused(), settings);
    input.MoveFocus({0, -1});
    EXPECT_EQ(input.focused(), settings) << "the covered quit button is out of reach";
    input.MoveFocus({1, 0});
    EXPECT_EQ(input.focused(), links);
    input.MoveFocus({-1, 0});
    EXPECT_EQ(input.focused(), settings);

    input.FocusDown();
    Frames(1);
    input.FocusUp();
    Frames(1);
    EXPECT_EQ(pressed->count, 1);
}

TEST_F(MenuFocusTest, SidewaysOnASliderMovesTheSlider) {
    SceneObject* o = Box("Volume", canvas, {900, 500}, {600, 60});
    auto* slider = o->AddComponent<lb::Slider>();
    slider->SetValueWithoutNotify(0.5f);
    Frames(1);
    desktop::InputMapper input(*engine);
    // The first move only gives the slider the focus. Each sideways move after that shifts it by
    // 0.1: 0.5 to 0.6, then twice back to 0.4.
    input.MoveFocus({0, 1});
    ASSERT_EQ(input.focused(), o);
    input.MoveFocus({1, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    input.MoveFocus({-1, 0});
    input.MoveFocus({-1, 0});
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
}

}  // namespace
