// The image effects on a camera: the glitch's shader inputs and its switching off, the tape look
// with its scanlines and noise frames, and the real-time clock of animated interface shaders.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/PrefKeys.h"
#include "game/ui/CameraGlitch.h"
#include "game/ui/ShaderUnscaledTime.h"
#include "game/ui/VHSPostProcessEffect.h"
#include "game/ui/VhsChecker.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

// The effect components sit on the same object as their Camera, so either one can be reached from
// the other with GetComponent. The tests then run frames and read what the effect wrote into its
// material.
class ScreenEffectsTest : public lbtest::EngineTest {
protected:
    Camera* MakeCamera() {
        SceneObject* o = Make("Camera");
        return o->AddComponent<Camera>();
    }
    CameraGlitch* MakeGlitch(float intensity) {
        Camera* camera = MakeCamera();
        auto* glitch = camera->object().AddComponent<CameraGlitch>();
        // Intensity is set after the component is added but before a frame has run, so the first
        // frame already works with the test's value.
        glitch->Intensity = intensity;
        return glitch;
    }
    RenderSettings& settings() { return RenderWorld::Of(*engine).settings(); }
};

TEST_F(ScreenEffectsTest, TheGlitchSetsItsInputsAndSometimesFlipsAndDisplaces) {
    // The screen size decides the two texture scales checked below: 1024 / 512 = 2.0 across and
    // 768 / 512 = 1.5 down.
    UISystem::Of(*engine).screenSize = {1024, 768};
    CameraGlitch* glitch = MakeGlitch(1);
    Frames(1);
    ImageEffect* m = glitch->material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(CameraGlitch::shader, "CameraGlitch");
    EXPECT_EQ(m->shader, "CameraGlitch");
    EXPECT_EQ(m->GetTexture("_GlitchTex"), "GlitchTexture");
    EXPECT_EQ(m->GetTexture("_OverlayTex"), "OverlayTexture");
    EXPECT_FLOAT_EQ(m->GetFloat("_GlitchTexScaleX"), 2.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_GlitchTexScaleY"), 1.5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Intensity"), 1);
    EXPECT_FLOAT_EQ(m->GetFloat("_ShowOverlay"), 0);

    int displaced = 0, flippedUp = 0, flippedDown = 0;
    std::set<float> radii;
    for (int i = 0; i < 3000; ++i) {
        Frames(1);
        const float up = m->GetFloat("flipUp"), down = m->GetFloat("flipDown"), d = m->GetFloat("displace");
        // The loop stops at the first frame with a value outside 0 to 1 and prints its number, as
        // the inputs change from frame to frame.
        ASSERT_TRUE(up >= 0 && up <= 1 && down >= 0 && down <= 1 && d >= 0 && d <= 1) << i;
        ASSERT_LE(std::abs(m->GetFloat("filterRadius")), 3.0f);
        displaced += d > 0;
        flippedUp += up > 0;
        // The two flips rest at opposite ends: flipUp counts as active above 0, flipDown below 1.
        flippedDown += down < 1;
        radii.insert(m->GetFloat("filterRadius"));
    }
    // 5 % of frames displace; the flips come at random thresholds of up to 0.1 s with chance 0.1
    EXPECT_GT(displaced, 90);
    // At 5 % the expected count is 3000 * 0.05 = 150 with a spread of about 12, so the limits of
    // 90 and 220 lie some five spreads away and chance hardly ever fails the test.
    EXPECT_LT(displaced, 220);
    EXPECT_GT(flippedUp, 0);
    EXPECT_GT(flippedDown, 0);
    EXPECT_GT(radii.size(), 10u);
}

TEST_F(ScreenEffectsTest, AtIntensityZeroTheGlitchLeavesThePictureAlone) {
    CameraGlitch* glitch = MakeGlitch(0);
    // Ten seconds at 60 frames per second give the random flips and displacements many chances to
    // occur. The values are read after the last frame.
    Frames(600);
    ImageEffect* m = glitch->material();
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->GetFloat("filterRadius"), 0);
    EXPECT_FLOAT_EQ(m->GetFloat("flipUp"), 0);
    EXPECT_FLOAT_EQ(m->GetFloat("displace"), 0);
    EXPECT_FLOAT_EQ(glitch->flicker, 0);
}

// Without image effects, or without the shader, the glitch switches itself off and the camera
// draws its picture unchanged.
TEST_F(ScreenEffectsTest, TheGlitchSwitchesItselfOffWhereItCannotRun) {
    struct Case {
        const char* what;
        bool effects;
        bool shaderPresent;
    };
    // Each row takes away one requirement and leaves the other in place, so either one missing
    // must be enough to switch the effect off.
    for (const Case& c : {Case{"no image effects", false, true}, Case{"no shader", true, false}}) {
        SCOPED_TRACE(c.what);
        lb::AppState::ResetAll();
        settings().supportsImageEffects = c.effects;
        settings().hasShader = [&](const std::string&) { return c.shaderPresent; };
        // The glitch is made after the settings are changed, so that it meets them from its first
        // frame on.
        CameraGlitch* glitch = MakeGlitch(1);
        Frames(3);
        EXPECT_FALSE(glitch->enabled());
        EXPECT_TRUE(glitch->GetComponent<Camera>()->imageEffects.empty());
    }
}

TEST_F(ScreenEffectsTest, TheTapeLookRollsItsScanlinesAndShowsTheNoiseFrames) {
    Camera* camera = MakeCamera();
    // With playOnAwake off, a playing video further down can be put down to the tape effect, which
    // has to start it and make it loop.
    camera->object().AddComponent<VideoPlayer>()->playOnAwake = false;
    auto* tape = camera->object().AddComponent<VHSPostProcessEffect>();
    // Both lines start next to their limits. One frame takes the slow one to about 0.29517, still
    // short of 0.3, while the fast one drops from 0.001 to the end of its range and restarts.
    tape->_yScanline = 0.295f;
    tape->_xScanline = 0.001f;
    Frames(1);
    ImageEffect* m = camera->FindEffect("VHS");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(camera->GetComponent<VideoPlayer>()->isPlaying());
    EXPECT_TRUE(camera->GetComponent<VideoPlayer>()->isLooping);
    // the slow line wraps at 0.3, the fast one jumps back to 0.3 once it reaches 0
    EXPECT_NEAR(m->GetFloat("_yScanline"), 0.295f + 0.01f / 60, 1e-5f);
    EXPECT_FLOAT_EQ(m->GetFloat("_xScanline"), 0.3f);
    Frames(60);
    // The slow line moves 0.01 / 60 per frame. From 0.29517 it needs 29 frames to reach 0.3 and
    // wrap, and the other 31 carry it to about 0.0052.
    EXPECT_NEAR(tape->_yScanline, 0.0f + 0.01f * (60 - 29) / 60, 0.002f);
    EXPECT_LT(tape->_xScanline, 0.3f);
    EXPECT_GT(tape->_xScanline, 0.0f);

    std::set<std::string> frames;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        frames.insert(m->GetTexture("_VHSTex"));
    }
    EXPECT_GT(frames.size(), 3u);
    // A result of 0 from rfind with start 0 means that the name begins with the folder. The set is
    // sorted, so this looks at its first name.
    EXPECT_EQ(frames.begin()->rfind("TapeNoise/", 0), 0u);

    tape->SetEnabled(false);
    EXPECT_EQ(camera->FindEffect("VHS"), nullptr);
}

TEST_F(ScreenEffectsTest, TheCheckerPutsTheTapeLookOnTheCamerasAsStored) {
    // The values 1 and 0 are the plain on and off; 7 shows that a stored number other than 1
    // counts as off.
    for (int stored : {1, 0, 7}) {
        SCOPED_TRACE(stored);
        lb::AppState::ResetAll();
        // The preference has to be stored before the checker exists, because the checker applies
        // it in its first frames.
        SetPref(engine->prefs(), PrefKeys::VhsEffectEnable, stored);
        Camera* camera = MakeCamera();
        auto* tape = camera->object().AddComponent<VHSPostProcessEffect>();
        // The tape look starts switched off, so finding the effect after two frames proves that
        // the checker turned it on.
        tape->SetEnabled(false);
        auto* checker = Make("VhsChecker")->AddComponent<VhsChecker>();
        checker->vhs = {tape};
        Frames(2);
        EXPECT_EQ(camera->FindEffect("VHS") != nullptr, stored == 1);
        // The two handlers work whatever was stored, and they take effect at once: no frame runs
        // between the call and the check.
        checker->OnEnableVhs();
        EXPECT_NE(camera->FindEffect("VHS"), nullptr);
        checker->OnDisableVhs();
        EXPECT_EQ(camera->FindEffect("VHS"), nullptr);
    }
}

TEST_F(ScreenEffectsTest, TheInterfaceClockRunsOnRealTimeAndWrapsAtTen) {
    auto* image = Make("Panel")->AddComponent<Image>();
    auto* clock = Make("Clock")->AddComponent<ShaderUnscaledTime>();
    clock->imageShader = image;
    engine->SetTimeScale(0);
    Frames(1);
    Frames(240, 0.05);  // 12 s of real time with game time frozen
    // 240 frames of 0.05 s pass the limit of ten once and leave about two seconds. The tolerance
    // of 0.06 is a little more than one such frame.
    EXPECT_NEAR(clock->t, 12.05 - 10, 0.06);
    EXPECT_FLOAT_EQ(image->material.GetFloat("_UnscaledTime"), clock->t);
    EXPECT_LT(clock->t, 10);
}

}  // namespace
