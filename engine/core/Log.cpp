/*
 * Records each line in memory under a mutex, then echoes it if its level is high enough. The
 * queries scan the same list under the same mutex, so they also see lines that were too quiet to
 * echo.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace lb {

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view msg) {
    std::function<void(LogLevel, const std::string&)> sink;
    std::string text(msg);
    {
        std::lock_guard lock(mutex_);
        // The clock runs while the mutex is held, so it must not log; without a clock the time is
        // 0.
        entries_.push_back({level, text, clock_ ? clock_() : 0.0});
        if (static_cast<int>(level) < echoLevel_) return;
        // The sink is copied here and called after the lock is released, so a sink may itself
        // write to or query this log.
        sink = sink_;
    }
    if (sink) sink(level, text);
    else std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
}

std::vector<LogEntry> Log::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool Log::Contains(std::string_view text, LogLevel atLeast) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.level >= atLeast && e.message.find(text) != std::string::npos) return true;
    return false;
}

size_t Log::Count(LogLevel atLeast) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& e : entries_) n += e.level >= atLeast;
    return n;
}

void Log::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

std::string Printable(std::string_view text, size_t maxBytes) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Length is tested on the output, where an escape takes four bytes: a newline becomes
        // \x0a.
        if (out.size() >= maxBytes) return out + "...";
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        else out += static_cast<char>(c);
    }
    return out;
}

}  // namespace lb
