/*
 * Turns the program's arguments into an Options record and settles where a run keeps its data.
 * ParseCommandLine walks the arguments once, filling the record as it goes and stopping at the
 * first bad one, then tests which options may be combined. ChooseDataFolder reads the finished
 * record, so it belongs after a parse that left the error empty. DefaultDataDir supplies a
 * per-user path from the environment, and MakeScenarioDataDir creates a throwaway folder after
 * sweeping up those of dead processes. Nothing is shared between calls except the environment and
 * the file system.
 */
#include "app/CommandLine.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "game/bot/BotGoal.h"

namespace app {

std::string Usage() {
    // Built anew on each call, since the default folder comes from the environment and the goal
    // names come from the bot's own list. The flags are typed out by hand, so a flag added to
    // ParseCommandLine needs its line here too.
    return "Usage: lastballoon [options]\n"
           "  --headless          run without a window (the default where no display is available)\n"
           "  --seed N            seed of the random generator (a whole number >= 0)\n"
           "  --data-dir DIR      where preferences and logs are kept (default: " + DefaultDataDir() + ")\n"
           "  --content-dir DIR   the packaged assets (default: the content folder of the source tree)\n"
           "  --frames N          number of frames to run headless or before --screenshot (a whole number > 0)\n"
           "  --scene NAME        the scene to start in\n"
           "  --scenario FILE     run a scenario headless and print its report (exit 0 passed, 1 failed, 2 malformed);\n"
           "                      without --data-dir it runs as a fresh install in a folder of its own\n"
           "  --bot GOAL          the play-bot plays a run from the menu to an exit, in the window where there is\n"
           "                      a display (headless with --headless); GOAL is one of\n"
           "                      " + game::bot::BotGoalNames() + " (exit 0 when it escaped that way)\n"
           "  --screenshot FILE   render --frames N frames (default 60) in the window and write the last one as PNG\n"
           "                      (with --scenario: after the scenario has run)\n"
           "  --size WxH          the window's size in pixels (default 1280x720)\n"
           "  --fullscreen        start in full screen (F11 switches)\n"
           "  --difficulty D      play at difficulty D: 0 ghost, 1 easy, 2 normal, 3 hard, by number or name (as a\n"
           "                      fresh install; with --bot, the bot picks it in the menu)\n"
           "  --record FILE       write the seed and every frame's input to FILE (see docs/replay.md)\n"
           "  --replay FILE       play a recording back headless; exit 0 when it ends as recorded, 1 when not,\n"
           "                      2 when the file is bad\n"
           "  --check             check the soak's rules after every frame; exit 1 when one is broken\n"
           "  --verbose           also print the engine's diagnostics (services, ads, info lines)\n"
           "  --help              show this text\n";
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be
    // "/lastballoon" at the root of the file system. With XDG_DATA_HOME=/srv/d the answer is
    // "/srv/d/lastballoon".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/lastballoon";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/lastballoon";
    // With neither variable usable the path is relative, so it depends on the folder the program
    // was started from.
    return "lastballoon-data";
}

// The order of the tests is the rule: a folder the user named wins over everything, and a reason
// for a fresh install wins over the final scene. A final scene opened with --difficulty 3
// therefore gets Fresh, not CopyOfPlayers.
DataFolder ChooseDataFolder(const Options& o, bool runsTheDemo, bool finalScene) {
    if (!o.dataDir.empty()) return DataFolder::Players;
    if (!o.scenario.empty() || !o.replay.empty() || o.difficulty >= 0 || runsTheDemo) return DataFolder::Fresh;
    return finalScene ? DataFolder::CopyOfPlayers : DataFolder::Players;
}

template <class T>
static bool ParseNumber(const std::string& text, T& out) {
    // from_chars accepts a minus sign for signed types, so signs are refused up front and the same
    // rule holds for seeds, frame counts and sizes.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both tests are needed: an overflowing number such as 99999999999 for an int sets ec, while
    // "12x" parses as 12 without an error but leaves ptr at the "x".
    return ec == std::errc() && ptr == text.data() + text.size();
}

// An error ends the parse at once, and r then still carries the options read so far, so a caller
// has to look at the error before using them. A flag with a value that is given twice keeps the
// later value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--seed=5" into "--seed" and "5". The cut is at the first equals sign, so
        // "--data-dir=a=b" keeps "a=b" as its value.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            inlineValue = true;
        }
        // Makes sure value is filled, from the inline part or from the next argument, which it
        // consumes by moving i on. A next argument that starts with "--" is taken for another flag
        // and reported as a missing value; written inline, such text is accepted. An inline value
        // may also be empty, which is why the text options test for that themselves.
        auto needValue = [&]() -> bool {
            if (inlineValue) return true;
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                r.error = flag + " needs a value";
                return false;
            }
            value = args[++i];
            return true;
        };
        // Switches take no value, so "--headless=1" fails this test and the others and ends up as
        // an unknown option.
        if (flag == "--headless" && !inlineValue) {
            o.headless = true;
        } else if ((flag == "--help" || flag == "-h") && !inlineValue) {
            o.help = true;
        } else if (flag == "--seed") {
            if (!needValue()) return r;
            // The comma expression stores the message first and then yields r, which is what gets
            // returned. The same form is used in the branches below.
            if (!ParseNumber(value, o.seed)) return r.error = "--seed expects a whole number >= 0, got \"" + value + "\"", r;
            // Zero is a valid seed and also the default, so a separate flag has to remember that
            // one was given; the --replay check below relies on it.
            o.seedGiven = true;
        } else if (flag == "--frames") {
            if (!needValue()) return r;
            if (!ParseNumber(value, o.frames) || o.frames <= 0)
                return r.error = "--frames expects a whole number > 0, got \"" + value + "\"", r;
        } else if (flag == "--data-dir") {
            if (!needValue()) return r;
            if (value.empty()) return r.error = "--data-dir expects a folder", r;
            o.dataDir = value;
        } else if (flag == "--content-dir") {
            if (!needValue()) return r;
            if (value.empty()) return r.error = "--content-dir expects a folder", r;
            o.contentDir = value;
        } else if (flag == "--scene") {
            if (!needValue()) return r;
            if (value.empty()) return r.error = "--scene expects a scene name", r;
            o.scene = value;
        } else if (flag == "--scenario") {
            if (!needValue()) return r;
            if (value.empty()) return r.error = "--scenario expects a file", r;
            o.scenario = value;
            // A scenario implies headless wherever it stands on the line, as no option sets the
            // flag back to false.
            o.headless = true;
        } else if (flag == "--bot") {
            if (!needValue()) return r;
            // The goal is parsed here just to refuse a bad name early; the options keep the text,
            // not the parsed goal.
            if (!game::bot::ParseBotGoal(value))
                return r.error = "--bot expects one of " + game::bot::BotGoalNames() + ", got \"" + value + "\"", r;
            o.bot = value;
        } else if (flag == "--difficulty") {
            if (!needValue()) return r;
            static const char* const names[] = {"ghost", "easy", "normal", "hard"};
            // Reset before the search, so that a bad second --difficulty is not hidden by a good
            // first one. The whole text must match: "2" and "normal" both give 2, while "02" gives
            // an error.
            o.difficulty = -1;
            for (int d = 0; d < 4; ++d)
                if (value == names[d] || value == std::to_string(d)) o.difficulty = d;
            if (o.difficulty < 0)
                return r.error = "--difficulty expects 0, 1, 2, 3 or ghost, easy, normal, hard, got \"" + value + "\"", r;
        } else if (flag == "--screenshot") {
            if (!needValue()) return r;
            if (value.empty()) return r.error = "--screenshot expects a file", r;
            o.screenshot = value;
        } else if (flag == "--size") {
            if (!needValue()) return r;
            auto x = value.find('x');
            int w = 0, h = 0;
            // "1280x720" is cut at index 4 into 1280 and 720. In "1280x720x2" the second part is
            // "720x2", which ParseNumber refuses. Width and height are stored together, after both
            // have passed the limits.
            if (x == std::string::npos || !ParseNumber(value.substr(0, x), w) || !ParseNumber(value.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384)
                return r.error = "--size expects WIDTHxHEIGHT with each between 64 and 16384, got \"" + value + "\"", r;
            o.width = w;
            o.height = h;
        } else if (flag == "--fullscreen" && !inlineValue) {
            o.fullscreen = true;
        } else if (flag == "--record" || flag == "--replay") {
            if (!needValue()) return r;
            if (value.empty()) return r.error = flag + " expects a file", r;
            (flag == "--record" ? o.record : o.replay) = value;
            if (flag == "--replay") o.headless = true;
        } else if (flag == "--check" && !inlineValue) {
            o.check = true;
        } else if (flag == "--verbose" && !inlineValue) {
            o.verbose = true;
        } else {
            // Quotes the argument as it was typed, including any "=value" part that was cut off
            // flag above.
            r.error = "unknown option \"" + args[i] + "\"";
            return r;
        }
    }
    // Conflicts are tested after the loop, so the order of the flags on the line does not matter.
    // The chain reports the first conflict it meets.
    if (!o.record.empty() && !o.replay.empty()) r.error = "--record and --replay do not go together";
    else if (!o.replay.empty() && (!o.scene.empty() || !o.scenario.empty() || o.seedGiven || o.difficulty >= 0 || !o.bot.empty()))
        r.error = "--replay plays the recording's own scene, seed and preferences; it takes no --scene, --scenario, "
                  "--seed, --difficulty or --bot";
    else if (!o.record.empty() && !o.scenario.empty())
        r.error = "--record records input; a scenario also places and sets objects, which a recording cannot carry "
                  "(record a --scene run or a window session)";
    else if (!o.bot.empty() && !o.scenario.empty()) r.error = "--bot and --scenario cannot run together";
    return r;
}

std::string MakeScenarioDataDir(const std::string& tempDir) {
    constexpr std::string_view kPrefix = "lastballoon-scenario-";
    std::error_code ec;
    // The error code overload makes a folder that cannot be opened yield an empty range, so the
    // sweep is skipped and mkdtemp below decides the outcome.
    for (const auto& e : std::filesystem::directory_iterator(tempDir, ec)) {
        const std::string name = e.path().filename().string();
        if (!name.starts_with(kPrefix)) continue;
        long pid = 0;
        auto [end, bad] = std::from_chars(name.data() + kPrefix.size(), name.data() + name.size(), pid);
        // Accepts names like "lastballoon-scenario-4321-Ab12Cd": digits, then a dash. An id of
        // zero or less must be dropped, because kill would take it to mean a group of processes
        // and not a single one.
        if (bad != std::errc() || end == name.data() + name.size() || *end != '-' || pid <= 0) continue;
        // Signal 0 delivers nothing and just tests whether the process exists. ESRCH is the one
        // answer that means it is gone; EPERM, for instance, means it runs under another user, and
        // its folder must stay.
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(e.path(), ec);
    }
    // The id goes right after the prefix, where the sweep of a later run looks for it. mkdtemp
    // replaces the six X's in place, so it needs a writable string, and the random part keeps two
    // folders of one process apart.
    std::string pattern = (std::filesystem::path(tempDir) / (std::string(kPrefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (char* made = ::mkdtemp(pattern.data())) return made;
    return "";
}

}  // namespace app
