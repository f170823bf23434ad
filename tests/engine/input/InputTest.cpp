/*
 * Feeds the on-screen joystick and touchpad from code and checks what the input layer gives to
 * game code. The joystick keeps its deflection until it is released or hidden and is read through
 * named axes. The touchpad's drag is multiplied by its sensitivity and lasts for one frame.
 * LookReader therefore samples both inside the frame, as the drag is gone once several frames have
 * run.
 */
#include "engine/input/Input.h"

#include "support/EngineFixture.h"

using namespace lb;

namespace {

// Reads the input layer in its per-frame callback, as the player controller does.
class LookReader : public Component {
public:
    Ref<Touchpad> touchpad;
    std::vector<float> h;
    std::vector<float> axis;

protected:
    void Update() override {
        h.push_back(touchpad->Horizontal());
        axis.push_back(InputState::Of(engine()).GetAxis("Vertical"));
    }

public:
    LB_COMPONENT(LookReader, lb::Component, (touchpad), ())
};
LB_REGISTER(LookReader)

class InputTest : public lbtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        stick = Make("Joystick")->AddComponent<Joystick>();
        pad = Make("Touchpad")->AddComponent<Touchpad>();
    }
    InputState& input() { return InputState::Of(*engine); }
    Joystick* stick = nullptr;
    Touchpad* pad = nullptr;
};

TEST_F(InputTest, NamedAxesFollowTheJoystickClampedToItsRange) {
    stick->SetDirection(0.4f, -2.0f);
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0.4f);
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), -1.0f);
    EXPECT_EQ(stick->Direction(), (Vector2{0.4f, -1.0f}));
    Frames(3);
    EXPECT_FLOAT_EQ(stick->Vertical(), -1.0f) << "the deflection stays while held";
    stick->Release();
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputTest, HiddenJoystickSpringsBackAndFeedsNothing) {
    stick->SetDirection(1, 1);
    // Hiding clears the deflection and does not just mask it: after the object is shown again the
    // axis reads 0, not the earlier 1.
    stick->object().SetActive(false);
    EXPECT_FLOAT_EQ(input().GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input().joystick(), nullptr);
    stick->object().SetActive(true);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f) << "no finger on it after the re-show";
    EXPECT_EQ(input().joystick(), stick);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsReportedOnce) {
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0.0f);
    // The second read of the same name must add no warning, or code that asks every frame would
    // flood the log.
    input().GetAxis("Mouse X");
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Logged("\"Mouse X\"", LogLevel::Warning));
}

TEST_F(InputTest, TouchpadGivesTheFramesDragTimesSensitivityAndZeroWhenUntouched) {
    auto* reader = Make("Player")->AddComponent<LookReader>();
    reader->touchpad = pad;
    pad->sensitivity = 7;
    stick->SetDirection(0, 0.5f);
    pad->SetDrag(2, -1);
    EXPECT_FLOAT_EQ(pad->Vertical(), -7.0f);
    Frames(3);
    // The first frame sees 2 x 7 = 14, then the drag is cleared, while the joystick's 0.5 holds
    // through all three frames.
    EXPECT_EQ(reader->h, (std::vector<float>{14.0f, 0.0f, 0.0f}));
    EXPECT_EQ(reader->axis, (std::vector<float>{0.5f, 0.5f, 0.5f}));

    pad->AddDrag(1, 0);
    pad->AddDrag(2, 0);
    // Drags added before the next frame sum up: (1 + 2) x 7 = 21.
    EXPECT_FLOAT_EQ(pad->Horizontal(), 21.0f);
    pad->Reset();
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0.0f);

    pad->SetDrag(5, 5);
    pad->SetEnabled(false);
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0.0f);
    pad->SetEnabled(true);
    EXPECT_FLOAT_EQ(pad->Horizontal(), 0.0f) << "a disabled pad lost its drag";
    EXPECT_EQ(input().touchpad(), pad);
}

}  // namespace
