// The clown's voice: when it talks, which lines, how loud, the subtitle's reach, the fixed lines
// that cut it off, its death, and the broken computer's stun volume.
#include <functional>

#include "game/enemy/ClownRoom.h"
#include "game/enemy/Destability.h"
#include "game/enemy/FootstepsAI.h"
#include "game/enemy/ReplicyClown.h"
#include "game/enemy/StunComputerTrigger.h"
#include "game/ui/LanguageData.h"

using namespace game;

namespace {

class ReplicyClownTest : public lbtest::ClownRoomTest {
protected:
    // Set in the constructor, which runs before SetUp, so the flag already holds when the base
    // class sets up the room.
    ReplicyClownTest() { withVoice = true; }
    void SetUp() override {
        ClownRoomTest::SetUp();
        voice = clownHandles.voice;
        ASSERT_NE(voice, nullptr);
        clown->speedLow = clown->speedFast = 0;  // it stands still, facing ahead; the player stands to its side, unseen
        player.controller->SetEnabled(false);
        ASSERT_FALSE(player.languageData->Text(1).empty()) << "subtitles need real texts to be told apart";
    }
    lb::RecordingAudioBackend& audio() { return *lb::AudioSystem::Of(*engine).recording(); }
    // The line sounding now, or -1.
    int Sounding() {
        // The lowest sounding index wins, so two lines at once would show only one; the cut-off
        // test therefore also checks that the previous line has stopped.
        for (int i = 0; i < ReplicyClown::kLines; ++i)
            if (audio().IsSounding("ClownLine" + std::to_string(i))) return i;
        return -1;
    }
    // Counts lines in the whole recording, ended ones too, so a caller compares the count before
    // and after. The rfind at position 0 is a prefix test.
    size_t LinesSaid() {
        size_t n = 0;
        for (const auto& p : audio().plays())
            if (p.clipName.rfind("ClownLine", 0) == 0) ++n;
        return n;
    }

    ReplicyClown* voice = nullptr;
};

// Distance decides twice: at 13 the line is heard but the subtitle is off, at 17 there is neither.
// Another storey or an errand stops only the talking, so the subtitle stays enabled at 5 with no
// new line.
TEST_F(ReplicyClownTest, PatrolLinesOnlyNearbyOnTheSameStoreyAndNotOnAnErrand) {
    struct Case {
        const char* what;
        float side;
        bool otherStorey;
        int heading;
        bool talks;
        bool subtitle;
    } cases[] = {
        {"near", 5, false, 5, true, true},
        {"heard but too far for the subtitle", 13, false, 5, true, false},
        {"too far", 17, false, 5, false, false},
        {"another storey", 5, true, 5, false, true},
        {"on the way to a noise", 5, false, Enemy::kNoisePoint, false, true},
        {"on the way to the power box", 5, false, Enemy::kPowerBoxPoint, false, true},
        {"on the way to the generator", 5, false, Enemy::kGeneratorPoint, false, true},
    };
    for (const Case& c : cases) {
        PlacePlayer({c.side, 0, 0});
        clownHandles.footsteps->isPlayerSoFar = c.otherStorey;
        clown->pointInt = c.heading;
        // A timer at 0 makes a line due, so silence in a case comes from its distance, storey or
        // errand and not from waiting.
        voice->timer = 0;
        const size_t before = LinesSaid();
        Step();
        ASSERT_FALSE(clown->evilTrigger) << c.what;
        EXPECT_EQ(LinesSaid() - before, c.talks ? 1u : 0u) << c.what;
        EXPECT_EQ(subtitle->enabled(), c.subtitle) << c.what;
        if (c.talks) {
            EXPECT_GE(voice->id, 0);
            EXPECT_LE(voice->id, 2);
            EXPECT_EQ(Sounding(), voice->id);
            EXPECT_EQ(subtitle->text, player.languageData->Text(1 + voice->id));
            EXPECT_GE(voice->timer, 9);
            EXPECT_LE(voice->timer, 13);
            EXPECT_FLOAT_EQ(clownHandles.voice->audioSource->volume, ReplicyClown::kPatrolVolume);
        }
        // A line still sounding would hold the timer and leak into the next case, so it is cut
        // here.
        voice->audioSource->Stop();
    }
}

TEST_F(ReplicyClownTest, ChaseLinesComeOftenerAndLouder) {
    PlacePlayer({5, 0, 0});
    clown->evilTrigger = true;
    clown->speedEvil = 0;
    Step();
    // Chase lines are 3 to 6, and the next one is due after 4 to 6 s instead of 9 to 13 on patrol.
    ASSERT_GE(Sounding(), 3);
    EXPECT_LE(Sounding(), 6);
    EXPECT_GE(voice->timer, 4);
    EXPECT_LE(voice->timer, 6);
    EXPECT_FLOAT_EQ(voice->audioSource->volume, ReplicyClown::kChaseVolume);

    // While it talks the timer waits; once silent it runs down and the subtitle clears.
    const float timer = voice->timer;
    Run(0.5);
    EXPECT_FLOAT_EQ(voice->timer, timer);
    EXPECT_FALSE(subtitle->text.empty());
    // At least 4 s are left on the timer, so no second line can start in these 2 s and the empty
    // subtitle marks the end of the first.
    Run(2);
    EXPECT_LT(voice->timer, timer);
    EXPECT_TRUE(subtitle->text.empty());
}

TEST_F(ReplicyClownTest, AStunLineCutsOffWhatItWasSaying) {
    PlacePlayer({5, 0, 0});
    Step();
    const int patrol = Sounding();
    ASSERT_GE(patrol, 0);
    const float timer = voice->timer;
    const int id = voice->id;
    struct Case {
        std::function<void()> start;
        int line;
    } cases[] = {{[&] { voice->StartSprayReplicy(); }, 7}, {[&] { voice->StartShotReplicy(); }, 9},
                 {[&] { voice->StartComputerReplicy(); }, 10}};
    int previous = patrol;
    for (const Case& c : cases) {
        c.start();
        EXPECT_FALSE(audio().IsSounding("ClownLine" + std::to_string(previous)));
        EXPECT_EQ(Sounding(), c.line);
        EXPECT_EQ(subtitle->text, player.languageData->Text(1 + c.line));
        previous = c.line;
    }
    EXPECT_EQ(voice->id, id);
    EXPECT_FLOAT_EQ(voice->timer, timer);
}

TEST_F(ReplicyClownTest, TheDeadClownSaysItsLastLineAndFallsSilentForGood) {
    PlacePlayer({5, 0, 0});
    voice->StartDeadReplicy();
    EXPECT_TRUE(voice->isClownDead);
    EXPECT_EQ(Sounding(), ReplicyClown::kDeadLine);
    const double length = voice->talkSound[ReplicyClown::kDeadLine]->length();
    // The voice object is switched off about half a second after the clip ends: still active at
    // length + 0.4, inactive at length + 0.6. isClownDead stays set afterwards.
    Run(length + 0.4);
    EXPECT_TRUE(voice->object().activeSelf());
    Run(0.2);
    EXPECT_FALSE(voice->object().activeSelf());
    EXPECT_TRUE(voice->isClownDead);
}

TEST_F(ReplicyClownTest, TheBrokenComputerStunsTheClownOnceLightly) {
    lb::SceneObject* volume = Wall("ComputerStun", {0, 1, 0}, {3, 2, 3}, "Untagged", 2);
    volume->GetComponent<lb::BoxCollider>()->isTrigger = true;
    auto* beep = volume->AddComponent<lb::AudioSource>();
    auto zap = lb::AudioClip::Noise("ComputerZap", 0.3f, 5);
    lb::SceneObject* messageObj = Make("StunMessage");
    clownHandles.destability->textTimer = messageObj->AddComponent<lb::Text>();
    volume->AddComponent<StunComputerTrigger>()->SetParts(beep, player.languageData, zap, 20, voice);
    // The volume is destroyed once it has worked, so the raw pointer can't be asked afterwards;
    // the Ref can tell that it is gone.
    lb::Ref<lb::SceneObject> volumeRef = volume;

    Run(0.1);
    EXPECT_FALSE(volumeRef.IsLive()) << "it works once";
    EXPECT_TRUE(clownHandles.destability->destab);
    EXPECT_FALSE(clownHandles.destability->isHard);
    EXPECT_EQ(Sounding(), ReplicyClown::kComputerLine);
    EXPECT_EQ(audio().PlayCount("ComputerZap"), 1u);
    EXPECT_EQ(clownHandles.destability->textTimer->text, player.languageData->Text(20));
    Run(0.1);
    EXPECT_FALSE(clown->enabled());
    // A light stun disables the clown shortly after the hit and is over within about 6 s.
    Run(6);
    EXPECT_TRUE(clown->enabled());
}

}  // namespace
