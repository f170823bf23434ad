/*
 * Tests the UI controls and the way touches find them. Some tests call the controls directly and
 * watch value, caption and change events; others send presses and pointer moves through UISystem,
 * which queues them until the next frame, so they call Frames before checking the result.
 * MakeCanvas and MakeBox lay out rectangles at known positions, and PressProbe components write
 * their calls into the fixture's shared journal, whose order shows who was reached and when.
 */
#include "engine/ui/UI.h"

#include "support/EngineFixture.h"

using namespace lb;

namespace {

// A pointer handler that records its calls into a shared journal.
class PressProbe : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::string label = "h";
    // Makes the down handler throw after it has written to the journal, so the call is on record
    // even though it fails.
    bool fail = false;
    // Points at the fixture's journal and is not owned here; a probe without one records nothing.
    std::vector<std::string>* journal = nullptr;

    void OnPointerDown(const PointerEventData&) override {
        if (journal) journal->push_back(label + ".down");
        if (fail) throw std::runtime_error("handler failure");
    }
    void OnPointerUp(const PointerEventData&) override {
        if (journal) journal->push_back(label + ".up");
    }

    LB_COMPONENT(PressProbe, Component, (label, fail), ())
};
LB_REGISTER(PressProbe)

// Counts the calls of a named operation bound from layout data.
class Listener : public Component {
public:
    int calls = 0;

protected:
    // Reached by name and not called directly: listing it as an operation in the macro below is
    // what lets a binding in layout data find it.
    void Apply() { ++calls; }

public:
    LB_COMPONENT(Listener, Component, (calls), (Apply))
};
LB_REGISTER(Listener)

class UITest : public lbtest::EngineTest {
protected:
    std::vector<std::string> journal;

    // A higher order puts the canvas in front of the others for hit tests.
    SceneObject* MakeCanvas(const std::string& name, int order = 0) {
        SceneObject* o = Make(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    // A box at (x, y) of size (w, h) in canvas pixels, anchored at the bottom-left corner.
    SceneObject* MakeBox(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
        SceneObject* o = Make(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        // With both anchors on one point, sizeDelta is the full size, and with the pivot in the
        // same corner, anchoredPosition is the box's lower left corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        // Hit tests look for graphics, so without this the box could not be touched.
        o->AddComponent<Image>();
        return o;
    }
    // May be called several times on one object; the label tells its probes apart in the journal.
    PressProbe* AddProbe(SceneObject* o, const std::string& label) {
        auto* p = o->AddComponent<PressProbe>();
        p->label = label;
        p->journal = &journal;
        return p;
    }
    UISystem& ui() { return UISystem::Of(*engine); }
};

TEST_F(UITest, SliderFromCodeClampsRoundsHalfToEvenAndFiresOnlyOnChange) {
    auto* slider = Make("Slider")->AddComponent<Slider>();
    slider->SetMaxValue(15);
    slider->SetWholeNumbers(true);
    std::vector<float> fired;
    slider->onValueChanged.AddListener([&](float v) { fired.push_back(v); });

    struct Case {
        float set, expected;
        bool fires;
    };
    // The slider keeps its value between cases, so the order matters: whether one fires depends on
    // the value the last one left. 8.5 rounds to the even 8, which it already holds, while 9.5
    // rounds to 10 and fires. 40 is clamped to 15 and -3 to 0, and -0.4 then ends at 0 again
    // without an event.
    for (Case c : {Case{8, 8, true}, Case{8, 8, false}, Case{8.5f, 8, false}, Case{9.5f, 10, true},
                   Case{10.4f, 10, false}, Case{40, 15, true}, Case{-3, 0, true}, Case{-0.4f, 0, false}}) {
        size_t before = fired.size();
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected) << "set " << c.set;
        EXPECT_EQ(fired.size() - before, c.fires ? 1u : 0u) << "set " << c.set;
        if (c.fires) {
            EXPECT_EQ(fired.back(), c.expected);
        }
    }
}

TEST_F(UITest, SliderRangeChangesReapplyTheValue) {
    auto* slider = Make("Slider")->AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetValue(7.5f);
    int fired = 0;
    // Added after the range and value are set up, so only the changes below are counted.
    slider->onValueChanged.AddListener([&](float) { ++fired; });

    slider->SetWholeNumbers(true);  // 7.5 -> 8
    EXPECT_EQ(slider->value(), 8);
    EXPECT_EQ(fired, 1);
    slider->SetMaxValue(5);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(fired, 2);
    slider->SetMinValue(1);  // 5 stays inside the range
    EXPECT_EQ(fired, 2);
    // Changes the value without an event, so the count stays at 2.
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(fired, 2);
}

TEST_F(UITest, LayoutBoundOperationRunsOnValueChangeAndSurvivesACopy) {
    SceneObject* target = Make("Target");
    auto* listener = target->AddComponent<Listener>();
    // Target is not a child of the panel, so copying the panel leaves a single listener in the
    // scene.
    SceneObject* panel = Make("Panel");
    auto* slider = panel->AddComponent<Slider>();
    // The binding names the object; the operation is found on whichever component has it.
    WriteField(*slider, "onValueChanged", Json::array({{{"target", "Target"}, {"operation", "Apply"}}}), scene);
    WriteField(*slider, "maxValue", 3, scene);
    WriteField(*slider, "value", 2, scene);  // stored state: no event
    EXPECT_EQ(listener->calls, 0);
    slider->SetValue(3);
    EXPECT_EQ(listener->calls, 1);

    // The copy carries the binding along and still calls the original Target. Its value was copied
    // as 3, so setting it to 1 is a change and raises the shared count to 2.
    SceneObject* copy = engine->Instantiate(*panel);
    copy->GetComponent<Slider>()->SetValue(1);
    EXPECT_EQ(listener->calls, 2);
}

TEST_F(UITest, DropdownCaptionFollowsSetValueButNotOptionEdits) {
    auto* caption = Make("Caption")->AddComponent<Text>();
    auto* dropdown = Make("Languages")->AddComponent<Dropdown>();
    dropdown->captionText = caption;
    std::vector<int> fired;
    dropdown->onValueChanged.AddListener([&](int v) { fired.push_back(v); });

    dropdown->SetValue(2);  // no options yet: nothing
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->options = {"English", "Russian", "Turkish"};
    dropdown->SetValue(0);  // same value: nothing
    EXPECT_TRUE(fired.empty());
    dropdown->SetValue(9);  // clamped to the last option
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text, "Turkish");
    EXPECT_EQ(fired, std::vector<int>{2});

    // Editing the list in place goes past the drop-down, so the caption keeps the old text until
    // it is refreshed.
    dropdown->options[2] = "Turkce";
    EXPECT_EQ(caption->text, "Turkish");
    dropdown->RefreshShownValue();
    EXPECT_EQ(caption->text, "Turkce");
}

// A new toggle is on, so the first call changes nothing and the first recorded event is false.
TEST_F(UITest, ToggleFiresOnlyOnChange) {
    auto* toggle = Make("Christmas")->AddComponent<Toggle>();
    std::vector<bool> fired;
    toggle->onValueChanged.AddListener([&](bool v) { fired.push_back(v); });
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(fired, (std::vector<bool>{false, true}));
}

// A tap flips a toggle and steps a drop-down round its options, as a touch screen offers them.
TEST_F(UITest, ATapFlipsAToggleAndStepsADropDownRound) {
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* toggle = MakeBox("Intro", canvas, 0, 0, 100, 50)->AddComponent<Toggle>();
    // Toggles start on; switching this one off first makes the first tap turn it on.
    toggle->SetIsOnWithoutNotify(false);
    auto* list = MakeBox("Quality", canvas, 0, 100, 200, 50)->AddComponent<Dropdown>();
    list->options = {"High", "Medium", "Low"};
    std::vector<int> chosen;
    list->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    // Down and up are queued together and handled in the one frame that follows. The points used
    // are the centres of the two boxes.
    auto tap = [&](Vector2 p) {
        ui().PointerDown(1, p);
        ui().PointerUp(1, p);
        Frames(1);
    };
    tap({50, 25});
    EXPECT_TRUE(toggle->isOn());
    tap({50, 25});
    EXPECT_FALSE(toggle->isOn());
    // From index 0 three taps give 1, 2 and then 0 again, so the step past the last option wraps
    // round.
    for (int i = 0; i < 3; ++i) tap({100, 125});
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 0}));
    list->interactable = false;
    tap({100, 125});
    EXPECT_EQ(list->value(), 0);
}

TEST_F(UITest, PressReachesEveryEnabledHandlerOfTheFirstHandlingObject) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* button = MakeBox("ShopButton", canvas, 0, 0, 100, 100);
    // The canvas has a handler too, but the journal must not show it: the search upwards ends at
    // the first object that handles the press.
    AddProbe(canvas, "canvas");
    AddProbe(button, "first")->fail = true;  // its failure does not stop the others
    AddProbe(button, "off")->SetEnabled(false);
    AddProbe(button, "second");
    SceneObject* label = MakeBox("Label", button, 0, 0, 50, 50);  // no handler: bubbles to the button

    ui().Press(*label);
    EXPECT_TRUE(journal.empty()) << "presses are handled in the frame's input step";
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first.down", "second.down"}));
    EXPECT_TRUE(Logged("handler failure", LogLevel::Exception));

    journal.clear();
    ui().Release(*label);
    Frames(1);
    // The failing probe still gets its release, so an exception on the way down does not drop it
    // from the press.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.up", "second.up"}));
}

TEST_F(UITest, PointerUpGoesToThePressedObjectUnlessItWasHidden) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* hold = MakeBox("LockButton", canvas, 0, 0, 100, 100);
    SceneObject* other = MakeBox("Other", canvas, 500, 0, 100, 100);
    AddProbe(hold, "hold");
    AddProbe(other, "other");

    ui().PointerDown(1, {50, 50});
    // Each pointer number is tracked by itself, so the release of one finger leaves the other's
    // press in place.
    ui().PointerDown(2, {550, 50});  // a second finger at the same time
    ui().PointerUp(1, {550, 50});    // released far away, over the other button
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"hold.down", "other.down", "hold.up"}));
    EXPECT_EQ(ui().activePointerCount(), 1u);

    journal.clear();
    // Hiding the object while finger 2 is still down means its release reaches no handler, but the
    // pointer must still be dropped from the active count.
    other->SetActive(false);
    ui().PointerUp(2, {550, 50});
    Frames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(ui().activePointerCount(), 0u);
}

TEST_F(UITest, HitTestFindsTheTopMostTouchAcceptingGraphic) {
    SceneObject* back = MakeCanvas("Back", 0);
    SceneObject* front = MakeCanvas("Front", 5);
    SceneObject* a = MakeBox("A", back, 0, 0, 200, 200);
    SceneObject* b = MakeBox("B", back, 0, 0, 200, 200);  // later sibling: over A
    // Covers 100 to 300 on both axes, so (150, 150) lies inside it as well as inside A and B.
    SceneObject* overlay = MakeBox("Overlay", front, 100, 100, 200, 200);
    SceneObject* hole = MakeBox("Decoration", front, 0, 0, 50, 50);
    hole->GetComponent<Image>()->raycastTarget = false;

    EXPECT_EQ(ui().HitTest({150, 150}), overlay);  // higher canvas order wins
    EXPECT_EQ(ui().HitTest({20, 20}), b);           // passes through the non-touch graphic
    // Moves B to the front of the sibling list, which means it is drawn first and ends up under A.
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(ui().HitTest({20, 20}), a);
    overlay->SetActive(false);
    EXPECT_EQ(ui().HitTest({150, 150}), a);
    EXPECT_EQ(ui().HitTest({900, 900}), nullptr);

    // A blocking graphic with no handler swallows the press.
    AddProbe(a, "a");
    // With the front canvas off, only the boxes on the back canvas compete for the touches. (10,
    // 10) falls on the blocker and goes no further, while (100, 100) is outside its 30 by 30 area
    // and reaches A.
    front->GetComponent<Canvas>()->SetEnabled(false);
    MakeBox("Blocker", back, 0, 0, 30, 30);
    ui().PointerDown(1, {10, 10});
    ui().PointerDown(2, {100, 100});
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"a.down"});
}

TEST_F(UITest, AnchoredRectanglesFollowTheScreen) {
    SceneObject* canvas = MakeCanvas("Canvas");
    ui().screenSize = {2340, 1080};  // a wide phone; the canvas matches height
    SceneObject* panel = Make("Panel", canvas);
    panel->AddComponent<RectTransform>()->Stretch();
    SceneObject* corner = Make("Corner", panel);
    auto* rt = corner->AddComponent<RectTransform>();
    // Anchors and pivot all sit in the top right corner, at (2340, 1080). The offset moves the
    // pivot to (2330, 1060), and taking off the size of 100 by 50 gives the lower left corner
    // (2230, 1010).
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->anchoredPosition = {-10, -20};
    rt->sizeDelta = {100, 50};

    EXPECT_EQ(panel->GetComponent<RectTransform>()->ScreenRect(), (Rect{0, 0, 2340, 1080}));
    EXPECT_EQ(rt->ScreenRect(), (Rect{2230, 1010, 100, 50}));
    ui().screenSize = {1170, 540};  // half size: same canvas pixels, half the screen points
    EXPECT_EQ(rt->ScreenRect(), (Rect{2230, 1010, 100, 50}));
    corner->AddComponent<Image>();
    // Hit tests take screen points, unlike ScreenRect, which answers in canvas pixels. At half
    // size (1140, 520) stands for canvas point (2280, 1040), inside the corner box. The box needs
    // the Image added above to be hit at all.
    EXPECT_EQ(ui().HitTest({1140, 520}), corner);
}

TEST_F(UITest, DragSliderFiresOnceAndPressedHandlersRun) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* bar = MakeBox("Difficulty", canvas, 0, 0, 400, 40);
    auto* slider = bar->AddComponent<Slider>();
    slider->SetMaxValue(3);
    slider->SetWholeNumbers(true);
    AddProbe(bar, "switcher");
    std::vector<float> fired;
    slider->onValueChanged.AddListener([&](float v) { fired.push_back(v); });

    ui().DragSlider(*slider, 2);
    // The second drag ends on the value already set, so it fires no event, yet the press handlers
    // on the bar run for both drags.
    ui().DragSlider(*slider, 2);
    Frames(1);
    EXPECT_EQ(fired, std::vector<float>{2});
    EXPECT_EQ(journal, (std::vector<std::string>{"switcher.down", "switcher.up", "switcher.down", "switcher.up"}));

    // A real touch drags along the bar.
    ui().PointerDown(1, {10, 20});
    // The bar is 400 wide for values 0 to 3. Touching at x = 10 is about 0.08 and rounds to 0;
    // moving to 390 is about 2.9 and rounds to 3. Both changes are reported, even within one
    // frame.
    ui().PointerMove(1, {390, 20});
    Frames(1);
    EXPECT_EQ(fired, (std::vector<float>{2, 0, 3}));
}

TEST_F(UITest, ButtonClickNeedsReleaseOverItAndInteractable) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* obj = MakeBox("Button", canvas, 0, 0, 100, 100);
    auto* button = obj->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ui().PointerDown(1, {50, 50});
    ui().PointerUp(1, {50, 50});
    ui().PointerDown(2, {50, 50});
    // Released far outside the button, so this second press must not count as a click.
    ui().PointerUp(2, {900, 900});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    // True means that an active object of that name was found, not that it will react; the click
    // count below stays at 1.
    EXPECT_TRUE(ui().PressNamed("Button"));
    ui().ReleaseNamed("Button");
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui().PressNamed("Missing"));
    EXPECT_TRUE(Logged("no active object named \"Missing\"", LogLevel::Warning));
}

TEST_F(UITest, UIEventsRunWhileTimeIsFrozen) {
    SceneObject* canvas = MakeCanvas("Canvas");
    AddProbe(MakeBox("Resume", canvas, 0, 0, 10, 10), "resume");
    engine->SetTimeScale(0);
    // Lets a frame pass with time already frozen before the press is sent.
    Frames(1);
    ui().PressNamed("Resume");
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"resume.down"});
}

TEST_F(UITest, RichTextKeepsTagsAndPlainTextDropsThem) {
    auto* text = Make("Tip")->AddComponent<Text>();
    // Mixes known tags, a bare "<" and an unknown tag: only the colour and bold tags are dropped
    // from the plain text, and the other two stay as written.
    text->text = "<color=#eb0000><b>Tip</b></color>: a < b <unknown>";
    EXPECT_EQ(text->text, "<color=#eb0000><b>Tip</b></color>: a < b <unknown>");
    EXPECT_EQ(text->PlainText(), "Tip: a < b <unknown>");
    text->richText = false;
    EXPECT_EQ(text->PlainText(), text->text);

    auto* image = Make("Fade")->AddComponent<Image>();
    image->color.a = 1.7f;
    // Colour parts are stored as given, so an alpha above 1 is not cut down to 1.
    EXPECT_EQ(image->color.a, 1.7f);
}

}  // namespace
