#include <gtest/gtest.h>

#include <set>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/flow/DialogueStartSystem.h"
#include "game/flow/SkipStartButton.h"
#include "game/flow/TimeLevelComplite.h"
#include "game/flow/TvBroadcast.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "support/GameFixture.h"

using namespace game;
namespace Ids = game::TextIds;

namespace {

// The nineteen introduction lines, each a one-second clip, with the skip button, the music and
// the play clock.
class DialogueTest : public lbtest::GameTest {
protected:
    static constexpr double kDt = 0.02;
    static constexpr int kLines = 19;

    void SetUp() override {
        GameTest::SetUp();
        SceneObject* texts = Make("LanguageData");
        texts->SetActive(false);
        language = texts->AddComponent<LanguageData>();
        language->idTranslate = 2;
        texts->SetActive(true);

        SceneObject* o = Make("IntroDialogue");
        o->SetActive(false);
        dialogue = o->AddComponent<DialogueStartSystem>();
        auto* source = o->AddComponent<AudioSource>();
        source->playOnAwake = false;
        dialogue->audioSource = source;
        for (int i = 0; i < kLines; ++i) {
            dialogue->dialogAudio.push_back(std::make_shared<AudioClip>("Line" + std::to_string(i), 1.0f));
            dialogue->dialogText.push_back(Ids::Gameplay::Intro01 + i);
        }
        dialogue->timerStop = 0.5f;
        dialogue->textUI = Make("Subtitle")->AddComponent<Text>();
        dialogue->languageData = language;
        skip = Make("SkipButton");
        skip->SetActive(false);
        skip->AddComponent<SkipStartButton>()->dialogueSystem = dialogue;
        dialogue->buttonUI = skip;
        music = Make("Music");
        music->SetActive(false);
        dialogue->music = music;
        SceneObject* clockObj = Make("Clock");
        clock = clockObj->AddComponent<TimeLevelComplite>();
        clock->SetEnabled(false);
        dialogue->timeLevelComplite = clock;
        o->SetActive(true);
    }

    // Steps until the line with this index has started (dialogId went past it).
    void RunUntilLineStarts(int line, double limit = 60) {
        for (double t = 0; dialogue->dialogId <= line && t < limit; t += kDt) Frames(1, kDt);
        ASSERT_GT(dialogue->dialogId, line);
    }
    std::string Subtitle() const { return dialogue->textUI->text; }
    std::string Line(int i) const { return language->Text(Ids::Gameplay::Intro01 + i); }
    size_t Plays(int line) { return AudioSystem::Of(*engine).recording()->PlayCount("Line" + std::to_string(line)); }

    LanguageData* language = nullptr;
    DialogueStartSystem* dialogue = nullptr;
    SceneObject* skip = nullptr;
    SceneObject* music = nullptr;
    TimeLevelComplite* clock = nullptr;
};

TEST_F(DialogueTest, LinesWaitForTheirClipAndTheSubtitleShowsOnlyWhileItPlays) {
    RunUntilLineStarts(0);
    EXPECT_EQ(Subtitle(), Line(0));
    EXPECT_EQ(Plays(0), 1u);
    EXPECT_FALSE(skip->activeSelf());
    Seconds(0.9, kDt);
    EXPECT_EQ(Subtitle(), Line(0)) << "still playing";
    Seconds(0.2, kDt);
    EXPECT_EQ(Subtitle(), "") << "cleared once the clip ended";
    // The wait after the first line is 6.5 s.
    Seconds(6.3, kDt);
    EXPECT_EQ(dialogue->dialogId, 1);
    RunUntilLineStarts(1, 0.5);
    EXPECT_EQ(Subtitle(), Line(1));
    EXPECT_TRUE(skip->activeSelf()) << "the skip button comes with the second line";
    // Later lines follow 0.8 s after the clip.
    Seconds(1.7, kDt);
    EXPECT_EQ(dialogue->dialogId, 2);
    Seconds(0.2, kDt);
    EXPECT_EQ(dialogue->dialogId, 3);
}

TEST_F(DialogueTest, SkippingAtTheSecondLineJumpsToTheLastLineOneSecondLater) {
    RunUntilLineStarts(1);
    Seconds(0.3, kDt);
    ASSERT_TRUE(skip->activeSelf());
    UISystem::Of(*engine).Press(*skip);
    Frames(1, kDt);
    EXPECT_EQ(dialogue->dialogId, SkipStartButton::kLastIntroLine);
    EXPECT_FALSE(dialogue->audioSource->isPlaying()) << "the line is cut off";
    EXPECT_EQ(Subtitle(), "");
    EXPECT_FALSE(dialogue->buttonUI) << "the button is gone for good";
    Seconds(0.8, kDt);
    EXPECT_EQ(dialogue->dialogId, 18);
    Seconds(0.3, kDt);
    EXPECT_EQ(dialogue->dialogId, 19);
    EXPECT_EQ(Subtitle(), Line(18));
    for (int line = 2; line < 18; ++line) EXPECT_EQ(Plays(line), 0u) << line;

    // The end: after the last clip and its wait the music and the clock start.
    EXPECT_FALSE(dialogue->dialogFalse);
    EXPECT_FALSE(clock->enabled());
    Seconds(2, kDt);
    EXPECT_TRUE(dialogue->dialogFalse);
    EXPECT_FALSE(dialogue->enabled());
    EXPECT_TRUE(music->activeSelf());
    EXPECT_TRUE(clock->enabled());
    EXPECT_GT(clock->seconds, 0);
}

TEST_F(DialogueTest, TheSkipButtonGoesWhenTheLastLineStarts) {
    RunUntilLineStarts(17, 120);
    EXPECT_TRUE(skip->activeSelf());
    RunUntilLineStarts(18);
    EXPECT_FALSE(skip->activeSelf());
}

TEST_F(DialogueTest, AnEndSceneLeavesTheMusicAlone) {
    dialogue->isEndScene = true;
    dialogue->timeLevelComplite = Ref<TimeLevelComplite>();
    dialogue->dialogAudio.resize(2);
    dialogue->dialogAudio[1] = nullptr;  // a line without a clip still shows its subtitle for a frame
    RunUntilLineStarts(0);
    // Its first wait is 1.5 s.
    Seconds(2.4, kDt);
    EXPECT_EQ(dialogue->dialogId, 1);
    Seconds(0.2, kDt);
    EXPECT_EQ(dialogue->dialogId, 2);
    Seconds(1, kDt);
    EXPECT_TRUE(dialogue->dialogFalse);
    EXPECT_FALSE(music->activeSelf());
}

}  // namespace

// The television's broadcast follows the lines: a test card until the host comes on, his face
// talking (with his words along the bottom) while a line plays, snow between lines, and snow only
// once a skip has jumped to the last line.
TEST_F(DialogueTest, TheTelevisionShowsTheBroadcastAlongTheLines) {
    SceneObject* screenObj = Make("ScreenOn");
    auto* screen = screenObj->AddComponent<MeshRenderer>();
    auto* caption = Make("Caption")->AddComponent<WorldText>();
    auto* tv = screenObj->AddComponent<TvBroadcast>();
    tv->dialogueStartSystem = dialogue;
    tv->screen = screen;
    tv->caption = caption;
    Frames(2, kDt);
    EXPECT_EQ(screen->material.mainTexture, "BroadcastTestCard");

    RunUntilLineStarts(0);
    EXPECT_EQ(screen->material.mainTexture.rfind("BroadcastStatic", 0), 0u) << "the host cuts in through snow";
    Seconds(TvBroadcast::kCutSeconds + kDt, kDt);
    std::set<std::string> faces;
    for (int i = 0; i < 20; ++i) {
        Frames(1, kDt);
        faces.insert(screen->material.mainTexture);
        if (screen->material.mainTexture.rfind("BroadcastClown", 0) == 0) {
            EXPECT_EQ(caption->text, Line(0));
        }
    }
    EXPECT_EQ(faces, (std::set<std::string>{"BroadcastClown0", "BroadcastClown1"})) << "the mouth moves while he speaks";

    Seconds(1.0, kDt);  // the clip has ended: snow until the next line
    EXPECT_EQ(screen->material.mainTexture.rfind("BroadcastStatic", 0), 0u) << screen->material.mainTexture;
    EXPECT_EQ(caption->text, "");

    RunUntilLineStarts(1);
    Seconds(0.5, kDt);
    UISystem::Of(*engine).Press(*skip);
    Seconds(1.5, kDt);  // the last line has started
    for (int i = 0; i < 10; ++i) {
        Frames(1, kDt);
        EXPECT_EQ(screen->material.mainTexture.rfind("BroadcastStatic", 0), 0u) << screen->material.mainTexture;
    }
    screenObj->SetActive(false);
    EXPECT_EQ(caption->text, "");
}
