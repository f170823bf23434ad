// Canvases stay whole in any window shape: the test room's interface, laid out for a landscape
// phone, keeps every control on screen in an upright window and gets its own scaling back in a
// wide one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/desktop/CanvasFit.h"
#include "engine/ui/UI.h"
#include "game/Game.h"
#include "support/EngineFixture.h"

namespace {

TEST(CanvasFit, FittedMatchByWindowShape) {
    struct Case {
        lb::Vector2 reference;
        float designed;
        lb::Vector2 screen;
        float expected;
    };
    const Case cases[] = {
        {{1920, 1080}, 1, {1280, 720}, 1},    // the designed shape
        {{1920, 1080}, 1, {1600, 720}, 1},    // wider: more room at the sides
        {{1920, 1080}, 1, {720, 1280}, 0},    // upright phone: scale with the width
        {{1920, 1080}, 1, {1080, 1080}, 0},
        {{1920, 1080}, 0, {1600, 720}, 1},    // designed for the width, too low a window
        {{1080, 1080}, 0.5f, {1080, 1080}, 0.5f},
        {{1920, 1080}, 1, {1281, 721}, 1},    // a pixel off stays as designed
        {{0, 1080}, 0.3f, {720, 1280}, 0.3f},  // nothing to fit against
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(desktop::CanvasFit::FittedMatch(c.reference, c.designed, c.screen), c.expected)
            << c.screen.x << "x" << c.screen.y << " for " << c.reference.x << "x" << c.reference.y;
}

// Graphics of buttons whose screen rectangle leaves the screen.
std::vector<std::string> ButtonsOffScreen(lb::Engine& engine, lb::Vector2 screen) {
    std::vector<std::string> out;
    lb::UISystem& ui = lb::UISystem::Of(engine);
    for (const lb::Graphic* g : ui.DrawList()) {
        const lb::SceneObject& o = g->object();
        if (!o.GetComponent<lb::Button>()) continue;
        const lb::Rect r = g->ScreenRect();
        const lb::Vector2 lo = ui.CanvasToScreen(o, r.min()), hi = ui.CanvasToScreen(o, r.max());
        if (lo.x < -1 || lo.y < -1 || hi.x > screen.x + 1 || hi.y > screen.y + 1) out.push_back(o.name);
    }
    return out;
}

// The test room past its introduction, with the player's controls on screen.
void LoadTestRoomInPlay(lb::Engine& engine) {
    ASSERT_TRUE(engine.LoadSceneNow("TestRoom"));
    lb::UISystem& ui = lb::UISystem::Of(engine);
    // past the introduction, with the player's controls on screen
    auto handShown = [&] {
        for (const lb::Graphic* g : ui.DrawList())
            if (g->object().name == "HandRightImage") return true;
        return false;
    };
    auto shown = [&](const std::string& name) -> lb::SceneObject* {
        for (const auto& obj : engine.activeScene()->objects())
            if (obj->name == name && obj->activeInHierarchy()) return obj.get();
        return nullptr;
    };
    for (int i = 0; i < 2400 && !shown("SkipButton"); ++i) engine.RunFrames(1, 1.0 / 60.0);
    lb::SceneObject* skip = shown("SkipButton");
    ASSERT_NE(skip, nullptr);
    ui.Press(*skip);
    engine.RunFrames(1, 1.0 / 60.0);
    if (shown("SkipButton")) ui.Release(*skip);
    for (int i = 0; i < 3000 && !handShown(); ++i) engine.RunFrames(1, 1.0 / 60.0);
    ASSERT_TRUE(handShown());
}

// A fresh engine on the test room, past its introduction.
class CanvasFitInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        lb::EngineOptions o;
        o.dataDir = lbtest::MakeTempDir("canvas-fit");
        o.contentDir = LB_CONTENT_DIR;
        engine_ = std::make_unique<lb::Engine>(o);
        game::RegisterGame(*engine_);
        LoadTestRoomInPlay(*engine_);
    }
    std::unique_ptr<lb::Engine> engine_;
};

TEST_F(CanvasFitInPlay, TestRoomButtonsStayOnScreenInAnUprightWindow) {
    lb::Engine& engine = *engine_;
    lb::UISystem& ui = lb::UISystem::Of(engine);
    desktop::CanvasFit fit;

    const lb::Vector2 tall{720, 1280};
    ui.screenSize = tall;
    ASSERT_FALSE(ButtonsOffScreen(engine, tall).empty()) << "the room's interface fits an upright window unaided";
    fit.Apply(engine);
    EXPECT_EQ(ButtonsOffScreen(engine, tall), std::vector<std::string>{});

    // the front end's own overlay, shown now, keeps its square blend
    auto* own = engine.CreateObject("OwnOverlay")->AddComponent<lb::Canvas>();
    own->referenceResolution = {1080, 1080};
    own->matchWidthOrHeight = 0.5f;
    fit.Leave(own);
    ui.screenSize = {721, 1280};  // a resize scans again
    fit.Apply(engine);
    EXPECT_FLOAT_EQ(own->matchWidthOrHeight, 0.5f);

    // back to landscape: the designed scaling returns
    const lb::Vector2 wide{1280, 720};
    ui.screenSize = wide;
    fit.Apply(engine);
    EXPECT_EQ(ButtonsOffScreen(engine, wide), std::vector<std::string>{});
    for (lb::Canvas* c : engine.FindObjectsOfType<lb::Canvas>())
        if (c->isRootCanvas() && c != own) {
            EXPECT_FLOAT_EQ(c->matchWidthOrHeight, 1.0f) << c->object().name;
        }
}

// The lock-pick and ticket counters: in a landscape and in an upright window the digits sit beside
// their picture, not on it, and stay large enough to read.
TEST_F(CanvasFitInPlay, CounterDigitsSitBesideTheirPicturesAndStayReadable) {
    lb::Engine& engine = *engine_;
    lb::UISystem& ui = lb::UISystem::Of(engine);
    desktop::CanvasFit fit;
    auto screenRect = [&](const std::string& path) {
        lb::SceneObject* obj = engine.activeScene()->FindByPath(path);
        EXPECT_NE(obj, nullptr) << path;
        const lb::Graphic* g = obj ? obj->GetComponent<lb::Graphic>() : nullptr;
        EXPECT_NE(g, nullptr) << path;
        if (!g) return std::pair<lb::Vector2, lb::Vector2>{};
        const lb::Rect r = g->ScreenRect();
        return std::pair{ui.CanvasToScreen(*obj, r.min()), ui.CanvasToScreen(*obj, r.max())};
    };
    for (lb::Vector2 screen : {lb::Vector2{1280, 720}, lb::Vector2{720, 1280}}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        ui.screenSize = screen;
        fit.Apply(engine);
        for (const char* counter : {"GameInterface/CounterLockPicks", "GameInterface/CounterTickets"}) {
            SCOPED_TRACE(counter);
            auto [iconLo, iconHi] = screenRect(std::string(counter) + "/Icon");
            auto [digitsLo, digitsHi] = screenRect(std::string(counter) + "/Count");
            EXPECT_GE(digitsLo.x, iconHi.x - 0.5f) << "the digits start right of the picture";
            const auto* text = engine.activeScene()->FindByPath(std::string(counter) + "/Count")->GetComponent<lb::Text>();
            const float scale = std::abs(digitsHi.y - digitsLo.y) / 80.0f;  // the digits' rectangle is 80 high
            EXPECT_GE(static_cast<float>(text->fontSize) * scale, 18.0f) << "pixels per line";
        }
    }
}

}  // namespace
