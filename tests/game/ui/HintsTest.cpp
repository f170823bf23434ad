/*
 * Drives the item hint display and the random tip line through a running test engine. The hint
 * tests set the held item's name, let HintPosition check it, press the button and then finish or
 * abort a rewarded video on the local ad service. Results are read from the isActiveHints and
 * isDisableHints maps and from which scene objects are active. The tip tests wire a Hints
 * component to a small hand-made text table and read what it writes. Frames and Seconds advance
 * the engine, which start-up, timed calls and video loading depend on.
 */
#include "game/ui/Hints.h"

#include "engine/render/Render.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/services/Ads.h"
#include "game/services/AdsInit.h"
#include "game/ui/HintButton.h"
#include "game/ui/HintPosition.h"
#include "game/ui/LanguageData.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// The hint display of two items with hints (the red key and the hacksaw), the unlock button and a
// ready rewarded-video service. The hands are only a held-item name here.
class HintButtonTest : public lbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The key is set before AdsInit is added, so it is in place whenever that component
        // starts. A refused key fails the ASSERT, and GoogleTest then skips the test body.
        ASSERT_TRUE(PlatformServices::Of(*engine).keys().SetAdAppKey("k3y9x2m7q", log()));
        Make("AdsInit")->AddComponent<AdsInit>();

        SceneObject* hands = Make("Hands");
        hands->SetActive(false);  // no hand models to drive
        inv = hands->AddComponent<Inventor>();
        SceneObject* player = Make("Player");
        SceneObject* marker = Make("Marker");
        hints = Make("HintDisplay")->AddComponent<HintPosition>();
        hints->inventor = inv;
        hints->playerPos = player;
        hints->marker = marker;
        hints->markerText = marker->AddComponent<WorldText>();
        hints->cameraHint = Make("CameraHint");
        hints->hintButton = Make("HintButton");
        // The component sits on the same object that the display shows and hides, so ButtonShown
        // reads that object's active flag.
        button = hints->hintButton->AddComponent<HintButton>();
        button->hintPosition = hints;
        button->inventor = inv;

        auto* creator = Make("HintCreator")->AddComponent<HintCreator>();
        // Both lists follow the same order: the red key comes first with its door, the hacksaw
        // second with the bars.
        creator->keys = {Items::RedKey, Items::Hacksaw};
        creator->positions = {Make("RedDoor"), Make("Bars")};
        creator->hintPosition = hints;
        Seconds(1.1);  // the first video loads
    }

    // Writes the held name directly, without a pick-up, and runs the check by hand so that the
    // display matches the new item when the call returns.
    void Hold(const std::string& item) {
        inv->tagItem = item;
        hints->CheckHint();
    }
    void PressHintButton() {
        UISystem::Of(*engine).Press(*hints->hintButton);
        Frames(1);
    }
    LocalAdMediation& service() { return *PlatformServices::Of(*engine).localAds(); }
    bool ButtonShown() const { return hints->hintButton->activeSelf(); }
    // True needs both objects active, so a false result means at least one of them is off.
    bool MarkerShown() const { return hints->marker->activeSelf() && hints->cameraHint->activeSelf(); }

    Inventor* inv = nullptr;
    HintPosition* hints = nullptr;
    HintButton* button = nullptr;
};

}  // namespace

TEST_F(HintButtonTest, AWatchedVideoUnlocksOnlyTheHeldItemsHint) {
    Hold(Items::RedKey);
    ASSERT_TRUE(ButtonShown());
    PressHintButton();
    ASSERT_TRUE(service().overlayVisible());
    EXPECT_FALSE(hints->isActiveHints[Items::RedKey]) << "nothing before the reward";
    service().WatchToEnd();
    EXPECT_TRUE(hints->isActiveHints[Items::RedKey]);
    EXPECT_FALSE(ButtonShown());
    // The test does not call CheckHint after the reward, so the reward itself has to refresh the
    // display.
    EXPECT_TRUE(MarkerShown());

    Hold(Items::Hacksaw);
    EXPECT_FALSE(hints->isActiveHints[Items::Hacksaw]);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(MarkerShown());
    // The unlock is stored per item: going back to the red key shows its marker without a second
    // video.
    Hold(Items::RedKey);
    EXPECT_TRUE(MarkerShown());
}

TEST_F(HintButtonTest, TheRewardGoesToTheItemHeldWhenItArrives) {
    Hold(Items::RedKey);
    PressHintButton();
    Hold(Items::Hacksaw);  // switched hands during the video
    service().WatchToEnd();
    EXPECT_FALSE(hints->isActiveHints[Items::RedKey]);
    EXPECT_TRUE(hints->isActiveHints[Items::Hacksaw]);
    EXPECT_TRUE(MarkerShown());

    // Holding nothing with a hint when it arrives, the reward unlocks nothing and invents no entry.
    Seconds(1.1);
    // The red key is still locked here, because the first reward went to the hacksaw, so its
    // button can be pressed again.
    Hold(Items::RedKey);
    PressHintButton();
    Hold(Items::Screwdriver);
    service().WatchToEnd();
    // count is used because operator[] on a map would insert the very entry whose absence is being
    // checked.
    EXPECT_EQ(hints->isActiveHints.count(Items::Screwdriver), 0u);
    EXPECT_EQ(hints->isDisableHints.count(Items::Screwdriver), 0u);
    EXPECT_FALSE(hints->isActiveHints[Items::RedKey]);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(MarkerShown());
}

TEST_F(HintButtonTest, APressWithoutAVideoDoesNothing) {
    Hold(Items::RedKey);
    PressHintButton();
    service().CloseEarly();  // no reward; the next video is still loading
    ASSERT_FALSE(service().IsRewardedVideoAvailable());
    PressHintButton();
    EXPECT_FALSE(service().overlayVisible());
    EXPECT_FALSE(hints->isActiveHints[Items::RedKey]);
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(engine->failureCount(), 0u);
}

TEST_F(HintButtonTest, AUsedItemStaysDarkEvenWhenUnlockedAfterwards) {
    Hold(Items::RedKey);
    PressHintButton();
    hints->isDisableHints[Items::RedKey] = true;  // used on its door while the video ran
    service().WatchToEnd();
    // The reward still records the unlock, but the disabled flag outranks it when the display
    // decides what to show, so button and marker both stay hidden.
    EXPECT_TRUE(hints->isActiveHints[Items::RedKey]);
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(MarkerShown());
}

TEST_F(HintButtonTest, ARewardWhoseButtonIsGoneIsDroppedWithAWarning) {
    Hold(Items::RedKey);
    PressHintButton();
    engine->Destroy(hints->hintButton.Get());
    // Lets the destruction finish before the reward arrives. The hints component is on another
    // object and survives, so its map can still be read below.
    Frames(1);
    service().WatchToEnd();
    EXPECT_FALSE(hints->isActiveHints[Items::RedKey]);
    EXPECT_TRUE(Logged("no longer exists", LogLevel::Warning));
    EXPECT_EQ(engine->failureCount(), 0u);
}

TEST_F(HintButtonTest, AMisWiredButtonWarnsAndSpendsNoVideo) {
    // Clears the button's own reference only; HintPosition keeps its inventor, so the warning must
    // come from the button.
    button->inventor = nullptr;
    PressHintButton();
    EXPECT_TRUE(Logged("HintButton on \"HintButton\": inventor is not set", LogLevel::Warning));
    EXPECT_FALSE(service().overlayVisible());
    // The loaded video is still on offer, which shows that the press did not use it up.
    EXPECT_TRUE(service().IsRewardedVideoAvailable());
}

namespace {

class HintsTest : public lbtest::GameTest {
protected:
    // The component comes back wired but not yet started, so the caller must run frames before a
    // tip appears. A second call makes a new table and component, and language then points to the
    // newer table.
    Hints* MakeHints(std::vector<int> tips) {
        SceneObject* texts = Make("LanguageData");
        texts->SetActive(false);  // a table of our own, no language file
        language = texts->AddComponent<LanguageData>();
        // Entry 0 is the heading and entries 1 to 3 are the tips, matching hintNameId 0 and the
        // ids that the tests pass in.
        language->languageText = {"Tip:", "Hide under beds.", "Doors make noise.", "Spray stuns the clown."};
        auto* h = Make("TipText")->AddComponent<Hints>();
        h->languageData = language;
        h->uiText = h->object().AddComponent<Text>();
        h->hintNameId = 0;
        h->hintsIdText = std::move(tips);
        return h;
    }
    LanguageData* language = nullptr;
};

}  // namespace

TEST_F(HintsTest, ARandomTipUnderTheRedBoldHeadingJustAfterStart) {
    Hints* h = MakeHints({1, 2, 3});
    Frames(1);
    EXPECT_EQ(h->uiText->text, "") << "written by the timed call, not at start";
    // The first frame only schedules SetHint; the second lets the timed call run.
    EXPECT_TRUE(h->IsInvoking("SetHint"));
    Frames(1);
    const std::string heading = "<color=#eb0000><b>Tip:</b></color> ";
    // rfind starting at position 0 can match only there, so this is a prefix test. It is an ASSERT
    // because the substr calls below throw if the text is shorter than the heading.
    ASSERT_EQ(h->uiText->text.rfind(heading, 0), 0u) << h->uiText->text;

    // Every tip turns up, and nothing else does.
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        h->SetHint();
        ++seen[h->uiText->text.substr(heading.size())];
    }
    EXPECT_EQ(seen.size(), 3u);
    // 300 draws over three tips average 100 apiece with a standard deviation of about 8, so a
    // bound of 60 leaves ample room for chance.
    for (const char* tip : {"Hide under beds.", "Doors make noise.", "Spray stuns the clown."})
        EXPECT_GT(seen[tip], 60) << tip;
}

TEST_F(HintsTest, TheSameSeedShowsTheSameTip) {
    std::vector<std::string> shown;
    for (int run = 0; run < 2; ++run) {
        // The first run restarts too, so both begin from the same fresh state and the same random
        // sequence.
        RestartEngine();
        Hints* h = MakeHints({1, 2, 3});
        Frames(2);
        std::string s = h->uiText->text;
        // Six draws are compared in all, one from the timed call and five from here. A single draw
        // from three tips would often match by luck.
        for (int i = 0; i < 5; ++i) {
            h->SetHint();
            s += "|" + h->uiText->text;
        }
        shown.push_back(s);
    }
    EXPECT_EQ(shown[0], shown[1]);
}

TEST_F(HintsTest, LayoutDataNamesTheClassesAndTheirFields) {
    SceneObject* o = Make("TipText");
    o->SetActive(false);
    const ClassInfo* info = ClassRegistry::Find("Hints");
    ASSERT_NE(info, nullptr);
    // The cast holds because the class info was looked up under the name "Hints".
    auto* h = static_cast<Hints*>(info->addTo(*o));
    WriteField(*h, "hintsIdText", Json::array({3, 1}));
    WriteField(*h, "hintNameId", 2);
    EXPECT_EQ(h->hintsIdText, (std::vector<int>{3, 1}));
    EXPECT_EQ(h->hintNameId, 2);
    EXPECT_THROW(WriteField(*h, "hintsIdText", "tips"), FieldError);
    EXPECT_NE(ClassRegistry::Find("AdsInit"), nullptr);
    ASSERT_NE(ClassRegistry::Find("HintButton"), nullptr);
    bool hasOperation = false;
    for (const auto& op : ClassRegistry::Find("HintButton")->operations) hasOperation |= op.name == "EnableHint";
    EXPECT_TRUE(hasOperation) << "the reward can be bound by name";
}

TEST_F(HintsTest, BadTipTablesWarnAndKeepRunning) {
    Hints* none = MakeHints({});
    none->uiText->text = "unchanged";
    Frames(2);
    // An empty list leaves the text alone, while the bad id further down still writes the heading,
    // followed by an empty tip.
    EXPECT_EQ(none->uiText->text, "unchanged");
    EXPECT_TRUE(Logged("hintsIdText is empty", LogLevel::Warning));

    Hints* outside = MakeHints({42});
    Frames(2);
    EXPECT_EQ(outside->uiText->text, "<color=#eb0000><b>Tip:</b></color> ");
    EXPECT_TRUE(Logged("text id 42 is outside the table", LogLevel::Warning));
    EXPECT_EQ(engine->failureCount(), 0u);
}
