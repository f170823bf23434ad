#pragma once
// Record and replay of a run. A recording holds the seed, the stored preferences the run started
// from, the start scene, and every input of every frame as the engine saw it (after the window's
// mapping: joystick deflections, touchpad drags, queued pointer and button presses, the front
// end's direct writes), with the frame's delta and the state hash after it. Played back on a
// fresh engine, the same inputs must give the same hash frame by frame; the first frame that
// does not is named, with the objects and fields that differ.
//
// The file is JSON lines: a header, one line per frame, and a closing line (see docs/replay.md).
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldJson.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/StateHash.h"

namespace app {

inline constexpr int kRecordingVersion = 1;
// A frame line of the house's first frame names every object (about 100 KB); later lines only what changed.
inline constexpr lb::JsonLimits kRecordingLineLimits{4u << 20, 16};
// Hours of play stay well below this.
inline constexpr size_t kRecordingMaxBytes = 512u << 20;

struct RecordingHeader {
    uint64_t seed = 0;
    std::string scene;    // the scene the run started in
    int difficulty = -1;  // --difficulty, -1 when the stored one was played
    std::string bot;      // the bot's goal, empty for a person's run
    std::string source = "headless";  // or "window": the replay then runs the window's own per-frame work
    lb::Json preferences = lb::Json::object();  // key: [type, value]
    int systemLanguage = 0;  // the locale's language, which the game falls back to (lb::SystemLanguage)
};

struct RecordedFrame {
    int line = 0;
    double dt = 0;
    lb::Json input = lb::Json::array();
    std::string hash;
    lb::Json objects = lb::Json::object();  // signature key: parts, or null when the object went
};

struct Recording {
    std::string file;
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    bool closed = false;  // the closing line is there (the run ended normally)
    std::string finalHash;
};

// Writes the recording of whatever loop drives the engine (headless, window, the bot's), as an
// engine system: the input of a frame is what changed between the end of the last frame and the
// start of this one. Add it before the start scene loads.
class Recorder : public lb::EngineSystem {
public:
    Recorder(lb::Engine& engine, std::string file, RecordingHeader header);
    static Recorder* Of(lb::Engine& e) { return e.GetSystem<Recorder>(); }

    // False when the file cannot be written (the message is in error()).
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }

    void BeginFrame(double realSeconds) override;
    void EndFrame() override;
    // The front end's own work after the frame (its overlay queues presses itself, and so will
    // the replay's): what is in place now is the frame's result, not the next frame's input.
    void Settle();
    // A front-end write that bypasses the queued input, made now (a slider moved by the focus keys).
    void NoteDirect(lb::Json event);
    // Writes the closing line; returns the final hash.
    uint64_t Finish();
    int64_t frames() const { return frames_; }
    // "window" when the window plays the run (set before its first frame).
    void SetSource(std::string source) { header_.source = std::move(source); }

private:
    void WriteHeader();
    lb::Json TakeInput();

    lb::Engine& engine_;
    std::string file_;
    RecordingHeader header_;
    std::ofstream out_;
    std::string error_;
    bool headerWritten_ = false, finished_ = false;
    int64_t frames_ = 0;
    double dt_ = 0;
    lb::Json input_ = lb::Json::array();
    lb::Json direct_ = lb::Json::array();
    size_t queuedAfterFrame_ = 0;
    std::unordered_map<std::string, lb::Vector2> sticks_;
    std::unordered_map<std::string, std::string> signatures_;
    lb::Vector2 screen_{-1, -1};
    uint64_t lastHash_ = 0;
};

// Reads and checks a whole recording. None, with a message naming the file and line, when it is
// missing, too large, of another version or malformed.
std::optional<Recording> ReadRecording(const std::string& file, std::string& error);
std::optional<Recording> ParseRecording(const std::string& text, const std::string& file, std::string& error);

struct ReplayOutcome {
    bool matched = false;
    int64_t frames = 0;
    uint64_t hash = 0;
    std::string message;  // the first difference, or why the replay stopped
    lb::Json difference;  // frame, line, objects and fields, when a frame differed
    lb::Json ToJson(const Recording& rec) const;
};

// Plays `rec` back on an engine made with its seed and a fresh data folder.
ReplayOutcome Replay(lb::Engine& engine, const Recording& rec);

// The stored preferences as a recording keeps them, and back.
lb::Json PreferencesToJson(lb::Engine& engine);
void ApplyPreferences(lb::Engine& engine, const lb::Json& prefs);

}  // namespace app
