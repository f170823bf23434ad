// A run of the test room, driven as the window drives it (a tap on the skip button, the move keys,
// the mouse, the crouch key through the desktop's input mapping), is recorded and replayed on a fresh engine to the same hash; a recording whose input was
// changed in one frame is caught at that frame, with the object that went another way; a broken
// file is refused with its line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/Recording.h"
#include "app/desktop/InputMapper.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/Game.h"
#include "game/scenes/TestRoom.h"
#include "support/EngineFixture.h"

namespace {

using lb::Json;

// Records a short run of the test room through the desktop's input mapping, replays the text on a
// restarted engine and compares the state hashes. One test then alters a single input event and
// expects the replay to stop agreeing in that very frame. The rest works on small flawed
// recordings given as text, and on the built program started as a separate process. This helper
// reads a whole file as bytes, and gives an empty string when the file cannot be opened.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class RecordingTest : public lbtest::EngineTest {
protected:
    void ConfigureEngine(lb::Engine& e) override {
        game::RegisterGame(e);
        // RegisterGame() may have brought the scene already, and it is to be registered once.
        if (!e.HasScene(game::kTestRoomSceneName)) game::RegisterTestRoomScene(e);
    }

    // Tests the condition before each frame and once more after the last, so a condition that
    // already holds costs no frame and at most the given number are run.
    bool FramesUntil(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // The player skips the introduction and walks forward and right on the keys while the mouse
    // turns the view, crouches with its key, then stops: the window's mapping, without the window.
    uint64_t RecordRun(const std::filesystem::path& file) {
        // The recorder joins the engine before the scene is loaded, so the introduction and the
        // skip press are part of the recording.
        auto& recorder = engine->AddSystem(std::make_unique<app::Recorder>(*engine, file.string(), app::RecordingHeader{}));
        EXPECT_TRUE(recorder.ok()) << recorder.error();
        EXPECT_TRUE(engine->LoadSceneNow(game::kTestRoomSceneName));
        EXPECT_TRUE(FramesUntil([&] { return engine->Find("SkipButton") != nullptr; }, 1200));
        lb::UISystem::Of(*engine).PressNamed("SkipButton");
        Frames(2);
        lb::UISystem::Of(*engine).ReleaseNamed("SkipButton");
        auto& input = lb::InputState::Of(*engine);
        EXPECT_TRUE(FramesUntil([&] { return input.joystick() != nullptr; }, 1800));
        desktop::InputMapper keys(*engine);
        auto frame = [&] {
            keys.Apply(1.0f / 60.0f);
            Frames(1);
        };
        for (int i = 0; i < 90; ++i) {
            keys.SetMoveKeys(true, false, false, true, false);
            // A nudge in every third frame makes 30 in the 90 frames, so the recording holds
            // frames with and without mouse movement.
            if (i % 3 == 0) keys.MouseLook(6.0f, -2.0f);
            // The key is down for frames 40 to 49, as the release comes before frame 50 is run.
            if (i == 40) keys.ActionDown(desktop::Action::Crouch);
            if (i == 50) keys.ActionUp(desktop::Action::Crouch);
            frame();
        }
        keys.SetMoveKeys(false, false, false, false, false);
        for (int i = 0; i < 30; ++i) frame();
        return recorder.Finish();
    }

    app::ReplayOutcome ReplayText(const std::string& text, const std::string& name) {
        std::string error;
        // Parsed before the restart, since the new engine needs the seed from its header.
        auto rec = app::ParseRecording(text, name, error);
        EXPECT_TRUE(rec) << error;
        if (!rec) return {};
        // State the first run could leave behind is replaced before the restart: shared
        // application state, the data directory and the seed. A difference in one of them could
        // make the replay drift without a change of input.
        lb::AppState::ResetAll();
        dataDir = lbtest::MakeTempDir("replay");
        seed = rec->header.seed;
        RestartEngine();
        return app::Replay(*engine, *rec);
    }
};

TEST_F(RecordingTest, ARecordedRunReplaysToTheSameHashAndAChangedInputIsCaughtInItsFrame) {
    const std::filesystem::path file = lbtest::MakeTempDir("recording") / "run.lbr";
    const uint64_t recorded = RecordRun(file);
    const std::string text = ReadAll(file);
    ASSERT_NE(text.find("\"stick\""), std::string::npos) << "the joystick's deflection is recorded";
    ASSERT_NE(text.find("\"pad\""), std::string::npos) << "the look drags are recorded";
    ASSERT_NE(text.find("\"ui\":\"press\""), std::string::npos) << "the skip button's press is recorded";
    ASSERT_NE(text.find("Crouch"), std::string::npos) << "the crouch key's press is recorded";

    app::ReplayOutcome same = ReplayText(text, "run.lbr");
    EXPECT_TRUE(same.matched) << same.message;
    EXPECT_EQ(same.hash, recorded);

    // The same run with the stick pushed the other way from the first frame it moved.
    std::istringstream lines(text);
    std::string line, tampered;
    int changedFrame = -1;
    while (std::getline(lines, line)) {
        Json j = Json::parse(line);
        // Only the first event whose first component is not zero is changed, because turning zero
        // round would alter nothing: 0.7 becomes -0.7. The frame's stored hash stays as recorded,
        // so the replay has to disagree with it.
        if (changedFrame < 0 && j.contains("input"))
            for (Json& e : j["input"])
                if (changedFrame < 0 && e.contains("stick") && e["at"][0] != 0.0) {
                    changedFrame = j["frame"].get<int>();
                    e["at"][0] = -e["at"][0].get<double>();
                    line = j.dump();
                }
        tampered += line + "\n";
    }
    ASSERT_GE(changedFrame, 0) << text.substr(0, 2000);
    app::ReplayOutcome drifted = ReplayText(tampered, "tampered.lbr");
    EXPECT_FALSE(drifted.matched);
    ASSERT_TRUE(drifted.difference.is_object()) << drifted.message;
    EXPECT_EQ(drifted.difference["frame"], changedFrame) << drifted.message;
    EXPECT_NE(drifted.message.find("frame " + std::to_string(changedFrame)), std::string::npos) << drifted.message;
    EXPECT_NE(drifted.message.find("Player"), std::string::npos) << "the object that moved another way is named: " << drifted.message;
}

TEST(RecordingFile, ABrokenRecordingIsRefusedWithItsLine) {
    // A valid header and frame, so that a case built on them is refused for the one thing it
    // changes.
    const std::string header =
        R"({"lastballoon-recording":1,"seed":3,"scene":"TestRoom","source":"headless","preferences":{"Language":["int",0]},"systemLanguage":0})";
    const std::string frame0 = R"({"frame":0,"dt":0.016,"hash":"0123456789abcdef"})";
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"", "bad.lbr:1: the file is empty"},
        {"{\"seed\":3}\n", "bad.lbr:1: this is not a recording"},
        {R"({"lastballoon-recording":2,"seed":3,"scene":"TestRoom","source":"headless","preferences":{},"systemLanguage":0})", "bad.lbr:1: the recording is of format version 2"},
        {header + "\n" + frame0 + "\n{\"frame\":\n", "bad.lbr:3:"},
        {header + "\n" + R"({"frame":1,"dt":0.016,"hash":"0123456789abcdef"})", "bad.lbr:2: frame 0: expected frame 0"},
        {header + "\n" + R"({"frame":0,"dt":-1,"hash":"0123456789abcdef"})", "bad.lbr:2: frame 0: \"dt\""},
        {header + "\n" + R"({"frame":0,"dt":0.016,"hash":"0123456789abcdef","input":[{"ui":"tap","id":1}]})", "bad.lbr:2: frame 0: \"ui\" must be one of"},
        {header + "\n" + R"({"frame":0,"dt":0.016,"hash":"0123456789abcdef","input":[{"stick":"P/J","at":[1]}]})", "bad.lbr:2: frame 0: a \"stick\" event"},
        {header + "\n" + frame0 + "\n" + R"({"end":true,"frames":5,"hash":"0123456789abcdef"})", "bad.lbr:3: the closing line"},
        {header + "\n" + R"({"end":true,"frames":0,"hash":"0123456789abcdef"})" + "\n" + frame0, "bad.lbr:3: nothing may follow"},
        {R"({"lastballoon-recording":1,"seed":3,"scene":"TestRoom","source":"headless","preferences":{"Language":[0]},"systemLanguage":0})", "bad.lbr:1: the preference \"Language\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(app::ParseRecording(c.text, "bad.lbr", error)) << c.text;
        // rfind with position 0 looks at the start alone, so the message has to begin with the
        // file, the line and the reason.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
    }
    std::string error;
    // A recording without a closing line is still accepted, so a run that was cut off can be read.
    EXPECT_TRUE(app::ParseRecording(header + "\n" + frame0 + "\n", "good.lbr", error)) << error;
}

}  // namespace

namespace {

struct Outcome {
    int code = -1;
    std::string output;
};

Outcome Start(const std::string& args) {
    const auto out = lbtest::MakeTempDir("recording-run") / "out.txt";
    // OpenAL gets its null driver, so no sound device is needed, and the leak check of
    // AddressSanitizer is off. The arguments go through a shell as they are, so callers quote
    // their paths. Standard error is sent to the same file after standard output, which is why an
    // error message can be looked for in the output.
    const std::string command = "env ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 '" + std::string(LB_APP_BINARY) +
                                "' --headless " + args + " > '" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out)};
}

std::string HashIn(const std::string& output) {
    const auto at = output.rfind("\"hash\":\"");
    // Takes the last hash printed: the marker is 8 characters long and 16 digits follow. Without
    // one the result is empty, which the caller's check of the length catches before two empty
    // strings could compare equal.
    return at == std::string::npos ? "" : output.substr(at + 8, 16);
}

// The runner's flags: a headless run recorded and replayed ends with the same hash on its last
// line; a file that is not a recording is refused with its name and line.
TEST(RecordingRunner, AHeadlessRunReplaysToItsHashAndABadFileIsNamed) {
    const auto dir = lbtest::MakeTempDir("recording-runner");
    const std::string file = (dir / "room.lbr").string();
    Outcome recorded = Start("--scene TestRoom --frames 90 --seed 9 --data-dir '" + (dir / "data").string() + "' --record '" + file + "'");
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    ASSERT_EQ(HashIn(recorded.output).size(), 16u) << recorded.output;
    // The replay is given neither scene nor seed, so both must come from the file.
    Outcome replayed = Start("--replay '" + file + "' --check");
    EXPECT_EQ(replayed.code, 0) << replayed.output;
    EXPECT_EQ(HashIn(replayed.output), HashIn(recorded.output)) << replayed.output;
    EXPECT_NE(replayed.output.find("\"matches\":true"), std::string::npos) << replayed.output;

    std::ofstream(dir / "bad.lbr") << "{\"lastballoon-recording\":1}\n";
    Outcome bad = Start("--replay '" + (dir / "bad.lbr").string() + "'");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("bad.lbr:1: \"seed\" must be a whole number"), std::string::npos) << bad.output;
}

}  // namespace
