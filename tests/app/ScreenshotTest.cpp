// The real program in a window: each case starts its own virtual X display (so parallel runs
// never fight over a display number), renders a scene with `--screenshot` on Mesa's software
// renderer, and reads the picture back. Machines without Xvfb skip these cases.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/ItemLabels.h"
#include "app/desktop/Overlay.h"
#include "app/desktop/Png.h"
#include "game/Game.h"
#include "game/prefabs/SettingsPrefabs.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::optional<fs::path> OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
        if (!candidate.parent_path().empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

struct Child {
    pid_t pid = -1;
};

// Starts `argv` in its own process group with extra environment entries; stdout and stderr go to
// `output` (truncated) when given. `keepFd` stays open in the child.
Child Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& output,
            int keepFd = -1) {
    Child c;
    c.pid = fork();
    if (c.pid != 0) return c;
    setpgid(0, 0);
    if (!output.empty()) {
        int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
    }
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// The exit code, or nullopt when the deadline passed (the whole group is then killed).
std::optional<int> WaitFor(Child& c, std::chrono::seconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        int status = 0;
        pid_t r = waitpid(c.pid, &status, WNOHANG);
        if (r == c.pid) {
            c.pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-c.pid, SIGKILL);
    waitpid(c.pid, nullptr, 0);
    c.pid = -1;
    return std::nullopt;
}

// One Xvfb server for one case, on the display number it picks itself.
class VirtualDisplay {
public:
    bool Start(const fs::path& xvfb, std::string* why) {
        int fds[2];
        if (pipe(fds) != 0) {
            *why = "no pipe";
            return false;
        }
        server_ = Spawn({xvfb.string(), "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24", "-nolisten",
                         "tcp", "-noreset"},
                        {}, "/dev/null", fds[1]);
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (Clock::now() < deadline && number.find('\n') == std::string::npos) {
            if (poll(&p, 1, 200) <= 0) continue;
            char buf[16];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<size_t>(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            *why = "Xvfb did not report a display within 20 s";
            return false;
        }
        display_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    ~VirtualDisplay() {
        if (server_.pid <= 0) return;
        kill(-server_.pid, SIGTERM);
        if (!WaitFor(server_, std::chrono::seconds(5))) return;
    }
    const std::string& display() const { return display_; }

private:
    Child server_;
    std::string display_;
};

bool SceneRegistered(const std::string& name) {
    lb::EngineOptions o;
    o.dataDir = lbtest::MakeTempDir("scene-check");
    o.contentDir = LB_CONTENT_DIR;
    lb::Engine engine(o);
    game::RegisterGame(engine);
    return engine.HasScene(name);
}

struct Rgb {
    int r, g, b;
};
bool Near(const uint8_t* p, Rgb c, int tolerance) {
    return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance && std::abs(p[2] - c.b) <= tolerance;
}
int CountNear(const desktop::Image& img, int x0, int y0, int x1, int y1, Rgb c, int tolerance) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) n += Near(img.Pixel(x, y), c, tolerance);
    return n;
}

// Renders `scene` for 20 frames in a window on its own virtual display, with a fresh data folder
// (a first start) unless one is given, and reads the picture back; empty (with the test failed)
// otherwise.
desktop::Image Render(const std::string& scene, const std::vector<std::string>& extra = {}, int frames = 20,
                      fs::path dataDir = {}) {
    auto xvfb = OnPath("Xvfb");
    if (!xvfb || !OnPath("xvfb-run")) {
        ADD_FAILURE() << "Xvfb is not installed (package xvfb); no virtual display to draw on";
        return {};
    }
    VirtualDisplay display;
    std::string why;
    if (!display.Start(*xvfb, &why)) {
        ADD_FAILURE() << why;
        return {};
    }
    const fs::path dir = lbtest::MakeTempDir("screenshot-" + scene);
    const fs::path shot = dir / (scene + ".png");
    const fs::path output = dir / "output.txt";
    std::vector<std::string> args{LB_APP_BINARY, "--scene", scene, "--screenshot", shot.string(), "--frames",
                                  std::to_string(frames), "--seed", "7", "--data-dir",
                                  (dataDir.empty() ? dir / "data" : dataDir).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // In the sanitizer build the X, D-Bus and GL driver libraries leak at exit; our own leaks are
    // caught by the tests that run in-process.
    Child app = Spawn(args,
                      {"DISPLAY=" + display.display(), "LIBGL_ALWAYS_SOFTWARE=1", "ALSOFT_DRIVERS=null",
                       "ASAN_OPTIONS=detect_leaks=0"},
                      output.string());
    auto code = WaitFor(app, std::chrono::seconds(120));
    if (!code) {
        ADD_FAILURE() << "the program did not finish within 120 s; its output is in " << output;
        return {};
    }
    if (*code != 0) {
        ADD_FAILURE() << "exit code " << *code << "; see " << output;
        return {};
    }
    desktop::Image img = desktop::ReadPng(shot.string(), &why);
    if (img.empty()) ADD_FAILURE() << why;
    return img;
}

bool CanRender(const std::string& scene, std::string* why) {
    if (!OnPath("Xvfb") || !OnPath("xvfb-run")) return *why = "Xvfb is not installed (package xvfb); no virtual display to draw on", false;
    if (!SceneRegistered(scene)) return *why = "this build has no scene \"" + scene + "\"", false;
    return true;
}

const Rgb kHelpYellow{static_cast<int>(game::kControlNameColor.r * 255), static_cast<int>(game::kControlNameColor.g * 255),
                      static_cast<int>(game::kControlNameColor.b * 255)};

class SceneScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(SceneScreenshot, ShowsTheScene) {
    const std::string scene = GetParam();
    std::string why;
    if (!CanRender(scene, &why)) GTEST_SKIP() << why;
    desktop::Image img = Render(scene);
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);

    // Not blank: a lit room gives many distinct colours spread over the whole picture, in
    // every quarter, not one clear colour with the interface on top.
    std::set<uint32_t> colours;
    int quartersWithDetail = 0;
    for (int q = 0; q < 4; ++q) {
        std::set<uint32_t> local;
        const int x0 = (q % 2) * img.width / 2, y0 = (q / 2) * img.height / 2;
        for (int y = y0; y < y0 + img.height / 2; y += 3)
            for (int x = x0; x < x0 + img.width / 2; x += 3) {
                const uint8_t* p = img.Pixel(x, y);
                uint32_t key = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
                local.insert(key);
                colours.insert(key);
            }
        quartersWithDetail += local.size() >= 40;
    }
    EXPECT_GE(colours.size(), 500u) << "the picture is nearly flat";
    EXPECT_EQ(quartersWithDetail, 4) << "a quarter of the picture is flat";

}

// The first run's controls help: a page name in its yellow in the top middle, the rest of the
// screen under the panel's shade.
TEST(HelpScreenshot, TheFirstRunOpensTheControlsHelp) {
    std::string why;
    if (!CanRender("TestRoom", &why)) GTEST_SKIP() << why;
    const fs::path scenario = lbtest::MakeTempDir("help-scenario") / "start.json";
    std::ofstream(scenario) << R"({"name": "the run starts", "scene": "TestRoom", "seed": 7, "steps": [
 {"do": "wait", "until": {"expect": "active", "object": "SkipButton", "equals": true}, "seconds": 30},
 {"do": "press", "object": "SkipButton"},
 {"do": "wait", "until": {"expect": "field", "object": "Player", "component": "MobileFirstPersonController", "field": "enabled", "equals": true}, "seconds": 30}]})";
    desktop::Image img = Render("TestRoom", {"--scenario", scenario.string()}, 30, scenario.parent_path() / "data");
    ASSERT_FALSE(img.empty());
    EXPECT_GE(CountNear(img, 340, 120, 940, 260, kHelpYellow, 24), 150) << "no page name where the help shows it";
    EXPECT_LE(CountNear(img, 0, 420, 1280, 720, kHelpYellow, 24), 20) << "the page name's colour turns up elsewhere";
}

// The help opens by itself for the first game, not over the menu at every start.
TEST(MenuScreenshot, ShowsNoHelpOverTheMenu) {
    std::string why;
    if (!CanRender("MainMenu", &why)) GTEST_SKIP() << why;
    desktop::Image img = Render("MainMenu");
    ASSERT_FALSE(img.empty());
    EXPECT_LE(CountNear(img, 0, 0, img.width, img.height, kHelpYellow, 24), 20) << "the controls help is over the menu";
}

INSTANTIATE_TEST_SUITE_P(Desktop, SceneScreenshot, ::testing::Values("TestRoom", "House"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// Standing at the red key's pedestal with the aim on it: its name floats over it in the aimed
// colour, in the middle of the picture.
TEST(LabelScreenshot, TheAimedPickupShowsItsName) {
    std::string why;
    if (!CanRender("TestRoom", &why)) GTEST_SKIP() << why;
    const fs::path scenario = lbtest::MakeTempDir("label-scenario") / "aim.json";
    // The controls help was seen on an earlier start, so that it does not cover the room.
    std::ofstream(scenario) << R"({"name": "aim at the red key", "scene": "TestRoom", "seed": 7, "steps": [
 {"do": "pref", "key": "DesktopControlsHelpSeen", "value": 1},
 {"do": "wait", "until": {"expect": "active", "object": "SkipButton", "equals": true}, "seconds": 30},
 {"do": "press", "object": "SkipButton"},
 {"do": "wait", "until": {"expect": "field", "object": "Player", "component": "MobileFirstPersonController", "field": "enabled", "equals": true}, "seconds": 30},
 {"do": "place", "object": "Player", "position": [-9, 0.95, 18.3], "yaw": 0},
 {"do": "wait", "seconds": 30}]})";
    const fs::path data = scenario.parent_path() / "data";
    desktop::Image img = Render("TestRoom", {"--scenario", scenario.string()}, 240, data);
    ASSERT_FALSE(img.empty());
    const Rgb orange{static_cast<int>(desktop::kLabelAimedColor.r * 255), static_cast<int>(desktop::kLabelAimedColor.g * 255),
                     static_cast<int>(desktop::kLabelAimedColor.b * 255)};
    EXPECT_GE(CountNear(img, 440, 120, 840, 330, orange, 30), 80) << "no aimed label over the red key";
    EXPECT_LE(CountNear(img, 0, 420, 1280, 720, orange, 30), 20) << "the aimed colour turns up below the horizon";
}

// The red key picked up at its pedestal is drawn in the left hand of the 3D view, above the hand
// buttons of the interface (whose picture of it sits lower), and the hand that holds it is drawn.
TEST(HeldItemScreenshot, ThePickedUpKeyIsInTheHand) {
    std::string why;
    if (!CanRender("TestRoom", &why)) GTEST_SKIP() << why;
    const fs::path scenario = lbtest::MakeTempDir("held-scenario") / "hold.json";
    std::ofstream(scenario) << R"({"name": "hold the red key", "scene": "TestRoom", "seed": 7, "steps": [
 {"do": "pref", "key": "DesktopControlsHelpSeen", "value": 1},
 {"do": "wait", "until": {"expect": "active", "object": "SkipButton", "equals": true}, "seconds": 30},
 {"do": "press", "object": "SkipButton"},
 {"do": "wait", "until": {"expect": "field", "object": "Player", "component": "MobileFirstPersonController", "field": "enabled", "equals": true}, "seconds": 30},
 {"do": "place", "object": "Player", "position": [-9, 0.95, 18.3], "yaw": 0},
 {"do": "wait", "seconds": 1},
 {"do": "press", "object": "ButtonInteract"},
 {"do": "wait", "seconds": 1},
 {"expect": "field", "object": "Player", "component": "Inventor", "field": "tagItem1", "equals": "Red key"}]})";
    const fs::path data = scenario.parent_path() / "data";
    desktop::Image img = Render("TestRoom", {"--scenario", scenario.string()}, 30, data);
    ASSERT_FALSE(img.empty());
    // the key's red, lit or in shade; the room and its pedestals have no such colour
    auto keyRed = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = img.Pixel(x, y);
                n += p[0] > 90 && p[0] > 2 * p[1] + 20 && p[0] > 2 * p[2] + 20;
            }
        return n;
    };
    EXPECT_GE(keyRed(180, 380, 640, 590), 300) << "no red key in the left hand";
    EXPECT_LE(keyRed(640, 380, 1280, 590), 30) << "the right hand is empty";
    // the hand's skin round the grip
    EXPECT_GE(CountNear(img, 180, 380, 640, 720, {200, 150, 120}, 60), 300) << "no hand holds it";
}

// The clown under the hall's lamp: at the best quality its shadow lies on the floor beside its
// feet, away from the lamp; at the lightest level there are no shadow maps and the same floor is
// lit. The floor further from the clown is lit at both levels.
double MeanLuminance(const desktop::Image& img, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x, ++n) {
            const uint8_t* p = img.Pixel(x, y);
            sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        }
    return n ? sum / n : 0;
}

desktop::Image HallWithTheClown(int qualityLevel) {
    const fs::path scenario = lbtest::MakeTempDir("shadow-scenario") / "hall.json";
    std::ofstream(scenario) << R"({"name": "the clown under the hall's lamp", "scene": "House", "seed": 7, "steps": [
 {"do": "pref", "key": "DesktopControlsHelpSeen", "value": 1},
 {"do": "wait", "until": {"expect": "active", "object": "SkipButton", "equals": true}, "seconds": 30},
 {"do": "press", "object": "SkipButton"},
 {"do": "wait", "until": {"expect": "field", "object": "Player", "component": "MobileFirstPersonController", "field": "enabled", "equals": true}, "seconds": 30},
 {"do": "press", "object": "ButtonPause"},
 {"do": "press", "object": "ButtonSettings"},
 {"do": "dropdown", "object": "QualityDropdown", "value": )" << qualityLevel << R"(},
 {"do": "press", "object": "ButtonCloseSettings"},
 {"do": "press", "object": "ButtonResume"},
 {"do": "set", "object": "Clown", "component": "Enemy", "field": "ghostMode", "value": true},
 {"do": "place", "object": "Player", "position": [-8.5, 0.95, -10], "yaw": 0},
 {"do": "show", "object": "Clown"},
 {"do": "place", "object": "Clown", "position": [-7.7, 0, -6], "yaw": 180},
 {"do": "wait", "frames": 2},
 {"do": "timescale", "value": 0}]})";
    return Render("House", {"--scenario", scenario.string()}, 4, scenario.parent_path() / "data");
}

TEST(ShadowScreenshot, TheClownShadowsTheFloorAtTheBestQualityOnly) {
    std::string why;
    if (!CanRender("House", &why)) GTEST_SKIP() << why;
    const desktop::Image high = HallWithTheClown(0), low = HallWithTheClown(2);
    ASSERT_FALSE(high.empty());
    ASSERT_FALSE(low.empty());
    // the clown's shadow on the floor behind its shoes, away from the lamp; and open floor to the side
    const int shade[4] = {765, 635, 795, 662}, open[4] = {1000, 520, 1100, 550};
    const double highShade = MeanLuminance(high, shade[0], shade[1], shade[2], shade[3]);
    const double highOpen = MeanLuminance(high, open[0], open[1], open[2], open[3]);
    const double lowShade = MeanLuminance(low, shade[0], shade[1], shade[2], shade[3]);
    const double lowOpen = MeanLuminance(low, open[0], open[1], open[2], open[3]);
    EXPECT_GT(highOpen, 40) << "the hall's floor is not lit";
    EXPECT_LT(highShade, 0.6 * highOpen) << "no shadow beside the clown (" << highShade << " against " << highOpen << ")";
    EXPECT_GT(lowShade, 0.8 * lowOpen) << "the lightest level draws a shadow (" << lowShade << " against " << lowOpen << ")";
    EXPECT_GT(lowShade, 1.5 * highShade) << "the shaded floor is as dark without shadow maps (" << lowShade << " against " << highShade << ")";
}

}  // namespace

namespace {

// Pixels where one channel clearly leads the other two, whatever the light level.
int CountLeading(const desktop::Image& img, int x0, int y0, int x1, int y1, int channel) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
            const uint8_t* p = img.Pixel(x, y);
            const int lead = p[channel], a = p[(channel + 1) % 3], b = p[(channel + 2) % 3];
            n += lead >= 20 && lead > a * 2 && lead > b * 2;
        }
    return n;
}

// The clown stands in front of the player, facing it: the red costume fills the middle of the
// picture and the big blue shoes stand below it, which the old body of primitives never had.
TEST(ClownScreenshot, TheModelledClownIsDrawnWhereItStands) {
    std::string why;
    if (!CanRender("TestRoom", &why)) GTEST_SKIP() << why;
    const fs::path scenario = lbtest::MakeTempDir("clown-scenario") / "face.json";
    std::ofstream(scenario) << R"({"name": "face the clown", "scene": "TestRoom", "seed": 18, "steps": [
 {"do": "pref", "key": "DesktopControlsHelpSeen", "value": 1},
 {"do": "wait", "until": {"expect": "active", "object": "SkipButton", "equals": true}, "seconds": 30},
 {"do": "press", "object": "SkipButton"},
 {"do": "wait", "until": {"expect": "field", "object": "Player", "component": "MobileFirstPersonController", "field": "enabled", "equals": true}, "seconds": 30},
 {"do": "place", "object": "Player", "position": [6, 0.95, -2], "yaw": 0},
 {"do": "place", "object": "Room/Gallery/Clown", "position": [6, 0, 1.2], "yaw": 180},
 {"do": "set", "object": "Room/Gallery/Clown", "component": "Enemy", "field": "ghostMode", "value": true},
 {"do": "show", "object": "Room/Gallery/Clown"},
 {"do": "wait", "seconds": 0.05}]})";
    desktop::Image img = Render("TestRoom", {"--scenario", scenario.string()}, 1, scenario.parent_path() / "data");
    ASSERT_FALSE(img.empty());
    EXPECT_GE(CountLeading(img, 570, 380, 710, 620, 0), 4000) << "no red costume where the clown stands";
    EXPECT_GE(CountLeading(img, 560, 600, 720, 700, 2), 600) << "no blue shoes below it";
    EXPECT_LE(CountLeading(img, 0, 150, 400, 420, 0), 50) << "the costume's red turns up where the clown is not";
}

}  // namespace
