// What the renderer plans for the test room, without a display: which surfaces get a grain and
// which pick-ups get their names, in the scene's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/RenderPlan.h"
#include "engine/render/Render.h"
#include "game/Game.h"
#include "game/framework/NameObject.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/scenes/TestRoom.h"
#include "support/TestRoomPlaces.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"
#include "engine/ui/UI.h"

namespace {

using desktop::BillboardKind;
using desktop::Surface;

// Builds the renderer's frame plan without a window and checks the lists it holds: cameras, draw
// items, labels, lights, shadows and interface pieces. The fixtures set up either the whole test
// room or a few bare objects, call RenderPlanner::Build() and read the result from the plan. In
// the fixtures for the room and the lights, Plan() returns a reference into the stored plan, which
// the next build fills anew; the one for interface controls returns a copy. The planner is kept
// from one build to the next, and the test of switched lamps depends on that memory.
class TestRoomPlan : public ::testing::Test {
protected:
    void SetUp() override {
        lb::EngineOptions o;
        o.dataDir = lbtest::MakeTempDir("render-plan");
        o.contentDir = LB_CONTENT_DIR;
        engine = std::make_unique<lb::Engine>(o);
        game::RegisterGame(*engine);
        ASSERT_TRUE(engine->LoadSceneNow("TestRoom"));
        camera = engine->Find("Main Camera");
        // GoogleTest does not run the test body after a fatal failure in SetUp(), so the tests can
        // use the camera without a check.
        ASSERT_NE(camera, nullptr);
    }

    // The main camera at eye height where the player stands to take `item`, looking north at it.
    void StandBefore(std::string_view item, float back = 0) {
        lb::Vector3 at = lbtest::BeforeItem(*engine->activeScene(), std::string(item));
        // The identity rotation looks along +z, so subtracting the extra distance from z moves the
        // camera straight away from the item.
        camera->transform().SetPositionAndRotation({at.x, 1.5f, at.z - back}, lb::Quaternion::Identity());
    }

    const desktop::CameraPlan& Plan() {
        planner.Build(*engine, 1280, 720, {}, plan);
        auto it = std::find_if(plan.cameras.begin(), plan.cameras.end(),
                               [&](const desktop::CameraPlan& c) { return &c.camera->object() == camera; });
        EXPECT_NE(it, plan.cameras.end());
        return *it;
    }

    // The pointers lead into the camera's own list and go stale with the next Build().
    std::vector<const desktop::BillboardItem*> Labels(const desktop::CameraPlan& cam) {
        std::vector<const desktop::BillboardItem*> out;
        for (const auto& b : cam.billboards)
            if (b.kind == BillboardKind::ItemLabel) out.push_back(&b);
        return out;
    }

    std::unique_ptr<lb::Engine> engine;
    lb::SceneObject* camera = nullptr;
    desktop::RenderPlanner planner;
    desktop::FramePlan plan;
};

TEST_F(TestRoomPlan, NearbyPickupsAreLabelledInTheScenesLanguage) {
    lb::SceneObject* manager = engine->Find("LevelManager");
    ASSERT_NE(manager, nullptr);
    auto* language = manager->GetComponent<game::LanguageData>();
    ASSERT_NE(language, nullptr);
    const int id = game::TextIds::Gameplay::ItemRedKey;
    // The list is only ever lengthened: with 10 texts and an id of 40 it grows to 41, so that the
    // index below is valid.
    if (static_cast<int>(language->languageText.size()) <= id) language->languageText.resize(static_cast<size_t>(id) + 1);
    language->languageText[static_cast<size_t>(id)] = "Cle rouge";

    // the key lies tipped over; its label still stands upright, facing the camera
    lb::SceneObject* key = engine->Find("Room/Gallery/Items/Red key");
    ASSERT_NE(key, nullptr);
    key->transform().SetRotation(lb::Quaternion::Euler(80, 35, 0));
    StandBefore(game::Items::RedKey);
    auto labels = Labels(Plan());
    auto red = std::find_if(labels.begin(), labels.end(), [](auto* b) { return b->label == "Cle rouge"; });
    ASSERT_NE(red, labels.end()) << "the red key in reach has no label with its translated name";
    // it floats over the key and faces the camera, at full strength this close
    const auto* name = static_cast<const game::NameObject*>((*red)->source);
    EXPECT_EQ(name->tagName, game::Items::RedKey);
    EXPECT_FLOAT_EQ((*red)->color.a, 1.0f);
    // Column 3 of the matrix is the position, so this compares heights. Below, entry (1, 0) is how
    // far the label's x axis rises, and zero means level; entry (2, 2) is 1 when its z axis runs
    // along the camera's view.
    EXPECT_GT((*red)->model.at(1, 3), name->transform().position().y);
    EXPECT_NEAR((*red)->model.at(1, 0), 0, 1e-4f) << "the label's line of text is not level";
    EXPECT_NEAR((*red)->model.at(2, 2), 1, 1e-4f) << "the label does not face the camera";

    // a key that has been picked up (hidden) loses its label at once
    name->object().SetActive(false);
    labels = Labels(Plan());
    EXPECT_TRUE(std::none_of(labels.begin(), labels.end(), [](auto* b) { return b->label == "Cle rouge"; }));
}

TEST_F(TestRoomPlan, OnlyTheAimedPickupIsMarkedAimed) {
    lb::SceneObject* key = engine->Find("Room/Gallery/Items/Red key");
    ASSERT_NE(key, nullptr);
    const lb::Vector3 eye = key->transform().position() + lb::Vector3{0, 0.5f, -1.2f};
    desktop::ItemLabels labels;
    std::vector<desktop::ItemLabel> out;
    labels.Collect(*engine, eye, key, out);
    // With a single label the test could not tell an aimed pick-up from a rule that marks all of
    // them.
    ASSERT_GE(out.size(), 2u) << "the neighbours of the red key are in reach too";
    for (const auto& l : out) EXPECT_EQ(l.aimed, &l.source->object() == key) << l.text;
    // The same list is handed in again. Collect() has to replace its contents, or the entry marked
    // in the first round would fail the loop below.
    labels.Collect(*engine, eye, nullptr, out);
    for (const auto& l : out) EXPECT_FALSE(l.aimed) << l.text;
}

TEST_F(TestRoomPlan, FarPickupsAreNotLabelled) {
    StandBefore(game::Items::RedKey, desktop::ItemLabels::kMaxDistance + 1.5f);
    EXPECT_TRUE(Labels(Plan()).empty());
}

TEST_F(TestRoomPlan, FloorsCarryTheirFootstepLook) {
    StandBefore(game::Items::RedKey);
    const auto& cam = Plan();
    int wood = 0;
    for (const auto& d : cam.opaque) {
        const lb::SceneObject* o = nullptr;
        // The object is found again through the address of its material, which belongs to one
        // renderer.
        for (const lb::MeshRenderer* r : lb::RenderWorld::Of(*engine).meshRenderers())
            if (&r->material == d.material) o = &r->object();
        ASSERT_NE(o, nullptr);
        const Surface expected = desktop::SurfaceFromName(o->tag());
        // A floor tagged as plaster is planned without a grain, so it is expected as None; the
        // other surfaces keep their own.
        EXPECT_EQ(d.surface, expected == Surface::Plaster ? Surface::None : expected) << o->name;
        wood += d.surface == Surface::Wood;
    }
    EXPECT_GE(wood, 1) << "the gallery's wooden floor is in view";
}

// In a window narrower than square the angle is widened so that the given angle holds across: the
// tangent of 30 degrees divided by 9/16 is 1.026, whose arctangent is 45.75 degrees, which doubled
// is 91.49.
TEST(VerticalFov, TallWindowsKeepTheViewsWidth) {
    struct Case {
        float fov, aspect, expected;
    };
    // At an aspect of 0.1 the same sum would give about 160 degrees, so the upper limit decides;
    // 500 in a wide window is held at 179.
    const Case cases[] = {
        {60, 16.0f / 9.0f, 60},  // landscape: as the game sets it
        {60, 1, 60},
        {60, 9.0f / 16.0f, 91.49f},  // upright phone: 60 degrees across
        {60, 0.1f, desktop::kMaxTallFov},
        {500, 2, 179},
    };
    for (const Case& c : cases) EXPECT_NEAR(desktop::VerticalFov(c.fov, c.aspect), c.expected, 0.05f) << c.fov << " at " << c.aspect;
}

}  // namespace

namespace {

class SliderPlan : public lbtest::GameTest {};

TEST_F(SliderPlan, DrawsTrackFillStepsAndAKnobAtTheValue) {
    lb::UISystem::Of(*engine).screenSize = {1920, 1080};
    lb::SceneObject* canvas = Make("Canvas");
    canvas->AddComponent<lb::Canvas>();
    canvas->AddComponent<lb::RectTransform>()->Stretch();
    lb::SceneObject* o = Make("Slider", canvas);
    auto* rt = o->AddComponent<lb::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    // Centred on a canvas 1920 wide, the bar runs from 760 to 1160, the limits the knob is held to
    // below.
    rt->sizeDelta = {400, 40};
    o->AddComponent<lb::Image>()->sprite = "Slider";
    auto* slider = o->AddComponent<lb::Slider>();
    slider->SetMaxValue(3);
    slider->SetWholeNumbers(true);
    slider->SetValueWithoutNotify(2);

    desktop::RenderPlanner planner;
    desktop::FramePlan plan;
    // Sets a value, builds the plan and returns the middle of the knob, which is the last piece in
    // the list.
    auto knobAt = [&](float value) {
        slider->SetValueWithoutNotify(value);
        planner.Build(*engine, 1920, 1080, {}, plan);
        EXPECT_TRUE(std::none_of(plan.ui.begin(), plan.ui.end(), [](const auto& u) { return u.kind == desktop::UiItem::Picture; }))
            << "the slider's own picture is drawn as a plain block";
        // track, fill, one tick per whole value 0..3, knob
        EXPECT_EQ(plan.ui.size(), 7u);
        const auto& knob = plan.ui.back();
        EXPECT_GE(knob.rect.x, 760 - 0.01f);
        EXPECT_LE(knob.rect.x + knob.rect.width, 1160 + 0.01f);
        return knob.rect.x + knob.rect.width / 2;
    };
    const float low = knobAt(0), two = knobAt(2), high = knobAt(3);
    // The knob stays inside the bar, so its middle does not reach 760 or 1160. The value 2 is
    // therefore measured against the middles found for 0 and 3, two thirds of the way along.
    EXPECT_NEAR(two, low + (high - low) * 2 / 3, 0.5f);
    EXPECT_LT(low, 800);
    EXPECT_GT(high, 1120);
}

}  // namespace

namespace {

class ControlPlan : public lbtest::GameTest {
protected:
    lb::SceneObject* Control(const std::string& name, lb::Vector2 size) {
        lb::UISystem::Of(*engine).screenSize = {1920, 1080};
        if (!canvas) {
            canvas = Make("Canvas");
            canvas->AddComponent<lb::Canvas>();
            canvas->AddComponent<lb::RectTransform>()->Stretch();
        }
        lb::SceneObject* o = Make(name, canvas);
        auto* rt = o->AddComponent<lb::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->sizeDelta = size;
        o->AddComponent<lb::Image>()->color = {0.3f, 0.3f, 0.35f, 1};
        return o;
    }
    // Returned as a copy, so a list from before a change can be compared with one from after it.
    std::vector<desktop::UiItem> Plan() {
        planner.Build(*engine, 1920, 1080, {}, plan);
        return plan.ui;
    }
    lb::SceneObject* canvas = nullptr;
    desktop::RenderPlanner planner;
    desktop::FramePlan plan;
};

TEST_F(ControlPlan, ToggleKnobSitsRightWhenOn) {
    auto* toggle = Control("Toggle", {80, 40})->AddComponent<lb::Toggle>();
    toggle->SetIsOnWithoutNotify(false);
    auto off = Plan();
    ASSERT_EQ(off.size(), 2u);  // track, knob
    toggle->SetIsOnWithoutNotify(true);
    auto on = Plan();
    ASSERT_EQ(on.size(), 2u);
    EXPECT_GT(on[1].rect.x, off[1].rect.x + 30) << "the knob does not move over when switched on";
    EXPECT_NE(on[0].color.r, off[0].color.r) << "on and off tracks look the same";
}

TEST_F(ControlPlan, DropdownKeepsItsPictureAndGetsAnArrowInTheCaptionsColour) {
    lb::SceneObject* o = Control("Dropdown", {300, 60});
    auto* caption = Make("Caption", o)->AddComponent<lb::Text>();
    caption->color = {0.9f, 0.2f, 0.2f, 1};
    auto* dropdown = o->AddComponent<lb::Dropdown>();
    dropdown->captionText = caption;
    auto items = Plan();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].kind, desktop::UiItem::Picture);
    int arrow = 0;
    for (const auto& i : items) {
        // The arrow is built from solid strips, one per row; pieces of other kinds are passed
        // over. The control is 300 wide about 960, so the strips have to lie between the middle
        // and its right end at 1110.
        if (i.kind != desktop::UiItem::Solid) continue;
        ++arrow;
        EXPECT_FLOAT_EQ(i.color.r, 0.9f);
        EXPECT_GT(i.rect.x, 960) << "the arrow is not at the right end";
        EXPECT_LE(i.rect.x + i.rect.width, 1110);
    }
    EXPECT_EQ(arrow, desktop::kArrowRows);
}

}  // namespace

namespace {

// A pick hanging from its pivot at the bottom, on a plate turned by its own parent: the drawn
// corners turn about each element's pivot, the child's after the parent's.
TEST_F(ControlPlan, TurnedElementsTurnAboutTheirPivotsWithTheirParents) {
    lb::SceneObject* plate = Control("Plate", {200, 200});
    lb::SceneObject* pick = Make("Pick", plate);
    auto* rt = pick->AddComponent<lb::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    // The pivot is the bottom middle and sits on the plate's centre at (960, 540), so the
    // untouched tip is at (960, 640).
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {10, 100};
    pick->AddComponent<lb::Image>();
    // The item is returned by value because the list it is found in lasts only as long as the
    // loop.
    auto pickItem = [&]() -> desktop::UiItem {
        for (const auto& i : Plan())
            if (i.graphic && &i.graphic->object() == pick) return i;
        ADD_FAILURE() << "the pick is not drawn";
        return {};
    };
    // Its tip (top middle) at the canvas centre plus 100 up, untouched.
    auto tip = [&](const desktop::UiItem& i) { return i.Place({i.rect.x + i.rect.width / 2, i.rect.y + i.rect.height}); };
    lb::Vector2 t = tip(pickItem());
    EXPECT_NEAR(t.x, 960, 0.01f);
    EXPECT_NEAR(t.y, 640, 0.01f);

    pick->transform().SetLocalRotation(lb::Quaternion::Euler(0, 0, -90));  // clockwise: points right
    t = tip(pickItem());
    EXPECT_NEAR(t.x, 1060, 0.01f);
    EXPECT_NEAR(t.y, 540, 0.01f);

    // The plate turned half round about its centre, which is the pick's pivot: the pick points left.
    plate->transform().SetLocalRotation(lb::Quaternion::Euler(0, 0, 180));
    // Parent and child turns add up: 180 and -90 make 90, counter-clockwise, so the tip lies 100
    // to the left at (860, 540).
    t = tip(pickItem());
    EXPECT_NEAR(t.x, 860, 0.01f);
    EXPECT_NEAR(t.y, 540, 0.01f);

    // Moved off the plate's centre, the pick swings round it too.
    plate->transform().SetLocalRotation(lb::Quaternion::Euler(0, 0, 90));
    pick->transform().SetLocalRotation(lb::Quaternion::Identity());
    rt->anchoredPosition = {50, 0};
    // The plate's quarter turn takes the pivot's offset (50, 0) to (0, 50), which gives (960,
    // 590). The tip's offset (50, 100) becomes (-100, 50), which gives (860, 590).
    const desktop::UiItem i = pickItem();
    const lb::Vector2 base = i.Place({i.rect.x + i.rect.width / 2, i.rect.y});
    EXPECT_NEAR(base.x, 960, 0.01f);
    EXPECT_NEAR(base.y, 590, 0.01f);
    t = tip(i);
    EXPECT_NEAR(t.x, 860, 0.01f);
    EXPECT_NEAR(t.y, 590, 0.01f);
}

// Turned tiles and squashed heads: a picture keeps the turn of its transform for the renderer and
// is scaled about its pivot.
TEST_F(ControlPlan, PicturesCarryTheirTurnAndScaleAboutThePivot) {
    lb::SceneObject* o = Control("Tile", {200, 100});
    o->GetComponent<lb::RectTransform>()->pivot = {0.5f, 0};
    o->transform().SetLocalRotation(lb::Quaternion::Euler(0, 0, 90));
    o->transform().SetLocalScale({1, 0.5f, 1});
    // The rectangle is scaled but not turned, and the turn is kept apart as an angle. With the
    // pivot at the bottom, half of 100 leaves a height of 50 above y 540, and the width stays 200.
    auto items = Plan();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_NEAR(items[0].angle, 90, 0.01f);
    EXPECT_NEAR(items[0].rect.height, 50, 0.01f);
    EXPECT_NEAR(items[0].rect.y, 540, 0.01f) << "the bottom, its pivot, stays put";
    EXPECT_NEAR(items[0].rect.width, 200, 0.01f);
}

}  // namespace

namespace {

// A room's worth of lights for the planner: two ceiling lamps, one inside its shade, over a crate,
// seen by the main camera.
class LightPlan : public lbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        lb::SceneObject* cam = Make("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<lb::Camera>();
        // From here lamp A is about 5.2 away and lamp B about 6.6, which settles the nearest lamp
        // in the shadow test.
        cam->transform().SetPositionAndRotation({0, 1.6f, -5}, lb::Quaternion::Identity());
        lampA = Lamp("LampA", {0, 3, 0});
        lampB = Lamp("LampB", {4, 3, 0});
        shade = Box("Shade", {0, 3, 0}, {0.4f, 0.3f, 0.4f});
        crate = Box("Crate", {1, 0.5f, 0}, {1, 1, 1});
    }

    lb::Light* Lamp(const std::string& name, lb::Vector3 at) {
        lb::SceneObject* o = Make(name);
        o->transform().SetPosition(at);
        return o->AddComponent<lb::Light>();
    }
    lb::MeshRenderer* Box(const std::string& name, lb::Vector3 at, lb::Vector3 size) {
        lb::SceneObject* o = Make(name);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(size);
        auto* r = o->AddComponent<lb::MeshRenderer>();
        r->primitive = lb::PrimitiveType::Box;
        return r;
    }
    const desktop::CameraPlan& Plan() {
        planner.Build(*engine, 1280, 720, {}, plan);
        EXPECT_EQ(plan.cameras.size(), 1u);
        return plan.cameras.at(0);
    }
    static bool Casts(const desktop::ShadowItem& s, const lb::MeshRenderer* r) {
        return std::any_of(s.casters.begin(), s.casters.end(), [&](const desktop::DrawItem& d) { return d.material == &r->material; });
    }
    // Finds a lamp by its position, within a thousandth of a unit, and reads its red part. A lamp
    // that is not in the plan counts as dark, so switched-off lamps need no special case.
    float Brightness(const desktop::CameraPlan& cam, lb::Vector3 at) {
        for (const auto& l : cam.lights)
            if ((l.position - at).Magnitude() < 1e-3f) return l.color.r;
        return 0;
    }

    lb::Light *lampA = nullptr, *lampB = nullptr;
    lb::MeshRenderer *shade = nullptr, *crate = nullptr;
    // Has to live as long as the fixture: the stutter of switched lamps needs what the planner
    // remembers of earlier builds.
    desktop::RenderPlanner planner;
    desktop::FramePlan plan;
};

TEST_F(LightPlan, ShadowMapsLightsAndLooksFollowTheQualityLevel) {
    struct Case {
        const char* level;
        size_t shadows;
        bool effects;
        bool fullResolution;
    };
    const Case cases[] = {{"High", 2, true, true}, {"Medium", 1, true, true}, {"Low", 0, false, false}};
    for (const Case& c : cases) {
        planner.quality = desktop::RenderQuality::ForLevel(c.level);
        const auto& cam = Plan();
        // Fatal, since the first shadow is read next. A shadow refers to its lamp by index into
        // the camera's lights.
        ASSERT_EQ(cam.shadows.size(), c.shadows) << c.level;
        // the nearest lamp casts first
        if (c.shadows > 0) EXPECT_EQ(cam.lights[cam.shadows[0].light].position.x, 0) << c.level;
        EXPECT_EQ(plan.quality.imageEffects, c.effects) << c.level;
        EXPECT_EQ(plan.quality.resolutionScale >= 1.0f, c.fullResolution) << c.level;
        EXPECT_LE(cam.lights.size(), planner.quality.maxLights) << c.level;
        for (const auto& s : cam.shadows) {
            EXPECT_TRUE(Casts(s, crate)) << c.level << ": the crate under the lamps casts no shadow";
            // the shade around lamp A would black out its whole room
            if (cam.lights[s.light].position.x == 0) EXPECT_FALSE(Casts(s, shade)) << c.level;
            // the crate below the lamp lands inside its map
            const auto p = s.viewProjection.Project({1, 0.5f, 0});
            // p[3] is the w of the projected point: above zero it lies in front of the lamp. An x
            // and y smaller than w are inside the map, without a division.
            ASSERT_GT(p[3], 0) << c.level;
            EXPECT_LT(std::max(std::fabs(p[0]), std::fabs(p[1])), p[3]) << c.level;
        }
    }
}

TEST_F(LightPlan, AFlickeringLampWaversBelowItsSteadyBrightness) {
    lampB->flicker = 1;
    float lowest = 1, highest = 0;
    // ten seconds: its drop-outs come about one in eight tenths of a second, at random
    for (int i = 0; i < 600; ++i) {
        Frames(1);
        const auto& cam = Plan();
        EXPECT_FLOAT_EQ(Brightness(cam, {0, 3, 0}), 1) << "a steady lamp wavers";
        const float b = Brightness(cam, {4, 3, 0});
        lowest = std::min(lowest, b), highest = std::max(highest, b);
    }
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(lowest, 0.5f) << "the flickering lamp never drops out";
    EXPECT_GT(highest, 0.6f) << "the flickering lamp is never lit";
}

TEST_F(LightPlan, LampsSwitchedWithTheLightingSetUpStutterThenSettle) {
    // The first build lets the planner see the lamps lit. Without it there would be no earlier
    // state to compare with when they are switched.
    Plan();
    // a lamp put out on its own goes at once
    lampB->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Brightness(Plan(), {4, 3, 0}), 0);
    lampB->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Brightness(Plan(), {4, 3, 0}), 1);

    // the mains cut: the set-up's ambient light changes with its lamps, which stutter out
    lampA->SetEnabled(false);
    // Lamp and ambient light change with no build between them, so the planner meets both changes
    // at once.
    lb::RenderWorld::Of(*engine).settings().ambientColor = {0.03f, 0.03f, 0.04f, 1};
    int litFrames = 0, frames = 0;
    // Ends 0.05 seconds short of the stutter, so each build counted falls within it. Both counts
    // matter: lit frames must be more than none and fewer than all.
    for (double t = 0; t < desktop::kSwitchStutter - 0.05; t += 1.0 / 60.0, ++frames) {
        litFrames += Brightness(Plan(), {0, 3, 0}) > 0;
        Frames(1);
    }
    EXPECT_GT(litFrames, 0) << "the lamp went out without a stutter";
    EXPECT_LT(litFrames, frames) << "the lamp stayed lit while going out";
    // Six frames are 0.1 seconds, which covers the 0.05 left of the stutter.
    Frames(6);
    EXPECT_EQ(Brightness(Plan(), {0, 3, 0}), 0) << "the lamp lingers after its stutter";

    // restored: it comes back in stutters and then stays lit
    lampA->SetEnabled(true);
    lb::RenderWorld::Of(*engine).settings().ambientColor = {0.13f, 0.12f, 0.11f, 1};
    EXPECT_EQ(Brightness(Plan(), {0, 3, 0}), 0) << "a lamp coming on starts dark";
    // No plan is built during this time, so the lamp settles by elapsed time and not by the number
    // of builds.
    Seconds(desktop::kSwitchStutter + 0.05);
    EXPECT_EQ(Brightness(Plan(), {0, 3, 0}), 1);
}

}  // namespace
