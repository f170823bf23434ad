#pragma once
// The engine's log: levelled lines kept in memory (tests and scenarios read them back)
// and echoed to a sink (stderr by default) from a chosen level up.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace lb {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string message;
    double time;  // unscaled engine time when logged
};

class Log {
public:
    void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
    void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
    void Error(std::string_view msg) { Write(LogLevel::Error, msg); }
    void Exception(std::string_view msg) { Write(LogLevel::Exception, msg); }
    void Write(LogLevel level, std::string_view msg);

    std::vector<LogEntry> Entries() const;
    // True when some line at this level or above contains the text.
    bool Contains(std::string_view text, LogLevel atLeast = LogLevel::Info) const;
    size_t Count(LogLevel atLeast) const;
    void Clear();

    // Lines at or above this level go to the sink; Exception+1 silences it.
    void SetEchoLevel(int level) { echoLevel_ = level; }
    void SetSink(std::function<void(LogLevel, const std::string&)> sink) { sink_ = std::move(sink); }
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int echoLevel_ = static_cast<int>(LogLevel::Warning);
    std::function<void(LogLevel, const std::string&)> sink_;
    std::function<double()> clock_;
};

// Outside text made safe for one log line: control characters and DEL as \xNN (so a value
// cannot forge or split lines, or drive the terminal), cut to `maxBytes` with "...".
std::string Printable(std::string_view text, size_t maxBytes = 200);

// The log of the running engine (or a process-wide fallback before any engine exists).
Log& GetLog();

}  // namespace lb
